#include "printouts/fixtures.h"
#include "printouts/foreign_results.h"
#include "printouts/golden_pdf.h"
#include "printouts/specification_checks.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorin {
namespace {

using testing::Aantal;
using testing::Alles;
using testing::Stuk;
using testing::TAfdrukFixture;

std::string BuitRes(bool engels, std::vector<std::string>* uit = nullptr)
{
    return testing::DrukAfTekst<TPrtBuitRes>(engels, uit);
}

TEST(ForeignResults, GoldensRenderInBothLanguages)
{
    TAfdrukFixture f("specificaties");
    testing::VulBuitenlandseResultaten();
    for (const bool engels : {false, true}) {
        const std::string golden = testing::GoldenNaam("buitenlandse-resultaten", "specificaties", engels);
        SCOPED_TRACE(golden);
        std::vector<std::string> regels;
        BuitRes(engels, &regels);
        EXPECT_TRUE(testing::GelijkAanGolden(regels, std::filesystem::path(TEST_DATA_DIR) / "golden" / golden));
        const std::filesystem::path pdf = testing::SchrijfGoldenPdf(golden);
        const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
        EXPECT_GE(QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt(), 4) << info.toStdString();
    }
}

TEST(ForeignResults, TablesBreakBeforeTheirHeadsAndRowsShowWhatTheyHold)
{
    TAfdrukFixture f("specificaties");
    testing::VulBuitenlandseResultaten();
    const std::string s = BuitRes(false);
    // 41 transition rows: the page breaks after row 40 and the new page begins with the head line.
    const std::string overgang = Stuk(s, "Overgangsregeling", "Totaal te verrekenen winst");
    EXPECT_EQ(Aantal(overgang, "\\page"), 1);
    EXPECT_EQ(Aantal(overgang, "\\page\nland\\tab\\tab\\tab doorgesch. winst"), 1);
    // Relief list with two rows: the totals of this year and earlier years; Belgium without the treaty check
    // keeps an empty treaty column; Belgium has only a dividend line: no rule and no totals line.
    EXPECT_EQ(Aantal(s, "Totaal bronbelasting dit jaar"), 1);
    const std::string belg = Stuk(s, "Belgi", "\\page");
    EXPECT_NE(belg.find("\\tab 2.400}\\tab \\tab \\tab {"), std::string::npos) << belg;
    const std::string belgBlok = Stuk(s, "Belgi", "\n}\n");
    EXPECT_EQ(Aantal(belgBlok, "\\endash"), 0) << belgBlok;
    // The used column of the check is tax less carry-over: 3.250 - 400.
    EXPECT_NE(s.find("\\tab 2.850"), std::string::npos);
    // 40 low-taxed rows end with a break, both heads, then the rule and totals.
    const std::string laag = Stuk(s, "laagbelaste beleggingsonderneming", "Voordelen uit hoofde");
    EXPECT_EQ(Aantal(laag, "\\page\nland\\tab"), 1);
    EXPECT_LT(laag.find("\\page"), laag.find("\\endash"));
    // Two controlled entities, one valid: one block and the totals; equal amounts give no "Te verrekenen".
    EXPECT_EQ(Aantal(s, "Island Finance \\{Ltd\\}"), 1);
    EXPECT_EQ(Aantal(s, "Geen laagbelast land"), 0);
    EXPECT_EQ(Aantal(s, "Totaal positieve / negatieve voordelen"), 1);
    EXPECT_EQ(Aantal(s, "Te verrekenen\\tab"), 0);
    // 40 object-exemption rows: the page breaks after row 40, before the heads.
    const std::string object = Stuk(s, "Objectvrijstelling voor", "");
    EXPECT_EQ(Aantal(object, "\\page\nland\\tab\\tab\\tab winst in euro"), 1);
}

TEST(ForeignResults, ConditionsOfTheCreditSections)
{
    TAfdrukFixture f("specificaties");
    testing::VulBuitenlandseResultaten();
    TAangifteData& a = Aangifte();
    // One relief row without carried tax: no "this year" totals.
    a.Lijsten.BuitenBelast->BuitExInnov.Delete(1);
    a.Lijsten.BuitenBelast->BuitExInnov.TotaalOudeBelast = 0;
    EXPECT_EQ(Aantal(BuitRes(false), "Totaal bronbelasting dit jaar"), 0);
    // The per-country method ends the check.
    testing::ZetTekst("jn_AfzienVerrGezMethode", "j");
    std::string s = BuitRes(false);
    EXPECT_EQ(Aantal(s, "Berekening: Landenmethode"), 1);
    EXPECT_EQ(Aantal(s, "Berekening verwachte voortwenteling"), 0);
    // Without the enclosure of foreign tax nothing of the credit prints, even with relief rows.
    testing::ZetBedrag("IngSpecBuitBron", 0);
    s = BuitRes(false);
    EXPECT_EQ(Aantal(s, "Verrekening wegens buitenlandse bronbelasting"), 0);
    EXPECT_EQ(Aantal(s, "Inkomsten uit"), 0);
    EXPECT_EQ(Aantal(s, "Landenmethode"), 0);
    EXPECT_EQ(Aantal(s, "Overgangsregeling"), 1);
    // A single valid controlled entity gets no totals block.
    a.Lijsten.BuitControlled->Delete(1);
    EXPECT_EQ(Aantal(BuitRes(false), "Totaal positieve / negatieve voordelen"), 0);
}

} // namespace
} // namespace halvorin
