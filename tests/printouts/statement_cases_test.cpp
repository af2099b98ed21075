// The statement's cases that the goldens do not show on their own: each answer that chooses a question, a
// box, a block or a row, checked on the lines it decides; and the order of the balance-sheet document.

#include "printouts/fixtures.h"
#include "printouts/statement_english.h"

#include "common/rtf_lint.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
using testing::ZetBedrag;
using testing::ZetTekst;

// Prints the statement from the return as it stands at the moment of the call, so a test sets its
// answers first and calls this again after each change. A failed run is recorded but does not stop
// the test; the lines written so far are still returned.
std::vector<std::string> Opgaaf(bool engels = false)
{
    std::vector<std::string> regels;
    TkxEngOpg r(&regels, false);
    r.SetEnglish(engels);
    EXPECT_TRUE(r.Execute(false, "Opgaaf"));
    return regels;
}

// The line that starts with the text; empty when none does.
std::string Regel(const std::vector<std::string>& regels, const std::string& begin)
{
    for (const std::string& r : regels) {
        if (r.rfind(begin, 0) == 0)
            return r;
    }
    return {};
}

// Looks anywhere in a line, where Regel wants the text at the very start.
bool Bevat(const std::vector<std::string>& regels, const std::string& tekst)
{
    return std::any_of(regels.begin(), regels.end(),
                       [&](const std::string& r) { return r.find(tekst) != std::string::npos; });
}

// Counts lines, not occurrences: a line that holds the text twice counts once.
long Aantal(const std::vector<std::string>& regels, const std::string& tekst)
{
    return std::count_if(regels.begin(), regels.end(),
                         [&](const std::string& r) { return r.find(tekst) != std::string::npos; });
}

// The space that ends the control word is part of the constant, so a match with it also fixes that
// nothing else stands between the tab and the text after it.
const std::string kTab = "\\tab ";
// Both boxes are a single character in font 1 at 11 points (\fs counts half points); only the
// character differs, so a swapped box shows up as a plain text difference.
const std::string kLeeg = "{\\f1\\fs22 \xA8}";
const std::string kKruis = "{\\f1\\fs22 \xFD}";

// The yes/no pair of a question as printed: which of the two boxes is crossed.
std::string Paar(bool ja, bool engels = false)
{
    // No comes before Yes, and exactly one of the two is crossed. The text starts with a tab and
    // has no \par, so it fits directly behind the question and the caller closes the line.
    return kTab + (ja ? kLeeg : kKruis) + kTab + (engels ? "No" : "Nee") + kTab + (ja ? kKruis : kLeeg) + kTab +
           (engels ? "Yes" : "Ja");
}

// These are the full texts of the lines that carry the boxes, up to the pair itself. The tests use
// them both to find a line and to build the whole line they expect, so the leading spaces count:
// one for the first three, two for the bank question.
const std::string kRelatie = " " + kTab + "Bent u artikel 10a-schulden aangegaan bij een verbonden";
const std::string kWeetU = " " + kTab + "Weet u of er bij de uiteindelijke ontvanger van de rente";
const std::string kHeffing = " " + kTab + "Heeft er bij de uiteindelijke ontvanger van de rente over ";
const std::string kBank = "  " + kTab + "Bent u een bank of verzekeraar en hebt u rente waarop de ";

// A capital J, an empty answer and an unknown letter must all print as no. The whole line is
// compared, so a question that fails to print is not mistaken for a no.
TEST(StatementCases, OnlyALowerCaseJIsYes)
{
    TAfdrukFixture f("voorbeeld-bv");
    const struct {
        const char* waarde;
        bool ja;
    } gevallen[] = {{"j", true}, {"J", false}, {"n", false}, {"", false}, {"x", false}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.waarde);
        ZetTekst("jn_beleg", g.waarde);
        const std::string regel = Regel(Opgaaf(), "1d" + kTab);
        EXPECT_EQ(regel, "1d" + kTab + "Komt u in dit boekjaar in aanmerking voor de toepassing van" + Paar(g.ja) + "\\par");
    }
}

