/*
 * Checks the deductions for investments, the addition on disposals and the run-on from earlier
 * years. A test fills rows in the lists of the shared return, runs BerekenInvesteringen and reads
 * the results from those same rows and from the totals in InvestTotal, VpArray and BiljetArray.
 * The table tests rebuild the return for every case by calling SetUp and TearDown themselves, so a
 * reference to a row or to the return holds for one case. The last test goes through the
 * recalculation step instead of calling the function directly at first.
 */
#include "returnmodel/investment_deductions.h"

#include "returnmodel/investment_lists.h"
#include "returnmodel/list_calculation_hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvorin {
namespace {

class InvestmentDeductions : public ::testing::Test {
protected:
    void SetUp() override
    {
        MaakAangifte();
        // The list is emptied so that the rows a test adds are the first and only ones in it.
        Aangifte().Lijsten.InvList->Clear();
    }
    void TearDown() override { VrijAangifte(); }

    // Adds a described row that is already in use, so by default the whole deduction falls in this
    // year. The row is handed out by reference for further changes, and callers hold several of
    // them at once, so adding a row must not move the earlier ones.
    TInvRec& Investering(long double bedrag, const char* keus = "j", const char* antillen = "")
    {
        TInvRec& r = Aangifte().Lijsten.InvList->NieuweRegel();
        r.Omschr = "Activum";
        r.DatumIngebruik = "01032021";
        r.InvestBedrag = bedrag;
        r.InvAftrekkeus = keus;
        r.Antillen = antillen;
        return r;
    }
};

// The rate depends on the total per row of InvestTotal, not on the single investment. With three
// of 20000 the deduction over 60000 is held at 16568; a third is 5522.67, so each investment shows
// 5523. Those add up to 16569, while the total keeps 16568.
TEST_F(InvestmentDeductions, SmallScaleDeductionPerRowOfInvestments)
{
    struct Geval {
        const char* omschrijving;
        std::vector<std::pair<long double, const char*>> investeringen;  // amount, "Antillen"
        std::vector<long double> aftrek;                                 // "InvestAftrek" per investment
        long double nederland, antillen;                                 // IT[1][6], IT[2][6]
        long double kiaTotaal;                                           // IT[1][4]
    } gevallen[] = {
        {"449 counts nowhere", {{449, ""}}, {0}, 0, 0, 0},
        {"450 counts, but a total of 450 gives nothing", {{450, ""}}, {0}, 0, 0, 450},
        {"a total of 2400 gives nothing", {{2400, ""}}, {0}, 0, 0, 2400},
        {"2401 gives 28 %", {{2401, ""}}, {673}, 673, 0, 2401},
        {"59170 gives 28 %", {{59170, ""}}, {16568}, 16568, 0, 59170},
        {"above 109574 the amount falls off", {{200000, ""}}, {9732}, 9732, 0, 200000},
        {"above 328721 nothing", {{328722, ""}}, {0}, 0, 0, 328722},
        {"rounded up: 28 % of 10001", {{10001, ""}}, {2801}, 2801, 0, 10001},
        {"each row of its own total", {{10000, "j"}, {10000, ""}}, {2800, 2800}, 2800, 2800, 10000},
        {"the row total is capped at 16568", {{20000, ""}, {20000, ""}, {20000, ""}}, {5523, 5523, 5523}, 16568, 0,
         60000},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        // The framework has already called SetUp before the body and calls TearDown once more
        // after it. Making a return while one exists, and releasing when none is left, therefore
        // both have to work.
        SetUp();
        std::vector<TInvRec*> rijen;
        for (const auto& [bedrag, antillen] : g.investeringen) rijen.push_back(&Investering(bedrag, "j", antillen));
        TAangifteData& a = Aangifte();
        BerekenInvesteringen(a);
        for (std::size_t i = 0; i < rijen.size(); ++i) EXPECT_EQ(rijen[i]->InvestAftrek, g.aftrek[i]) << i;
        const auto& IT = a.InvestTotal;
        EXPECT_EQ(IT[1][6], g.nederland);
        EXPECT_EQ(IT[2][6], g.antillen);
        // The third row of the totals is the sum of the first two; in the case with one investment
        // in each it is 5600.
        EXPECT_EQ(IT[3][6], g.nederland + g.antillen);
        EXPECT_EQ(IT[1][4], g.kiaTotaal);
        EXPECT_EQ(a.VpArray[322], g.nederland);  // all in use: this year's part is the whole
        EXPECT_EQ(a.VpArray[323], g.antillen);
        TearDown();
    }
}

// 45.5 % of 2500 is 1137.5, rounded up to 1138. A valid number is an E in either case followed by
// nine digits. A wrong or missing number sets Werkbedrag1 but leaves the deduction and the count
// in place; below 2500 there is neither deduction nor count.
TEST_F(InvestmentDeductions, EnergyDeductionFromTheMinimumAndItsNotificationNumber)
{
    struct Geval {
        long double bedrag;
        const char* nummer;
        long double aftrek;
        long double ongeldig;  // Werkbedrag1
        long double aantal;    // B[198]
    } gevallen[] = {
        {2499, "E123456789", 0, 0, 0},  {2500, "E123456789", 1138, 0, 1}, {2500, "e123456789", 1138, 0, 1},
        {2500, "", 1138, 1, 1},         {2500, "M123456789", 1138, 1, 1}, {2500, "E12345678", 1138, 1, 1},
        {2500, "E12345678x", 1138, 1, 1},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(static_cast<int>(g.bedrag)) + " " + g.nummer);
        SetUp();
        TInvRec& r = Investering(g.bedrag, "n");
        r.Milieucategorie = "4";
        r.MiaMeldingsNummer = g.nummer;
        TAangifteData& a = Aangifte();
        BerekenInvesteringen(a);
        EXPECT_EQ(r.EnergieAftrek, g.aftrek);
        EXPECT_EQ(r.Werkbedrag1, g.ongeldig);
        EXPECT_EQ(a.BiljetArray[198], g.aantal);
        EXPECT_EQ(r.InvestAftrek, 0);  // no small-scale choice
        EXPECT_EQ(a.VpArray[324], g.aftrek);
        // Below the minimum no deduction is given, so the percentage is left unchecked there.
        if (g.bedrag >= 2500) {
            EXPECT_EQ(r.PercEnergieAftrek, 45.5L);
        }
        TearDown();
    }
    // This return has no TearDown of its own at the end, because the framework's call after the
    // body releases it.
    SetUp();
    TInvRec& r = Investering(2500, "n");
    r.Milieucategorie = "4";
    r.MiaMeldingsNummer = "e123456789";
    BerekenInvesteringen(Aangifte());
    // A lower-case letter is accepted and also stored as a capital in the row.
    EXPECT_EQ(r.MiaMeldingsNummer, "E123456789");
}

