// The rules of a new return without a screen: the characters of a return name, the name of a converted
// return, the factor field, the start of a conversion and the new return file's name and checks.

#include "admin/new_return_checks.h"
#include "admin/new_return_file.h"
#include "admin/return_file_conversion.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace halvorin {
namespace {

// An accented letter typed into the name was dropped: "VPB 2021 Caf\xE9 de Zon" became "VPB 2021 Caf de Zon".
TEST(NewReturnRules, PrintableAsciiAndLettersWithoutPathCharactersAreNameCharacters)
{
    // Both loops go through single bytes, and the cast to unsigned char makes a failure print 0xE9
    // as 233 instead of a negative number where char is signed.
    for (char c : std::string(" !#$%&'()+,-0123456789;=@AZ[]^_`az{}~\xE9\xEB\xFC\xE7\xC9\x8A\x9F"))
        EXPECT_TRUE(IsAangifteNaamTeken(c)) << static_cast<int>(static_cast<unsigned char>(c));
    // 0xD7 and 0xF7 lie among the accented letters of the upper byte range but are no letters, so
    // a plain test from 0xC0 to 0xFF would wrongly let them through.
    for (char c : std::string("\"*./:<>?\\|\x7F\t\x80\xA7\xD7\xF7"))
        EXPECT_FALSE(IsAangifteNaamTeken(c)) << static_cast<int>(static_cast<unsigned char>(c));
    // The leading space goes, the name becomes lower case and the extension is added. The next
    // line shows that lower case also covers accented bytes: 0xC9 becomes 0xE9.
    EXPECT_EQ("mijn aangifte.v22a", AangifteDocumentBestandsnaam(" Mijn Aangifte"));
    EXPECT_EQ("vpb 2021 caf\xE9 de zon.v22a", AangifteDocumentBestandsnaam("VPB 2021 CAF\xC9 de Zon"));
}

TEST(NewReturnRules, TheConvertedNameLosesItsExtensionAndGetsExtAfterALongBookYear)
{
    // The extension is cut by position: five characters off "Bakkerij.V21A" leave "Bakkerij". Only
    // the last extension goes, so "naam.oud.V21A" keeps its own dot.
    const struct {
        const char* bron;
        bool lang;
        const char* naam;
    } gevallen[] = {
        {"/data/vorig jaar/Bakkerij.V21A", false, "Bakkerij"},
        {"/data/Bakkerij.V21A", true, "Bakkerij_Ext"},
        {"/data/kort.v2", false, "kort.v2"},       // the fifth character from the end is no "."
        {"/data/naam.oud.V21A", false, "naam.oud"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.bron);
        EXPECT_EQ(g.naam, ConversieAangifteNaam(g.bron, g.lang));
    }
    // A wildcard path or one of only spaces names no single file to convert, so neither may start
    // a conversion.
    EXPECT_FALSE(KanConversieStarten("/data/*.V21A"));
    EXPECT_FALSE(KanConversieStarten("   "));
    EXPECT_TRUE(KanConversieStarten("/data/Bakkerij.V21A"));
}

TEST(NewReturnRules, TheFactorIsZeroOrBetweenTwoHundredthsAndTwenty)
{
    // The decimal sign is a comma, so "1.5" is refused. Six decimals are the most accepted:
    // "1,234567" passes and "1,2345678" fails. Empty text counts as 0, while values between 0 and
    // 0,02, such as "0,019999", are refused.
    const struct {
        const char* tekst;
        bool goed;
        long double koers;
    } gevallen[] = {
        {"", true, 0},          {"0", true, 0},           {"0,02", true, 0.02L},  {"20", true, 20},
        {"1,234567", true, 1.234567L},                    {"0,019999", false, 0}, {"0,000001", false, 0},
        {"20,000001", false, 0}, {"1,2345678", false, 0}, {"1000", false, 0},     {"1.5", false, 0},
        {"-1", false, 0},        {",", false, 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        // Starting at -1 shows that an accepted empty text really writes 0 to the result instead
        // of leaving it alone.
        long double koers = -1;
        std::string melding;
        EXPECT_EQ(g.goed, LeesOmrekenfactor(g.tekst, koers, melding)) << melding;
        if (g.goed)
            EXPECT_NEAR(static_cast<double>(g.koers), static_cast<double>(koers), 1e-12);
        else
            EXPECT_FALSE(melding.empty());
    }
    long double koers = 0;
    std::string melding;
    // The result is ignored here because the table above covers refusal; this call is for the
    // exact text of the message, including its line break.
    LeesOmrekenfactor("0,01", koers, melding);
    EXPECT_EQ("Het getal moet vallen binnen het bereik: \r\n0 of 0,02 .. 20", melding);
}

TEST(NewReturnFile, ForbiddenCharactersAreRemovedAndTheCaretFollows)
{
    // The caret moves back by the characters removed: in "a.b" it goes from 2 to 1. In "..x" two
    // characters go while the caret stands at 1, and 1 stays the expected place, not -1. The tilde
    // is removed here although IsAangifteNaamTeken accepts it, so the two rules can't be swapped.
    const struct {
        const char* in;
        int caret;
        const char* uit;
        int weg;
        int caretUit;
    } gevallen[] = {
        {"a.b", 2, "ab", 1, 1},       {"a~\\/.*?:b", 9, "ab", 7, 2}, {".", 1, "", 1, 0},
        {"abc", 3, "abc", 0, 3},      {"..x", 1, "x", 2, 1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.in);
        std::string naam = g.in;
        int caret = g.caret;
        EXPECT_EQ(g.weg, FilterNieuwBestandNaam(naam, caret));
        EXPECT_EQ(g.uit, naam);
        EXPECT_EQ(g.caretUit, caret);
    }
}

TEST(NewReturnFile, EmptyNameOpenFileAndExistingFileInThatOrder)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const std::string m = map.path().toStdString();
    // The stream is a temporary, so the file is written and closed before the checks look for it.
    // Its name carries the extension, while the names checked below have none.
    std::ofstream(m + "/bestaand.V22A") << "x";
    std::string volledig;

    std::string naam = "   ";
    EXPECT_EQ(TNieuwBestandCheck::LegeNaam, ControleerNieuwBestand(m, naam, "", volledig));
    EXPECT_EQ("Aangifte naam invullen a.u.b", NieuwBestandMelding(TNieuwBestandCheck::LegeNaam, volledig));

    naam = " open ";
    // No file "open" exists on disk, so this outcome comes from comparing with the open return's
    // path alone. The name is trimmed in place, as the next line shows.
    EXPECT_EQ(TNieuwBestandCheck::InGebruik, ControleerNieuwBestand(m, naam, m + "/open", volledig));
    EXPECT_EQ("open", naam);
    EXPECT_EQ("Bestand " + m + "/open is in gebruik", NieuwBestandMelding(TNieuwBestandCheck::InGebruik, volledig));

    naam = "bestaand";
    // The folder ends in a slash here and not in the other calls; the message must still hold a
    // single slash before the name.
    EXPECT_EQ(TNieuwBestandCheck::Bestaat, ControleerNieuwBestand(m + "/", naam, m + "/open", volledig));
    EXPECT_EQ("Bestand " + m + "/bestaand bestaat al. Overschrijven?",
              NieuwBestandMelding(TNieuwBestandCheck::Bestaat, volledig));

    naam = "nieuw";
    EXPECT_EQ(TNieuwBestandCheck::Goed, ControleerNieuwBestand(m, naam, m + "/open", volledig));
    EXPECT_EQ(m + "/nieuw", volledig);
}

} // namespace
} // namespace halvorin
