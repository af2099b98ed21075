/*
 * Fills amounts and answers into a return, runs BerekenBelastbaarBedrag and compares the exact
 * figures it leaves in that same return. Input and output share the numbered arrays of a, so a
 * second run within a test starts from what the first one left, apart from the fields overwritten
 * in between. Totals that come from detail lists are supplied through the functions in
 * LijstRekenstappen, which have to be replaced before the calculation runs. The last test calls
 * the period check directly and needs no return.
 */
#include "returnmodel/taxable_amount.h"

#include "open_return_fixture.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/loss_lists.h"
#include "returnmodel/loss_set_off.h"

#include <gtest/gtest.h>

#include <string>

namespace halvorin {
namespace {

// A return whose profit is the growth of its equity: G[10] is this year's equity, last year's is 0, so the
// chain starts from G[10] and, without other items, B[58] (the profit before gifts) equals it.
class TaxableAmount : public testhulp::OpenAangifte {};

TEST_F(TaxableAmount, Gifts)
{
    struct Case {
        long double winst, cultureel, gewoon;
        long double ruimte, gemaximeerd, verhoging, aftrek;
    };
    // In the first row half of 100000 gives a room of 50000, so 50000 of the 60000 in gifts
    // counts. Half of the cultural 10000 would be 5000, but the increase stops at 2500, which
    // makes 52500. The room has its own ceiling of 100000: in the second row half the profit would
    // be 150000.
    const Case cases[] = {
        {100000, 10000, 50000, 50000, 50000, 2500, 52500},
        {300000, 10000, 50000, 100000, 60000, 2500, 62500},
        {300000, 0, 250000, 100000, 100000, 0, 100000},
        {10001, 3000, 0, 5001, 3000, 1500, 4500},   // half the profit rounded up
        {-5000, 1000, 1000, 0, 0, 500, 500},        // no room: only the increase of cultural gifts
        {-5000, 0, 50000, 0, 0, 0, 0},              // no room: no ordinary gift is deducted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.winst));
        // All three inputs are written for each case, because the cases share one return and would
        // otherwise keep the previous gifts.
        a.GwwArray[10] = c.winst;
        a.BiljetArray[182] = c.cultureel;
        a.BiljetArray[183] = c.gewoon;
        BerekenBelastbaarBedrag(a);
        EXPECT_EQ(a.BiljetArray[58], c.winst);
        EXPECT_EQ(a.BiljetArray[187], c.ruimte);
        EXPECT_EQ(a.BiljetArray[186], c.gemaximeerd);
        EXPECT_EQ(a.BiljetArray[184], c.verhoging);
        EXPECT_EQ(a.BiljetArray[60], c.aftrek);
        // The increase can deepen a loss: -5000 with a deduction of 500 ends at -5500.
        EXPECT_EQ(a.BiljetArray[64], c.winst - c.aftrek);
    }
}

TEST_F(TaxableAmount, TheChainOfAdditionsAndDeductions)
{
    auto& B = a.BiljetArray;
    a.GwwArray[10] = 500000;     // equity now
    a.GwwVjArray[10] = 200000;   // equity last year
    B[2] = 10000;                // capital withdrawn
    B[4] = 50000;                // capital paid in
    a.GwwArray[39] = 7000;       // non-deductible amounts
    B[11] = 1000;                // exempt items
    a.VpArray[322] = 4000;       // small-scale investment deduction
    a.VpArray[320] = 500;        // disinvestment addition
    // Both functions ignore the return and give fixed totals: 300 is added to the profit, 20000 in
    // benefits is taken off.
    LijstRekenstappen().BoeteTotaalWaarde = [](TAangifteData&) { return 300.0L; };
    LijstRekenstappen().DeelnemingTotalen = [](TAangifteData&) {
        TDeelnemingTotalen t;
        t.TotaalVoordelen = 20000;
        return t;
    };
    BerekenBelastbaarBedrag(a);
    // Withdrawn capital is added to this year's equity and paid-in capital to last year's, so
    // neither counts as profit: (500000 + 10000) - (200000 + 50000) = 260000. The 7000 then makes
    // 267000.
    EXPECT_EQ(B[6], 510000 - 250000);
    EXPECT_EQ(B[8], 267000);
    // The addition is netted against the deduction, 4000 - 500, before the chain subtracts it.
    EXPECT_EQ(B[167], 3500);
    EXPECT_EQ(B[41], 267000 - 1000 + 300 - 3500);
    EXPECT_EQ(B[21], 20000);
    EXPECT_EQ(B[31], 262800 - 20000);
    EXPECT_EQ(B[64], 242800);
    EXPECT_EQ(a.GwwArray[49], 242800);

    // The foreign taxpayer's return without annual accounts starts from its own fiscal profit.
    a.JaNee[149] = "j";
    a.JaNee[150] = "n";
    B[275] = 1000;
    BerekenBelastbaarBedrag(a);
    // The 1000 replaces the whole start of the chain: the equity growth and the 7000 are still in
    // the return but are not added.
    EXPECT_EQ(B[8], 1000);
}

TEST_F(TaxableAmount, LowTaxedLossIsGrossedUpToOneFifth)
{
    LijstRekenstappen().BuitLaagTotalen = [](TAangifteData&) {
        TBuitLaagTotalen t;
        t.TotWinstEuroFuntValLaagBelWinst = -1000;
        return t;
    };
    BerekenBelastbaarBedrag(a);
    // The full loss stays visible in B[190], while B[31] receives just a fifth of it: -1000 / 5 =
    // -200.
    EXPECT_EQ(a.BiljetArray[190], -1000);
    EXPECT_EQ(a.BiljetArray[189], -200);
    EXPECT_EQ(a.BiljetArray[31], -200);
}

TEST_F(TaxableAmount, OwnLossesAreSetOffInListOrder)
{
    a.GwwArray[10] = 60000;
    a.Strings[4] = "823456791";
    a.Strings[1] = "BV";
    TCFMoederList& eigen = *a.Lijsten.CFMoederList;
    eigen.GetRegel(0).VerliesDochter = 30000;
    eigen.GetRegel(0).Boekjaarbegin = "01012019";
    eigen.GetRegel(0).boekjaareind = "31122019";
    eigen.GetRegel(1).VerliesDochter = 50000;
    eigen.GetRegel(1).Boekjaarbegin = "01012020";
    eigen.GetRegel(1).boekjaareind = "31122023";  // ends after 2022
    eigen.GetRegel(2).VerliesDochter = 10000;      // nothing left to set off: not checked
    BerekenBelastbaarBedrag(a);
    EXPECT_EQ(eigen.GetRegel(0).Verrekening, 30000);
    EXPECT_EQ(eigen.GetRegel(0).Resteert, 0);
    // Row 0 takes 30000 of the 60000 profit, which leaves 30000 for the 50000 in row 1.
    EXPECT_EQ(eigen.GetRegel(1).Verrekening, 30000);
    EXPECT_EQ(eigen.GetRegel(1).Resteert, 20000);
    // The period error marks the row with -1 but does not stop its set-off. The subsidiaries' list
    // marks a bad period with 1.
    EXPECT_EQ(eigen.GetRegel(1).FoutBoekjaar, -1);
    EXPECT_EQ(eigen.GetRegel(2).FoutBoekjaar, 0);
    EXPECT_EQ(a.VpArray[189], 60000);
    // The untouched third row is part of the remainder: 20000 + 10000.
    EXPECT_EQ(a.VpArray[190], 30000);
    EXPECT_EQ(a.VpArray[196], 1);
    EXPECT_EQ(a.BiljetArray[63], 60000);
    EXPECT_EQ(a.BiljetArray[64], 0);
    EXPECT_EQ(eigen.Finummer, "823456791");
    EXPECT_EQ(eigen.FinummerGeldig, 1);
    EXPECT_EQ(eigen.GetRegel(0).GetBedrijfsnaam(), "BV");
}

TEST_F(TaxableAmount, SubsidiariesLossesCountOnlyInAFiscalUnity)
{
    a.GwwArray[10] = 100000;
    TCFDochterList& dochters = *a.Lijsten.CFDochterList;
    TCFDochterRec& goed = dochters.GetRegel(0);
    // The check strips the dots and writes the bare digits back into the row.
    goed.FinrDochter = "8234.56.791";
    goed.Boekjaarbegin = "01012020";
    goed.boekjaareind = "31122020";
    goed.Verrekening = 25000;
    TCFDochterRec& fout = dochters.GetRegel(1);
    // This number also satisfies the eleven-test, so the check digit alone cannot be what refuses
    // it.
    fout.FinrDochter = "123456782";  // a person's number
    fout.Boekjaarbegin = "01012020";
    fout.Verrekening = 5000;

    BerekenBelastbaarBedrag(a);
    EXPECT_EQ(a.VpArray[186], 0);
    EXPECT_EQ(a.BiljetArray[64], 100000);
    // The rows are checked all the same.
    EXPECT_EQ(goed.FinrDochter, "823456791");
    EXPECT_EQ(goed.FoutFinummer, 0);
    EXPECT_EQ(goed.Vraagteken, "");
    EXPECT_EQ(fout.FoutFinummer, 1);
    EXPECT_EQ(fout.Vraagteken, " ? ");
    EXPECT_EQ(fout.FoutBoekjaar, 1);
    EXPECT_EQ(a.VpArray[193], 1);
    EXPECT_EQ(a.VpArray[197], 1);

    a.JaNee[13] = "j";
    BerekenBelastbaarBedrag(a);
    // The rejected row still counts, 25000 + 5000: the error marks do not change the amounts.
    EXPECT_EQ(a.VpArray[186], 30000);
    EXPECT_EQ(a.VpArray[191], 30000);
    EXPECT_EQ(a.BiljetArray[64], 70000);
}

TEST_F(TaxableAmount, CarryBack)
{
    struct Case {
        long double verlies, vorigJaar, gebruik;
        bool fiscaleEenheid;
        long double dochterBelastbaar, dochterVerlies;
        long double verrekend, resteert, eigen, dochters;
    };
    // An entered use of 0 means no limit, so the first row takes last year's full 40000. In the
    // third row the subsidiary adds 20000, and 100000 - 60000 leaves 40000.
    const Case cases[] = {
        {100000, 40000, 0, false, 0, 0, 40000, 60000, 40000, 0},
        {100000, 40000, 0, false, 50000, 20000, 40000, 60000, 40000, 0},  // subsidiaries only in a unity
        {100000, 40000, 0, true, 50000, 20000, 60000, 40000, 40000, 20000},
        {100000, 40000, 0, true, 10000, 20000, 50000, 50000, 40000, 10000},  // at most the subsidiary's profit
        {100000, 400000, 30000, false, 0, 0, 30000, 70000, 30000, 0},        // the loss to use is entered
        {100000, 400000, -1, false, 0, 0, 0, 100000, 0, 0},                  // a negative entry uses nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.dochterVerlies + c.gebruik));
        a.GwwArray[10] = -c.verlies;
        a.VpArray[184] = c.vorigJaar;
        a.VpArray[115] = c.gebruik;
        a.JaNee[13] = c.fiscaleEenheid ? "j" : "n";
        TCarryBackRec& r = a.Lijsten.CarryBackList->GetRegel(0);
        r.FinrDochter = "823456791";
        r.BelastbaarDochter = c.dochterBelastbaar;
        r.VerliesDochter = c.dochterVerlies;
        BerekenBelastbaarBedrag(a);
        EXPECT_EQ(a.VpArray[181], c.verlies);
        EXPECT_EQ(a.VpArray[214], c.verrekend);
        EXPECT_EQ(a.VpArray[241], c.resteert);
        EXPECT_EQ(a.Lijsten.CarryBackList->EigenRegel.VerliesDochter, c.eigen);
        EXPECT_EQ(a.VpArray[177], c.dochters);
    }
}

TEST_F(TaxableAmount, ChangeOfInterest)
{
    auto& B = a.BiljetArray;
    a.GwwArray[10] = 50000;
    a.JaNee[143] = "j";
    B[223] = 80000;  // profit before the change
    BerekenBelastbaarBedrag(a);
    // The part after the change is 50000 - 80000 = -30000. That loss is not netted against the
    // earlier profit: 80000 stays taxable and no loss is left to carry back.
    EXPECT_EQ(B[224], -30000);
    EXPECT_EQ(B[225], 30000);
    EXPECT_EQ(B[61], 80000);
    EXPECT_EQ(B[55], 80000);
    EXPECT_EQ(a.JaNee[144], "j");
    EXPECT_EQ(a.VpArray[181], 0);

    a.JaNee[143] = "v";
    B[228] = 12000;  // last year's loss entered
    BerekenBelastbaarBedrag(a);
    EXPECT_EQ(a.JaNee[144], "j");
    EXPECT_EQ(B[226], 12000);
    // With "v" the 80000 still in B[223] plays no part: 50000 - 12000 = 38000.
    EXPECT_EQ(B[61], 38000);
}

TEST(LossPeriod, InvalidPeriods)
{
    struct Case {
        const char* begin;
        const char* einde;
        bool ongeldig;
    };
    // The period 2019 to 2022 begins and ends in years that other rows accept, so its length of
    // four years is what refuses it. The period 2021 to 2023 is as long as the valid 2020 to 2022,
    // so there it is the end.
    const Case cases[] = {
        {"01012019", "31122019", false}, {"01012020", "31122022", false}, {"01012019", "31122022", true},
        {"01012021", "31122023", true},  {"01012010", "31122010", true},  {"31122019", "01012019", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " " + c.einde);
        EXPECT_EQ(PeriodeOngeldig(c.begin, c.einde), c.ongeldig);
    }
}

} // namespace
} // namespace halvorin