// The percentage is taken over 3000, or over less when a maximum or a share applies: 27 % of 2000
// is 540, and 27 % of half of 3000 is 405. A maximum of 0 means no cap.
TEST_F(InvestmentDeductions, EnvironmentDeductionByCategoryOnTheOwnAndCappedBase)
{
    struct Geval {
        const char* omschrijving;
        const char* categorie;
        long double maximum;
        int onderneming;
        long double aandeel;  // V[229 + onderneming]
        long double aftrek;
    } gevallen[] = {
        {"category 1: 36 %", "1", 0, 0, 0, 1080},
        {"category 2: 27 %", "2", 0, 0, 0, 810},
        {"category 3: 13.5 %", "3", 0, 0, 0, 405},
        {"the maximum investment caps the base", "2", 2000, 0, 0, 540},
        {"the enterprise's share of the base", "2", 0, 1, 50, 405},
        {"energy is no environment category", "4", 0, 0, 0, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        SetUp();
        TAangifteData& a = Aangifte();
        // Enterprise 1 has its share in element 230. Enterprise 0 means that none is chosen, and
        // then the full amount counts without a share being entered.
        if (g.onderneming) a.VpArray[229 + g.onderneming] = g.aandeel;
        TInvRec& r = Investering(3000, "n");
        r.Milieucategorie = g.categorie;
        r.MiaMeldingsNummer = "M123456789";
        r.MiaEaMaximaleInvestering = g.maximum;
        r.WelkBedrijf = g.onderneming;
        BerekenInvesteringen(a);
        EXPECT_EQ(r.MilieuAftrek, g.aftrek);
        // The conversion to std::string is needed: comparing two character pointers would compare
        // addresses, not text.
        EXPECT_EQ(r.Werkbedrag1, std::string(g.categorie) == "4" ? 1 : 0);  // an "M" number is no energy number
        EXPECT_EQ(a.InvestTotal[1][14], g.aftrek);
        TearDown();
    }
}

// 28 % of 10000 is 2800. While the investment is not in use, this year's part is the amount paid,
// at most the whole deduction: 1000 paid leaves 1800 for later, 5000 paid leaves nothing. Once in
// use the payment no longer matters.
TEST_F(InvestmentDeductions, InvestmentNotYetInUseDeductsThePaidPartThisYear)
{
    struct Geval {
        const char* inGebruik;
        long double betaald;
        long double ditJaar, volgend;
    } gevallen[] = {
        {"", 1000, 1000, 1800},
        {"", 5000, 2800, 0},
        {"01032021", 1000, 2800, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.betaald);
        SetUp();
        TInvRec& r = Investering(10000);
        r.DatumIngebruik = g.inGebruik;
        r.Betaald = g.betaald;
        TAangifteData& a = Aangifte();
        BerekenInvesteringen(a);
        EXPECT_EQ(r.InvestAftrek, 2800);
        EXPECT_EQ(r.DitInvestAftrek, g.ditJaar);
        EXPECT_EQ(r.VolgAftrek, g.volgend);
        EXPECT_EQ(a.VpArray[340], g.volgend);
        EXPECT_EQ(a.InvestTotal[1][7], g.ditJaar);
        EXPECT_EQ(a.InvestTotal[1][8], g.volgend);
        // The first character tells whether a date was entered. Payments are totalled only for
        // investments not yet in use.
        EXPECT_EQ(a.InvestTotal[1][27], *g.inGebruik ? 0 : g.betaald);
        EXPECT_EQ(a.VpArray[322], g.ditJaar);
        TearDown();
    }
}

// The addition is 28 % of the smaller of proceeds and investment, at most the deduction enjoyed.
// It is not rounded up as the deductions are: 28 % of 2401 is 672.28 and gives 672. The threshold
// is passed above 2400, not at it, unless JaNee[82] waives it.
TEST_F(InvestmentDeductions, DisposalAdditionAboveTheThresholdAndCappedAtTheDeductionEnjoyed)
{
    struct Geval {
        const char* omschrijving;
        long double opbrengst, investering, genoten;
        const char* geenDrempel;  // JN[82]
        long double bijtelling;
    } gevallen[] = {
        {"2400 in total adds nothing", 2400, 4000, 5000, "", 0},
        {"2401 in total adds", 2401, 4000, 5000, "", 672},
        {"unless the threshold is waived", 2400, 4000, 5000, "j", 672},
        {"capped at the deduction enjoyed", 5000, 4000, 1000, "", 1000},
        {"the smaller of proceeds and investment", 5000, 4000, 5000, "", 1120},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.omschrijving);
        SetUp();
        TAangifteData& a = Aangifte();
        a.JaNee[82] = g.geenDrempel;
        TDesList& lijst = *a.Lijsten.DesList;
        lijst.Clear();
        TDesRec& r = lijst.NieuweRegel();
        r.Omschr = "Machine";
        r.DatumInvest = "2015";
        // On a disposal row this field carries the proceeds, which come back as a total in
        // VpArray[333].
        r.VoorAftrek = g.opbrengst;
        r.InvestBedrag = g.investering;
        r.TotPerc = 28;
        r.InvestAftrek = g.genoten;
        r.Betaald = 5;
        BerekenInvesteringen(a);
        EXPECT_EQ(a.VpArray[333], g.opbrengst);
        EXPECT_EQ(a.VpArray[320], g.bijtelling);
        EXPECT_EQ(r.DitTotaalAftrek, g.bijtelling);
        // A date of just a year is kept as that number, without conversion to a day.
        EXPECT_EQ(r.JuldatInvest, 2015);
        TearDown();
    }
    // An empty date, letters and a number beyond the 32-bit range all have to end in the same
    // marker value instead of an exception.
    for (const char* datum : {"", "abc", "99999999999"}) {
        SCOPED_TRACE(datum);
        SetUp();
        TDesRec& r = Aangifte().Lijsten.DesList->NieuweRegel();
        r.Omschr = "Machine";
        r.DatumInvest = datum;
        BerekenInvesteringen(Aangifte());
        EXPECT_EQ(r.JuldatInvest, kGeenInvestDatum);
        TearDown();
    }
}