// The questions are nested. The first answer decides whether the question on related debts prints,
// the second is that question's answer and decides whether the next one prints. The third answer
// works twice: "j" or "n" makes "Weet u" a yes and prints the last question with that answer,
// while an empty one makes it a no and leaves the last question out.
TEST(StatementCases, SubQuestionsOfTheCounterEvidenceFacility)
{
    TAfdrukFixture f("voorbeeld-bv");
    // A question that does not print has no line; otherwise its pair.
    const struct {
        // In the last case "J" is neither "j" nor "n", so it gives 1, 0, -1, just as the empty
        // answer does in the first.
        const char* tegenbewijs;
        const char* artikel10;
        const char* heffing;
        int relatie, weetU, heeftPlaatsgevonden;  // -1 absent, 0 no, 1 yes
    } gevallen[] = {
        {"j", "j", "", 1, 0, -1},  {"j", "j", "j", 1, 1, 1},  {"j", "j", "n", 1, 1, 0},
        {"j", "n", "j", 0, -1, -1}, {"j", "J", "j", 0, -1, -1}, {"n", "j", "j", -1, -1, -1},
        {"J", "j", "j", -1, -1, -1}, {"j", "j", "J", 1, 0, -1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.tegenbewijs) + "/" + g.artikel10 + "/" + g.heffing);
        ZetTekst("jn_Tegenbewijs", g.tegenbewijs);
        ZetTekst("jn_Artikel10bijverbondenLichaam", g.artikel10);
        ZetTekst("jn_CompenserendeHeffing", g.heffing);
        const std::vector<std::string> regels = Opgaaf();
        // An absent question is expected as an empty string, which is what Regel returns when no
        // line matches. One comparison thus covers both a missing line and a wrong pair.
        auto verwacht = [](int ja, const std::string& begin) {
            return ja < 0 ? std::string() : begin + Paar(ja == 1) + "\\par";
        };
        EXPECT_EQ(Regel(regels, kRelatie), verwacht(g.relatie, kRelatie));
        EXPECT_EQ(Regel(regels, kWeetU), verwacht(g.weetU, kWeetU));
        EXPECT_EQ(Regel(regels, kHeffing), verwacht(g.heeftPlaatsgevonden, kHeffing));
        // The question on banks and insurers always prints.
        EXPECT_EQ(Regel(regels, kBank), kBank + Paar(true) + "\\par");
    }
}

// The answer comes from the companies' profit packages. Filling all the return's own answers with
// "j" first shows that none of them leaks into this question.
TEST(StatementCases, AgricultureFollowsThePackagesNotTheAnswers)
{
    TAfdrukFixture f("fiscale-eenheid");
    const std::string begin = "1x" + kTab + "Hebt u in dit boekjaar agrarische activiteiten verricht?";
    // No package is agricultural: no, whatever the return's answers say.
    for (int i = 1; i <= 200; ++i)
        Aangifte().JaNee[i] = "j";
    // Only the question and its pair are compared, because the line may go on behind them. When
    // the line is missing the cut text is empty and the comparison fails.
    EXPECT_EQ(Regel(Opgaaf(), begin).substr(0, begin.size() + Paar(false).size()), begin + Paar(false));
    // A subsidiary's package is: yes, also in English.
    f.Winst().GetSlave(2)->Landbouw.jnAGR = "j";
    // The return's answers are unchanged here; the one package set above is enough to turn the
    // answer.
    EXPECT_EQ(Regel(Opgaaf(), begin).substr(0, begin.size() + Paar(true).size()), begin + Paar(true));
    const std::string engels = "1x" + kTab + "Have you performed agricultural activities this book year?";
    EXPECT_NE(Regel(Opgaaf(true), engels).find(Paar(true, true)), std::string::npos);
}

