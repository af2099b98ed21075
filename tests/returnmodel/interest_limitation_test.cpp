/*
 * Checks how much interest a return may deduct and what happens to interest carried forward. The
 * tests put amounts and answers in BiljetArray, VpArray and JaNee, run BerekenRenteaftrekbeperking
 * and read the results from VpArray. Input and output share that array, and several tests
 * calculate more than once on one return, so entries that must not carry over have to be set again
 * or cleared. With a functional currency, BepaalOmrekenfactor has to run before the calculation.
 */
#include "returnmodel/interest_limitation.h"

#include "returnmodel/book_year.h"
#include "returnmodel/loss_lists.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

class InterestLimitation : public ::testing::Test {
protected:
    void TearDown() override { VrijAangifte(); }
    // The comma expression makes the shared return first and then binds the reference to it, so
    // the order matters. The reference must not be used after TearDown.
    TAangifteData& a = (MaakAangifte(), Aangifte());
};

// The limit is the larger of 30 % and the fixed 1,000,000. In the second case 30 % of 5,000,000 is
// 1,500,000, which leaves 300,000 room above the interest; that much of the stored 500,000 is set
// off and 200,000 stays stored. A negative adjusted profit gives 0 %, not a negative limit.
TEST_F(InterestLimitation, ThirtyPercentOrTheFixedAmount)
{
    struct Case {
        long double winst, rente, gestald;
        long double dertigProcent, nietAftrekbaar, ruimte, verrekend, teStallen, saldo;
    };
    // The adjusted profit is the profit before the limitation plus the net interest.
    const Case cases[] = {
        {800000, 1200000, 0, 600000, 200000, 0, 0, 0, 200000},
        {3800000, 1200000, 500000, 1500000, 0, 300000, 300000, 200000, -300000},
        {0, 1000000, 0, 300000, 0, 0, 0, 0, 0},
        {0, 1000001, 0, 300001, 1, 0, 0, 0, 1},  // 30 % rounded up
        {-5000000, 2000000, 0, 0, 1000000, 0, 0, 0, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.winst));
        a.BiljetArray[31] = c.winst;
        a.VpArray[156] = c.rente;
        a.VpArray[318] = c.gestald;
        BerekenRenteaftrekbeperking(a);
        EXPECT_EQ(a.VpArray[274], c.rente);
        EXPECT_EQ(a.VpArray[278], c.dertigProcent);
        EXPECT_EQ(a.VpArray[316], c.nietAftrekbaar);
        EXPECT_EQ(a.VpArray[317], c.ruimte);
        EXPECT_EQ(a.VpArray[319], c.verrekend);
        EXPECT_EQ(a.VpArray[327], c.teStallen);
        EXPECT_EQ(a.VpArray[328], c.saldo);
    }
}

TEST_F(InterestLimitation, FixedAmountInAFunctionalCurrency)
{
    a.BiljetArray[160] = 1;
    a.BiljetArray[152] = 0.85L;
    BepaalOmrekenfactor(a);
    BerekenRenteaftrekbeperking(a);
    // 1,000,000 / 0.85 = 1,176,470.59, which ends as a whole amount.
    EXPECT_EQ(a.VpArray[279], 1176471);
}

TEST_F(InterestLimitation, CapitalisedInterestGoesFirst)
{
    auto& V = a.VpArray;
    V[365] = 100000;
    V[367] = 4000;
    V[156] = 200000;  // with the capitalised interest 300,000 net
    a.BiljetArray[31] = 200000;  // adjusted profit 500,000: limit 1,000,000
    BerekenRenteaftrekbeperking(a);
    EXPECT_EQ(V[274], 300000);
    EXPECT_EQ(V[316], 0);

    // The fixed amount of the first calculation is cleared before the second one, which uses
    // another currency.
    V[279] = 0;
    a.BiljetArray[160] = 1;
    a.BiljetArray[152] = 1000000 / 150000.0L;  // the fixed amount becomes 150,000 in this currency
    BepaalOmrekenfactor(a);
    a.BiljetArray[31] = -300000;  // adjusted profit 0
    BerekenRenteaftrekbeperking(a);
    EXPECT_EQ(V[315], 150000);
    // The limit is now 150,000 and the net interest still 300,000, so half is not deductible.
    EXPECT_EQ(V[316], 150000);
    EXPECT_EQ(V[363], 200000);
    EXPECT_EQ(V[361], 150000);
    EXPECT_EQ(V[364], 0);
    EXPECT_EQ(V[362], 0);
    EXPECT_EQ(V[368], 0);
}

