#pragma once

// The arithmetic of the savings calculator: five quantities of monthly saving (starting capital, monthly
// deposit, effective yearly interest, duration in months, final capital), of which one is computed from
// the other four, and the final capital corrected for inflation. The bisection solver Itera finds the
// deposit and the interest, for which no closed form exists.

#include <cstdint>
#include <functional>

namespace halvorin {

// The monthly growth factor of a yearly percentage. A negative percentage gives the inverse of the factor
// of its absolute value (-12 gives 1 / 1.12^(1/12)); zero gives 1.
long double MaandFactor(long double rentePerJaar);

// The final capital after n months: K := m x K + S, n times, stopping early once |K| exceeds 1e100.
long double EindKapitaal(long double begin, long double storting, long double rentePerJaar, int maanden);
// The starting capital that grows to the final capital: K := (K - S) / m, n times.
long double BeginKapitaal(long double eind, long double storting, long double rentePerJaar, int maanden);
// The months needed to reach the final capital; ok false (and 0) without a deposit or at 1000 months or more.
int BerekenLooptijd(long double begin, long double storting, long double rentePerJaar, long double eind, bool& ok);

// Whether doel lies between a and b, bounds included, in either order.
bool Ingesloten(long double a, long double doel, long double b);
// Bisection: the x between laag and hoog where f(x) comes within tolWaarde of doel, or the middle of the last
// interval once it is narrower than tolX; ok false (and 0) when doel is not between f(hoog) and f(laag).
long double Itera(const std::function<long double(long double)>& f, bool& ok, long double tolWaarde,
                  long double tolX, long double hoog, long double laag, long double doel);

// The quantity the user asks for, numbered as the calculator's buttons.
enum TSpaarGrootheid : int {
    sgBeginkapitaal = 0,
    sgEindkapitaal = 1,
    sgSpaarbedrag = 2,
    sgRente = 3,
    sgLooptijd = 4,
};

// The calculator's values: whole euros and months, interest and inflation as percentages.
struct TSpaarWaarden {
    std::int32_t Beginkapitaal = 0;
    std::int32_t Spaarbedrag = 0;
    long double Rente = 0;
    std::int32_t Looptijd = 0;
    std::int32_t Eindkapitaal = 0;
    long double Inflatie = 0;
    std::int32_t EindKapCorr = 0;
};

struct TSpaarUitkomst {
    bool Berekenbaar = true;          // the chosen quantity could be computed
    bool CorrectieBerekenbaar = true; // the corrected final capital fits
};

// Computes the chosen quantity into the values (a quantity that cannot be computed is left at 0) and the
// corrected final capital.
TSpaarUitkomst BerekenSparen(TSpaarWaarden& w, TSpaarGrootheid teBerekenen);

} // namespace halvorin
