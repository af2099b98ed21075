#pragma once

#include "foundation/edition_years.h"

namespace halvorin {

// The tax year as the profit specification reads it.
inline int ProfitBelastingJaar()
{
    return BelastingJaar;
}

} // namespace halvorin