// The building is in use, so all that is left, 1000 - 300 = 700, is deducted now. The ship is not,
// so of its 1000 the paid 400 is deducted and 600 moves on.
TEST_F(InvestmentDeductions, EarlierYearsRunOnWithThePaidPartWhenNotInUse)
{
    TAangifteData& a = Aangifte();
    TIVJList& lijst = *a.Lijsten.IVJList;
    lijst.Clear();
    TIVJRec& inGebruik = lijst.NieuweRegel();
    inGebruik.Omschr = "Pand";
    inGebruik.DatumInvest = "01032020";
    inGebruik.DatumIngebruik = "01062020";
    inGebruik.TotAftrek = 1000;
    inGebruik.VoorAftrek = 300;
    TIVJRec& nietInGebruik = lijst.NieuweRegel();
    nietInGebruik.Omschr = "Schip";
    nietInGebruik.Antillen = "j";
    nietInGebruik.TotAftrek = 1000;
    nietInGebruik.Betaald = 400;
    BerekenInvesteringen(a);

    auto& V = a.VpArray;
    EXPECT_EQ(inGebruik.DitTotaalAftrek, 700);
    EXPECT_EQ(inGebruik.VolgAftrek, 0);
    EXPECT_NE(inGebruik.JuldatInvest, 0);
    EXPECT_EQ(nietInGebruik.DitTotaalAftrek, 400);
    EXPECT_EQ(nietInGebruik.VolgAftrek, 600);
    EXPECT_EQ(nietInGebruik.JuldatInvest, kGeenInvestDatum);
    // The open amounts are 700 + 1000 = 1700, of which 700 + 400 = 1100 falls in this year.
    // Elements 338 and 339 split that by the "Antillen" answer.
    EXPECT_EQ(V[332], 1700);
    EXPECT_EQ(V[335], 1100);
    EXPECT_EQ(V[338], 700);
    EXPECT_EQ(V[339], 400);
    EXPECT_EQ(V[336], 600);
    EXPECT_EQ(V[334], 400);
    // The list of new investments was emptied in SetUp, so the answer here comes from the earlier
    // years alone.
    EXPECT_EQ(a.JaNee[90], "j");  // a description in the earlier years' list
}

