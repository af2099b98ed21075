// The savings calculator's arithmetic: the monthly factor, the five quantities and the bisection solver.

#include "shell/savings_solver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace halvorin {
namespace {

// 12 % a year gives the twelfth root of 1.12, 1.009489. For -12 % the expected factor is 1 /
// 1.009489, about 0.9906.
TEST(SpaarCalculator, MonthlyFactorOfPositiveZeroAndNegativeInterest)
{
    EXPECT_EQ(MaandFactor(0), 1.0L);
    EXPECT_NEAR(static_cast<double>(MaandFactor(12)), 1.009489, 5e-7);
    // A negative rate takes the inverse of the positive rate's factor, not the twelfth root of 0.88.
    EXPECT_NEAR(static_cast<double>(MaandFactor(-12)), 1 / std::pow(1.12, 1.0 / 12), 1e-12);
    // The twelfth root of 0.88 is about 0.9894, some 0.0012 lower, so the 1e-4 margin clearly
    // tells the two formulas apart.
    EXPECT_GT(std::fabs(static_cast<double>(MaandFactor(-12)) - std::pow(0.88, 1.0 / 12)), 1e-4);
}

// One row of the table below: the input, the quantity to solve, and the field that must hold the
// answer.
struct SpaarGeval {
    const char* naam;
    TSpaarGrootheid teBerekenen;
    TSpaarWaarden invoer;
    bool berekenbaar;
    // A pointer to member lets each row name its own result field. It only fits the 32-bit fields,
    // so the interest, a long double, has a test of its own.
    std::int32_t TSpaarWaarden::*veld;
    std::int32_t verwacht;
};

// At 0 % the sums can be checked by hand: 1000 + 12 * 100 = 2200, and the rows solve that
// backwards for each unknown. The limits sit between neighbouring values: 999 months is accepted
// and 1000 is not. A negative deposit is a withdrawal, so (500 - 1000) / -100 gives 5 months.
TEST(SpaarCalculator, EachQuantityFromTheOtherFour)
{
    // Beginkapitaal, Spaarbedrag, Rente, Looptijd, Eindkapitaal, Inflatie.
    const SpaarGeval gevallen[] = {
        {"final capital at 0 %", sgEindkapitaal, {1000, 100, 0, 12, 0, 0, 0}, true, &TSpaarWaarden::Eindkapitaal, 2200},
        {"corrected at 0 % inflation", sgEindkapitaal, {1000, 100, 0, 12, 0, 0, 0}, true, &TSpaarWaarden::EindKapCorr,
         2200},
        {"starting capital back", sgBeginkapitaal, {0, 100, 0, 12, 2200, 0, 0}, true, &TSpaarWaarden::Beginkapitaal,
         1000},
        {"deposit solved", sgSpaarbedrag, {1000, 0, 0, 12, 2200, 0, 0}, true, &TSpaarWaarden::Spaarbedrag, 100},
        {"deposit beyond 100000 a month", sgSpaarbedrag, {0, 0, 0, 1, 200000, 0, 0}, false,
         &TSpaarWaarden::Spaarbedrag, 0},
        {"duration", sgLooptijd, {1000, 100, 0, 0, 2200, 0, 0}, true, &TSpaarWaarden::Looptijd, 12},
        {"duration without deposit", sgLooptijd, {1000, 0, 5, 0, 2200, 0, 0}, false, &TSpaarWaarden::Looptijd, 0},
        {"duration of 1000 months", sgLooptijd, {0, 1, 0, 0, 1000, 0, 0}, false, &TSpaarWaarden::Looptijd, 0},
        {"duration of 999 months", sgLooptijd, {0, 1, 0, 0, 999, 0, 0}, true, &TSpaarWaarden::Looptijd, 999},
        {"negative deposit", sgLooptijd, {1000, -100, 0, 0, 500, 0, 0}, true, &TSpaarWaarden::Looptijd, 5},
        {"final capital that overflows", sgEindkapitaal, {2000000000, 0, 99, 999, 0, 0, 0}, false,
         &TSpaarWaarden::Eindkapitaal, 0},
    };
    for (const SpaarGeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // BerekenSparen writes its answer into the struct it is given, so each const row is copied
        // first.
        TSpaarWaarden w = g.invoer;
        const TSpaarUitkomst uit = BerekenSparen(w, g.teBerekenen);
        EXPECT_EQ(uit.Berekenbaar, g.berekenbaar);
        EXPECT_EQ(w.*g.veld, g.verwacht);
    }
}

TEST(SpaarCalculator, InterestIsSolvedOnlyWithinItsBounds)
{
    // Without deposits, 1000 growing to 1120 in 12 months is 12 %. One whole unit of final capital
    // is worth 0.1 % here, hence the tolerance.
    TSpaarWaarden w{1000, 0, 0, 12, 1120, 0, 0};
    EXPECT_TRUE(BerekenSparen(w, sgRente).Berekenbaar);
    EXPECT_NEAR(static_cast<double>(w.Rente), 12.0, 0.1);

    // Above what 100 % a year gives, and below what -100 % gives.
    for (std::int32_t eind : {2001, 499}) {
        SCOPED_TRACE(eind);
        TSpaarWaarden b{1000, 0, 0, 12, eind, 0, 0};
        EXPECT_FALSE(BerekenSparen(b, sgRente).Berekenbaar);
    }
    // Nothing to grow: the interest is 0 and nothing more is asked.
    TSpaarWaarden leeg{0, 0, 7, 12, 5000, 0, 0};
    EXPECT_TRUE(BerekenSparen(leeg, sgRente).Berekenbaar);
    // The 7 passed in is overwritten, and the unreachable 5000 does not make the result fail.
    EXPECT_EQ(leeg.Rente, 0.0L);
}

TEST(SpaarCalculator, InflationTakesTheFinalCapitalBack)
{
    // Interest and inflation are both 12 %, so 1000 * 1.12 = 1120 and 1120 / 1.12 gives 1000
    // again.
    TSpaarWaarden w{1000, 0, 12, 12, 0, 12, 0};
    BerekenSparen(w, sgEindkapitaal);
    EXPECT_EQ(w.Eindkapitaal, 1120);
    EXPECT_EQ(w.EindKapCorr, 1000);
}

TEST(SpaarCalculator, IteraFindsTheRootOrSaysItIsNotEnclosed)
{
    bool ok = false;
    // The last three arguments are the upper bound, the lower bound and the target: v * v must
    // reach 2 between 0 and 10.
    const long double x = Itera([](long double v) { return v * v; }, ok, 1e-9L, 1e-12L, 10, 0, 2);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(static_cast<double>(x), std::sqrt(2.0), 1e-6);
    // 11 lies outside 0 to 10, so the answer is 0 and ok is cleared. The next call has to set ok
    // to true again.
    EXPECT_EQ(Itera([](long double v) { return v; }, ok, 0.5L, 0.5L, 10, 0, 11), 0.0L);
    EXPECT_FALSE(ok);
    // A bound that already meets the target is answered at once.
    EXPECT_EQ(Itera([](long double v) { return v; }, ok, 0.5L, 0.5L, 10, 0, 10), 10.0L);
    EXPECT_TRUE(ok);
    // The middle argument is the one tested. The bounds may come in either order, and a value
    // equal to a bound counts as enclosed.
    EXPECT_TRUE(Ingesloten(3, 2, 1));
    EXPECT_TRUE(Ingesloten(1, 1, 3));
    EXPECT_FALSE(Ingesloten(1, 4, 3));
}

} // namespace
} // namespace halvorin
