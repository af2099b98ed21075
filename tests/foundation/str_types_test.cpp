/*
 * Fixes the edge behaviour of the text helpers: padding, trimming, character filters, word
 * splitting, searching, line ends and yes/no texts. The tests are independent and share no state;
 * most run a table of inputs against expected texts. Bytes such as \xE9 are single Windows-1252
 * characters, so lengths and case changes work per byte.
 */
#include "foundation/str_types.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace halvorin;

TEST(StrTypes, PaddingTrimmingAndColumns)
{
    // The result is one character shorter than the given width: 6 gives "abc" plus two spaces, 3
    // cuts to "ab", and 0 gives nothing.
    EXPECT_EQ("abc  ", KolomTekst("abc", 6));
    EXPECT_EQ("ab", KolomTekst("abc", 3));
    EXPECT_EQ("", KolomTekst("abc", 0));
    EXPECT_EQ("xx7", PadLeft("7", 'x', 3));
    EXPECT_EQ("7xx", PadRight("7", 'x', 3));
    // Padding never cuts: a text longer than the width comes back whole.
    EXPECT_EQ("1234", PadLeft("1234", 'x', 3));
    EXPECT_EQ("007", LeadingZeros("7", 3));
    EXPECT_EQ("  7", PadLeftSpaces("7", 3));
    EXPECT_EQ("7  ", PadRightSpaces("7", 3));
    EXPECT_EQ("   ", Spaties(3));
    EXPECT_EQ("", Spaties(-1));
    // Trimming comes first and takes tabs and line ends too, then the cut to 2 leaves "ab" of
    // "abc".
    EXPECT_EQ("ab", TrimCut(" \tabc \r\n", 2));
    EXPECT_EQ("\tab", TrimSpaties("  \tab  "));   // spaces only
    EXPECT_EQ("  ab", TrimSpatiesRechts("  ab  "));
    EXPECT_EQ("ab  ", TrimSpatiesLinks("  ab  "));
    EXPECT_EQ("", TrimSpaties("   "));
}

TEST(StrTypes, KeepingAndRemovingCharacters)
{
    struct Case { std::string result; std::string expected; };
    // The calls run while the table is built, so the loop below only compares. Case changes touch
    // ASCII letters and leave \xE9 and \xC9 alone. VerwijderDeelTekst ignores case but removes
    // just the first match, leaving both spaces around it.
    const Case cases[] = {
        {BehoudTekens("a1-b2,", "0123456789,"), "12,"},
        {AlleenCijfers("12 34-56\xE9"), "123456"},
        {VerwijderTeken("a-b-c", '-'), "abc"},
        {ZonderPunten("1.234.567"), "1234567"},
        {ZonderUnderscores("a_b_"), "ab"},
        {UnderscoresNaarSpaties("a_b"), "a b"},
        {SpatiesNaarUnderscores("a b "), "a_b_"},
        {ZonderAccolades(" {12-AB} "), "12-AB"},
        {ZonderAccolades("{a}b}"), "a}b}"},     // the first "}" is not the last character
        {ZonderAccolades("ab}"), "ab"},
        {MetSpatie("a"), "a "},
        {MetSpatie(""), ""},
        {CapitalizeFirst("\xE9" "a"), "\xE9" "a"},
        {CapitalizeFirst("bv Smit"), "Bv Smit"},
        {UpCaseStr("ab\xE9z"), "AB\xE9Z"},
        {LoCaseStr("AB\xC9Z"), "ab\xC9z"},
        {VerwijderDeelTekst("BV", "Smit bv en bv"), "Smit  en bv"},
        {VerwijderDeelTekst("x", "abc"), "abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.result);
    EXPECT_TRUE(IsGevuld(" "));
    EXPECT_FALSE(IsGevuld(""));
}

TEST(StrTypes, Words)
{
    struct Case { int n; const char* text; const char* expected; };
    // Words count from 1 and a run of separators counts as one, so ";;a;;b;" holds two words. A
    // number outside the range gives an empty text.
    const Case cases[] = {
        {1, ";;a;;b;", "a"}, {2, ";;a;;b;", "b"}, {3, ";;a;;b;", ""}, {0, "a", ""}, {-1, "a", ""},
        {2, "Jan  de, Vries", "de"}, {3, "Jan  de, Vries", "Vries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The first character of the text picks the separators: a semicolon for the rows starting
        // with ";" or "a", space and comma for the others.
        EXPECT_EQ(c.expected, ExtractWordNr(c.n, c.text, c.text[0] == ';' || c.text[0] == 'a' ? ";" : " ,"));
    }
    std::vector<std::string> list = {"eerst"};
    // The words are appended, so what the list already held stays in front.
    SplitsInWoorden(" a b  c ", list, " ");
    EXPECT_EQ((std::vector<std::string>{"eerst", "a", "b", "c"}), list);
}

TEST(StrTypes, Searching)
{
    // Both searches count positions from 1 and differ in what they return for no match: -1 here, 0
    // from LastPos. In "abcbc" the matches start at 2 and 4.
    EXPECT_EQ(2, PosOfMinus1("bc", "abcbc"));
    EXPECT_EQ(-1, PosOfMinus1("x", "abc"));
    EXPECT_EQ(-1, PosOfMinus1("", "abc"));
    EXPECT_EQ(4, LastPos("bc", "abcbc"));
    EXPECT_EQ(0, LastPos("", "abc"));
    EXPECT_EQ(0, LastPos("a", ""));
    EXPECT_EQ(0, LastPos("x", "abc"));
    // The sought text is trimmed before the comparison, and one that is blank after that matches
    // nothing.
    EXPECT_TRUE(ContainsIgnoreCase(" VRIES ", "de Vries"));
    EXPECT_FALSE(ContainsIgnoreCase("  ", "de Vries"));
    EXPECT_FALSE(ContainsIgnoreCase("a", ""));
    EXPECT_TRUE(EindigtOp("aangifte.XML", ".xml"));
    EXPECT_FALSE(EindigtOp("xml", ".xml"));
    // An empty ending does match, unlike an empty text in ContainsIgnoreCase.
    EXPECT_TRUE(EindigtOp("abc", ""));
}

TEST(StrTypes, StreamToTextEndsEveryLineWithCrLf)
{
    EXPECT_EQ("", StreamToText(nullptr));
    std::istringstream mixed("a\nb\r\nc\rd");
    mixed.get();   // read from position 0 whatever the current position is
    EXPECT_EQ("a\r\nb\r\nc\r\nd\r\n", StreamToText(&mixed));
    std::istringstream empty("");
    EXPECT_EQ("", StreamToText(&empty));
    // Each line feed closes its own empty line, and no extra line follows the last one.
    std::istringstream blank("\n\n");
    EXPECT_EQ("\r\n\r\n", StreamToText(&blank));
}

TEST(StrTypes, YesNoTexts)
{
    struct Case { const char* text; bool ja; const char* janee; const char* ofLeeg; };
    // The two texts differ only for input that is neither yes nor no: JaNeeTekst says "Nee" to ""
    // and "x", JaNeeOfLeeg stays empty.
    const Case cases[] = {
        {"j", true, "Ja", "Ja"}, {"Ja", true, "Ja", "Ja"}, {"n", false, "Nee", "Nee"},
        {"Nee", false, "Nee", "Nee"}, {"", false, "Nee", ""}, {"x", false, "Nee", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.ja, IsJa(c.text));
        EXPECT_EQ(c.janee, JaNeeTekst(c.text));
        EXPECT_EQ(c.ofLeeg, JaNeeOfLeeg(c.text));
    }
}
