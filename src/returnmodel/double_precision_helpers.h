#pragma once

// The positive part and the smaller of two amounts as the return's calculations take them: the operands are
// rounded to 8-byte doubles first, and the result goes back into the 10-byte field.

#include "foundation/float_routines.h"

namespace halvorin::dubbel {

inline long double Positief(long double x)
{
    return PositivePartR(static_cast<double>(x));
}

// On equal operands the second one.
inline long double Kleinste(long double x, long double y)
{
    return RMin(static_cast<double>(x), static_cast<double>(y));
}

} // namespace halvorin::dubbel
