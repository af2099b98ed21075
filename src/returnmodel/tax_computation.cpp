#include "returnmodel/tax_computation.h"

namespace halvorin {

void BerekenVerschuldigdeBelasting(TAangifteData&) {}
void BerekenBuitenlandseOvergang(TAangifteData&) {}
void VerdeelBuitenlandseWinst(TAangifteData&) {}
void BerekenBronbelastingTotalen(TAangifteData&) {}

} // namespace halvorin