// Of the three investment rows two are blank, and tidying leaves one of those, which makes two
// rows. The other lists end with one row as well.
TEST_F(InvestmentDeductions, RecalculationStepTidiesTheListsAndFillsTheReturn)
{
    TAangifteData& a = Aangifte();
    Investering(10000);
    a.Lijsten.InvList->NieuweRegel();
    a.Lijsten.InvList->NieuweRegel();
    a.Lijsten.AandeelList->NieuweRegel();
    a.InvestTotal[3][99] = 5;  // every element is cleared
    // A local table is filled, so the test does not depend on the shared entries or change them.
    TLijstRekenstappen stappen;
    KoppelInvesteringsStappen(stappen);
    ASSERT_TRUE(stappen.BerekenInvesteringen);
    stappen.BerekenInvesteringen(a);
    EXPECT_EQ(a.Lijsten.InvList->Count(), 2);
    EXPECT_EQ(a.Lijsten.DesList->Count(), 1);
    EXPECT_EQ(a.Lijsten.IVJList->Count(), 1);
    EXPECT_EQ(a.Lijsten.AandeelList->Count(), 1);
    EXPECT_EQ(a.VpArray[322], 2800);
    EXPECT_EQ(a.InvestTotal[3][99], 0);
    EXPECT_EQ(a.InvestTotal[1][1], 28);
    // 2.8 has no exact binary form, so the comparison allows for rounding in the last digits.
    EXPECT_DOUBLE_EQ(static_cast<double>(a.InvestTotal[1][25]), 2.8);
    EXPECT_EQ(a.JaNee[90], "j");

    a.Lijsten.InvList->Clear();
    // Called directly on the emptied list: the "j" and the 2800 of the previous run must be
    // overwritten, not left standing.
    BerekenInvesteringen(a);
    EXPECT_EQ(a.JaNee[90], "n");
    EXPECT_EQ(a.VpArray[322], 0);
    // Coupling also fills the entry for the check; the test looks at its presence and does not run
    // it.
    EXPECT_TRUE(stappen.ControleerInvesteringen);
}

} // namespace
} // namespace halvorin
