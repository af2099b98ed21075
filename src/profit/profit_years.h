#pragma once

#include "foundation/edition_years.h"

namespace halvorin {

// The tax year as the profit data read it.
inline int ProfitBelastingJaar()
{
    return BelastingJaar;
}

} // namespace halvorin
