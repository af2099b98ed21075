// The return form's cases that the goldens do not show on their own: each answer that chooses a form, a
// block, a cell or a word, checked on the lines it decides.

#include "printouts/fixtures.h"
#include "printouts/return_form_english.h"

#include "common/rtf_lint.h"
#include "database/offices.h"
#include "foundation/layered_settings.h"
#include "printouts/printout_base.h"
#include "reports/report_services.h"
#include "returnmodel/return_data.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
using testing::ZetBedrag;
using testing::ZetTekst;

// Prints the whole form from the data current at the time of the call, so a test sets up its
// fixture and changes its fields first. Each call makes a new report and a new vector, which lets
// two calls be compared. The result of Execute is not passed on; a form that wrote nothing shows
// up as an empty vector.
std::vector<std::string> Druk(bool engels, bool nederlandseKlasse = false)
{
    std::vector<std::string> regels;
    if (nederlandseKlasse) {
        TkxPrtAang r(&regels, false);
        r.SetEnglish(engels);
        r.Execute(false, "Aangifte");
    } else {
        TkxEngAang r(&regels, false);
        r.SetEnglish(engels);
        r.Execute(false, "Aangifte");
    }
    return regels;
}

// The first line that starts with the text; empty when none does.
std::string Regel(const std::vector<std::string>& regels, const std::string& begin)
{
    for (const std::string& r : regels) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. Row codes are looked up with their \tab so that text further on in a line does not
        // count.
        if (r.rfind(begin, 0) == 0)
            return r;
    }
    return {};
}

// Finds the text anywhere in a line, for words that stand behind tabs or formatting codes.
bool Bevat(const std::vector<std::string>& regels, const std::string& tekst)
{
    return std::any_of(regels.begin(), regels.end(), [&](const std::string& r) { return r.find(tekst) != std::string::npos; });
}

// The opening of a filled-in cell. The closing space only ends the \cb6 control word, so a space
// that should print has to be added after it.
const std::string kCel = "{\\fs16\\f8\\cf3\\cb6 ";

TEST(ReturnFormCases, EveryFixturePrintsInBothLanguagesWithBothClasses)
{
    // Every stream key that the printout names resolves: an unknown key would throw.
    for (const std::string& fixture : testing::FixtureNamen()) {
        for (const bool engels : {false, true}) {
            SCOPED_TRACE(fixture + (engels ? " en" : " nl"));
            TAfdrukFixture f(fixture);
            std::vector<std::string> regels;
            ASSERT_NO_THROW(regels = Druk(engels));
            EXPECT_TRUE(testing::RtfLintSchoon(regels));
            // The Dutch class and the English class in Dutch write the same bytes.
            if (!engels) {
                // The fixture is still the same one, so this also requires that the first printing
                // left the data unchanged.
                EXPECT_EQ(regels, Druk(false, true));
            }
        }
    }
}

TEST(ReturnFormCases, ShortFormOfQuestionOneOnlyForAForeignTaxpayerWithoutAccounts)
{
    // Only a lower-case "j" counts as yes: "J" and an empty answer both give the long form. The
    // short form further needs "n" for the accounts.
    const struct {
        const char* keus;
        const char* jaarstuk;
        bool kort;
    } gevallen[] = {{"j", "n", true}, {"j", "j", false}, {"n", "n", false}, {"", "", false}, {"J", "n", false}};
    for (const auto& g : gevallen) {
        for (const bool engels : {false, true}) {
            SCOPED_TRACE(std::string(g.keus) + "/" + g.jaarstuk + (engels ? " en" : " nl"));
            TAfdrukFixture f("voorbeeld-bv");
            ZetTekst("jn_cbiljetkeus", g.keus);
            ZetTekst("jn_CBiljetMeesturenJaarstuk", g.jaarstuk);
            const std::vector<std::string> regels = Druk(engels);
            EXPECT_EQ(Regel(regels, "1b\\tab ").empty(), g.kort);
            EXPECT_EQ(Regel(regels, "1h\\tab ").empty(), g.kort);
            const std::string eenA = Regel(regels, "1a\\tab ");
            // In the short form row 1a itself carries the balance of the fiscal profit, since the
            // rows from 1b on are gone.
            EXPECT_EQ(eenA.find(engels ? "Balance fiscal profit " : "Saldo fiscale winst ") != std::string::npos, g.kort)
                << eenA;
            // In English question 2 belongs to the long form (the translation leaves it out of the short
            // form); the Dutch form always has it.
            EXPECT_EQ(Regel(regels, "2a\\tab ").empty(), engels && g.kort);
            EXPECT_FALSE(Regel(regels, "3a\\tab ").empty());
            // Question 13: the gifts, or the three rows of a foreign taxpayer.
            const bool buitenlands = std::string(g.keus) == "j";
            EXPECT_EQ(Bevat(regels, engels ? "Deductible charitable donations" : "Aftrekbare giften"), !buitenlands);
            EXPECT_EQ(Bevat(regels, engels ? "Dutch income: 13a plus 13b" : "Nederlands inkomen: 13a plus 13b"),
                      buitenlands);
        }
    }
}

