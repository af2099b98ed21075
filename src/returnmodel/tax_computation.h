#pragma once

// The tax due from the taxable amount, and the reliefs for double taxation.

#include "returnmodel/return_data.h"

namespace halvorin {

void BerekenVerschuldigdeBelasting(TAangifteData& a);
void BerekenBuitenlandseOvergang(TAangifteData& a);
void VerdeelBuitenlandseWinst(TAangifteData& a);
void BerekenBronbelastingTotalen(TAangifteData& a);

} // namespace halvorin
