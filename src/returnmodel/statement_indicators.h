#pragma once

// The yes/no flags that tell which detail lists of the return apply, and the statement: its difference
// amounts and its 0/1 indicators of the parts that are filled.

#include "returnmodel/return_data.h"

#include <string>
#include <vector>

namespace halvorin {

void ZetSpecificatieVlaggen(TAangifteData& a);
void BerekenOpgaaf(TAangifteData& a);

// Some JN in eerste..laatste is not empty; false when laatste < eerste.
bool JaNeeBeantwoord(const TAangifteWaarden& a, int eerste, int laatste);
// JN[j] := "j" when the Dutch memo row has lines, else empty.
void ZetJaNeeNaarMemo(TAangifteWaarden& a, int rij, int j);
// The sum of the Dutch line counts of the listed memo rows; `aantal` counts the rows that have lines.
int MemoRegelsInRijen(const TAangifteWaarden& a, const std::vector<int>& rijen, int& aantal);
std::string BelastingplichtTekst(bool buitenlands, bool engels);
bool IsBuitenlandsBelastingplichtig(const TAangifteWaarden& a);

} // namespace halvorin
