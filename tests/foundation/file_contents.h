#pragma once

// Writing a file's whole contents (with its folders) and reading them back, byte for byte, for the tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace halvorin::testhulp {

inline void Schrijf(const std::filesystem::path& pad, const std::string& inhoud)
{
    std::filesystem::create_directories(pad.parent_path());
    std::ofstream(pad, std::ios::binary) << inhoud;
}

// Empty when the file cannot be read.
inline std::string Lees(const std::filesystem::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace halvorin::testhulp