TEST(ReturnFormCases, GiftsRowThirteenCStandsInTheLeftColumn)
{
    TAfdrukFixture f("voorbeeld-bv");
    const std::vector<std::string> regels = Druk(false);
    // Symbol at L48, amount at R61: one tab from the label to L48.
    EXPECT_EQ(Regel(regels, "13c\\tab "), "13c\\tab Berekende aftrekruimte\\tab " + kCel + " \x80 \\tab 50.000}\\par");
    // Row 13b is the counterpart: three tabs between label and cell instead of one, which puts its
    // amount in a column further to the right.
    EXPECT_EQ(Regel(regels, "13b\\tab "), "13b\\tab Overige giften\\tab \\tab \\tab " + kCel + " \x80 \\tab 500}\\par");
}

TEST(ReturnFormCases, AdviserBoxShowsTheAddressOfTheSetting)
{
    for (const int kantoorAdres : {0, 1}) {
        TAfdrukFixture f("voorbeeld-bv");
        // The setting has to be written before Druk, because the adviser box is filled while the
        // form is printed.
        f.Instellingen().WriteInteger(f.Instellingen().pc_Sectie, "KantoorAdres", kantoorAdres);
        const std::vector<std::string> regels = Druk(false);
        // With 1 the box shows the postal box and its postcode line, with 0 the street address.
        // Both are checked in both cases, so the two addresses cannot appear together.
        EXPECT_EQ(Bevat(regels, "|\\tab\\tab |\\tab Postbus 1234\\par"), kantoorAdres == 1);
        EXPECT_EQ(Bevat(regels, "|\\tab\\tab |\\tab 1000 AB Amsterdam\\par"), kantoorAdres == 1);
        EXPECT_EQ(Bevat(regels, "|\\tab\\tab |\\tab Herengracht 10\\par"), kantoorAdres == 0);
    }
}

TEST(ReturnFormCases, FunctionalCurrencyAnswerChecksItsBoxAndFillsRateAndFactor)
{
    for (const bool functioneel : {false, true}) {
        SCOPED_TRACE(functioneel);
        TAfdrukFixture f("buitenlands");
        ZetTekst("jn_functioneel", functioneel ? "j" : "n");
        const std::vector<std::string> regels = Druk(false);
        const std::string vraag = Regel(regels, "Maakt u voor 2021");
        // \xFD is the checked box and \xA8 the empty one; the check moves from Nee to Ja with the
        // answer.
        EXPECT_NE(vraag.find(functioneel ? "{\\f1\\fs22 \xA8}\\tab Nee\\tab {\\f1\\fs22 \xFD}\\tab Ja,"
                                         : "{\\f1\\fs22 \xFD}\\tab Nee\\tab {\\f1\\fs22 \xA8}\\tab Ja,"),
                  std::string::npos)
            << vraag;
        const std::string tabel = Regel(regels, "\\tab \\tab \\tab Gemiddelde");
        // In this table an unused rate or factor is a bare tab without the cell formatting, while
        // the currency code USD prints under either answer.
        const std::string koers = functioneel ? kCel + " 0,84512345\\tab }" : "\\tab ";
        const std::string factor = functioneel ? kCel + " 1.183\\tab }" : "\\tab ";
        EXPECT_EQ(tabel, "\\tab \\tab \\tab Gemiddelde\\tab " + koers + "\\tab Valuta-\\tab " + kCel + " USD\\tab }" +
                             "\\tab Valuta-\\tab " + factor + "\\par");
        // Question 15: the rate and factor lines keep their labels with blank cells.
        EXPECT_EQ(Regel(regels, "\\tab Gemiddelde koers boekjaar "),
                  "\\tab Gemiddelde koers boekjaar \\tab " + (functioneel ? kCel + " 0,84512345\\tab }" : kCel + " \\tab }") +
                      "\\par");
        // Up to 15a the amounts carry no symbol under the scheme; from the euro base on the euro sign.
        const std::string symbool = functioneel ? "  " : " \x80 ";
        EXPECT_NE(Regel(regels, "15a\\tab ").find(kCel + symbool + "\\tab 85.250}"), std::string::npos);
        EXPECT_NE(Regel(regels, "13c\\tab ").find(kCel + symbool + "\\tab 99.250}"), std::string::npos);
        // The euro base of the scheme only with the scheme; the base rounded down to a multiple of 5 under 15a
        // either way.
        EXPECT_EQ(Regel(regels, "\\tab Belastbare grondslag in euro's "),
                  "\\tab Belastbare grondslag in euro's \\tab \\tab \\tab " +
                      (functioneel ? kCel + " \x80 \\tab 72.046}" : kCel + " \\tab }") + "\\par");
        EXPECT_NE(Regel(regels, "\\tab Belastbare grondslag, afgerond op een veelvoud van 5").find(kCel + " \x80 \\tab 72.045}"),
                  std::string::npos)
            << Regel(regels, "\\tab Belastbare grondslag, afgerond");
        EXPECT_NE(Regel(regels, "18a\\tab ").find(" \x80 \\tab 10.887"), std::string::npos);
    }
}

