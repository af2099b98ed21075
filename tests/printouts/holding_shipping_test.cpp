/*
 * Checks the prints of two detail lists of the "specificaties" fixture: the questions of ModelB
 * and the ship table of ModelC. Goldens are compared in both languages and must fit on one page.
 * The other tests change the lists of the open return in place and print again, so what a print
 * shows depends on the changes made before it. Afdruk returns the lines, and Alles makes one text
 * of them where a search runs across line ends.
 */
#include "printouts/fixtures.h"
#include "printouts/specification_checks.h"
#include "printouts/golden_pdf.h"
#include "printouts/holding_shipping_specifications.h"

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

// The report class cannot be deduced from the argument, so callers name it, as in
// Afdruk<TkxEngModelB>(engels).
template <class Rapport>
std::vector<std::string> Afdruk(bool engels)
{
    return testing::DrukAf<Rapport>(engels, false);  // 100-twip columns
}

TEST(HoldingShipping, GoldensRenderInBothLanguages)
{
    TAfdrukFixture f("specificaties");
    for (const bool engels : {false, true}) {
        for (const char* naam : {"houdstermijen", "zeescheepvaart"}) {
            const std::string golden = testing::GoldenNaam(naam, "specificaties", engels);
            SCOPED_TRACE(golden);
            // The report is a template argument fixed at compile time, so the name in the loop has
            // to be mapped to its class by hand.
            const std::vector<std::string> regels = std::string(naam) == "houdstermijen" ? Afdruk<TkxEngModelB>(engels)
                                                                                         : Afdruk<TkxEngModelC>(engels);
            EXPECT_TRUE(testing::RtfLintSchoon(regels));
            EXPECT_TRUE(testing::GelijkAanGolden(regels, std::filesystem::path(TEST_DATA_DIR) / "golden" / golden));
            const std::filesystem::path pdf = testing::SchrijfGoldenPdf(golden);
            const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
            EXPECT_EQ(QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt(), 1) << info.toStdString();
        }
        if (!engels) {
            // Asked for Dutch, TkxEngModelC has to give the same lines as TkxPrtModelC, so a
            // change to the Dutch text of one must be made in the other.
            EXPECT_EQ(Afdruk<TkxEngModelC>(false), Afdruk<TkxPrtModelC>(false));
        }
    }
}

// The questions cascade: 2 only after "j" on 1, 3 and its note only after "j" on 1 and 2.
TEST(HoldingShipping, QuestionsCascadeByTheirAnswers)
{
    TAfdrukFixture f("specificaties");
    TModelB& b = *Aangifte().Lijsten.ModelB;
    // vragen is the number of the last question expected. In {"n", "j", "j", 1} the answers to 2
    // and 3 are filled but must stay hidden, because the first answer stops the cascade; {"j",
    // "n", "j", 2} stops one question later. Empty answers stop it just as "n" does.
    const struct {
        const char* a1;
        const char* a2;
        const char* a3;
        int vragen;
    } gevallen[] = {{"n", "j", "j", 1}, {"j", "n", "j", 2}, {"j", "j", "j", 3}, {"", "", "", 1}};
    for (const auto& g : gevallen) {
        b.WerkzaamhedenBinnenConcern = g.a1;
        b.BeroepOpVerdrag = g.a2;
        b.VereistenAanwezigheid = g.a3;
        for (const bool engels : {false, true}) {
            SCOPED_TRACE(std::string(g.a1) + g.a2 + g.a3 + (engels ? " en" : " nl"));
            const std::string s = Alles(Afdruk<TkxEngModelB>(engels));
            // The line feed in the pattern ties the number to the start of a line, so a 2
            // elsewhere in the text does not count.
            EXPECT_EQ(s.find("\n2\\tab ") != std::string::npos, g.vragen >= 2);
            EXPECT_EQ(s.find("\n3\\tab ") != std::string::npos, g.vragen >= 3);
            EXPECT_EQ(s.find(engels ? "Please note" : "Let op") != std::string::npos, g.vragen >= 3);
            // Question 1's boxes: "Nee" ticked for "n", neither for an empty answer.
            const std::string kruis = "{\\f1\\fs22 \xFD}";
            const std::size_t nee = s.find(std::string("\\tab ") + (engels ? "No" : "Nee"));
            ASSERT_NE(nee, std::string::npos);
            // Compares the characters right before the first "no" label with the ticked box. The
            // two sides must agree, so for "j" and for an empty answer the test demands that the
            // tick is absent.
            EXPECT_EQ(s.substr(nee - kruis.size(), kruis.size()) == kruis, std::string(g.a1) == "n");
        }
    }
    // In English question 3 has two lines before the note (the second with the "Yes" box), in Dutch three.
    b.WerkzaamhedenBinnenConcern = b.BeroepOpVerdrag = b.VereistenAanwezigheid = "j";
    const std::string en = Alles(Afdruk<TkxEngModelB>(true));
    EXPECT_NE(en.find("book year? \\tab {\\f1\\fs22 \xFD}\\tab Yes\\par\n\\tab {\\b Please note"), std::string::npos);
    const std::string nl = Alles(Afdruk<TkxEngModelB>(false));
    EXPECT_NE(nl.find("\\tab Ja\\par\n\\tab aanwezigheid in Nederland?\\par\n\\tab {\\b Let op"), std::string::npos);
}

TEST(HoldingShipping, ShipRowsRatesAndAnEmptyTable)
{
    TAfdrukFixture f("specificaties");
    const std::string nl = Alles(Afdruk<TkxEngModelC>(false));
    const std::string en = Alles(Afdruk<TkxEngModelC>(true));
    EXPECT_NE(nl.find(" 2,50}"), std::string::npos);
    EXPECT_NE(en.find(" 2.50}"), std::string::npos);
    // Braces group text in RTF, so those in a ship's name must come out escaped; the ampersand has
    // no special meaning there and stays as it is.
    EXPECT_NE(nl.find("Zeester \\{II\\} & Co"), std::string::npos);
    // Four rows, of which the one with only a country is skipped: three rows with their spacers.
    auto rijen = [](const std::string& s) {
        int n = 0;
        // A match begins at a line feed, so searching on from p + 1 finds the next row and never
        // the same one again.
        for (std::size_t p = s.find("\n\\tab {\\fs16"); p != std::string::npos; p = s.find("\n\\tab {\\fs16", p + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(rijen(nl), 3);

    // nl and en were printed before this, so emptying the list affects just the print that
    // follows.
    Aangifte().Lijsten.ModelC->Clear();
    const std::vector<std::string> leeg = Afdruk<TkxEngModelC>(false);
    EXPECT_TRUE(testing::RtfLintSchoon(leeg));
    const std::string s = Alles(leeg);
    EXPECT_EQ(rijen(s), 0);
    // Without rows the table keeps its column head, the plus sign and the reference to question 5.
    EXPECT_NE(s.find("Naam schip"), std::string::npos);
    EXPECT_NE(s.find(" +"), std::string::npos);
    EXPECT_NE(s.find("Naar vraag 5 van de Aangifte"), std::string::npos);
}

} // namespace
} // namespace halvorin
