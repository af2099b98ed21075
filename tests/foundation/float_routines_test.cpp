#include "foundation/float_routines.h"
#include "foundation/run_time_errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace halvorin;

TEST(RoundHalfUp, HalvesGoUpAndOutOfRangeSetsTheFlag)
{
    struct Case { long double x; int32_t expected; int32_t fout; };
    const Case cases[] = {
        {2.5L, 3, 0},
        {-2.5L, -2, 0},
        {-2.6L, -3, 0},
        {2.4999999L, 2, 0},
        {0.49999999999999999995L, 0, 0},
        {2147483646.5L, 2147483647, 0},
        {2147483647.5L, 0, 1},
        {-2147483647.0L, -2147483647, 0},
        {-2147483648.0L, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        AfrondFout = 7;
        EXPECT_EQ(c.expected, RoundHalfUp(c.x));
        EXPECT_EQ(c.fout, AfrondFout);
    }
}

TEST(TruncTolerant, AbsorbsTinyShortfallsAndFlagsOutOfRange)
{
    struct Case { long double x; int32_t expected; int32_t fout; };
    const Case cases[] = {
        {2.9999999999L, 3, 0},
        {2.99L, 2, 0},
        {-2.9999999999L, -3, 0},
        {-2.5L, -2, 0},
        {3e9L, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.x));
        EXPECT_EQ(c.expected, TruncTolerant(c.x));
        EXPECT_EQ(c.fout, AfrondFout);
    }
}

TEST(SmallNumberRoutines, ComparisonsAndParts)
{
    EXPECT_TRUE(SameFloat(1.0L, 1.0L + 1e-9L));
    EXPECT_FALSE(SameFloat(1.0L, 1.0L + 1e-7L));
    EXPECT_TRUE(SameFloatEps(0.5L, 1.0L, 1.5L));
    EXPECT_EQ(5, IMax(-3, 5));
    EXPECT_EQ(-3, IMin(-3, 5));
    EXPECT_EQ(0, NotNegative(-4));
    EXPECT_EQ(4, NegativePart(-4));
    EXPECT_EQ(0, NegativePart(4));
    EXPECT_EQ(2.5, RMax(2.5, -1));
    EXPECT_EQ(-1, RMin(2.5, -1));
    EXPECT_EQ(-1.0L, EMin(2.5L, -1.0L));
    EXPECT_EQ(0.0, PositivePartR(-2));
    EXPECT_EQ(2.0, NegativePartR(-2));
}

TEST(StrToFloatNL, ReadsDutchNumbersAndRefusesTheRest)
{
    struct Case { const char* text; long double expected; };
    const Case good[] = {
        {"1234,56", 1234.56L}, {"  -0,5 ", -0.5L}, {"+7", 7.0L}, {",25", 0.25L}, {"5,", 5.0L},
        {"1,5E3", 1500.0L}, {"2e-2", 0.02L}, {"0", 0.0L},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, StrToFloatNL(c.text));
    }
    const char* bad[] = {"", " ", "1.5", "1.234,56", "abc", "12a", "-", ",", "1e", "1,2,3", "inf", "nan"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrToFloatNL(text), ConversionError);
    }
}

TEST(StrToIntCheck, GivesTheValueOrThePositionOfTheFirstBadCharacter)
{
    struct Case { const char* text; bool ok; int32_t value; };
    const Case cases[] = {
        {"42", true, 42},
        {"  -17 ", true, -17},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"12x4", false, 3},
        {"1,5", false, 2},
        {"", false, 1},
        {"-", false, 2},
        {"2147483648", false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t value = -99;
        EXPECT_EQ(c.ok, StrToIntCheck(c.text, value));
        EXPECT_EQ(c.value, value);
    }
    EXPECT_EQ(12, StrToIntDef0("12"));
    EXPECT_EQ(0, StrToIntDef0(" 12"));   // not trimmed
    EXPECT_EQ(0, StrToIntDef0("x"));
}

TEST(GeheelGetal64, DigitsBeforeTheFirstSeparator)
{
    struct Case { const char* text; int64_t expected; };
    const Case cases[] = {
        {"1.234,56", 1},
        {"  1234,56", 1234},
        {"-98x7", -987},
        {"12 345 678 901", 12345678901LL},
        {"", 0},
        {"abc", 0},
        {"99999999999999999999", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, GeheelGetal64(c.text));
    }
    EXPECT_EQ("-12", LongToStr(-12));
    EXPECT_EQ("0042", IntToStrZeros(42, 4));
    EXPECT_EQ("12345", IntToStrZeros(12345, 4));
}

