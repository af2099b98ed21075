#pragma once

// Reads a golden byte fixture written as hexadecimal text: pairs of hex digits separated by white space,
// "#" to the end of the line is a comment.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> LeesHexFixture(const std::string& naam)
{
    std::ifstream bestand(std::string(TEST_DATA_DIR) + "/" + naam);
    if (!bestand)
        throw std::runtime_error("fixture missing: " + naam);
    std::vector<std::uint8_t> bytes;
    std::string regel;
    while (std::getline(bestand, regel)) {
        std::istringstream woorden(regel.substr(0, regel.find('#')));
        std::string woord;
        while (woorden >> woord)
            bytes.push_back(static_cast<std::uint8_t>(std::stoul(woord, nullptr, 16)));
    }
    return bytes;
}
