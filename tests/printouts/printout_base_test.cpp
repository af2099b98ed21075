/*
 * Checks the shared building blocks of the printouts by comparing the exact RTF lines they write.
 * A test sets up a TAfdrukFixture with return and profit data, changes fields where needed, and
 * gives TkxRtfReport a vector to which it appends its lines. Tests that call several methods on
 * one report therefore clear the vector in between. The remaining tests cover the lookups by key
 * and profit row, the settings for specifications and the accessor for the profit component.
 */
#include "printouts/fixtures.h"
#include "printouts/printout_base.h"

#include "profit/profit_rows.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
using testing::ZetTekst;

// The lines between the first line that starts with `van` and the next one that starts with `tot`.
std::vector<std::string> Tussen(const std::vector<std::string>& regels, const std::string& van, const std::string& tot)
{
    auto begin = std::find_if(regels.begin(), regels.end(), [&](const std::string& r) { return r.rfind(van, 0) == 0; });
    // The search for the end starts at the first line found, which is itself part of the result,
    // while the closing line is not. If nothing starts with `van` the result is empty; if nothing
    // starts with `tot` it runs to the last line.
    auto einde = std::find_if(begin, regels.end(), [&](const std::string& r) { return r.rfind(tot, 0) == 0; });
    return {begin, einde};
}

TEST(PrintoutBase, PageHeaderLinesByLanguageTitlePageAndEditorLines)
{
    TAfdrukFixture f("voorbeeld-bv");
    // An RTF PAGE field: the word processor fills in the page number, and the 1 is only the result
    // stored with it.
    const std::string veld = "{\\field{\\*\\fldinst {\\cgrid0  PAGE }}{\\fldrslt {\\lang1024\\cgrid0 1}}}";
    // The two cases switch all three settings together. The first expects ten lines: \titlepg and
    // two blank lines on top of the seven that both have. The title also differs, with "Vpb" in
    // Dutch only.
    const struct {
        bool engels, opEerste, naarBestand;
        std::vector<std::string> verwacht;
    } gevallen[] = {
        {false, false, false,
         {"\\titlepg", "{\\header\\f0", " \\par", " \\par", "{\\pard\\tx1900\\tqr\\tx9400",
          "{\\i\\fs14 Fiscaal nummer: \\tab 1234 56 782\\tab Titel Vpb 2021          blad: " + veld + "\\par}",
          "{\\i\\fs14 Team-/dossiernummer: \\tab T17/0042\\tab EUR\\par}", "{\\pard\\fs4  \\par}", "}", "}"}},
        {true, true, true,
         {"{\\header\\f0", "{\\pard\\tx1900\\tqr\\tx9400",
          "{\\i\\fs14 Tax registration number: \\tab 1234 56 782\\tab Titel 2021          page: " + veld + "\\par}",
          "{\\i\\fs14 File number: \\tab T17/0042\\tab EUR\\par}", "{\\pard\\fs4  \\par}", "}", "}"}},
    };
    for (const auto& g : gevallen) {
        std::vector<std::string> regels;
        TkxRtfReport r(&regels, g.naarBestand);
        r.SetEnglish(g.engels);
        r.HeaderOnFirst = g.opEerste;
        r.PageHeader("Titel");
        EXPECT_EQ(regels, g.verwacht);
        EXPECT_EQ(r.PageFill, 1);  // the spacer only: header lines take no room on the page
    }
    std::vector<std::string> regels;
    // A report that is not standalone must leave the page header out completely, so not even the
    // spacer line is written.
    TkxRtfReport ingevoegd(&regels, false);
    ingevoegd.Standalone = false;
    ingevoegd.PageHeader("Titel");
    EXPECT_TRUE(regels.empty());
}

