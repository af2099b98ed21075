/*
 * Checks the way from taxable amount to tax due and amount payable. Inputs are put in the numbered
 * arrays of the return, a calculation step is run, and the results are read from the same arrays.
 * BerekenVerschuldigdeBelasting covers the tax part alone, with rows supplied through the hooks of
 * LijstRekenstappen where needed; HerberekenStappen runs the whole recalculation, starting from
 * equity or real lists. The tests that make a new return for each case work on that one and no
 * longer on the fixture's.
 */
#include "returnmodel/tax_computation.h"

#include "open_return_fixture.h"
#include "returnmodel/book_year.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_lists.h"
#include "returnmodel/ships_and_private_assets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace halvorin {
namespace {

class TaxComputation : public testhulp::OpenAangifte {};

TEST_F(TaxComputation, RoundingAndBracketEdges)
{
    struct Case {
        long double belastbaar, grondslag, belasting;
    };
    // The taxable amount goes down to a multiple of 5, though 4.9 still reaches 5, and a loss
    // gives 0. Fractions of the tax are dropped: 15 % of 10 is 1.5 and becomes 1. For 300,000 the
    // tax is 36,750 + 25 % of 55,000 = 50,500.
    const Case cases[] = {
        {300003, 300000, 50500}, {12, 10, 1},         {-500, 0, 0},        {4.89L, 0, 0},     {4.9L, 5, 0},
        {245000, 245000, 36750}, {245004, 245000, 36750}, {245005, 245005, 36751},
        {1000000, 1000000, 225500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.belastbaar));
        a.BiljetArray[64] = c.belastbaar;
        BerekenVerschuldigdeBelasting(a);
        EXPECT_EQ(a.BiljetArray[73], c.grondslag);
        EXPECT_EQ(a.BiljetArray[74], c.belasting);
        EXPECT_EQ(a.BiljetArray[45], c.belasting);
        EXPECT_EQ(a.BiljetArray[110], c.belasting);
    }
}

