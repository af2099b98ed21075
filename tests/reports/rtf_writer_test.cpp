// The writer's document structure: format codes, the envelope, tab sections, headings and page discipline.

#include "test_report.h"

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

TEST(FormatText, CodesGiveControlWordsInTheTableOrder)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    struct Geval {
        std::string tekst, codes, verwacht;
    };
    const Geval gevallen[] = {
        {"x", "k2q2r2c2b", "{\\b\\fs18\\f7\\cf2\\cb5 x}"},
        {"   ", "b", ""},
        {"", "b", ""},
        {"x", "", "{ x}"},
        {" x ", "b", "{\\b  x }"},                       // the text itself is not trimmed
        {"x", "y1y2", "{\\striked1 x}"},                  // y2 wins over y1
        {"x", "y1", "{\\strike x}"},
        {"x", "is1", "{\\i\\fs14 x}"},
        {"x", "q3zs1", "{\\fs14\\fs18\\fs16 x}"},         // every size code, in the table's order
        {"x", "s3s2w3w2w1x", "{\\fs12\\fs10\\fs20\\fs24\\fs28\\fs32 x}"},
        {"x", "k1q1b", "{\\b\\fs20\\f6 x}"},
        {"x", "ub", "{\\b\\ul x}"},
        {"x", "R3", "{\\cb6 x}"},                         // codes are lower-cased first
        {"x", "f3f1", "{\\f1 x}"},                        // the first of f0..f5 in table order
        {"x", "c1r1k3", "{\\f8\\cf1\\cb4 x}"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst + " / " + g.codes);
        EXPECT_EQ(g.verwacht, r.FormatText(g.tekst, g.codes));
    }
}

TEST(DocumentHeader, WritesTheNineLinesWithTheStylesColours)
{
    std::vector<std::string> regels = {"oud"};
    TTestRapport r(&regels);
    ASSERT_TRUE(r.WriteDocumentHeader());
    const std::vector<std::string> verwacht = {
        "{\\rtf1\\ansi\\deff0\\deftab720",
        "{\\fonttbl{\\f0\\ Arial;}{\\f1\\ Wingdings;}{\\f2\\ MS LineDraw;}{\\f3\\froman\\fcharset0\\fprq2 Times New "
        "Roman;}{\\f4\\fnil\\fcharset0 Courier New;}",
        "{\\f6\\ Arial;}{\\f7\\ Arial;}{\\f8\\ Arial;}}",
        "{\\colortbl\\red0\\green0\\blue0;",
        "\\red0\\green0\\blue0;\\red255\\green255\\blue255;\\red0\\green0\\blue0;"
        "\\red255\\green255\\blue255;\\red128\\green128\\blue128;\\red220\\green220\\blue220;",
        "\\red224\\green224\\blue224;\\red192\\green192\\blue192;\\red128\\green128\\blue128;\\red96\\green96\\blue96;",
        "\\red255\\green200\\blue200;\\red0\\green225\\blue128;\\red0\\green180\\blue200;",
        "}",
        "\\paperw11909\\paperh16834\\margl1152\\margr600\\margt1252\\margb806\\deflang1033\\pard\\plain\\f0\\fs16",
    };
    EXPECT_EQ(verwacht, regels);
}

TEST(DocumentHeader, SystemColoursComeFromTheFixedTableAndColoursAreBlueHigh)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    r.Style1.Font.Color = static_cast<TColor>(0x8000000F);   // button face
    r.Style2.Font.Color = 0x0000FF;                           // red in the low byte
    r.Style3.Font.Color = 0xFF0000;                           // blue in the high byte
    r.Style1.Background = static_cast<TColor>(0x80000010);   // button shadow
    r.Style2.Background = static_cast<TColor>(0x800000FF);   // unknown system colour: black
    r.Style3.Font.Name = "Naam {x}";
    ASSERT_TRUE(r.WriteDocumentHeader());
    EXPECT_EQ("{\\f6\\ Arial;}{\\f7\\ Arial;}{\\f8\\ Naam \\{x\\};}}", regels[2]);
    EXPECT_EQ("\\red240\\green240\\blue240;\\red255\\green0\\blue0;\\red0\\green0\\blue255;"
              "\\red160\\green160\\blue160;\\red0\\green0\\blue0;\\red220\\green220\\blue220;",
              regels[4]);
}

TEST(DocumentHeader, MissingListRefusesAndABodyWritesNoEnvelope)
{
    TTestRapport zonder(nullptr);
    EXPECT_FALSE(zonder.WriteDocumentHeader());

    std::vector<std::string> regels = {"bestaand"};
    TTestRapport body(&regels);
    body.Standalone = false;
    EXPECT_TRUE(body.WriteDocumentHeader());
    body.WriteLine("x");
    body.WriteDocumentEnd();
    EXPECT_EQ((std::vector<std::string>{"bestaand", "x\\par"}), regels);
}

TEST(TabSections, TemplateGivesStopsSpacerAndKeepn)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    r.OpenTabSection(r.HeadingTabs);
    EXPECT_TRUE(r.InTabSection);
    r.CloseTabSection();
    EXPECT_FALSE(r.InTabSection);
    r.WriteSpacer();
    r.OpenTabSection("l  r x?L");   // lower case counts; other characters add nothing
    r.BeginKeepTogether();
    r.OpenTabSection(r.HeadingTabs);
    r.WriteSpacer();
    EXPECT_EQ((std::vector<std::string>{"{\\pard\\tx400\\tqr\\tx9100", "}", "{\\pard\\fs4  \\par}",
                                        "{\\pard\\tx0\\tqr\\tx300\\tx700"}),
              regels);
    EXPECT_EQ((std::vector<std::string>{"{\\pard\\keepn\\tx400\\tqr\\tx9100", "{\\pard\\keepn\\fs4  \\par}"}),
              r.KeepLines);
}

