// The balance-sheet document of the statement classes: the order of its sections in the short and the
// extended form, the tests that add the supplementary specifications, and the rows the sections share.

#include "printouts/fixtures.h"
#include "printouts/statement.h"

#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
using testing::ZetTekst;

// Every section writes its own name, so that the order shows in the document.
class TVolgorde : public TkxPrtOpgJaarstuk {
public:
    using TkxPrtOpgJaarstuk::TkxPrtOpgJaarstuk;
    // The overrides replace only what the sections write. Their order, the page breaks and the
    // choice between the two forms still come from Execute of the base class, and that is what the
    // tests read.
    void GeneralQuestions() override { Naam("GeneralQuestions"); }
    void FurtherQuestions() override { Naam("FurtherQuestions"); }
    void SpecificationList() override { Naam("SpecificationList"); }
    void ExtendedFixedAssets() override { Naam("ExtendedFixedAssets"); }
    void ActivitiesAndAssets() override { Naam("ActivitiesAndAssets"); }
    void EquityAndLiabilities() override { Naam("EquityAndLiabilities"); }
    void ProfitComputation() override { Naam("ProfitComputation"); }
    void ProfitComputationContinued() override { Naam("ProfitComputationContinued"); }
    void ExtendedCurrentAssets() override { Naam("ExtendedCurrentAssets"); }
    void ExtendedEquityAndLiabilities() override { Naam("ExtendedEquityAndLiabilities"); }
    void ExtendedProfitComputation() override { Naam("ExtendedProfitComputation"); }
    void ExtendedProfitComputationContinued() override { Naam("ExtendedProfitComputationContinued"); }
    void NonDeductibleAmounts() override { Naam("NonDeductibleAmounts"); }
    void DepreciationSpecification() override { Naam("DepreciationSpecification"); }
    void ReinvestmentReserveSpecification() override { Naam("ReinvestmentReserveSpecification"); }
    void ProvisionsSpecification() override { Naam("ProvisionsSpecification"); }
    void VatSpecification() override { Naam("VatSpecification"); }
    void AgricultureQuestions() override { Naam("AgricultureQuestions"); }
    void AgricultureFigures() override { Naam("AgricultureFigures"); }

private:
    // The # marks the line for Volgorde. WriteLine closes the line with \par, so the tests expect
    // "#VatSpecification\par".
    void Naam(const char* naam) { WriteLine(std::string("#") + naam); }
};

// Empties what makes the short form add its supplementary specifications: no reinvestment answer, no
// provisions, no tangible fixed assets, no agriculture and no VAT position.
void ZonderAanvullendeSpecificaties(THlvWinstData& winst)
{
    // This answer is not held in winst, so it is set apart from the rows.
    ZetTekst("jn_HerInv", "n");
    // Index -1 is the master package. A row that is not there comes back as null and is passed
    // over.
    for (const int rij : {41, 45, 46, 442, 444, 445, 446, 8, 9, 10, 11, 12, 420, 421, 422, 13}) {
        if (TLRowData* r = winst.GiveRowData(-1, rij))
            r->ClearItems();
    }
    winst.Master().Landbouw.jnAGR = "";
    winst.Master().BtwSpec.Clear();
    // The rows were emptied directly, so the totals are worked out again first and then the values
    // that the rows keep.
    winst.CalcAllSaldos();
    winst.UpdateRowCache();
}

// Adds one item to a row of the master package, which must have that row, and recalculates. Items
// already in the row stay, so a test that wants exactly these amounts empties the row first.
void Item(THlvWinstData& winst, int rij, long double ditJaar, long double vorigJaar)
{
    TWinstItem& item = *winst.GiveRowData(-1, rij)->AddItem();
    item.Commerc = ditJaar;
    item.Comm_VJ = vorigJaar;
    winst.CalcAllSaldos();
    winst.UpdateRowCache();
}

