#pragma once

// Small routines that the rows of the detail lists share for their fields: cutting a text to its
// capacity, the blank test of a text, and the larger-of and smaller-of operations that several computations
// do on 8-byte doubles (their operands are rounded to double precision before they are compared, and the
// result goes back into the 10-byte field).

#include <algorithm>
#include <cmath>
#include <string>

namespace halvorin::rijveld {

inline std::string Cap(std::string tekst, std::size_t capaciteit)
{
    if (tekst.size() > capaciteit) tekst.resize(capaciteit);
    return tekst;
}

// Empty after trimming blanks.
inline bool LeegNaTrim(const std::string& tekst)
{
    return tekst.find_first_not_of(' ') == std::string::npos;
}

inline long double MaxD(long double a, long double b)
{
    return std::max(static_cast<double>(a), static_cast<double>(b));
}

inline long double MinD(long double a, long double b)
{
    return std::min(static_cast<double>(a), static_cast<double>(b));
}

// Int(x): the fraction dropped, towards zero.
inline long double Int(long double x)
{
    return std::trunc(x);
}

} // namespace halvorin::rijveld