// Both sides of the choice are checked: a single company answers no and prints no block of section
// 2, a fiscal unity answers yes and prints three.
TEST(StatementCases, FiscalUnityQuestionsOnlyForAFiscalUnity)
{
    {
        // The inner block ends this fixture before the next one is set up, so the two returns do
        // not overlap.
        TAfdrukFixture f("voorbeeld-bv");
        // An answer "j" in the return shows nowhere outside a fiscal unity.
        Aangifte().JaNee[101] = "j";
        const std::vector<std::string> regels = Opgaaf();
        EXPECT_EQ(Regel(regels, kTab + "Doet u aangifte"), kTab + "Doet u aangifte voor een fiscale eenheid in de zin" +
                                                             Paar(false) + "\\par");
        EXPECT_EQ(Regel(regels, "2a" + kTab), "");
        EXPECT_EQ(Aantal(regels, "{\\pard\\keepn"), 0);
    }
    TAfdrukFixture f("fiscale-eenheid");
    const std::vector<std::string> regels = Opgaaf();
    EXPECT_NE(Regel(regels, kTab + "Doet u aangifte").find(Paar(true)), std::string::npos);
    // Three blocks, each a tab section that keeps its lines together.
    EXPECT_EQ(Aantal(regels, "{\\pard\\keepn\\tx400\\tx5200"), 3);
}

// The answers are not stored in the order in which they print. Up to index 107 they run along with
// 2a to 2g, but 108 is 2i, 109 is 2j, 110 is 2l, 111 is 2h and 112 is 2k. Each index is tried on
// its own, so a swapped pair shows under the code it belongs to.
TEST(StatementCases, FiscalUnityAnswersFollowTheirIrregularIndexes)
{
    TAfdrukFixture f("fiscale-eenheid");
    const char* const codes[] = {"2a", "2b", "2c", "2d", "2e", "2f", "2g", "2i", "2j", "2l", "2h", "2k"};
    for (int index = 101; index <= 112; ++index) {
        const std::string code = codes[index - 101];
        SCOPED_TRACE(code);
        // One yes among eleven noes, rewritten in full each round so that the previous yes is
        // gone.
        for (int i = 101; i <= 112; ++i)
            Aangifte().JaNee[i] = i == index ? "j" : "n";
        for (const bool engels : {false, true}) {
            const std::vector<std::string> regels = Opgaaf(engels);
            // Exactly that question is answered yes; the order of the codes is the table's.
            std::vector<std::string> ja;
            std::string volgorde;
            for (const std::string& r : regels) {
                // A row of section 2 has a 2, one more character and then a tab. The length test
                // comes first because the comparison starts at position 2.
                if (r.size() > 2 && r[0] == '2' && r.compare(2, kTab.size(), kTab) == 0) {
                    volgorde += r.substr(0, 2);
                    if (r.find(Paar(true, engels)) != std::string::npos)
                        ja.push_back(r.substr(0, 2));
                }
            }
            // This also proves that each of the twelve rows prints exactly once.
            EXPECT_EQ(volgorde, "2a2b2c2d2e2f2g2h2i2j2k2l");
            EXPECT_EQ(ja, std::vector<std::string>{code});
        }
    }
}

// Calls the further questions directly instead of the whole report, so that the test itself
// decides how full the page is when they start.
TEST(StatementCases, AFiscalUnityBlockThatDoesNotFitStartsOnANewPage)
{
    TAfdrukFixture f("fiscale-eenheid");
    for (const int vulling : {0, 150}) {
        SCOPED_TRACE(vulling);
        std::vector<std::string> regels;
        TkxEngOpg r(&regels, false);
        r.PageFill = vulling;
        r.FurtherQuestions();
        // This finds the first block only, the one with 2a to 2f. The later blocks may break the
        // page for reasons of their own and are not looked at.
        const auto blok = std::find_if(regels.begin(), regels.end(),
                                       [](const std::string& l) { return l.rfind("{\\pard\\keepn", 0) == 0; });
        ASSERT_NE(blok, regels.end());
        // On a fresh page 2a-2f fits behind 1u-1x; behind a page that is half full it starts a new one.
        EXPECT_EQ(*(blok - 1) == "\\page", vulling > 0);
        EXPECT_TRUE(testing::RtfLintSchoon(regels));
    }
}

