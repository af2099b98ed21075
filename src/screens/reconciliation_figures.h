#pragma once

// The commercial figures of the reconciliations: the balance totals, the equity and the result of the
// consolidated (or only) package of the profit specification, against the external figures that the user
// typed (V[405] to V[410]). The figures are computed on the consolidated package whatever package is active;
// the active package is made active again afterwards, also when a step fails.

namespace halvorin {

class THlvWinstData;
struct TAangifteWaarden;

struct TCommercieleCijfers {
    // Balance: end of this year and start (the previous year's end), activa - passiva.
    long double ActivaEind = 0, PassivaEind = 0, VerschilEind = 0;
    long double ActivaBegin = 0, PassivaBegin = 0, VerschilBegin = 0;
    // Equity computed from total 1021, and external - computed; this year and last year.
    long double VermogenDJ = 0, VermogenVJ = 0, VerschilVermogenDJ = 0, VerschilVermogenVJ = 0;
    // Result computed from total 1065, and external profit and loss + external tax - computed.
    long double ResultaatDJ = 0, ResultaatVJ = 0, VerschilResultaatDJ = 0, VerschilResultaatVJ = 0;
};

// Fills cijfers from the profit data and the return's external figures.
void BerekenCommercieleCijfers(THlvWinstData& winst, const TAangifteWaarden& a, TCommercieleCijfers& cijfers);

} // namespace halvorin