TEST(PrintoutBase, FiscalNumberAndCurrencyTextsOfTheHeader)
{
    // The currency description counts only when the answer is "j"; with "n" the header says EUR
    // although USD is filled in. Blank texts shrink to a single space, so the cell and its tabs
    // stay in place. The number is grouped as four, two and three digits.
    const struct {
        const char* fiscnr;
        const char* functioneel;
        const char* omschrijving;
        const char* regel1;
        const char* regel2;
    } gevallen[] = {
        {"", "n", "", "Fiscaal nummer: \\tab  \\tab ", "\\tab EUR\\par}"},
        {"123456782", "j", "USD", "Fiscaal nummer: \\tab 1234 56 782\\tab ", "\\tab USD\\par}"},
        {"123456782", "j", "   ", "Fiscaal nummer: \\tab 1234 56 782\\tab ", "\\tab  \\par}"},
        {"123456782", "n", "USD", "Fiscaal nummer: \\tab 1234 56 782\\tab ", "\\tab EUR\\par}"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.fiscnr) + "/" + g.functioneel + "/" + g.omschrijving);
        TAfdrukFixture f("voorbeeld-bv");
        ZetTekst("_fiscnr", g.fiscnr);
        ZetTekst("jn_functioneel", g.functioneel);
        ZetTekst("_omschrFunctioneel", g.omschrijving);
        std::vector<std::string> regels;
        TkxRtfReport r(&regels, true);
        r.PageHeader("T");
        ASSERT_EQ(regels.size(), 7u);
        EXPECT_NE(regels[2].find(g.regel1), std::string::npos) << regels[2];
        EXPECT_NE(regels[3].find(g.regel2), std::string::npos) << regels[3];
    }
}

TEST(PrintoutBase, TitleInTwoPartsHeaderTakesTheFirstBlockBoth)
{
    TAfdrukFixture f("voorbeeld-bv");
    std::vector<std::string> regels;
    TkxRtfReport r(&regels, true);
    r.TitleBlock("Specificatie\nDeelnemingen");
    EXPECT_NE(regels[2].find("\\tab Specificatie Vpb 2021 "), std::string::npos) << regels[2];
    // Element 0 is the line with the tab stops, so the printed text of the block starts at 1.
    const std::vector<std::string> blok = Tussen(regels, "{\\pard\\tqr\\tx4800", "}");
    ASSERT_GE(blok.size(), 3u);
    EXPECT_EQ(blok[1], "{\\f3\\fs28 {\\i Belastingdienst}\\tab 2021\\tab {\\b Specificatie}}\\par");
    EXPECT_EQ(blok[2], "{\\f3\\fs28 \\tab\\tab {\\b Deelnemingen}}\\par");
    EXPECT_EQ(blok[3], "{\\f0\\fs18     {\\b 130 Hoorn}\\tab\\tab Bij de Aangifte vennootschapsbelasting}\\par");
}

TEST(PrintoutBase, TitleRowsYesNoPairAndDateFields)
{
    TAfdrukFixture f("voorbeeld-bv");
    std::vector<std::string> regels;
    TkxRtfReport r(&regels, false);
    // When the first text is filled, the second does not appear in the output at all.
    r.TitleRow(2, "Eerste", "Tweede");
    EXPECT_EQ(regels, (std::vector<std::string>{"{\\pard\\tx400\\tqr\\tx6200", "{\\b\\fs18\\f7\\cf2\\cb5 Eerste\\tab }\\par", "}",
                                                 "{\\pard\\fs4  \\par}"}));
    regels.clear();
    r.TitleRow(1, "", "Kop");
    // No first text: two tabs in front, then the caption one tab further, at L78.
    EXPECT_EQ(regels[1], "\\tab\\tab \\tab {\\fs14\\f7\\cf2\\cb5 Kop\\tab }\\par");

    // The symbol \xFD marks the chosen answer and \xA8 the other one. No stands before Yes in both
    // languages, so only the symbols change places.
    const std::string ja = r.YesNoPair(true);
    EXPECT_EQ(ja, "\\tab {\\f1\\fs22 \xA8}\\tab Nee\\tab {\\f1\\fs22 \xFD}\\tab Ja");
    r.SetEnglish(true);
    EXPECT_EQ(r.YesNoPair(false), "\\tab {\\f1\\fs22 \xFD}\\tab No\\tab {\\f1\\fs22 \xA8}\\tab Yes");

    // Eight digits are printed as a date with a four-digit year, six digits with a two-digit year.
    // The first space after \cb6 only ends that control word; the second is the one that prints.
    // Blank input is reduced to one space, and braces are escaped so that they cannot open or
    // close a group.
    EXPECT_EQ(r.TextField("31122021"), "{\\fs16\\f8\\cf3\\cb6  31-12-2021\\tab }");
    EXPECT_EQ(r.TextField("311221"), "{\\fs16\\f8\\cf3\\cb6  31-12-21\\tab }");
    EXPECT_EQ(r.TextField("  "), "{\\fs16\\f8\\cf3\\cb6   \\tab }");
    EXPECT_EQ(r.TextField("A{B}"), "{\\fs16\\f8\\cf3\\cb6  A\\{B\\}\\tab }");
}