TEST_F(TaxComputation, ABookYearOverTwoCalendarYearsWeighsTheTariffsByDays)
{
    struct Case {
        const char* begin;
        const char* einde;
        long double belastbaar, belasting;
    };
    // The full tax on the whole amount is worked out for each year's tariff and then weighed by
    // days; the profit itself is not split. A half year within 2021 therefore pays the full
    // 100,500, since all its 181 days fall under one tariff.
    const Case cases[] = {
        {"01072021", "30062022", 500000, 93478},  // 184/365 x 100500 + 181/365 x 86340
        {"01072021", "30062022", 200000, 30000},  // within the first bracket both years are 15 %
        {"01012021", "30062021", 500000, 100500},
        // Into 2023: 365 days at the 2021, 365 at the 2022 and 181 at the 2023 tariff (19 % up to 200,000).
        {"01012021", "30062023", 500000, std::trunc(365.0L / 911 * 100500 + 365.0L / 911 * 86340 +
                                                    181.0L / 911 * 115400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " " + c.einde);
        a.Strings[7] = c.begin;
        a.Strings[8] = c.einde;
        a.BiljetArray[64] = c.belastbaar;
        BerekenVerschuldigdeBelasting(a);
        EXPECT_EQ(a.BiljetArray[74], c.belasting);
    }
}

// The amounts are converted at 0.85 before the tariff is applied: 100,000 becomes 85,000, taxed at
// 15 % = 12,750. The tax is then converted back, here to 15,000, by adding a half and dropping the
// rest, so it is rounded to the nearest unit.
TEST_F(TaxComputation, FunctionalCurrencyTaxesTheEuroAmount)
{
    auto& B = a.BiljetArray;
    B[160] = 1;
    B[152] = 0.85L;
    B[64] = 100000;
    a.VpArray[300] = 20000;
    BerekenVerschuldigdeBelasting(a);
    EXPECT_EQ(B[59], 85000);
    EXPECT_EQ(B[73], 85000);
    EXPECT_EQ(B[74], 12750);
    EXPECT_EQ(B[153], std::trunc(12750 / 0.85L + 0.5L));
    EXPECT_EQ(B[154], 17000);
}

TEST_F(TaxComputation, SpecialRatesLeviesAndProvisionalAssessments)
{
    auto& B = a.BiljetArray;
    B[69] = 1000;
    B[71] = 333;
    B[67] = 2000;
    B[86] = 10;
    B[64] = 12000;
    B[107] = 100;
    B[240] = 50;
    B[247] = 25;
    BerekenVerschuldigdeBelasting(a);
    EXPECT_EQ(B[82], 520);
    EXPECT_EQ(B[84], 166);
    EXPECT_EQ(B[80], 200);
    // The 2,000 taxed at its own rate of 10 % leaves the ordinary base: 12,000 - 2,000. The
    // amounts in B[69] and B[71] do not lower it; they add 52 % and 50 % on top.
    EXPECT_EQ(B[73], 10000);
    EXPECT_EQ(B[45], 1500 + 200 + 520 + 166);
    EXPECT_EQ(B[110], B[45] - 100);
    EXPECT_EQ(B[56], 75);
    // The tax is 2,386; less 100 that is 2,286, and less the 50 and 25 it comes to 2,211.
    EXPECT_EQ(B[57], B[110] - 75);
}

TEST(AfrondBedrag, LargeAmountsKeepTheirValue)
{
    struct Case {
        long double x;
        std::int64_t uit;
    };
    // The fraction is dropped towards zero, but an amount just short of a whole one, such as
    // 2.9995, goes up. Finite values beyond 64 bits stop at the limits, while infinities and NaN
    // give 0.
    const Case cases[] = {
        {0, 0},
        {2.9995L, 3},
        {-2.9995L, -3},
        {2.5L, 2},
        {2147483647.0L, 2147483647},
        {3000000000.7L, 3000000000},
        {-3000000000.7L, -3000000000},
        {1e30L, std::numeric_limits<std::int64_t>::max()},
        {-1e30L, std::numeric_limits<std::int64_t>::min()},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
        {std::numeric_limits<long double>::infinity(), 0},
        {-std::numeric_limits<long double>::infinity(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        EXPECT_EQ(AfrondBedrag(c.x), c.uit);
    }
}

struct Overgang {
    // Starting at -1 separates a row that was never handled from one whose remainder was worked
    // out as 0.
    long double gestald, nstalling = -1;
};

TEST_F(TaxComputation, TransitionProfitsAreSetOffSmallestFirst)
{
    std::vector<Overgang> rijen = {{500}, {300}, {-20}};
    LijstRekenstappen().BuitOvergangRijen = [&](TAangifteData&) {
        std::vector<TBuitOvergangRij> v;
        // The step gets pointers to the test's own rows, so its results land there. The vector may
        // not grow while they are in use.
        for (Overgang& r : rijen) v.push_back({true, &r.gestald, &r.nstalling});
        return v;
    };
    a.GwwArray[49] = 600;
    BerekenBuitenlandseOvergang(a);
    EXPECT_EQ(rijen[2].gestald, 0);
    EXPECT_EQ(a.GwwArray[40], 800);
    EXPECT_EQ(a.JaNee[76], "b");
    // Works on the rows and total left by the step before. The 600 of profit first clears the row
    // of 300 and then takes 300 of the 500, which leaves 200.
    VerdeelBuitenlandseWinst(a);
    EXPECT_EQ(rijen[1].nstalling, 0);
    EXPECT_EQ(rijen[0].nstalling, 200);
    EXPECT_EQ(a.GwwArray[42], 600);
    EXPECT_EQ(a.GwwArray[43], 200);
}

struct Bron {
    long double inkomen, ingetikt, oud = 0, totaal, stalling = -1;
};

TEST_F(TaxComputation, WithholdingTaxAboveItsLimitIsCarriedForwardLargestRowFirst)
{
    std::vector<Bron> gewoon = {{10000, 2000, 0, 2000}, {20000, 7000, 0, 7000}};
    std::vector<Bron> innovatie = {{1000, 100, 0, 100}};
    // Both hooks share this view. It points at the rows themselves, so the amounts carried forward
    // can be read from gewoon and innovatie afterwards.
    auto weergave = [](std::vector<Bron>& rijen) {
        std::vector<TBuitVerrekeningRij> v;
        for (Bron& r : rijen) v.push_back({true, &r.inkomen, &r.ingetikt, &r.oud, &r.totaal, &r.stalling});
        return v;
    };
    LijstRekenstappen().BuitExInnovRijen = [&](TAangifteData&) { return weergave(gewoon); };
    LijstRekenstappen().BuitInnovRijen = [&](TAangifteData&) { return weergave(innovatie); };
    auto& B = a.BiljetArray;
    auto& G = a.GwwArray;
    B[64] = 100000;
    BerekenVerschuldigdeBelasting(a);
    EXPECT_EQ(G[51], 30000);
    EXPECT_EQ(G[48], 9000);
    EXPECT_EQ(G[67], 7500);   // 25 % of the income
    EXPECT_EQ(G[144], 1500);  // above the limit
    EXPECT_EQ(G[68], 70);     // 7 % of the royalties
    EXPECT_EQ(G[145], 30);
    // Each kind is limited by itself, 7,500 + 70. The excess of both together, 1,500 + 30, is what
    // is carried forward.
    EXPECT_EQ(B[217], 7570);
    EXPECT_EQ(B[94], 7570);
    EXPECT_EQ(G[37], 1530);
    // The royalty row takes its 100 first, then the largest ordinary row.
    EXPECT_EQ(innovatie[0].stalling, 100);
    // What the royalty row leaves of the 1,530. The row with 7,000 of tax can take it all, so the
    // smaller one gets 0.
    EXPECT_EQ(gewoon[1].stalling, 1430);
    EXPECT_EQ(gewoon[0].stalling, 0);
    EXPECT_EQ(B[95], 15000 - 7570);

    // An entered relief replaces the computed one.
    B[211] = 1000;
    BerekenVerschuldigdeBelasting(a);
    EXPECT_EQ(B[217], 1000);
    B[210] = 1000;
    BerekenVerschuldigdeBelasting(a);
    EXPECT_EQ(B[216], 1000);  // the entered relief, not the computed 0
    B[210] = 50000;
    BerekenVerschuldigdeBelasting(a);
    EXPECT_EQ(B[216], 15000);  // at most the tax before relief
}

TEST_F(TaxComputation, ParticipationLowTaxedAndControlledReliefs)
{
    auto& B = a.BiljetArray;
    auto& G = a.GwwArray;
    B[64] = 100000;  // tax 15,000
    B[201] = 4000;
    G[49] = 100000;
    LijstRekenstappen().BuitLaagTotalen = [](TAangifteData&) {
        TBuitLaagTotalen t;
        t.TotWinstEuroFuntValLaagBelWinst = 20000;
        t.TotBuitenlLaagBelWinstBelasting = 300;
        return t;
    };
    LijstRekenstappen().BuitControlledTotalen = [](TAangifteData&) {
        TBuitControlledTotalen t;
        t.TotTeVerrekenenBeperkt = 20000;
        return t;
    };
    // The reliefs take their turns on the tax of 15,000. The first uses 4,000. The second is the
    // lower of 5 % of 20,000 and the proportional tax, 15,000 x 20,000 / 100,000, so 1,000. The
    // last is offered 20,000 but finds only 10,000 left, which brings the tax to 0.
    BerekenVerschuldigdeBelasting(a);
    EXPECT_EQ(B[203], 4000);
    EXPECT_EQ(G[135], 20000);
    EXPECT_EQ(G[136], 1000);   // 5 %
    EXPECT_EQ(G[137], 3000);   // the proportional part of the tax
    EXPECT_EQ(B[231], 1000);
    EXPECT_EQ(B[96], 15000 - 5000);
    EXPECT_EQ(B[97], 10000);
    EXPECT_EQ(B[91], 10000);
    EXPECT_EQ(B[95], 0);

    a.JaNee[75] = "j";  // the foreign tax actually paid instead
    BerekenVerschuldigdeBelasting(a);
    EXPECT_EQ(B[231], 300);
}

TEST_F(TaxComputation, TheWholeDriverProducesTheTaxOfABrokenBookYear)
{
    // A callable that does nothing serves for the length of the run. It is taken away right after,
    // so that it does not stay set for other tests.
    HoofdvensterHandle() = [](int) {};
    a.Strings[7] = "01072021";
    a.Strings[8] = "30062022";
    a.VpArray[36] = 500000;  // equity at the end, from nothing: a profit of 500,000
    HerberekenStappen(a);
    HoofdvensterHandle() = nullptr;
    EXPECT_EQ(a.JaNee[71], "f");
    EXPECT_EQ(a.GwwArray[10], 500000);
    EXPECT_EQ(a.BiljetArray[64], 500000);
    EXPECT_EQ(a.BiljetArray[74], 93478);
    EXPECT_EQ(a.BiljetArray[102], 181);
}

TEST_F(TaxComputation, ABookYearInto2023WeighsThreeTariffsByDays)
{
    HoofdvensterHandle() = [](int) {};
    a.Strings[7] = "01072021";
    a.Strings[8] = "31032023";
    a.VpArray[36] = 1000000;
    HerberekenStappen(a);
    HoofdvensterHandle() = nullptr;
    auto& B = a.BiljetArray;
    EXPECT_EQ(B[101], 184);
    EXPECT_EQ(B[102], 365);
    // Unlike the two before it, this is not the third year's own days but the length of the whole
    // book year, 639.
    EXPECT_EQ(B[103], 184 + 365 + 90);
    EXPECT_EQ(B[73], 1000000);
    // 184/639 x 225,500 + 365/639 x 215,340 + 90/639 x 244,400; the 2022 table for the last part gave 218,265.
    EXPECT_EQ(B[74], 222358);
    EXPECT_EQ(B[45], 222358);
}

// The ship page answers "j" or "n" to "new or five years outside the EU"; "j", and "2" of older documents,
// take 50 cents instead of 227 per 1,000 tons per day above 50,000 tons.
TEST_F(TaxComputation, AQualifyingShipTakesTheLowerTonnageRate)
{
    struct Case {
        const char* indic;
        long double tarief, winst;
    };
    // The rate is in cents a day. The 10,000 tons above 50,000 cost 10 x 50 instead of 10 x 227, a
    // difference of 1,770. Over 365 days 20,022 cents make 73,080.30 and 21,792 make 79,540.80;
    // the cents are dropped.
    const Case cases[] = {
        {"j", 20022, 73080}, {"J", 20022, 73080}, {"2", 20022, 73080},
        {"n", 21792, 79540}, {"", 21792, 79540},  {"1", 21792, 79540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indic);
        // Every case starts with a new return, so the test uses r from here on and not the
        // fixture's a.
        VrijAangifte();
        MaakAangifte();
        TAangifteData& r = Aangifte();
        r.JaNee[122] = "j";
        TModelC& schepen = *r.Lijsten.ModelC;
        // Removes any row the new list starts with, so that the ship is row 0 below.
        schepen.Clear();
        TModCData& schip = schepen.NieuweRegel();
        schip.NaamSchip = "Zeemeeuw";
        schip.Landcode = "NLD";
        schip.Periode = "0101-3112";
        schip.PercDeelname = 100;
        schip.Tonnage = 60000;
        schip.Indic = c.indic;
        HoofdvensterHandle() = [](int) {};
        HerberekenStappen(r);
        HoofdvensterHandle() = nullptr;
        // Fetched again from the return, so the check does not depend on schip still being valid
        // after the recalculation.
        const TModCData& na = r.Lijsten.ModelC->GetRegel(0);
        EXPECT_EQ(na.Indic, c.indic);  // the answer itself is kept as entered
        EXPECT_EQ(na.AantalDagen, 365);
        EXPECT_EQ(na.Tarief, c.tarief);
        EXPECT_EQ(na.Winst, c.winst);
        EXPECT_EQ(r.VpArray[314], c.winst);
        EXPECT_EQ(r.Lijsten.ModelC->Totalen[0], c.winst);
    }
}

// A company whose equity grew from 1,000,000 to 1,250,000 after a dividend of 150,000, with 95,000 corporate
// income tax and 5,000 other non-deductible costs booked: a fiscal profit of 500,000. The expected taxes are
// worked out by hand: 15 % of 245,000 plus 25 % of the rest in 2021; in 2022 15 % of 395,000 plus 25.8 % of
// the rest; a book year over both years weighs the two by its days (184 and 181 of 365).
TEST_F(TaxComputation, ARealisticReturnThroughTheWholeDriver)
{
    struct Case {
        const char* begin;
        const char* einde;
        long double giften, eigenVerlies;
        long double belastbaar, belasting;
    };
    const Case cases[] = {
        {"01012021", "31122021", 0, 0, 500000, 100500},     // 36,750 + 63,750
        {"01012021", "31122021", 4000, 30000, 466000, 92000},  // 36,750 + 55,250
        {"01072021", "30062022", 0, 0, 500000, 93478},      // 184/365 x 100,500 + 181/365 x 86,340
        {"01072021", "30062022", 4000, 30000, 466000, 84843},  // 184/365 x 92,000 + 181/365 x 77,568
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " " + c.einde + " " + std::to_string(static_cast<double>(c.giften)));
        // A new return for each case keeps the gifts and the loss row of one case out of the next.
        VrijAangifte();
        MaakAangifte();
        TAangifteData& r = Aangifte();
        auto& V = r.VpArray;
        auto& B = r.BiljetArray;
        r.Strings[7] = c.begin;
        r.Strings[8] = c.einde;
        // Last year's figures use the same index as this year's. Equity goes from 18,000 + 982,000
        // to 18,000 + 1,232,000, and 250,000 growth + 150,000 dividend + 100,000 non-deductible
        // costs give the profit of 500,000.
        r.VpVjArray[36] = 18000;    // paid-up capital
        r.VpVjArray[90] = 982000;   // reserves last year
        V[36] = 18000;
        V[90] = 1232000;            // reserves now
        B[2] = 150000;              // dividend paid
        V[307] = 95000;             // corporate income tax booked
        V[281] = 7000;              // non-deductible costs and the part that is deductible
        V[282] = 2000;
        B[183] = c.giften;
        // Without a loss the list is left as it was made. With one, 500,000 - 4,000 - 30,000
        // leaves the 466,000 of the table.
        if (c.eigenVerlies > 0) {
            TCFMoederRec& verlies = r.Lijsten.CFMoederList->GetRegel(0);
            verlies.Boekjaarbegin = "01012019";
            verlies.boekjaareind = "31122019";
            verlies.VerliesDochter = c.eigenVerlies;
        }
        B[107] = 1500;   // dividend tax withheld
        B[240] = 80000;  // provisional assessment
        HoofdvensterHandle() = [](int) {};
        HerberekenStappen(r);
        HoofdvensterHandle() = nullptr;
        EXPECT_EQ(r.JaNee[71], "f");
        EXPECT_EQ(r.GwwArray[10], 1250000);
        EXPECT_EQ(r.GwwArray[39], 100000);
        EXPECT_EQ(B[8], 500000);
        EXPECT_EQ(B[60], c.giften);
        EXPECT_EQ(B[63], c.eigenVerlies);
        EXPECT_EQ(B[64], c.belastbaar);
        EXPECT_EQ(B[73], c.belastbaar);
        EXPECT_EQ(B[74], c.belasting);
        EXPECT_EQ(B[45], c.belasting);
        EXPECT_EQ(B[110], c.belasting - 1500);
        // In the first case 100,500 - 1,500 - 80,000 = 19,000 remains to be paid.
        EXPECT_EQ(B[57], c.belasting - 1500 - 80000);
        // Negative when less was booked than is due: 95,000 - 100,500 = -5,500 in the first case,
        // but 3,000 in the second.
        EXPECT_EQ(r.GwwArray[71], 95000 - c.belasting);  // booked tax against the tax due
    }
}

} // namespace
} // namespace halvorin
