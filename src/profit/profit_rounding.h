#pragma once

#include "foundation/float_routines.h"

#include <cmath>

namespace halvorin::profit_rounding {

// Whole units, a half going to the even neighbour (totals of the profit rows).
using ::halvorin::RoundHalfEven;

// Whole units, a half going away from zero (amounts divided by a conversion factor).
inline long double RoundHalfAwayFromZero(long double value)
{
    return std::round(value);
}

} // namespace halvorin::profit_rounding