TEST(PrintoutBase, OwnTextPrintsUpToTheLastFilledCell)
{
    TAfdrukFixture f("voorbeeld-bv");
    TAangifteData& a = Aangifte();
    // The first index is the language, 0 for Dutch and 1 for English, followed by the text block
    // and the line. An underscore in the text becomes a tab, as "Eerste_regel" shows.
    a.Memo(0, 7, 1) = "Eerste_regel";
    a.Memo(0, 7, 2) = "Tweede {regel}";
    a.Memo(0, 7, 3) = "Derde";
    a.Memo(0, 8, 20) = "Laatste";
    a.Memo(1, 7, 1) = "English";
    std::vector<std::string> regels;
    TkxRtfReport r(&regels, false);
    EXPECT_EQ(r.OwnTextLineCount(7, 0), 3);
    // The count is the number of the last filled line, not how many are filled: block 8 has one
    // filled line, at 20.
    EXPECT_EQ(r.OwnTextLineCount(8, 0), 20);
    EXPECT_EQ(r.OwnTextLineCount(9, 0), 0);
    EXPECT_TRUE(r.PrintOwnText(7, "Toelichting", "Explanation"));
    const std::vector<std::string> tekst = Tussen(regels, "{\\pard\\keepn\\tx300\\tx600", "}");
    EXPECT_EQ(tekst, (std::vector<std::string>{"{\\pard\\keepn\\tx300\\tx600\\tx900\\tx1200\\tqr\\tx9000",
                                               "\\tab Eerste\\tab regel\\par", "\\tab Tweede \\{regel\\}\\par",
                                               "\\tab Derde\\par"}));
    // Captures the vector by reference, so after a clear it searches the newly written lines.
    auto heeft = [&regels](const std::string& t) {
        return std::any_of(regels.begin(), regels.end(), [&](const std::string& r) { return r.find(t) != std::string::npos; });
    };
    EXPECT_TRUE(heeft("{\\b\\fs20\\f6 Toelichting\\tab }\\par"));
    regels.clear();
    EXPECT_EQ(r.PrintOwnTextLines(8, false), 20);
    EXPECT_EQ(std::count(regels.begin(), regels.end(), "\\par"), 19 + 2);
    EXPECT_EQ(regels[regels.size() - 3], "Laatste\\par");
    regels.clear();
    // True does not mean that something was printed: an empty block also answers true, and its
    // heading is left out.
    EXPECT_TRUE(r.PrintOwnText(9, "Leeg", ""));
    EXPECT_EQ(r.PrintOwnTextLines(9, false), 0);
    EXPECT_TRUE(regels.empty());
    r.SetEnglish(true);
    EXPECT_TRUE(r.PrintOwnText(7, "Toelichting", "Explanation"));
    EXPECT_TRUE(heeft("Explanation"));
    EXPECT_TRUE(heeft("\\tab English\\par"));
}

