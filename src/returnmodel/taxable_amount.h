#pragma once

// The taxable amount B[64] `b_TEBelasten`: from the fiscal profit through the additions, deductions and
// exemptions, the interest deduction limitation, the gifts, the change of interest, the set-off of earlier
// losses and the carry-back of this year's loss.

#include "returnmodel/return_data.h"

namespace halvorin {

void BerekenBelastbaarBedrag(TAangifteData& a);

} // namespace halvorin
