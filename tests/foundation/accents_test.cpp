#include "foundation/accents.h"

#include <gtest/gtest.h>

#include <limits>

using namespace halvorin;

TEST(Accents, FoldingTableOverEveryHighByte)
{
    // The expected plain letter of each byte 0x80..0xFF, in rows of 16.
    const char* expected =
        "??????????S???Z?"   // 0x80
        "??????????s???zY"   // 0x90
        "????????????????"   // 0xA0
        "????????????????"   // 0xB0
        "AAAAAA?CEEEEIIII"   // 0xC0
        "DNOOOOO?OUUUUYds"   // 0xD0
        "aaaaaa?ceeeeiiii"   // 0xE0
        "?nooooo?ouuuuy?y";  // 0xF0
    for (int b = 0x80; b <= 0xFF; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(expected[b - 0x80], RemoveAccent(static_cast<char>(b)));
    }
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(static_cast<char>(b), RemoveAccent(static_cast<char>(b)));
    EXPECT_EQ("Materiele Cote", RemoveAccents("Materi\xEBle C\xF4t\xE9"));
    // What a text of the plain kind keeps: the letters fold, a byte without a plain letter stays itself.
    EXPECT_EQ("Cafe \x80 \xA7 ? [x]", ZonderAccenten("Caf\xE9 \x80 \xA7 ? [x]"));
    EXPECT_EQ("Cafe ? ? ? [x]", RemoveAccents("Caf\xE9 \x80 \xA7 ? [x]"));
}

TEST(Accents, NormalisedComparisons)
{
    EXPECT_EQ("cotedivoire2", Normaliseer("C\xF4te d'Ivoire-2"));
    EXPECT_TRUE(GelijkGenormaliseerd("Cura\xE7" "ao", "CURACAO"));
    EXPECT_FALSE(GelijkGenormaliseerd("Curacao", "Curacau"));
    EXPECT_TRUE(BevatGenormaliseerd("ivoire", "C\xF4te d'Ivoire"));
    EXPECT_FALSE(BevatGenormaliseerd("", "abc"));
    EXPECT_FALSE(BevatGenormaliseerd("--", "abc"));
}

TEST(Accents, VerschilScore)
{
    constexpr int32_t TeVeel = std::numeric_limits<int32_t>::max();
    struct Case { const char* a; const char* b; int32_t expected; };
    const Case cases[] = {
        {"Jong", "Joong", 2},
        {"Visser", "Vissers", 1},
        {"", "", 0},
        {"Jansen", "Janssen", 2},
        {"Bakker", "B\xE4kker", 0},    // accents do not count
        {"Janssen", "Jansen", 2},
        {"Bakker", "Bekker", 1},
        {"abcdef", "uvwxyz", TeVeel},
        {"a", "", TeVeel},            // one character longer: more than half of nothing
        {"ab", "ba", TeVeel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(c.expected, VerschilScore(c.a, c.b));
    }
}