// Each composition has its own condition: amount 214 above zero for the carry-back, amount 191
// above zero for the set-off, and for both a return filed as a fiscal unity. Zero and negative
// amounts both suppress the block.
TEST(StatementCases, LossCarryBackCompositions)
{
    const std::string terug = "Samenstelling achterwaartse verliesverrekening fiscale eenheid ";
    const std::string verder = "Samenstelling te verrekenen verliezen fiscale eenheid";
    const struct {
        const char* naam;
        const char* eenheid;
        long double v214, v191;
        bool terugRijenNul;
        bool verwachtTerug, verwachtVerder;
    } gevallen[] = {
        {"both", "j", 25000, 18000, false, true, true},
        {"no carry-back", "j", 0, 18000, false, false, true},
        {"negative set-off", "j", -5, -1, false, false, false},
        {"no set-off", "j", 25000, 0, false, true, false},
        {"not filed as a unity", "n", 25000, 18000, false, false, false},
        {"rows all zero", "j", 25000, 18000, true, true, true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A fresh fixture for each case, as zeroed rows and changed amounts would otherwise carry
        // over into the next one.
        TAfdrukFixture f("fiscale-eenheid");
        TAangifteData& a = Aangifte();
        ZetTekst("Jn_FiscaleEenheid", g.eenheid);
        a.VpArray[214] = g.v214;
        a.VpArray[191] = g.v191;
        // The company's own row is held apart from the list, so it has to be cleared separately.
        // The heading still prints, since it depends on the amount and not on the rows.
        if (g.terugRijenNul) {
            a.Lijsten.CarryBackList->EigenRegel.VerliesDochter = 0;
            for (int i = 0; i < a.Lijsten.CarryBackList->Count(); ++i)
                a.Lijsten.CarryBackList->GetRegel(i).VerliesDochter = 0;
        }
        const std::vector<std::string> regels = Opgaaf();
        // Rows 3a and 3b always print.
        EXPECT_FALSE(Regel(regels, "3a" + kTab + "Verlies van 2021").empty());
        EXPECT_FALSE(Regel(regels, "3b" + kTab + "Belastbaar bedrag 2020").empty());
        EXPECT_EQ(Bevat(regels, terug), g.verwachtTerug);
        EXPECT_EQ(Bevat(regels, verder), g.verwachtVerder);
        if (g.verwachtTerug) {
            // The heads, then the company's own row and the subsidiaries with a loss; none when all are zero.
            const auto kop = std::find_if(regels.begin(), regels.end(),
                                          [&](const std::string& r) { return r.find("RSIN") != std::string::npos; });
            ASSERT_NE(kop, regels.end());
            // A line with nothing but the closing brace ends the tab section, and with it the
            // rows.
            const auto einde = std::find(kop, regels.end(), "}");
            std::vector<std::string> rijen;
            // Searching from position 1 steps over the leading tab, so what remains is that tab
            // and the name. A line without a further tab, such as the bare \par behind the
            // company's own row, is kept whole.
            for (auto r = kop + 1; r != einde; ++r)
                rijen.push_back(r->substr(0, r->find(kTab, 1)));
            if (g.terugRijenNul)
                EXPECT_TRUE(rijen.empty());
            else
                EXPECT_EQ(rijen, (std::vector<std::string>{kTab + "Holding A\\{B\\}\\\\C B.V.", "\\par",
                                                           kTab + "Dochter Gevoegd B.V.",
                                                           kTab + "Dochter Ontvoegd B.V."}));
        }
        // With both compositions filled the parent's name stands on two lines, one in each; with
        // the carry-back absent or without rows, only the one here is left.
        if (g.verwachtVerder) {
            // The parent's rows under the parent's name, then the subsidiaries; zero and negative rows skipped.
            EXPECT_EQ(Aantal(regels, kTab + "Holding A\\{B\\}\\\\C B.V." + kTab), g.verwachtTerug && !g.terugRijenNul ? 2 : 1);
            EXPECT_FALSE(Bevat(regels, "Dochter Kort"));
            EXPECT_FALSE(Bevat(regels, "Dochter Ontbonden"));
            EXPECT_TRUE(Bevat(regels, "31-12-2019"));
        }
        EXPECT_TRUE(testing::RtfLintSchoon(regels));
    }
}

// Fills the distributions list with rows of which those marked are filled.
void Uitdelingen(const std::vector<bool>& gevuld)
{
    // The list grows but is never shortened, and rows beyond the given ones are left empty. The
    // spacers follow the number of rows, so cases that share a fixture must run from short to
    // long.
    TDivTaxList& lijst = *Aangifte().Lijsten.DivTaxList;
    while (lijst.Count() < static_cast<int>(gevuld.size()))
        lijst.NieuweRegel();
    for (int i = 0; i < lijst.Count(); ++i) {
        TDivTaxRec& r = lijst.GetRegel(i);
        r.MaakLeeg();
        if (i < static_cast<int>(gevuld.size()) && gevuld[static_cast<std::size_t>(i)]) {
            // Row 0 gets 01062021 and 1000, row 4 gets 05062021 and 5000. The fixed leading zero
            // keeps the date at eight digits for up to nine rows.
            r.DatumUitdel = "0" + std::to_string(i + 1) + "062021";
            r.Uitgedeeld = 1000 * (i + 1);
        }
    }
}

// The limit counts filled rows, not rows in the list: five rows with two filled are still listed,
// four filled rows collapse into a single total line.
TEST(StatementCases, DistributionsAreListedUpToThree)
{
    TAfdrukFixture f("voorbeeld-bv");
    const std::string saldo = "4" + kTab + "Saldo bedrag uitdeling (zie specificatie)\\tab";
    const std::string totaal = " " + kTab + "Total amount of distribution (see specifications)\\tab";
    const struct {
        std::vector<bool> gevuld;
        bool eenRegel;
        // The spacers stand between the rows, filled or not, so there is one fewer than the list
        // has rows: 2 for three, 4 for five.
        int spacers, rijen;
    } gevallen[] = {
        {{true, true, true}, false, 2, 3},
        {{true, true, true, true}, true, 0, 0},
        {{true, false, false, false, true}, false, 4, 2},
        // No row filled: the five rows still leave their four spacers.
        {{false, false, false, false, false}, false, 4, 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.gevuld.size());
        Uitdelingen(g.gevuld);
        for (const bool engels : {false, true}) {
            const std::vector<std::string> regels = Opgaaf(engels);
            const std::string een = engels ? totaal : saldo;
            EXPECT_EQ(!Regel(regels, een).empty(), g.eenRegel);
            if (g.eenRegel)
                continue;
            // Between the second head line and the rule: the spacers and the filled rows.
            const auto kop = std::find_if(regels.begin(), regels.end(), [&](const std::string& r) {
                return r.find(engels ? "distribution\\tab\\tab tax return" : "winst\\tab\\tab dividendbelasting") !=
                       std::string::npos;
            });
            ASSERT_NE(kop, regels.end());
            int spacers = 0, rijen = 0;
            // The rule is the first line with an \endash. The conditional picks the counter
            // itself, so each line raises exactly one: a line that opens a paragraph group is a
            // spacer, any other is a filled row.
            for (auto r = kop + 1; r != regels.end() && r->find("\\endash") == std::string::npos; ++r)
                (r->rfind("{\\pard", 0) == 0 ? spacers : rijen)++;
            EXPECT_EQ(spacers, g.spacers);
            EXPECT_EQ(rijen, g.rijen);
        }
    }
}

// The expected amounts and arrows come from the report's own helpers, so these comparisons fix the
// column and the order within the line. The number format is pinned separately, by looking for
// "-1.250".
TEST(StatementCases, NonDeductibleAmountsStandInTheirColumns)
{
    TAfdrukFixture f("voorbeeld-bv");
    std::vector<std::string> regels;
    TkxEngOpg r(&regels, false);
    const std::string pijl = "         " + r.ArrowText(1);
    ASSERT_TRUE(r.Execute(false, "Opgaaf"));
    // A negative amount keeps its sign; a zero amount still prints its row.
    EXPECT_EQ(Regel(regels, "11" + kTab),
              "11" + kTab + "Resultaat op tijdelijk ingekochte eigen aandelen" + kTab + r.AmountField(-1250) + kTab + "\\par");
    EXPECT_NE(r.AmountField(-1250).find("-1.250"), std::string::npos);
    EXPECT_EQ(Regel(regels, "8" + kTab),
              "8" + kTab + "Niet-aftrekbaar deel tanti\xE8mes van bestuurders en overig personeel" + kTab + pijl + r.Tab2 +
                  r.AmountField(0) + kTab + "\\par");
    // 13a to 13c in the sub-amount column, 13d in the total column.
    for (const auto& [code, bedrag] : {std::pair{"13a", 12787}, {"13b", 640}, {"13c", 400}}) {
        const std::string regel = Regel(regels, std::string(code) + kTab);
        // Only the end of the line is compared, which leaves the wording of 13a to 13c out of this
        // test.
        EXPECT_EQ(regel.substr(regel.size() - (r.AmountField(bedrag) + r.Tab3 + "\\par").size()),
                  r.AmountField(bedrag) + r.Tab3 + "\\par") << code;
    }
    // The total is the sum of the three above: 12787 + 640 + 400 = 13827.
    EXPECT_EQ(Regel(regels, "13d" + kTab), "13d" + kTab + "Totaal vennootschapsbelasting en buitenlandse belasting" +
                                               kTab + pijl + r.Tab2 + r.AmountField(13827) + kTab + "\\par");
}

// The letters are handed out as rows print. Without a fiscal unity the depreciation row is h; with
// one, the fiscal-unity row takes h and pushes it to i.
TEST(StatementCases, SpecificationsAreLetteredWithoutGaps)
{
    const struct {
        const char* fixture;
        bool engels;
        const char* laatste;
        const char* eenheid;  // the letter of the fiscal-unity row, empty when absent
    } gevallen[] = {
        {"voorbeeld-bv", false, "h", ""}, {"voorbeeld-bv", true, "h", ""},
        {"fiscale-eenheid", false, "i", "h"}, {"fiscale-eenheid", true, "i", "h"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.fixture) + (g.engels ? " en" : " nl"));
        TAfdrukFixture f(g.fixture);
        const std::vector<std::string> regels = Opgaaf(g.engels);
        const std::string wil = g.engels ? "Specification random depreciation" : "Specificatie willekeurige afschrijvingen";
        // The arbitrary depreciation list has a filled row in both fixtures.
        EXPECT_EQ(Regel(regels, g.laatste + kTab), g.laatste + kTab + kKruis + kTab + wil + "\\par");
        const std::string fe = g.engels ? "Specification changes in fiscal unity" : "Specificatie wijzigingen in de fiscale eenheid";
        // Without a fiscal unity the text is searched in all lines, so the row may not turn up
        // under another letter either.
        if (*g.eenheid)
            EXPECT_EQ(Regel(regels, g.eenheid + kTab), g.eenheid + kTab + kKruis + kTab + fe + "\\par");
        else
            EXPECT_FALSE(Bevat(regels, fe));
    }
}

