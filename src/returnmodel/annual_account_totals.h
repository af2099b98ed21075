#pragma once

// Recalculation steps that turn the entered annual accounts and detail lists into totals: the balance and
// profit-and-loss totals of this year and last year, the non-deductible amounts, the participation and
// shareholder totals, the tonnage profit, and the checks of the separated-private-assets rows and of the
// director, shareholder-company and enterprise records.

#include "returnmodel/return_data.h"

#include <string>

namespace halvorin {

// The reserve items of the balance: V[90] to V[93] and V[96] to V[99].
const std::vector<int>& ReserveIndices();

void TotaliseerBalans(TAangifteData& a);
void TotaliseerResultaat(TAangifteWaarden& a);
void BerekenNietAftrekbareBedragen(TAangifteData& a);
void BerekenDeelnemingen(TAangifteData& a);
void BerekenAandeelhouders(TAangifteData& a);
void BerekenAandeelPercentages(TAangifteData& a);
void BerekenTonnagewinst(TAangifteData& a);
void ControleerApv(TAangifteData& a);

// The raw records.
void ControleerOndEvc(TAangifteWaarden& a);
void BerekenAbEvc(TAangifteWaarden& a);
std::string NormaliseerPostcode(const std::string& tekst);
// Checks director record `nummer` (1 to 39; other numbers do nothing): sets its "in use" and "valid" bytes
// and its three messages.
void ControleerBestuurder(TAangifteWaarden& a, int nummer);
void BerekenCBiljet(TAangifteWaarden& a);

} // namespace halvorin
