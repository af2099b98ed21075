/*
 * Checks the book year and the functional currency of a return, mostly with tables of inputs and
 * expected results. The dates go in as day, month and year text in Strings[7] and Strings[8]. For
 * the currency, unit and rate give a factor, and the two conversion functions use it only while
 * JaNee[70] is "j". The rows of a table share one return, so each row sets all inputs it depends
 * on, and what the last row leaves can matter to the lines after the loop.
 */
#include "returnmodel/book_year.h"

#include "returnmodel/fiscal_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace halvorin {
namespace {

// The return must exist before a test calls Aangifte(), so it is made in SetUp and freed after
// each test.
class BookYear : public ::testing::Test {
protected:
    void SetUp() override { MaakAangifte(); }
    void TearDown() override { VrijAangifte(); }
};

TEST_F(BookYear, CodesAndMessages)
{
    struct Case {
        const char* begin;
        const char* einde;
        const char* code;
        std::string melding;
    };
    // Several rows sit on a limit. Two full years from 01012021 to 31122022 are too long, but one
    // day less is still a long book year. From 01032021 a full year ends on 28022022, and a later
    // end makes it long.
    const Case cases[] = {
        {"01012021", "31122021", "f", ""},
        {"01012021", "30062021", "d", "Kort boekjaar"},
        {"01012021", "30062022", "e", "Lang boekjaar"},
        {"01012021", "31122022", "c", "Fout boekjaar (te lang)"},
        {"01012021", "30122022", "e", "Lang boekjaar"},
        {"01072021", "30062022", "f", ""},
        {"01012023", "31122023", "b", "Fout boekjaar (begint niet in 2021)"},
        {"01032021", "28022022", "f", ""},
        {"01032021", "01032022", "e", "Lang boekjaar"},
        {"01052021", "30042022", "f", ""},
        {"01012021", "31122020", "a", "Fout boekjaar"},
        {"", "31122021", "a", "Fout boekjaar"},
        {"32012021", "31122021", "a", "Fout boekjaar"},
        {"01010021", "31122021", "b", "Fout boekjaar (begint niet in 2021)"},
    };
    TAangifteData& a = Aangifte();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " " + c.einde);
        a.Strings[7] = c.begin;
        a.Strings[8] = c.einde;
        // The check may also rewrite the dates themselves, which is why the first day is read back
        // after the last row.
        ControleerBoekjaar(a);
        EXPECT_EQ(a.JaNee[71], c.code);
        EXPECT_EQ(a.BoekjaarMelding, c.melding);
    }
    // The first day with year "00.." is repaired to "19..".
    EXPECT_EQ(a.Strings[7], "01011921");
}

TEST_F(BookYear, DaysPerCalendarYear)
{
    struct Case {
        const char* begin;
        const char* einde;
        long double x, y, z;
        bool gebroken;
    };
    // The columns are days in 2021, days in 2022 and days in total. From 01072021 to 30062022 that
    // is 184 + 181 = 365. An end in 2023 shows only in the total: 365 + 365 + 181 = 911. An end
    // before the begin gives zeros.
    const Case cases[] = {
        {"01012021", "31122021", 365, 0, 365, false},
        {"01072021", "30062022", 184, 181, 365, true},
        {"01012021", "30062023", 365, 365, 911, true},
        {"01012021", "30062021", 181, 0, 181, false},
        {"01012021", "31122020", 0, 0, 0, false},
    };
    TAangifteData& a = Aangifte();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " " + c.einde);
        a.Strings[7] = c.begin;
        a.Strings[8] = c.einde;
        std::int32_t eerste = 0, laatste = 0, knip = 0, eind2022 = 0;
        BepaalBoekjaarDagen(a, eerste, laatste, knip, eind2022);
        EXPECT_EQ(a.BiljetArray[101], c.x);
        EXPECT_EQ(a.BiljetArray[102], c.y);
        EXPECT_EQ(a.BiljetArray[103], c.z);
        // The two cut-off day numbers are the ends of 2021 and 2022, so they lie 365 days apart
        // whatever the book year is, even with reversed dates.
        EXPECT_EQ(eind2022 - knip, 365);
        EXPECT_EQ(IsGebrokenBoekjaar(a), c.gebroken);
    }
    // With one date missing the book year can't count as broken.
    a.Strings[7].clear();
    a.Strings[8] = "30062022";
    EXPECT_FALSE(IsGebrokenBoekjaar(a));
}

