/*
 * Works one monthly step, k = m * k + storting, forwards and backwards, and searches over it for
 * what it cannot give directly. BerekenSparen drives the rest: it copies the whole-number inputs,
 * lets its switch fill one field of w, and then derives the inflation-corrected capital from the
 * fields as they stand after that. MaandFactor supplies m throughout, and Itera calls EindKapitaal
 * again and again with trial values.
 */
#include "shell/savings_solver.h"

#include "foundation/float_routines.h"

#include <cmath>

namespace halvorin {

namespace {

// Ends the month loops long before a long double overflows; k keeps its sign, so Itera can still
// compare extreme trials with the goal.
constexpr long double kGrens = 1e100L;

// Rounds half up to a whole number; false when it does not fit 32 bits.
bool Rond(long double x, std::int32_t& uit)
{
    const std::int32_t r = RoundHalfUp(x);
    if (AfrondFout != 0)
        return false;
    uit = r;
    return true;
}

} // namespace

long double MaandFactor(long double rentePerJaar)
{
    const long double r = rentePerJaar / 100;
    // For 12 this gives 1.12^(1/12), about 1.009489, so twelve months multiply to 1.12. At -100
    // the last branch gives 1 / 2^(1/12), about 0.944, where 1 + r would have led to log(0).
    if (rentePerJaar > 0)
        return std::exp(std::log(1 + r) / 12);
    // The inverse of the factor of the absolute percentage, as the calculator has always computed it.
    return 1 / std::exp(std::log(1 - r) / 12);
}

long double EindKapitaal(long double begin, long double storting, long double rentePerJaar, int maanden)
{
    const long double m = MaandFactor(rentePerJaar);
    long double k = begin;
    // Interest comes before the deposit, so the last deposit earns nothing: 1000 with 100 a month
    // at 12% becomes about 1109.49, then 1220.02.
    for (int i = 0; i < maanden && std::fabs(k) <= kGrens; ++i)
        k = m * k + storting;
    return k;
}

long double BeginKapitaal(long double eind, long double storting, long double rentePerJaar, int maanden)
{
    const long double m = MaandFactor(rentePerJaar);
    long double k = eind;
    for (int i = 0; i < maanden && std::fabs(k) <= kGrens; ++i)
        k = (k - storting) / m;
    return k;
}

int BerekenLooptijd(long double begin, long double storting, long double rentePerJaar, long double eind, bool& ok)
{
    ok = true;
    if (storting == 0) {
        ok = false;
        return 0;
    }
    const long double m = MaandFactor(rentePerJaar);
    int n = 0;
    long double k = begin;
    if (storting > 0) {
        // Half a euro short counts as reached: from 1000 to 1200 with 100 a month at 0% gives n =
        // 2, and a goal already met gives 0.
        while (eind > k + 0.5L && n < 1000) {
            ++n;
            k = m * k + storting;
        }
    } else {
        while (!(eind >= k - 0.5L) && n < 1000) {
            ++n;
            k = m * k + storting;
        }
    }
    if (n > 999) {
        ok = false;
        return 0;
    }
    return n;
}

bool Ingesloten(long double a, long double doel, long double b)
{
    return (a <= doel && doel <= b) || (b <= doel && doel <= a);
}

long double Itera(const std::function<long double(long double)>& f, bool& ok, long double tolWaarde,
                  long double tolX, long double hoog, long double laag, long double doel)
{
    ok = true;
    long double fL = f(laag);
    if (std::fabs(fL - doel) <= tolWaarde)
        return laag;
    const long double fH = f(hoog);
    if (std::fabs(fH - doel) <= tolWaarde)
        return hoog;
    if (!Ingesloten(fH, doel, fL)) {
        ok = false;
        return 0;
    }
    while (std::fabs(hoog - laag) > tolX) {
        const long double x = (hoog + laag) / 2;
        const long double fx = f(x);
        if (std::fabs(fx - doel) <= tolWaarde)
            return x;
        // The goal lies in the half next to laag, so hoog moves. Only the value at laag is
        // compared again, which is why fL must follow laag below.
        if (Ingesloten(fx, doel, fL)) {
            hoog = x;
        } else {
            laag = x;
            fL = fx;
        }
    }
    // ok stays true although no trial came within tolWaarde: a steep f can use up the interval
    // first. From -100 to 100 with tolX 0.05 that takes 12 halvings.
    return (hoog + laag) / 2;
}

TSpaarUitkomst BerekenSparen(TSpaarWaarden& w, TSpaarGrootheid teBerekenen)
{
    TSpaarUitkomst uit;
    const long double begin = w.Beginkapitaal;
    const long double storting = w.Spaarbedrag;
    const long double eind = w.Eindkapitaal;
    const int n = w.Looptijd;
    switch (teBerekenen) {
    case sgBeginkapitaal:
        uit.Berekenbaar = Rond(BeginKapitaal(eind, storting, w.Rente, n), w.Beginkapitaal);
        if (!uit.Berekenbaar)
            w.Beginkapitaal = 0;
        break;
    case sgEindkapitaal:
        uit.Berekenbaar = Rond(EindKapitaal(begin, storting, w.Rente, n), w.Eindkapitaal);
        if (!uit.Berekenbaar)
            w.Eindkapitaal = 0;
        break;
    case sgSpaarbedrag: {
        w.Spaarbedrag = 0;
        if (n > 0) {
            bool ok = false;
            const long double s = Itera([&](long double x) { return EindKapitaal(begin, x, w.Rente, n); }, ok, 0.5L,
                                        0.5L, 100000, -100000, eind);
            uit.Berekenbaar = ok && Rond(s, w.Spaarbedrag);
            if (!uit.Berekenbaar)
                w.Spaarbedrag = 0;
        }
        break;
    }
    case sgRente:
        // Here the interest cannot change the outcome: no months, no money, or one deposit that is
        // added after the growth. The answer 0 still counts as computed.
        if (n == 0 || (std::fabs(storting) < 0.4L && std::fabs(begin) < 0.4L) || (std::fabs(begin) < 0.4L && n == 1)) {
            w.Rente = 0;
        } else {
            bool ok = false;
            w.Rente = Itera([&](long double p) { return EindKapitaal(begin, storting, p, n); }, ok, 0.5L, 0.05L, 100,
                            -100, eind);
            uit.Berekenbaar = ok;
        }
        break;
    case sgLooptijd: {
        bool ok = false;
        w.Looptijd = BerekenLooptijd(begin, storting, w.Rente, eind, ok);
        uit.Berekenbaar = ok;
        break;
    }
    }
    // The corrected final capital: the final capital taken back over the months at the inflation's factor.
    const long double factor = MaandFactor(w.Inflatie);
    // This is factor to the power -Looptijd: 11200 after 12 months at 12% inflation becomes 10000.
    const long double correctie = std::exp(w.Looptijd * std::log(1 / factor));
    uit.CorrectieBerekenbaar = Rond(static_cast<long double>(w.Eindkapitaal) * correctie, w.EindKapCorr);
    if (!uit.CorrectieBerekenbaar)
        w.EindKapCorr = 0;
    return uit;
}

} // namespace halvorin