// The names, page breaks and empty lines that the document writes after its title block.
std::vector<std::string> Volgorde(bool uitgebreid)
{
    std::vector<std::string> regels;
    TVolgorde r(&regels, false);
    // Set before Execute, which picks the sections of the short or the extended form by it.
    r.Uitgebreid = uitgebreid;
    EXPECT_TRUE(r.Execute(false, "Jaarstuk"));
    std::vector<std::string> uit;
    for (const std::string& l : regels) {
        // The breaks must be the whole line, so a text line that merely ends in \par is left out.
        // An empty string has the null character at l[0] and drops out too.
        if (l == "\\page" || l == "\\par" || l[0] == '#')
            uit.push_back(l);
    }
    return uit;
}

// Five sections take four page breaks: none before the first and none after the last. The same
// fixture does add supplementary specifications in the short form, so this also shows that the
// extended form leaves them out.
TEST(StatementDocument, ExtendedFormWritesFiveSectionsEachOnItsOwnPage)
{
    TAfdrukFixture f("voorbeeld-bv");
    EXPECT_EQ(Volgorde(true), (std::vector<std::string>{
                                  "#ExtendedFixedAssets\\par", "\\page", "#ExtendedCurrentAssets\\par", "\\page",
                                  "#ExtendedEquityAndLiabilities\\par", "\\page", "#ExtendedProfitComputation\\par",
                                  "\\page", "#ExtendedProfitComputationContinued\\par"}));
}

TEST(StatementDocument, ShortFormAddsTheSupplementarySpecificationsOnlyWhenThereAreAny)
{
    TAfdrukFixture f("voorbeeld-bv");
    const std::vector<std::string> kort = {"\\par", "\\par", "#ActivitiesAndAssets\\par", "\\page",
                                           "#EquityAndLiabilities\\par", "\\page", "#ProfitComputation\\par",
                                           "\\page", "#ProfitComputationContinued\\par"};
    // The longer document is the short one with a tail: one page break and then six
    // specifications. No break stands between those six here, because the overrides write only a
    // name.
    std::vector<std::string> metSpecificaties = kort;
    for (const char* naam : {"\\page", "#DepreciationSpecification\\par", "#ReinvestmentReserveSpecification\\par",
                             "#ProvisionsSpecification\\par", "#VatSpecification\\par", "#AgricultureQuestions\\par",
                             "#AgricultureFigures\\par"})
        metSpecificaties.push_back(naam);
    // The fixture has tangible fixed assets and provisions.
    EXPECT_EQ(Volgorde(false), metSpecificaties);
    // Changes the fixture's data in place. The second call of Volgorde builds a new report, which
    // reads the emptied data.
    ZonderAanvullendeSpecificaties(f.Winst());
    // The document ends after the second profit page, with no page break behind it.
    EXPECT_EQ(Volgorde(false), kort);
}