TEST(FloatFormatting, FixedNotationRoundsHalfAwayFromZero)
{
    struct Case { long double x; int decimals; char sep; const char* expected; };
    const Case cases[] = {
        {1234.5L, 2, ',', "1234,50"},
        {2.675L, 2, ',', "2,68"},            // 18 significant digits first, then the half goes up
        {-2.5L, 0, ',', "-3"},
        {0.125L, 2, '.', "0.13"},
        {1.005L, 2, ',', "1,01"},
        {-0.001L, 2, ',', "0,00"},           // no "-0,00"
        {999.995L, 2, ',', "1000,00"},
        {0.0L, 3, ',', "0,000"},
        {123456789012.345L, 2, ',', "123456789012,35"},
        {1e-20L, 2, ',', "0,00"},
        {0.5L, 0, ',', "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, FloatToStrFixedSep(c.x, c.decimals, c.sep));
    }
}

TEST(FloatFormatting, GeneralNotationWithPoint)
{
    struct Case { long double x; const char* expected; };
    const Case cases[] = {
        {0.1L, "0.1"}, {1234.5L, "1234.5"}, {-2.0L, "-2"}, {1.0L / 3, "0.33333333333333"},
        {1e20L, "1E20"}, {0.0001L, "0.0001"}, {0.00001L, "1E-5"}, {12345678901234.0L, "12345678901234"},
        {0.0L, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, FloatToStrPoint(c.x));
    }
}

TEST(FloatFormatting, WidthKommaAndGroupedWidth)
{
    EXPECT_EQ("   12,50", FloatToStrKomma(12.5L, 8, 2));
    EXPECT_EQ("-3", FloatToStrKomma(-3.0L, 0, 0));
    EXPECT_EQ("123456789012345", FloatToStrKomma(1234567890123456.0L, 0, 0));   // cut to 15

    struct Case { long double x; int width; int decimals; const char* expected; };
    const Case cases[] = {
        {1234567.89L, 11, 2, "1.234.567,89"},
        {1234.5L, 10, 2, "  1.234,50"},
        {-1234.5L, 10, 2, " -1.234,50"},
        {999.99L, 8, 2, "  999,99"},
        {1234567.0L, 0, 0, "1.234.567"},
        {-1234567.891L, 0, 2, "-1.234.567,89"},
        {1234567890.5L, 0, 2, "1.234.567.890,50"},             // a third group was run together before
        {-100000999999.0L, 20, 2, " -100.000.999.999,00"},
        {123456789012345678.0L, 0, 0, "123.456.789.012.345.678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, FloatToStrWidth(c.x, c.width, c.decimals));
    }
}

// A column of a fixed width is grouped whole when the grouped figure fits it, and otherwise shown without
// separators: never with some of its groups run together ("1234567.890", "1234.567.890.123" were shown before).
TEST(FormatInt64Width, GroupsAFigureWholeOrNotAtAll)
{
    struct Case { int64_t n; int width; const char* expected; };
    const Case cases[] = {
        {1234567890, 15, "  1.234.567.890"},
        {1234567890, 13, "1.234.567.890"},
        {1234567890, 10, "1234567890"},
        {1234567890, 11, " 1234567890"},
        {-1234, 10, "    -1.234"},
        {-123, 10, "      -123"},
        {-123456789, 15, "   -123.456.789"},
        {-1234567890, 15, " -1.234.567.890"},
        {12345678901LL, 20, "      12.345.678.901"},
        {1234567890123LL, 18, " 1.234.567.890.123"},
        {std::numeric_limits<int64_t>::max(), 18, "9223372036854775807"},
        {std::numeric_limits<int64_t>::min(), 27, " -9.223.372.036.854.775.808"},
        {123, 2, "123"},
        {0, 3, "  0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, FormatInt64Width(c.n, c.width));
    }
}

TEST(GroupWholePart, SeparatesEveryGroupOfTheWholePartOnly)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"", ""},
        {"0", "0"},
        {"999", "999"},
        {"1000", "1.000"},
        {"100000999999", "100.000.999.999"},
        {"-100001007281,5", "-100.001.007.281,5"},
        {"  -1234,5678", "  -1.234,5678"},          // the decimals are never grouped
        {"\x80" "1234567", "\x80" "1.234.567"},       // a currency sign in front stays
        {"123456789012345678901234,25", "123.456.789.012.345.678.901.234,25"},
        {"-", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, GroupWholePart(c.text));
    }
}

TEST(GroupThousands, RegroupsANumberText)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"-123456.5", "-123.456,5"},
        {"-123", "-123"},
        {"1.5", "1.5"},
        {"1234", "1.234"},
        {"1234567", "1.234.567"},
        {"123.45", "123,45"},
        {"-1234567.25", "-1.234.567,25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, GroupThousands(c.text));
    }
}