TEST(ReturnFormCases, SignerBlockOnlyInDutchAndOnlyWithASurname)
{
    // A surname of spaces only must count as empty, so it may not produce a signer block either.
    for (const char* achternaam : {"Dijk", "", "  "}) {
        for (const bool engels : {false, true}) {
            TAfdrukFixture f("voorbeeld-bv");
            ZetTekst("_Ond_AchterNaam", achternaam);
            const std::vector<std::string> regels = Druk(engels);
            const bool verwacht = !engels && std::string(achternaam) == "Dijk";
            EXPECT_EQ(Bevat(regels, "Ondertekening"), verwacht) << achternaam << engels;
            EXPECT_EQ(Bevat(regels, "Naam en functie"), verwacht);
        }
    }
}

TEST(ReturnFormCases, ChangeOfInterestAnswerGatesRowsFourteenBToE)
{
    // "j" opens rows 14b to 14d and "v" opens 14e. With "n" or no answer all four stay blank.
    const struct {
        const char* antwoord;
        bool bcd, e;
    } gevallen[] = {{"j", true, false}, {"v", false, true}, {"n", false, false}, {"", false, false}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.antwoord);
        TAfdrukFixture f("voorbeeld-bv");
        ZetTekst("jn_Belangenwijziging", g.antwoord);
        // All four amounts are filled in every case, so a blank cell can only come from the answer
        // and not from a missing amount.
        ZetBedrag("b_BelWinstvoorwijziging", 40000);
        ZetBedrag("b_belwinstNawijziging", 55250);
        ZetBedrag("b_EliminatieVerliesBoekjaar", 3000);
        ZetBedrag("b_InputatieVErliesVorigjaar", 999);
        const std::vector<std::string> regels = Druk(false);
        const std::string leeg = kCel + " \\tab }";
        // Looks for the amount when the row is open and for an empty cell when it is not, so a row
        // that vanished would fail in both situations.
        EXPECT_EQ(Regel(regels, "14b\\tab ").find(g.bcd ? "40.000" : leeg) != std::string::npos, true);
        EXPECT_EQ(Regel(regels, "14c\\tab ").find(g.bcd ? "55.250" : leeg) != std::string::npos, true);
        EXPECT_EQ(Regel(regels, "14d\\tab ").find(g.bcd ? "3.000" : leeg) != std::string::npos, true);
        EXPECT_EQ(Regel(regels, "14e\\tab ").find(g.e ? "999" : leeg) != std::string::npos, true);
        // The rows and their labels stay.
        EXPECT_NE(Regel(regels, "14e\\tab ").find("Imputatie verlies vorig boekjaar"), std::string::npos);
    }
}

TEST(ReturnFormCases, ZeroTaxableAmountPrintsTheZeroWord)
{
    for (const bool engels : {false, true}) {
        TAfdrukFixture f("voorbeeld-bv");
        // Zero is set explicitly because row 14j replaces it by a word, in the language of the
        // form, inside the same cell.
        ZetBedrag("b_TEBelasten", 0);
        const std::vector<std::string> regels = Druk(engels);
        const std::string rij = Regel(regels, "14j\\tab ");
        EXPECT_NE(rij.find(kCel + "\\tab " + (engels ? "Nil" : "Nihil") + "}\\par"), std::string::npos) << rij;
        // 15a shows the amount cell as a zero prints: blank.
        EXPECT_NE(Regel(regels, "15a\\tab ").find(kCel + "\\tab }"), std::string::npos);
    }
}