// The English heading has number and title in one piece, where the Dutch one puts a tab between
// them.
TEST(StatementCases, EnglishSectionTwoHeadingIsOneText)
{
    TAfdrukFixture f("fiscale-eenheid");
    EXPECT_TRUE(Bevat(Opgaaf(true), " 2 Fiscal unity\\tab }\\par"));
    EXPECT_TRUE(Bevat(Opgaaf(false), " 2\\tab Fiscale eenheid\\tab }\\par"));
    // Both 2j and 2k cite the merger article.
    const std::vector<std::string> regels = Opgaaf(true);
    // Lines are counted, so the two citations must stand on different lines.
    EXPECT_EQ(Aantal(regels, "article 18,4 of the"), 2);
    EXPECT_TRUE(Bevat(regels, kTab + "article 18,4 of the Fiscal Unity Decree 2003?\\par"));
}

// Without a list to write to, both the statement and the balance-sheet document must report
// failure through their return value.
TEST(StatementCases, NoOutputListWritesNothing)
{
    TAfdrukFixture f("voorbeeld-bv");
    TkxEngOpg r(nullptr, false);
    EXPECT_FALSE(r.Execute(false, "Opgaaf"));
    TkxPrtOpgJaarstuk j(nullptr, false);
    EXPECT_FALSE(j.Execute(false, "Vermogensopstelling"));
}

} // namespace
} // namespace halvorin