TEST(PrintoutBase, ValuesByKeyAndProfitRows)
{
    TAfdrukFixture f("voorbeeld-bv");
    EXPECT_EQ(AangifteBedrag("b_SaldoFW"), 137500);
    EXPECT_EQ(AangifteTekst("Bedrijfsnaam"), "Voorbeeld B.V.");
    EXPECT_FALSE(AangifteJa("jn_functioneel"));
    // An unknown key and a key of another kind both raise logic_error, so a mistyped name cannot
    // pass for an empty value.
    EXPECT_THROW(AangifteBedrag("b_bestaatNiet"), std::logic_error);
    EXPECT_THROW(AangifteBedrag("Bedrijfsnaam"), std::logic_error);
    EXPECT_THROW(AangifteJa("b_SaldoFW"), std::logic_error);
    std::vector<std::string> regels;
    TkxRtfReport r(&regels, false);
    ASSERT_NE(r.GetWinstRow(96), nullptr);
    EXPECT_EQ(r.GetWinstRow(96)->ValueToevoeg, 10000);
    // A row that is not there gives null, which callers have to check before reading a value.
    EXPECT_EQ(r.GetWinstRow(7), nullptr);
    // The numbers are columns counted from 0: L stands at 4 and R at 7.
    EXPECT_EQ(TabTemplate("L4 R7"), "    L  R");
}

// The specification printouts' settings: stops at exactly 106 twips a column (the worked examples 55 and
// 95 give 5840 and 10080), tab mode 2, a title page without header, and only the heading codes asked for.
TEST(PrintoutBase, SpecificationSettingsWidenColumnsExactlyAndSetTheHeadingCodes)
{
    TAfdrukFixture f("voorbeeld-bv");
    // Kop1 changes only the first heading; Kop1EnKop2 also turns q2 into q3 in the second. Each
    // case has a new report, so no codes carry over.
    const struct {
        TSpecKoppen koppen;
        const char* kop1;
        const char* kop2;
    } gevallen[] = {
        {TSpecKoppen::Geen, "k1q1b", "k2q2r2c2b"},
        {TSpecKoppen::Kop1, "k1q2r1c1b", "k2q2r2c2b"},
        {TSpecKoppen::Kop1EnKop2, "k1q2r1c1b", "k2q3r2c2b"},
    };
    for (const auto& g : gevallen) {
        std::vector<std::string> regels;
        TkxRtfReport rapport(&regels, false);
        SpecificatieInstellingen(rapport, g.koppen);
        EXPECT_EQ(rapport.ColumnTwips.Duizendsten(), 106000);
        // The stop lies 10 twips beyond the plain product: 55 times 106 is 5830 and gives 5840, 95
        // times 106 is 10070 and gives 10080.
        EXPECT_EQ(rapport.ColumnTwips.Stop(55), 5840);
        EXPECT_EQ(rapport.ColumnTwips.Stop(95), 10080);
        EXPECT_EQ(rapport.TabMode, 2);
        EXPECT_FALSE(rapport.HeaderOnFirstPage());
        EXPECT_EQ(rapport.Heading1Codes, g.kop1);
        EXPECT_EQ(rapport.Heading2Codes, g.kop2);
    }
}

} // namespace
} // namespace halvorin

namespace halvorin {
namespace {

TEST(PrintoutBase, InstalledAccessorReadsTheProgramsProfitComponent)
{
    testing::TAfdrukFixture f("voorbeeld-bv");
    // Called after the fixture has created its component, so the installed accessor must find that
    // one through the global WinstData.
    InstalleerAfdrukken();
    EXPECT_EQ(AfdrukWinstData(), WinstData);
    EXPECT_EQ(AfdrukWinstData(), &f.Winst());  // the most recently created component
}

} // namespace
} // namespace halvorin
