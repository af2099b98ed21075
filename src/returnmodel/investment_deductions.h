#pragma once

// The investment deductions of a return, from its investment lists: the small-scale investment deduction
// (KIA) on the investments that chose it, the energy deduction (EIA, category "4") and the environment
// deduction (MIA, categories "1" to "3"), the deductions still running from earlier years, and the addition
// on disinvestments. Investments in the Caribbean part of the kingdom ("Antillen" = "j") are totalled in row 2
// of `InvestTotal`, the others in row 1, both together in row 3.
//
// The thresholds of the law are euro amounts: amounts are converted to euros and cut to whole euros before
// they are compared. Deductions are rounded up by adding 0.99 and truncating (the addition by adding 0.01);
// the part of this year of an investment not yet in use is rounded half up (adding 0.5, truncating).

#include "returnmodel/return_data.h"

#include <string_view>

namespace halvorin {

// Tidies the three investment lists and the shareholders list, then runs the three computations below and
// sets V[322], V[323] and V[324].
void BerekenInvesteringen(TAangifteData& a);
// Investments of earlier years: V[332], V[334] to V[336], V[338] and V[339].
void BerekenInvesteringenVJ(TAangifteData& a);
// This year's investments: the computed fields of the rows, `InvestTotal`, V[340], B[198] and JN[90].
void BerekenInvesteringsaftrek(TAangifteData& a);
// Disinvestments: V[320] and V[333].
void BerekenDesinvesteringsbijtelling(TAangifteData& a);

struct TLijstRekenstappen;
// Installs the investment steps of the recalculation (`BerekenInvesteringen`, `ControleerInvesteringen`). The
// program's own entries are installed when the investment lists are linked in.
void KoppelInvesteringsStappen(TLijstRekenstappen& stappen);

// The part of an amount that belongs to enterprise k (1 to 9) of the return; 0 for any other k.
long double EigenInvesteringsbedrag(const TAangifteWaarden& a, int k, long double bedrag);
// The share of enterprise k (1 to 9) of the return; 0 for any other k.
long double OndernemingsPercentage(const TAangifteWaarden& a, int k);
// "1", "2" or "3".
bool IsMiaCategorie(std::string_view categorie);

// The KIA deduction of one row is at most this many euros.
inline constexpr long double kKiaMaximum = 16568;
// Disposals up to this many euros in total give no addition, unless JN[82] says otherwise.
inline constexpr long double kDesinvesteringsdrempel = 2400;
// An environment deduction is allowed only when the row's environment total is above this many euros.
inline constexpr long double kMiaDrempel = 2400;

} // namespace halvorin
