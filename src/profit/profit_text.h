#pragma once

#include "foundation/str_types.h"

#include <string>

namespace halvorin::profit_text {

using ::halvorin::Trim;
using ::halvorin::TrimView;


inline bool IsBlank(const std::string& text)
{
    return TrimView(text).empty();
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
