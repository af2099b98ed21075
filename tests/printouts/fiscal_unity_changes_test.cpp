/*
 * Prints the joining, leaving and dissolution of subsidiaries with TPrtVoeging and checks the
 * resulting RTF text. Voeging passes the report no data: each test builds a TAfdrukFixture and
 * changes the subsidiaries through f.Winst(), so the fixture has to exist and the changes have to
 * be made before Voeging runs. Flags and answers on the TLWinstSlave objects decide which blocks
 * appear. Paginas splits the joined text at its page breaks, so that a test can tell on which page
 * a block landed. The golden test also counts the pages of the PDF.
 */
#include "printouts/fiscal_unity_changes.h"
#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"
#include "printouts/specification_checks.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "profit/winst_data.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorin {
namespace {

using testing::Aantal;
using testing::Alles;
using testing::Stuk;
using testing::TAfdrukFixture;

std::vector<std::string> Voeging(bool engels)
{
    return testing::DrukAf<TPrtVoeging>(engels);
}

// The parts of the document between page breaks.
std::vector<std::string> Paginas(const std::string& s)
{
    std::vector<std::string> uit;
    std::size_t begin = 0;
    for (std::size_t p = s.find("\\page"); p != std::string::npos; p = s.find("\\page", begin)) {
        uit.push_back(s.substr(begin, p - begin));
        // Five is the length of "\page". With n breaks there are n + 1 parts, so text without a
        // break comes back as one part.
        begin = p + 5;
    }
    uit.push_back(s.substr(begin));
    return uit;
}

TEST(FiscalUnityChanges, GoldensOfTheFiscalUnity)
{
    TAfdrukFixture f("fiscale-eenheid");
    testing::VoegingBedragen(f.Winst());
    for (const bool engels : {false, true}) {
        const std::string golden = testing::GoldenNaam("voeging-ontvoeging", "fiscale-eenheid", engels);
        SCOPED_TRACE(golden);
        EXPECT_TRUE(testing::GelijkAanGolden(Voeging(engels), std::filesystem::path(TEST_DATA_DIR) / "golden" / golden));
        const std::filesystem::path pdf = testing::SchrijfGoldenPdf(golden);
        const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
        // Without a match captured(1) is empty and toInt gives 0, so a failed pdfinfo makes the
        // test fail as well.
        EXPECT_GE(QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt(), 3) << info.toStdString();
    }
}

TEST(FiscalUnityChanges, WithoutChangesOnlyTheTitleBlock)
{
    for (const char* fixture : {"voorbeeld-bv", "fiscale-eenheid"}) {
        TAfdrukFixture f(fixture);
        for (int p = 1; p < f.Winst().SlaveCount(); ++p) {
            TLWinstSlave& l = *f.Winst().GetSlave(p);
            l.WasGevoegd = l.WasOntvoegd = l.WasVoegOntvoeg = l.WasOntbonden = "n";
        }
        const std::string s = Alles(Voeging(false));
        EXPECT_NE(s.find("Wijzigingen"), std::string::npos);
        EXPECT_EQ(s.find("Naam dochtermaatschappij"), std::string::npos);
        EXPECT_EQ(s.find("\\page"), std::string::npos);
    }
}

// Joined blocks break after every second, dissolved ones after every sixth; a subsidiary that joined and
// left prints in both groups; breaks that follow each other collapse into one.
TEST(FiscalUnityChanges, GroupsBreakAfterEverySecondOrSixthBlock)
{
    TAfdrukFixture f("fiscale-eenheid");
    testing::VoegingVariant(f.Winst());
    const std::string s = Alles(Voeging(false));
    const std::vector<std::string> paginas = Paginas(s);
    // Joined 1-2 | joined 3-4 | left 1 | dissolved 1-6 | dissolved 7.
    ASSERT_EQ(paginas.size(), 5u) << s;
    // VoegingVariant marks subsidiaries 1 to 3 as joined, 4 as joined and left, and 5 to 11 as
    // dissolved. That makes four joined blocks on two pages, one left block, and seven dissolved
    // blocks split 6 + 1.
    EXPECT_EQ(Aantal(paginas[0], "moment van voeging 1"), 1);
    EXPECT_EQ(Aantal(paginas[0], "moment van voeging 2"), 1);
    EXPECT_EQ(Aantal(paginas[1], "moment van voeging 3"), 1);
    EXPECT_EQ(Aantal(paginas[1], "Dochter 4 B.V."), 1);
    EXPECT_EQ(Aantal(paginas[2], "aan de ontvoeging 1"), 1);
    EXPECT_EQ(Aantal(paginas[2], "Dochter 4 B.V."), 1);
    EXPECT_EQ(Aantal(paginas[2], "Datum voeging"), 1);
    EXPECT_EQ(Aantal(paginas[2], "Datum ontvoeging"), 1);
    EXPECT_EQ(Aantal(paginas[3], "ontbinding en vereffening "), 6);
    EXPECT_EQ(Aantal(paginas[4], "ontbinding en vereffening 7"), 1);

    // With two joined blocks the break after the second and the one before the left group are one.
    f.Winst().GetSlave(3)->WasGevoegd = "n";
    f.Winst().GetSlave(4)->WasVoegOntvoeg = "n";
    // Subsidiary 4 now counts as left but no longer as joined, so joined 1-2, left, dissolved 1-6
    // and dissolved 7 make four pages.
    f.Winst().GetSlave(4)->WasOntvoegd = "j";
    const std::vector<std::string> twee = Paginas(Alles(Voeging(false)));
    ASSERT_EQ(twee.size(), 4u);
    EXPECT_EQ(Aantal(twee[1], "aan de ontvoeging 1"), 1);
}

TEST(FiscalUnityChanges, LeftBlockEndsByTheTransferAnswers)
{
    TAfdrukFixture f("fiscale-eenheid");
    testing::VoegingBedragen(f.Winst());
    TLWinstSlave& ontvoegd = *f.Winst().GetSlave(2);
    // Takes subsidiary 3 out of the left group, so the counts below concern the block of
    // subsidiary 2 and are 0 or 1, comparable with the bools of the table.
    f.Winst().GetSlave(3)->WasVoegOntvoeg = "n";
    const struct {
        const char* overdracht;
        const char* bezit;
        bool bezitVraag, bedragen, vervreemdVraag;
    } gevallen[] = {{"n", "j", false, false, false}, {"j", "n", true, false, true}, {"J", "j", true, true, true}};
    // An "n" to the first question ends the block there, whatever the second answer is. After a
    // yes, capital or not, the disposal question prints in both cases, but the amounts need a "j"
    // to the second question too.
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.overdracht) + g.bezit);
        ontvoegd.ToepArt15ai = g.overdracht;
        ontvoegd.Art15aiBezitOvern = g.bezit;
        const std::string s = Alles(Voeging(false));
        EXPECT_EQ(Aantal(s, "nog in bezit van de overnemer"), g.bezitVraag);
        EXPECT_EQ(Aantal(s, "tegenbewijsregeling"), g.bedragen);
        EXPECT_EQ(Aantal(s, "vermogensbestanddeel vervreemd"), g.vervreemdVraag);
    }
    // The reserve written off or not: the replacement amounts, or the reserve with its note.
    ontvoegd.AanwHerinvRes = "n";
    const std::string s = Alles(Voeging(true));
    EXPECT_EQ(Aantal(s, "Amount of reinvestment"), 1);
    EXPECT_EQ(Aantal(s, "Book value of reinvestment"), 0);
    EXPECT_EQ(Aantal(s, "recipeint"), 1);
}

} // namespace
} // namespace halvorin
