#pragma once

// The generic limitation of the deduction of net interest: the balance of interest costs over interest
// income is deductible up to the higher of 30 % of the adjusted profit and 1,000,000 euros (in the return's
// currency); the excess is added back this year and carried forward. Also capitalised interest, interest
// carried forward from earlier years (with its own rule after a change of interest), carried-forward
// interest of fiscal-unity members, and the minimum-capital rule of banks. The result V[328] `vp_rab_Saldo`
// is added to the taxable amount.

#include "returnmodel/return_data.h"

namespace halvorin {

void BerekenRenteaftrekbeperking(TAangifteData& a);
void ControleerRenteFeLijst(TAangifteData& a);

} // namespace halvorin
