#include "foundation/kept_characters.h"
#include "foundation/text_encoding.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace halvorin;

TEST(TextEncoding, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(all, Utf8ToCp1252(Cp1252ToUtf8(all)));
}

TEST(TextEncoding, KnownCharacters)
{
    struct Case { std::string cp1252; std::string utf8; };
    const Case cases[] = {
        {"Materi\xEBle vaste activa", "Materi\xC3\xABle vaste activa"},
        {"\x80", "\xE2\x82\xAC"},         // euro sign
        {"\x9F", "\xC5\xB8"},             // Y with diaeresis
        {"\x81", "\xC2\x81"},             // undefined byte keeps its code point
        {"'s-Hertogenbosch", "'s-Hertogenbosch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cp1252);
        EXPECT_EQ(c.utf8, Cp1252ToUtf8(c.cp1252));
        EXPECT_EQ(c.cp1252, Utf8ToCp1252(c.utf8));
    }
}

// What Windows-1252 cannot hold keeps what can be kept: a letter with a mark the code page lacks its letter (with
// the marks it has), a compatibility form its plain form, a dash its hyphen; the rest becomes "?". The count
// says how many characters were not kept as they were.
TEST(TextEncoding, ACharacterOutsideWindows1252KeepsItsPlainFormAndIsCounted)
{
    const struct {
        const char* utf8;
        const char* cp1252;
        std::size_t vervangen;
    } gevallen[] = {
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x82\xAC \xF0\x9F\x98\x80 \xD7\x90", "L\xF3" "dz \x80 ? ?", 4},   // Łódź € 😀 א
        {"Dvo\xC5\x99\xC3\xA1k", "Dvor\xE1k", 1},                     // Dvořák
        {"Erd\xC5\x91s \xC5\x9E" "ahin \xC4\x9F", "Erdos Sahin g", 3},  // Erdős Şahin ğ
        {"\xE1\xBA\xBF", "\xEA", 1},                                  // e with circumflex and acute: ê
        {"\xEF\xAC\x81" "le", "file", 1},                              // the ligature fi
        {"\xEF\xBC\xA1", "A", 1},                                      // a full-width A
        {"\xE2\x88\x92" "5", "-5", 1},                                 // minus sign
        {"\xC4\x90\xC4\x91\xC4\xB1", "Ddi", 3},                        // D and d with stroke, dotless i
        {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80", 0},               // all in the code page
        {"\xC3\x28", "?(", 1},                                         // a broken sequence
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.utf8);
        std::size_t vervangen = 0;
        EXPECT_EQ(g.cp1252, Utf8ToCp1252Geteld(g.utf8, vervangen));
        EXPECT_EQ(g.vervangen, vervangen);
        EXPECT_EQ(g.cp1252, Utf8ToCp1252(g.utf8));
    }
}

TEST(TextEncoding, CharactersOutsideWindows1252BecomeQuestionMarks)
{
    EXPECT_EQ("a?b", Utf8ToCp1252("a\xE2\x82\xB9" "b"));  // rupee sign
    EXPECT_EQ("?", Utf8ToCp1252("\xF0\x9F\x98\x80"));      // emoji
    EXPECT_EQ("?(x", Utf8ToCp1252("\xC3\x28x"));            // broken sequence
    EXPECT_EQ("??", Utf8ToCp1252("\xC0\x80"));              // overlong form is refused
    EXPECT_EQ("a??", Utf8ToCp1252("a\xE2\x82"));             // cut off at the end
}

// Whether a file's bytes are UTF-8 decides how an import reads them: Windows-1252 text with accents is almost
// never well-formed UTF-8, and a cut, overlong or surrogate sequence is not UTF-8 at all.
TEST(TextEncoding, WellFormedUtf8IsToldFromWindows1252)
{
    struct Geval {
        const char* naam;
        std::string tekst;
        bool utf8;
    };
    const Geval gevallen[] = {
        {"ASCII", "WA2021;3a;1.234", true},
        {"empty", "", true},
        {"euro sign and e acute in UTF-8", "\xE2\x82\xAC 1.234 Caf\xC3\xA9", true},
        {"four-byte character", "\xF0\x9F\x98\x80", true},
        {"euro sign and e acute in Windows-1252", "\x80 1.234 Caf\xE9", false},
        {"e acute before a line end", "Caf\xE9\r\n", false},
        {"cut sequence at the end", "Caf\xC3", false},
        {"stray continuation byte", "a\xA9" "b", false},
        {"overlong slash", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(IsGeldigeUtf8(g.tekst), g.utf8);
    }
}

TEST(TextEncoding, PathsGoThroughUtf8)
{
    const auto path = TekstNaarPad("/tmp/Caf\xE9.V22A");
    EXPECT_EQ(std::string("/tmp/Caf\xC3\xA9.V22A"), path.string());
    EXPECT_EQ("/tmp/Caf\xE9.V22A", PadNaarTekst(path));
}

// What a field keeps of a character is decided by its kind alone, whatever road the character came by: a
// plain-text field takes an accented letter as its plain letter, a field with accents keeps it; both take a
// letter the code page lacks as its plain letter and leave out what has no form or what their set refuses.
TEST(TextEncoding, AFieldKeepsACharacterByTheRuleOfItsKind)
{
    const struct {
        char32_t teken;
        TvalType soort;
        std::string vorm;
        bool onbewaarbaar;
        char geweigerd;
    } gevallen[] = {
        {U'\u00E9', valTekst, "e", false, 0},            // e acute: its plain letter
        {U'\u00E9', valTekstMetAcc, "\xE9", false, 0},   // kept with its accent
        {U'\u0141', valTekst, "L", false, 0},            // L stroke, which the code page lacks
        {U'\u0141', valTekstMetAcc, "L", false, 0},
        {U'\u20AC', valTekst, "\x80", false, 0},         // the euro sign
        {U'\u00A7', valTekst, "", false, '\xA7'},        // a sign the plain text does not take
        {U'\U0001F600', valTekstMetAcc, "", true, 0},    // no form in the code page
        {U'\uFB01', valTekst, "fi", false, 0},           // a ligature: its letters
        {U'7', valInt, "7", false, 0},
        {U'\u00E9', valInt, "", false, '\xE9'},          // a number takes no letter
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(::testing::Message() << "U+" << std::hex << static_cast<unsigned>(g.teken) << " kind "
                                          << std::dec << static_cast<int>(g.soort));
        const TVeldTeken t = VeldTeken(g.teken, g.soort, {});
        EXPECT_EQ(g.vorm, t.vorm);
        EXPECT_EQ(g.onbewaarbaar, t.onbewaarbaar);
        EXPECT_EQ(g.geweigerd, t.geweigerd);
    }
    // A text: the same rule character by character, from UTF-8 and from Windows-1252 alike.
    const TVeldTekst utf8 = VeldTekstUtf8("Caf\xC3\xA9 \xC5\x81\xC3\xB3" "d\xC5\xBA \xC2\xA7\xF0\x9F\x98\x80!", valTekst, {});
    EXPECT_EQ("Cafe Lodz !", utf8.tekst);
    EXPECT_TRUE(utf8.gewijzigd);
    EXPECT_EQ(std::vector<char32_t>{U'\U0001F600'}, utf8.onbewaarbaar);
    EXPECT_EQ("\xA7", utf8.geweigerd);
    EXPECT_EQ("Cafe", VeldTekstCp1252("Caf\xE9", valTekst, {}).tekst);
    EXPECT_FALSE(VeldTekstCp1252("Cafe \x80", valTekst, {}).gewijzigd);
}
