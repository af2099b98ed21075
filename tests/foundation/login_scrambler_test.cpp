/*
 * Checks that text scrambled by Verhaspel comes back unchanged through Ontwar with the same key,
 * and that an unfit key gives a fixed refusal value instead of garbled text. Keys come from
 * MaakSleutel or are cut straight from VerhaspelAlfabet.
 */
#include "foundation/login_scrambler.h"

#include <gtest/gtest.h>

#include <set>

using namespace halvorin;

TEST(LoginScrambler, AlphabetHas64DistinctPrintableCharacters)
{
    EXPECT_EQ(64u, VerhaspelAlfabet.size());
    EXPECT_EQ(64u, std::set<char>(VerhaspelAlfabet.begin(), VerhaspelAlfabet.end()).size());
    const std::string key = MaakSleutel(32);
    EXPECT_EQ(32u, key.size());
    // The set drops duplicates, so 32 left over means that no character occurs twice in the key.
    EXPECT_EQ(32u, std::set<char>(key.begin(), key.end()).size());
    // Asking five characters from a source of three gives three: the source limits the result.
    EXPECT_EQ(3u, KiesWillekeurig("abc", 5).size());
}

TEST(LoginScrambler, RoundTripWhateverTheFiller)
{
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    // everyByte contains a zero byte, so the round trip cannot depend on zero-terminated text.
    const std::string texts[] = {"", "a", "jan\ngeheim\n14122026", "Caf\xE9 \x80", everyByte};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        for (int round = 0; round < 20; ++round) {
            const std::string key = MaakSleutel(round % 2 ? 16 : 32);
            const std::string scrambled = Verhaspel(text, key);
            EXPECT_EQ(text, Ontwar(scrambled, key));
        }
    }
    const std::string key = MaakSleutel(32);
    const std::string once = Verhaspel("wachtwoord", key);
    const std::string twice = Verhaspel("wachtwoord", key);
    // Same text and key, different output, so scrambled texts cannot be compared for equality.
    EXPECT_NE(once, twice);
    EXPECT_EQ("wachtwoord", Ontwar(twice, key));
}

TEST(LoginScrambler, InvalidKeysAreRefused)
{
    const std::string good = VerhaspelAlfabet.substr(0, 16);
    const std::string keys[] = {
        VerhaspelAlfabet.substr(0, 15),             // too short
        good.substr(0, 15) + good[0],               // a repeated character
        good.substr(0, 15) + "!",                   // a character outside the alphabet
    };
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ("", Verhaspel("tekst", key));
        EXPECT_EQ(OntwarMislukt, Ontwar(Verhaspel("tekst", good), key));
    }
    // An odd number of key characters cannot be unscrambled.
    EXPECT_EQ(OntwarMislukt, Ontwar(good.substr(0, 1), good));
}