TEST_F(BookYear, ConversionFactorAndConversion)
{
    struct Case {
        long double eenheid, koers;
        long double factor;
        const char* aan;
        const char* onwaarschijnlijk;
    };
    // The factor is unit times rate, as in 100 * 0.0075 = 0.75. When conversion is off the factor
    // is 1, so nothing would change by it.
    const Case cases[] = {
        {1, 0.85L, 0.85L, "j", "n"},
        {1, 0.01L, 0.01L, "j", "j"},      // implausible, still on
        {1, 25, 25, "j", "j"},
        {1, 0.0001L, 1, "", "j"},         // beyond the outer bounds: off
        {1, 3000, 1, "", "j"},
        {0, 0.85L, 1, "", "n"},           // no unit: off
        {100, 0.0075L, 0.75L, "j", "n"},  // a rate per 100 units
    };
    TAangifteData& a = Aangifte();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.koers));
        a.BiljetArray[160] = c.eenheid;
        a.BiljetArray[152] = c.koers;
        BepaalOmrekenfactor(a);
        // The product of decimal fractions is not exact in binary, so a small difference is
        // allowed.
        EXPECT_NEAR(static_cast<double>(a.BiljetArray[151]), static_cast<double>(c.factor), 1e-12);
        EXPECT_EQ(a.JaNee[70], c.aan);
        EXPECT_EQ(a.JaNee[181], c.onwaarschijnlijk);
    }

    a.BiljetArray[160] = 1;
    a.BiljetArray[152] = 0.85L;
    BepaalOmrekenfactor(a);
    // Converting back divides by the factor and rounds to whole units: 2500 / 0.85 = 2941.18
    // becomes 2941, and 1000000 / 0.85 = 1176470.59 becomes 1176471.
    EXPECT_EQ(OmrekenenNaarEuro(a, 100), 85);
    EXPECT_EQ(OmrekenenNaarValuta(a, 2500), 2941);
    EXPECT_EQ(OmrekenenNaarValuta(a, 1000000), 1176471);
    ZetValutaTeksten(a);
    EXPECT_EQ(a.Strings[19], "Invoer altijd in euro's");
    EXPECT_EQ(a.Strings[18], "in Func.valuta");

    // The factor is still 0.85 here, so the switch alone decides. Amounts then come back
    // untouched, without rounding: 100.4 stays 100.4.
    a.JaNee[70].clear();
    EXPECT_EQ(OmrekenenNaarEuro(a, 100.4L), 100.4L);
    EXPECT_EQ(OmrekenenNaarValuta(a, 2500), 2500);
    ZetValutaTeksten(a);
    EXPECT_EQ(a.Strings[19], "");
    EXPECT_EQ(a.Strings[18], "in euro's");
}

TEST_F(BookYear, FunctionalCurrencyLookup)
{
    struct Case {
        const char* invoer;
        const char* code;
        long double eenheid;
        int index;
    };
    // Case doesn't matter and the first three letters decide, so "Chf dollars" finds CHF.
    const Case cases[] = {
        {"usd", "USD", 1, 1},
        {"idr", "IDR", 10000, 12},
        {"Chf dollars", "CHF", 1, 30},
        {"jpy", "JPY", 100, 14},
    };
    TAangifteData& a = Aangifte();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invoer);
        a.Strings[16] = c.invoer;
        // A stale unit of 7 shows that a known currency takes its unit from the table.
        a.BiljetArray[160] = 7;
        BepaalFunctioneleValuta(a);
        EXPECT_EQ(a.Strings[16], c.code);
        EXPECT_EQ(a.BiljetArray[160], c.eenheid);
        EXPECT_EQ(a.ValutaIndex, c.index);
    }

    // Too short: no currency, and the entered rate goes.
    a.Strings[16] = "ab";
    a.BiljetArray[152] = 0.5L;
    BepaalFunctioneleValuta(a);
    EXPECT_EQ(a.Strings[16], "");
    EXPECT_EQ(a.BiljetArray[152], 0);
    EXPECT_EQ(a.ValutaIndex, 0);

    // A code of its own is kept as typed with the entered unit in the writable row.
    a.Strings[16] = "qarx";
    // The return keeps 10.7, but the table row stores the unit as 10, cut and not rounded, and the
    // code as the first three letters.
    a.BiljetArray[160] = 10.7L;
    BepaalFunctioneleValuta(a);
    EXPECT_EQ(a.Strings[16], "qarx");
    EXPECT_EQ(a.ValutaIndex, 31);
    EXPECT_EQ(a.BiljetArray[160], 10.7L);
    EXPECT_EQ(ValutaTabel()[31].code, "qar");
    EXPECT_EQ(ValutaTabel()[31].eenheid, 10);
}

} // namespace
} // namespace halvorin
