#pragma once

// The tax due from the taxable amount B[64] `b_TEBelasten`: rounded down to a multiple of 5, taxed with the
// bracket tariffs (weighted over the days of a book year that runs into 2022 or later), plus the items at
// special rates; then the reliefs for double taxation (foreign transition profits, foreign withholding tax,
// participations, low-taxed and controlled foreign entities), the levies already paid and the provisional
// assessments.

#include "returnmodel/return_data.h"

#include <cstdint>
#include <string>

namespace halvorin {

void BerekenVerschuldigdeBelasting(TAangifteData& a);
void BerekenBuitenlandseOvergang(TAangifteData& a);
void VerdeelBuitenlandseWinst(TAangifteData& a);
void BerekenBronbelastingTotalen(TAangifteData& a);
void BerekenBuitenlandseVerrekening(TAangifteData& a);
void BerekenControlledVerrekening(TAangifteData& a);

// The base of the normal rate: the amount rounded down to a multiple of 5 (a multiple of 5 stays as it is).
long double GrondslagOpVijf(long double bedrag);

// The amount as a whole number: x + 0.001 truncated for x >= 0, x - 0.001 truncated below 0. Computed in
// 64 bits, so that amounts beyond the 32-bit range keep their value (saturating only at the 64-bit limits;
// a value that is not finite, NaN or infinity, gives 0).
std::int64_t AfrondBedrag(long double x);
// `AfrondBedrag` (B[b] / 100 x B[a]): the percentage B[b] of the amount B[a]; a and b in 1 to 300.
long double PercentageVanBiljet(const TAangifteWaarden& a, int bedrag, int percentage);
// Int(max(a, 0) x max(min(c / b, 1), 0) + 0.5) when b > 0, else 0: the part c/b of a, at most all of it.
long double EvenredigDeel(long double a, long double b, long double c);
// The smaller of a and the entered value (when it is not 0, taken as at least 0) or else the computed one.
long double InvoerOfBerekend(long double a, long double invoer, long double berekend);
// The entered value (when it is not 0, taken as at least 0), else the value.
long double InvoerOfWaarde(long double invoer, long double waarde);
// The amount rounded to a whole number (halves to the even neighbour), right-aligned in 15 characters: as
// text it orders non-negative amounts from small to large.
std::string BedragSorteerTekst(long double x);

} // namespace halvorin