TEST(TabSections, WidenedColumnsGiveExactStops)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    r.ColumnTwips *= 1.06L;
    EXPECT_EQ(106000, r.ColumnTwips.Duizendsten());
    const std::pair<int, int> stops[] = {{1, 100}, {19, 2020}, {55, 5840}, {95, 10080},
                                         {5, 520}, {15, 1600}, {0, 0}};   // 26.5 -> 26, 79.5 -> 80: halves to even
    for (const auto& [positie, twips] : stops) {
        SCOPED_TRACE(positie);
        EXPECT_EQ(twips, r.ColumnTwips.Stop(positie));
    }
    r.OpenTabSection("L" + std::string(54, ' ') + "R" + std::string(39, ' ') + "R");
    EXPECT_EQ("{\\pard\\tx0\\tqr\\tx5840\\tqr\\tx10080", regels.back());
}

TEST(Heading, WritesSectionLineAndSpacerWithTheLevelsCodes)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    r.Heading(1, "Titel");
    r.Heading(2, "Vrij");
    r.StyledLine(0, "Kop");
    EXPECT_EQ((std::vector<std::string>{"{\\pard\\tx400\\tqr\\tx9100", "{\\b\\fs18\\f7\\cf2\\cb5 Titel\\tab }\\par",
                                        "}", "{\\pard\\fs4  \\par}", "{\\pard\\tx400\\tqr\\tx9100",
                                        "{ Vrij\\tab }\\par", "}", "{\\pard\\fs4  \\par}",
                                        "{\\b\\fs20\\f6 Kop}\\par"}),
              regels);
    EXPECT_EQ(4 + 1 + 4 + 1 + 4, r.PageFill);
}

TEST(PageDiscipline, KeepTogetherBlockThatDoesNotFitStartsANewPage)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    for (int i = 0; i < 50; ++i)
        r.WriteLine("a");
    ASSERT_EQ(200, r.PageFill);
    r.BeginKeepTogether();
    for (int i = 0; i < 16; ++i)
        r.WriteLine("b");
    EXPECT_EQ(50u, regels.size());   // the block waits in KeepLines
    r.EndKeepTogether();
    EXPECT_EQ("\\page", regels[50]);
    EXPECT_EQ("b\\par", regels[51]);
    EXPECT_EQ(67u, regels.size());
    EXPECT_EQ(64, r.PageFill);
    EXPECT_FALSE(r.KeepTogether);
    EXPECT_TRUE(r.KeepLines.empty());

    // One that fits leaves the sum, without a break.
    r.BeginKeepTogether();
    r.WriteLine("c");
    r.WriteSpacer();
    r.EndKeepTogether();
    EXPECT_EQ(69, r.PageFill);
    EXPECT_EQ(69u, regels.size());
}

TEST(PageDiscipline, BlockLargerThanAPageOnAnEmptyPageWritesNoBreak)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    r.WriteLine("a");
    r.PageBreak();
    r.BeginKeepTogether();
    for (int i = 0; i < 70; ++i)
        r.WriteLine("b");
    r.EndKeepTogether();
    EXPECT_EQ(72u, regels.size());
    EXPECT_EQ("b\\par", regels[2]);
    EXPECT_EQ(280, r.PageFill);
}

TEST(PageDiscipline, PageBreakInsideABlockDropsTheSavedFill)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    for (int i = 0; i < 60; ++i)
        r.WriteLine("a");
    r.BeginKeepTogether();
    r.WriteLine("b");
    r.PageBreak();
    r.WriteLine("c");
    EXPECT_EQ(0, r.SavedPageFill);
    r.EndKeepTogether();
    EXPECT_EQ(4, r.PageFill);
    EXPECT_EQ((std::vector<std::string>{"b\\par", "\\page", "c\\par"}),
              std::vector<std::string>(regels.end() - 3, regels.end()));
    EXPECT_FALSE(r.PageFull(42));
    EXPECT_TRUE(r.PageFull(43));
}

TEST(PageDiscipline, DocumentEndShrinksBreaksAndDropsTheLastOne)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    r.WriteLine("a");
    r.PageBreak();
    r.PageBreak();
    r.PageBreak();
    r.WriteLine("b");
    r.PageBreak();
    r.PageBreak();
    r.WriteDocumentEnd();
    EXPECT_EQ((std::vector<std::string>{"a\\par", "\\page", "b\\par", "}"}), regels);
}

TEST(Language, EnglishSetsNilTextAndTranslateKeepsDutchForTildes)
{
    std::vector<std::string> regels;
    TTestRapport r(&regels);
    EXPECT_TRUE(r.IsDutch());
    EXPECT_EQ("Nihil", r.NilText);
    EXPECT_EQ("Omzet", r.Translate("Omzet", "Turnover"));
    r.SetEnglish(true);
    EXPECT_EQ("Nil", r.NilText);
    EXPECT_EQ("Turnover", r.Translate("Omzet", "Turnover"));
    EXPECT_EQ("Omzet", r.Translate("Omzet", "~~~"));
    EXPECT_EQ("", r.Translate("Omzet", ""));
    r.SetEnglish(false);
    EXPECT_EQ("Nihil", r.NilText);
}

} // namespace
} // namespace halvorin::testing
