#include "foundation/text_encoding.h"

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

TEST(TextEncoding, CharactersOutsideWindows1252BecomeQuestionMarks)
{
    EXPECT_EQ("a?b", Utf8ToCp1252("a\xE2\x82\xB9" "b"));  // rupee sign
    EXPECT_EQ("?", Utf8ToCp1252("\xF0\x9F\x98\x80"));      // emoji
    EXPECT_EQ("?(x", Utf8ToCp1252("\xC3\x28x"));            // broken sequence
    EXPECT_EQ("??", Utf8ToCp1252("\xC0\x80"));              // overlong form is refused
    EXPECT_EQ("a??", Utf8ToCp1252("a\xE2\x82"));             // cut off at the end
}

TEST(TextEncoding, PathsGoThroughUtf8)
{
    const auto path = TekstNaarPad("/tmp/Caf\xE9.V22A");
    EXPECT_EQ(std::string("/tmp/Caf\xC3\xA9.V22A"), path.string());
    EXPECT_EQ("/tmp/Caf\xE9.V22A", PadNaarTekst(path));
}