TEST_F(InterestLimitation, ChangeOfInterestAndBanks)
{
    auto& V = a.VpArray;
    a.JaNee[30] = "j";
    V[369] = 1000, V[370] = 2000, V[318] = 5000, V[312] = 3000;
    BerekenRenteaftrekbeperking(a);
    EXPECT_EQ(V[373], 2000);
    EXPECT_EQ(V[319], 3000);
    // Of the 5,000 brought in, 3,000 is set off, yet the other 2,000 is not carried on.
    EXPECT_EQ(V[327], 0);
    EXPECT_EQ(V[328], 2000 + 1000 - 3000);

    a.JaNee[30].clear();
    V[318] = 0;
    a.JaNee[29] = "j";
    V[207] = 960000;
    for (long double ratio : {12.0L, 4.0L}) {
        // The calculation may overwrite the ratio, as 12 becomes 9, so it is entered again in both
        // rounds.
        V[208] = ratio;
        BerekenRenteaftrekbeperking(a);
        if (ratio == 12) {
            EXPECT_EQ(V[208], 9);
            EXPECT_EQ(V[205], 0);
            EXPECT_EQ(V[210], 0);
        } else {
            // The shortfall is 9 - 4 = 5 on 100 - 4 = 96, and 960,000 x 5 / 96 = 50,000.
            EXPECT_EQ(V[211], 5.0L / 96);
            EXPECT_EQ(V[209], 50000);
            EXPECT_EQ(V[210], 50000);
            EXPECT_EQ(V[328], 50000);
        }
    }
}

TEST_F(InterestLimitation, MembersCarriedForwardInterestCountsOnlyInAFiscalUnity)
{
    TCarryForwardFeRabList& lijst = *a.Lijsten.CarryForwardFeRabList;
    TCarryForwardFeRabRec& goed = lijst.GetRegel(0);
    goed.FinrDochter = "823456791";
    goed.BeginBoekjaar = "01012020";
    goed.EindeBoekjaar = "31122020";
    goed.VerrekeningRente = 700;
    // The first reference stays in use after the second row is requested, so rows must keep their
    // address.
    TCarryForwardFeRabRec& fout = lijst.GetRegel(1);
    fout.FinrDochter = "12";
    fout.BeginBoekjaar = "01012020";
    fout.VerrekeningRente = 300;
    a.VpArray[318] = 5000;
    a.BiljetArray[31] = 100000;  // plenty of room: all 5,000 set off
    a.JaNee[13] = "j";
    BerekenRenteaftrekbeperking(a);
    // The faulty row counts too: 700 + 300. Its short number and missing end date are reported
    // separately, in 252 and 254.
    EXPECT_EQ(a.VpArray[251], 1000);
    EXPECT_EQ(a.VpArray[252], 1);
    EXPECT_EQ(a.VpArray[254], 1);
    EXPECT_EQ(a.VpArray[255], 4000);
    EXPECT_EQ(fout.FinrDochter, "000000012");
    EXPECT_EQ(fout.Vraagteken, " ? ");
    EXPECT_EQ(goed.FoutBoekjaar, 0);

    a.JaNee[13] = "n";
    BerekenRenteaftrekbeperking(a);
    EXPECT_EQ(a.VpArray[251], 0);
    EXPECT_EQ(a.VpArray[255], 0);
    // Dropping the fiscal unity clears the totals, but the mark on the row remains.
    EXPECT_EQ(fout.FoutFinummer, 1);
}

} // namespace
} // namespace halvorin