TEST(ReturnFormCases, RateAboveNineHundredNinetyNinePrintsStars)
{
    TAfdrukFixture f("voorbeeld-bv");
    // 1000 is the first whole rate that no longer fits in three digits; the stars take the place
    // of the number and the percent sign stays.
    ZetBedrag("b_PercAf1", 1000);
    // Rates print with one decimal, and a half goes up: 12,25 becomes 12,3. The value is exact in
    // binary, so the outcome depends on the rounding rule and not on how it is stored.
    ZetBedrag("b_percAf4", 12.25L);
    const std::vector<std::string> regels = Druk(false);
    EXPECT_TRUE(Bevat(regels, "Belasting naar een afwijkend tarief\\tab " + kCel + "\\tab  *** %}\\tab van"));
    EXPECT_NE(Regel(regels, "15e\\tab ").find(kCel + "\\tab  12,3%}"), std::string::npos) << Regel(regels, "15e\\tab ");
}

TEST(ReturnFormCases, ProvisionalAssessmentRowsOnlyOnRequest)
{
    // The capital "J" is included because it must not count as yes.
    for (const char* antwoord : {"j", "n", "J"}) {
        TAfdrukFixture f("voorbeeld-bv");
        ZetTekst("Jn_afdrukVAopAangifte", antwoord);
        const std::vector<std::string> regels = Druk(false);
        const bool rijen = std::string(antwoord) == "j";
        EXPECT_EQ(Bevat(regels, "Bedrag van de voorlopige aanslagen "), rijen);
        EXPECT_EQ(Bevat(regels, "Verschuldigd na verrekening voorlopige aanslagen "), rijen);
        // Without them the document ends with row 18a and its section.
        if (!rijen) {
            // Row 18a is followed by two closing lines, hence the third element from the end.
            EXPECT_EQ(regels[regels.size() - 3].rfind("18a\\tab ", 0), 0u);
        }
    }
}

TEST(ReturnFormCases, MissingReserveRowsPrintEmptyAmounts)
{
    TAfdrukFixture f("voorbeeld-bv");
    // First shows that row 7e has an amount while the profit data are present, so that the blank
    // cells further on really come from removing them.
    const std::string rij = Regel(Druk(false), "7e\\tab ");
    EXPECT_NE(rij.find(" \x80 \\tab 10.000"), std::string::npos) << rij;
    // An empty accessor takes the profit component away, and with it the rows behind question 7.
    // The form must still print.
    ZetAfdrukWinstData({});
    std::vector<std::string> regels;
    ASSERT_NO_THROW(regels = Druk(false));
    for (const char* code : {"7a", "7b", "7c", "7d", "7e", "7f", "7g", "7h"}) {
        const std::string r = Regel(regels, std::string(code) + "\\tab ");
        // Both amount cells of the row stay, each empty and without a euro sign.
        EXPECT_NE(r.find("\\tab " + kCel + " \\tab }\\tab " + kCel + " \\tab }\\par"), std::string::npos) << r;
    }
}

TEST(ReturnFormCases, OutsideTextsAreEscaped)
{
    TAfdrukFixture f("voorbeeld-bv");
    ZetTekst("Bedrijfsnaam", "A{B}\\C");
    // As many opening as closing braces, but in the wrong order: unescaped, it would end a group
    // too early although the totals match.
    ZetTekst("PerAdres", "}{");
    // A control word inside a name must come out as readable text. Its backslash is doubled, so
    // \par does not start a new paragraph.
    HuidigKantoor.Kantoornaam = "Kantoor \\par {x}";
    const std::vector<std::string> regels = Druk(false);
    EXPECT_TRUE(testing::RtfLintSchoon(regels));
    EXPECT_TRUE(Bevat(regels, "A\\{B\\}\\\\C"));
    EXPECT_TRUE(Bevat(regels, "Kantoor \\\\par \\{x\\}"));
}

TEST(ReturnFormCases, NoDocumentWritesNothing)
{
    TAfdrukFixture f("voorbeeld-bv");
    // Without a vector to write to, Execute has to answer false instead of using the null pointer.
    TkxEngAang r(nullptr, false);
    EXPECT_FALSE(r.Execute(false, "Aangifte"));
}

} // namespace
} // namespace halvorin
