/*
 * Checks version numbers as text, as a number and as four separate parts. Parts are compared as
 * numbers, and a missing part counts as 0.
 */
#include "foundation/version_texts.h"

#include <gtest/gtest.h>

using namespace halvorin;

// At most three parts remain, and characters other than digits and dots are dropped. An empty part
// between or after dots becomes 0, so "5..." gives 5.0.0.
TEST(VersionTexts, Normalising)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"22.3.1.5", "22.3.1"}, {"5.2.1...", "5.2.1"}, {"5...", "5.0.0"}, {"v5.2", "5.2"},
        {"5", "5"}, {"", ""}, {"abc", ""}, {".", "0.0"}, {"1..3", "1.0.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, VersieNormaliseren(c.text));
    }
}

TEST(VersionTexts, NumberAndTextForms)
{
    // Each decimal is a part of its own: 5.21 is 5.2.1, and 10.05 is 10.0.5.
    struct Case { double number; const char* text; };
    const Case cases[] = {{5.21, "5.2.1"}, {5.2, "5.2"}, {10.05, "10.0.5"}, {5.0, "5.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.text, VersieNaarTekst(c.number));
        EXPECT_DOUBLE_EQ(c.number, TekstNaarVersie(c.text));
    }
    EXPECT_EQ(0.0, TekstNaarVersie("geen"));
    EXPECT_EQ(521.0, TekstNaarVersie("521"));
}

TEST(VersionTexts, SplittingAndComparing)
{
    int32_t a = -1, b = -1, c = -1, d = -1;
    SplitsVersie("22.3.1.5", a, b, c, d);
    EXPECT_EQ(22, a); EXPECT_EQ(3, b); EXPECT_EQ(1, c); EXPECT_EQ(5, d);
    SplitsVersie("5.x.7b", a, b, c, d);
    EXPECT_EQ(5, a); EXPECT_EQ(0, b); EXPECT_EQ(7, c); EXPECT_EQ(0, d);
    // The fourth part takes all the digits that remain, so "4.5" becomes 45.
    SplitsVersie("1.2.3.4.5", a, b, c, d);
    EXPECT_EQ(45, d);

    struct Case { const char* a; const char* b; int expected; };
    // 5.2.1 comes before 5.10 because 2 is less than 10; comparing as text would reverse them.
    const Case cases[] = {
        {"5.2.1", "5.10", -1}, {"10.0", "9.0", 1}, {"5.2", "5.2.0.0", 0}, {"22.3.1", "22.3.1.1", -1},
        {"", "", 0}, {"2022.1", "2021.9.9", 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.a) + " / " + k.b);
        EXPECT_EQ(k.expected, VergelijkVersies(k.a, k.b));
        EXPECT_EQ(-k.expected, VergelijkVersies(k.b, k.a));
    }
}