// Each case adds one reason to emptied data. Amounts are summed before they are tested: 500 in row
// 41 and -500 in row 45 give 0 and count as no provisions, and 1000 this year with -1000 last year
// in row 10 counts as no tangible assets. Last year's amount alone is enough for tangible assets
// but not for provisions. A capital J counts for the reinvestment answer, not for agriculture.
TEST(StatementDocument, WhatAddsTheSupplementarySpecifications)
{
    const struct {
        const char* naam;
        std::function<void(THlvWinstData&)> zet;
        // The expected results of HasProvisionFigures and HasSupplementarySpecifications.
        // Provisions bring the specifications with them, so a case with the first true has the
        // second true as well.
        bool voorzieningen, aanvullend;
    } gevallen[] = {
        {"nothing", [](THlvWinstData&) {}, false, false},
        {"reinvestment reserve j", [](THlvWinstData&) { ZetTekst("jn_HerInv", "j"); }, false, true},
        {"reinvestment reserve J", [](THlvWinstData&) { ZetTekst("jn_HerInv", "J"); }, false, true},
        {"row 41", [](THlvWinstData& w) { Item(w, 41, 500, 0); }, true, true},
        {"row 41 last year only", [](THlvWinstData& w) { Item(w, 41, 0, 500); }, false, false},
        {"total 2027", [](THlvWinstData& w) { Item(w, 46, 300, 0); }, true, true},
        {"row 41 and total 2027 cancel out", [](THlvWinstData& w) { Item(w, 41, 500, 0); Item(w, 45, -500, 0); },
         false, false},
        {"tangible assets last year", [](THlvWinstData& w) { Item(w, 445, 0, 1000); }, false, true},
        {"tangible assets cancel out", [](THlvWinstData& w) { Item(w, 10, 1000, -1000); }, false, false},
        {"agriculture j", [](THlvWinstData& w) { w.Master().Landbouw.jnAGR = "j"; }, false, true},
        {"agriculture J", [](THlvWinstData& w) { w.Master().Landbouw.jnAGR = "J"; }, false, false},
        {"VAT position", [](THlvWinstData& w) { w.Master().BtwSpec.Schuld = 100; }, false, true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A new fixture for each case, so that no change carries over to the next one.
        TAfdrukFixture f("voorbeeld-bv");
        ZonderAanvullendeSpecificaties(f.Winst());
        // Comes after the emptying, which would otherwise wipe out the case. Item recalculates by
        // itself; the answers and the VAT amount are seen without a recalculation.
        g.zet(f.Winst());
        std::vector<std::string> regels;
        TkxPrtOpgJaarstuk r(&regels, false);
        EXPECT_EQ(r.HasProvisionFigures(), g.voorzieningen);
        EXPECT_EQ(r.HasSupplementarySpecifications(), g.aanvullend);
    }
    // Without a profit component every row and total is absent and counts as zero.
    TAfdrukFixture f("voorbeeld-bv");
    std::vector<std::string> regels;
    TkxPrtOpgJaarstuk r(&regels, false);
    // Only the report loses its profit data; the fixture keeps its rows, provisions included.
    r.WinstData = nullptr;
    EXPECT_FALSE(r.HasProvisionFigures());
    // This answer does not come from WinstData, and a "j" would be enough to add the
    // specifications.
    ZetTekst("jn_HerInv", "n");
    EXPECT_FALSE(r.HasSupplementarySpecifications());
}

TEST(StatementDocument, SharedRowsPrintTwoYearsAndNothingForAnAbsentRow)
{
    TAfdrukFixture f("voorbeeld-bv");
    for (const bool engels : {false, true}) {
        std::vector<std::string> regels;
        TkxPrtOpg r(&regels, false);
        r.SetEnglish(engels);
        r.YearColumnHeads("Activa", "Assets");
        EXPECT_EQ(regels.size(), 6u);
        EXPECT_EQ(regels[1], "{\\b\\fs18\\f7\\cf2\\cb5  " + std::string(engels ? "Assets" : "Activa") + "\\tab }\\par");
        EXPECT_EQ(regels[5], "{\\fs14 " + r.Tab4 + (engels ? "This year" : "Dit jaar") + r.Tab2 +
                                 (engels ? "Previous year" : "Vorig jaar") + "}\\par");
        // Drops the column heads, so that the comparison below covers the rows and totals alone.
        regels.clear();
        r.ProfitRowTwoYears(445, "445 nl", false, "445 en");
        r.ProfitRowTwoYears(9999, "absent", false, "absent");
        // Row 445 gives one line and total 1002 gives three: a small spacer, the rules above both
        // columns and the amounts. Number 9999 exists neither as a row nor as a total and adds
        // nothing, not even rules.
        r.TwoYearTotal(1002, "1002 nl", true, "1002 en");
        r.TwoYearTotal(9999, "absent", true, "absent");
        // The expected amounts are read from the data, so the test fixes the layout and the order
        // of the years, not the figures.
        const TLRowData& rij = *f.Winst().GetRowDataByID("445");
        const TSaldoData& totaal = *f.Winst().GetSaldo(1002);
        EXPECT_EQ(regels, (std::vector<std::string>{
                              std::string(engels ? "445 en" : "445 nl") + r.Tab2 + r.AmountField(rij.GetFiscaal()) +
                                  r.Tab1 + r.AmountField(rij.GetFiscaalVJ()) + "\\par",
                              "{\\pard\\fs4  \\par}",
                              r.Tab4 + r.TotalRule() + " +" + r.Tab1 + r.TotalRule() + " +\\par",
                              std::string(engels ? "1002 en" : "1002 nl") + r.Tab2 + r.AmountField(totaal.Fiscaal) +
                                  r.Tab1 + r.AmountField(totaal.FiscaalVJ) + "\\par"}));
    }
}

} // namespace
} // namespace halvorin
