#pragma once

#include <string>

namespace halvorin::profit_text {

// Without leading and trailing control characters and spaces (every byte up to the space).
inline std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

inline bool IsBlank(const std::string& text)
{
    return Trimmed(text).empty();
}

// A text cut to the capacity of the field that keeps it.
inline std::string Cut(const std::string& text, std::size_t capacity)
{
    return text.size() > capacity ? text.substr(0, capacity) : text;
}

// A one-character flag keeps the first character of what it is given, or nothing.
inline std::string Flag(const std::string& text)
{
    return text.empty() ? std::string() : text.substr(0, 1);
}

inline bool IsJ(const std::string& flag)
{
    return flag == "j";
}

} // namespace halvorin::profit_text
