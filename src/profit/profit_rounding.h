#pragma once

#include <cmath>

namespace halvorin::profit_rounding {

// Whole units, a half going to the even neighbour (totals of the profit rows).
inline long double RoundHalfEven(long double value)
{
    const long double lower = std::floor(value);
    const long double rest = value - lower;
    if (rest > 0.5L) return lower + 1.0L;
    if (rest < 0.5L) return lower;
    return std::fmod(lower, 2.0L) == 0.0L ? lower : lower + 1.0L;
}

// Whole units, a half going away from zero (amounts divided by a conversion factor).
inline long double RoundHalfAwayFromZero(long double value)
{
    return std::round(value);
}

} // namespace halvorin::profit_rounding
