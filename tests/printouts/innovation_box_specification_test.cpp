#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"
#include "printouts/innovation_box_specification.h"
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

std::string Innovatiebox(bool engels, std::vector<std::string>* uit = nullptr)
{
    return testing::DrukAfTekst<TPrtInnovatiebox>(engels, uit);
}

TEST(InnovationBox, GoldensRenderInBothLanguages)
{
    TAfdrukFixture f("voorbeeld-bv");
    testing::VulInnovatiebox();
    for (const bool engels : {false, true}) {
        const std::string golden = testing::GoldenNaam("innovatiebox", "voorbeeld-bv", engels);
        SCOPED_TRACE(golden);
        std::vector<std::string> regels;
        const std::string s = Innovatiebox(engels, &regels);
        EXPECT_TRUE(testing::GelijkAanGolden(regels, std::filesystem::path(TEST_DATA_DIR) / "golden" / golden));
        const std::filesystem::path pdf = testing::SchrijfGoldenPdf(golden);
        EXPECT_TRUE(testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())}).contains("Pages:"));
        // Rows keep their list numbers; an English report shows the English description, also an empty one.
        EXPECT_EQ(Aantal(s, "\\tab 1. "), 1);
        EXPECT_EQ(Aantal(s, "\\tab 2. "), 0);
        EXPECT_EQ(Aantal(s, engels ? "\\tab 3. \\tab" : "\\tab 3. Software S&O\\tab"), 1);
        // The threshold computation, and the benefits claimed earlier.
        EXPECT_EQ(Aantal(s, engels ? "Box threshold" : "Box drempel"), 2);
        EXPECT_EQ(Aantal(s, "Terugname voordeel"), 1);
    }
}

TEST(InnovationBox, FixedRegimeAndTheLastLines)
{
    TAfdrukFixture f("voorbeeld-bv");
    EXPECT_EQ(Aantal(Innovatiebox(false), "Omschrijving activum"), 0);  // "n": the title block only
    testing::VulInnovatiebox();
    testing::ZetTekst("Jn_InnovatieBoxforfaitVerzend", "J");
    std::string s = Innovatiebox(false);
    EXPECT_EQ(Aantal(s, "Box drempel"), 0);
    EXPECT_EQ(Aantal(s, "Inkomen waarop het forfait"), 1);
    EXPECT_EQ(Aantal(s, "genoten voordelen via forfait"), 1);
    EXPECT_EQ(Aantal(s, "Saldo in te lopen"), 0);
    // With a cooperation only the benefits line.
    testing::ZetTekst("Jn_InnovatieBoxSamenwerkingsverband", "j");
    s = Innovatiebox(false);
    EXPECT_EQ(Aantal(s, "Inkomen waarop het forfait"), 0);
    EXPECT_EQ(Aantal(s, "genoten voordelen via forfait"), 1);
    // No benefits claimed earlier: the last two lines are left out.
    Aangifte().Lijsten.Innovatiebox->EerderGeclaimdVoordeel = 0;
    EXPECT_EQ(Aantal(Innovatiebox(false), "Terugname voordeel"), 0);
}

// 45 rows: the page breaks before the 41st with the column heads and an empty line, and after the list.
TEST(InnovationBox, LongListsBreakWithTheirHeads)
{
    TAfdrukFixture f("voorbeeld-bv");
    testing::VulInnovatiebox();
    TInnovatiebox& box = *Aangifte().Lijsten.Innovatiebox;
    box.Clear();
    for (int i = 0; i < 45; ++i) {
        TInnovData& r = box.NieuweRegel();
        r.Omsch = "Activum " + std::to_string(i + 1);
        r.EigenKostenActivumDitjaar = 100;
    }
    const std::string s = Innovatiebox(false);
    EXPECT_EQ(Aantal(s, "\\page"), 2);
    EXPECT_EQ(Aantal(s, "Kosten dit boekjaar"), 2);
    const std::size_t breuk = s.find("\\page");
    EXPECT_LT(s.find("Activum 40\\tab"), breuk);
    EXPECT_GT(s.find("Activum 41\\tab"), breuk);
    EXPECT_LT(s.rfind("\\page"), s.find("vaststellingsovereenkomst"));
}

} // namespace
} // namespace halvorin
