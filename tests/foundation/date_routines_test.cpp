/*
 * Pins the date routines down with tables of digit texts in day, month, year order and the results
 * they must give. The tests move between three forms of a date: the text, a day number counted
 * from 1 January 1600, and a floating-point value counted from 30 December 1899 whose fraction is
 * the time of day. Bad input ends differently per routine, as false, 0, an empty text or an
 * exception, and a two-digit year does not get the same century everywhere, so those expectations
 * have to be read per routine.
 */
#include "foundation/date_routines.h"
#include "foundation/edition_years.h"
#include "foundation/run_time_errors.h"

#include "common/time_zone.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace halvorin;
using halvorin::testing::Tijdzone;

TEST(DateTexts, CalendarCheck)
{
    struct Case { const char* text; bool valid; };
    const Case cases[] = {
        {"29022000", true}, {"290200", true}, {"29021900", false}, {"31042021", false},
        {"01011900", true}, {"01012100", true}, {"01010021", false},   // century 00
        {"31122021", true}, {"00012021", false}, {"01002021", false}, {"32012021", false},
        {"01132021", false}, {"29022021", false}, {"28022021", true}, {"30062021", true},
        {"31062021", false}, {"", false}, {"0101202", false}, {"010120211", false},
        {"ab012021", false}, {"-1012021", false},   // a part that reads negative is no date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.valid, IsGeldigeDatumTekst(c.text));
    }
    EXPECT_TRUE(IsSchrikkeljaar(2000));
    EXPECT_TRUE(IsSchrikkeljaar(2020));
    EXPECT_FALSE(IsSchrikkeljaar(1900));
    EXPECT_FALSE(IsSchrikkeljaar(2021));
}

TEST(DateTexts, DayNumbersBothWays)
{
    struct Case { const char* text; int32_t dagnummer; const char* back; };
    // Day 0 is 1 January 1600. That year is a leap year, so 29 February is 31 + 28 = 59 and 1
    // January 1601 is 366. The six-digit rows come back with eight digits, which shows the century
    // chosen.
    const Case cases[] = {
        {"01011600", 0, "01011600"},
        {"01031600", 60, "01031600"},
        {"29021600", 59, "29021600"},
        {"01011601", 366, "01011601"},
        {"31121979", 138791, "31121979"},   // before 1980 too
        {"01011980", 138792, "01011980"},
        {"31121980", 139157, "31121980"},
        {"29022000", 146156, "29022000"},
        {"010120", 116877, "01011920"},    // two digits 20 -> 1920
        {"010119", 153037, "01012019"},    // two digits 19 -> 2019
        {"31129999", 3068036, "31129999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.dagnummer, DatumTekstNaarDagnummer(c.text));
        EXPECT_EQ(c.back, DagnummerNaarDatumTekst(c.dagnummer));
    }
    // An impossible or badly written date gives 0, which is also the number of 01011600, so the
    // result alone does not tell the two apart.
    EXPECT_EQ(0, DatumTekstNaarDagnummer("31042021"));
    EXPECT_EQ(0, DatumTekstNaarDagnummer("1-1-2021"));
}

TEST(DateTexts, EveryDayNumberRoundTrips)
{
    // The step of 17 is less than the shortest month, so each month from 1600 through 9999 is hit
    // at least once. ASSERT stops at the first mismatch instead of reporting thousands.
    for (int32_t n = 0; n <= 3068036; n += 17) {
        const std::string text = DagnummerNaarDatumTekst(n);
        ASSERT_TRUE(IsGeldigeDatumTekst(text)) << n;
        ASSERT_EQ(n, DatumTekstNaarDagnummer(text)) << text;
    }
}

TEST(DateTexts, TextToDateValue)
{
    EXPECT_EQ(44197.0, TekstNaarDatumTijd("01012021", ""));
    EXPECT_EQ(2.0, TekstNaarDatumTijd("01-01-1900", ""));   // only the digits count
    EXPECT_EQ(0.0, TekstNaarDatumTijd("", "1200"));
    EXPECT_DOUBLE_EQ(44197.5, TekstNaarDatumTijd("01012021", "12:00"));
    EXPECT_DOUBLE_EQ(44197.0 + (13 * 3600 + 5 * 60 + 9) / 86400.0, TekstNaarDatumTijd("010121", "130509"));
    EXPECT_DOUBLE_EQ(44197.0 + (13 * 3600 + 5 * 60 + 9.25) / 86400.0, TekstNaarDatumTijd("010121", "130509250"));
    // 29 December 1899 is day -1 and 06:00 is a quarter of a day, which is subtracted: -1 - 0.25 =
    // -1.25.
    EXPECT_DOUBLE_EQ(-1.25, TekstNaarDatumTijd("29121899", "0600"));   // time goes away from zero

    // The century rule follows the tax year: up to BelastingJaar + 4 in this century.
    static_assert(BelastingJaar == 2021);
    // With 2021 the limit is 2025, so 25 becomes 2025 and 26 falls back to 1926. A new
    // BelastingJaar stops the build at the assertion, because these two texts must then move
    // along.
    EXPECT_EQ("01012025", DatumNaarTekst(TekstNaarDatumTijd("010125", "")));
    EXPECT_EQ("01011926", DatumNaarTekst(TekstNaarDatumTijd("010126", "")));

    struct Bad { const char* datum; const char* tijd; const char* message; };
    const Bad lengths[] = {
        {"0101202", "", "ongeldige datum"}, {"1", "", "ongeldige datum"},
        {"01012021", "12", "ongeldige tijd"}, {"01012021", "12345", "ongeldige tijd"},
    };
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.datum);
        try {
            TekstNaarDatumTijd(c.datum, c.tijd);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(c.message, e.what());
        }
    }
    EXPECT_THROW(TekstNaarDatumTijd("31042021", ""), ConversionError);
    EXPECT_THROW(TekstNaarDatumTijd("01010000", ""), ConversionError);
    EXPECT_THROW(TekstNaarDatumTijd("01012021", "2400"), ConversionError);
    EXPECT_THROW(TekstNaarDatumTijd("01012021", "1260"), ConversionError);
}

TEST(DateTexts, DateValueToTextAndFormats)
{
    EXPECT_EQ("", DatumNaarTekst(0));
    // Values this close to zero count as no date; 1e-7 is already far enough away to be written as
    // day 0, 30 December 1899.
    EXPECT_EQ("", DatumNaarTekst(5e-9));
    EXPECT_EQ("30121899", DatumNaarTekst(1e-7));
    EXPECT_EQ("01012021", DatumNaarTekst(44197.75));
    // The fraction is cut off towards zero, so -1.5 is day -1; rounding down would give 28121899.
    EXPECT_EQ("29121899", DatumNaarTekst(-1.5));

    const double t = TekstNaarDatumTijd("05012021", "140709");
    EXPECT_EQ("2021-01-05T14:07:09", DatumTijdXml(t));
    EXPECT_EQ("05012021", DatumTijdOpmaak("DDMMYYYY", t));
    EXPECT_EQ("05-01-2021 14:07:09", DatumTijdOpmaak("dd-mm-yyyy hh:nn:ss", t));
    EXPECT_EQ("14:07", DatumTijdOpmaak("hh:mm", t));   // m after an hour means minutes
    EXPECT_EQ("di 5 jan 21", DatumTijdOpmaak("ddd d mmm yy", t));
    EXPECT_EQ("dinsdag 5 januari", DatumTijdOpmaak("dddd d mmmm", t));
    EXPECT_EQ("05-01", DatumTijdOpmaak("dd/mm", t));
    EXPECT_EQ("", DatumTijdOpmaak("dd", 0.05));
    EXPECT_EQ("", DatumTijdXml(0));
}

TEST(DateTexts, ComposingADate)
{
    struct Case { int dag, maand, jaar; const char* expected; };
    // Parts out of range are pulled to the nearest limit and do not roll over: month 14 becomes
    // 12. The limit of the day depends on month and year, so day 31 in February gives 28 in 2021
    // and 29 in 2020.
    const Case cases[] = {
        {31, 2, 2021, "28022021"}, {31, 2, 2020, "29022020"}, {0, 0, 0, "01010001"},
        {5, 14, 2021, "05122021"}, {31, 4, 2021, "30042021"}, {1, 1, 12000, "01019999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.expected, DagMaandJaarTekst(c.dag, c.maand, c.jaar));
    }
    EXPECT_EQ("05", TweeCijfers(5));
    EXPECT_EQ("00", TweeCijfers(100));
    EXPECT_EQ("0021", VierCijfers(21));
}

TEST(DateTexts, Shifting)
{
    EXPECT_EQ("01032020", DatumPlusDagen(1, "29022020"));
    EXPECT_EQ("01012022", VolgendeDag("31122021"));
    EXPECT_EQ("31122020", VorigeDag("01012021"));
    EXPECT_EQ("28022021", DatumMinDagen(1, "01032021"));
    EXPECT_EQ("15012021", DatumPlusWeken(2, "01012021"));
    // Adding zero days still rewrites the text to eight digits, and here 20 means 2020 where the
    // day number routine reads 1920.
    EXPECT_EQ("01012020", DatumPlusDagen(0, "010120"));
    EXPECT_THROW(VolgendeDag("0101"), std::runtime_error);

    const double schrikkel = TekstNaarDatumTijd("29022020", "");
    EXPECT_EQ("28022021", DatumNaarTekst(JaarLater(false, schrikkel)));
    // With true, a result in the weekend goes back to Friday: 1 and 2 January 2022 are a Saturday
    // and a Sunday and both give 31 December 2021, while Monday the 3rd stays.
    EXPECT_EQ("31122021", DatumNaarTekst(JaarLater(true, TekstNaarDatumTijd("01012021", ""))));   // Saturday
    EXPECT_EQ("31122021", DatumNaarTekst(JaarLater(true, TekstNaarDatumTijd("02012021", ""))));   // Sunday
    EXPECT_EQ("03012022", DatumNaarTekst(JaarLater(true, TekstNaarDatumTijd("03012021", ""))));
    EXPECT_EQ(0.0, JaarLater(true, 0));
    const double laatste = TekstNaarDatumTijd("31129999", "");
    // The year after 9999 does not fit a four-digit text, so the expected result is simply 365
    // days more.
    EXPECT_EQ(laatste + 365, JaarLater(false, laatste));

    EXPECT_EQ("", DatumTekstJaarLater("", false));
    EXPECT_EQ("31122021", DatumTekstJaarLater("01012021", true));
}

TEST(DateTexts, WritingOut)
{
    struct Case { const char* text; const char* expected; };
    // Two-digit years turn at 80 here: 79 gives 2079 and 80 gives 1980. A month without a name
    // leaves its place empty, so the two spaces around it remain.
    const Case cases[] = {
        {"05012021", "5 januari 2021"},
        {"050179", "5 januari 2079"},
        {"050180", "5 januari 1980"},
        {"31122021", "31 december 2021"},
        {"05002021", "5  2021"},
        {"05132021", "5  2021"},          // only the twelve months have a name
        {"05142021", "5  2021"},          // no read past the table
        {"05992021", "5  2021"},
        {"05xx2021", "5  2021"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, DatumVoluit(c.text));
    }
    EXPECT_EQ(12, MaandNummer("01122021"));
    EXPECT_EQ(0, MaandNummer("01"));
    EXPECT_EQ("maart", MaandNaam("01032021"));
    // MaandNaam answers januari for month 13, unlike DatumVoluit, and an empty text for 14.
    EXPECT_EQ("januari", MaandNaam("01132021"));
    EXPECT_EQ("", MaandNaam("01142021"));

    EXPECT_EQ("05-01-2021", DatumTekstMetScheiding("05012021", "-"));
    EXPECT_EQ("05 / 01 / 2021", DatumTekstMetScheiding("05012021", " / "));
    EXPECT_EQ("", DatumTekstMetScheiding("", "-"));
    EXPECT_EQ("05.01.21", DatumTekstMetTeken("050121", '.'));
    EXPECT_EQ("05-01-2021", DatumTekstMetTeken("05012021", '-'));
    EXPECT_EQ("", DatumTekstMetTeken("", '-'));
}

TEST(DateTexts, SortableTexts)
{
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"3112", "1231"}, {"311221", "211231"}, {"31122021", "20211231"}, {"31", "31"},
        {"3112202199", "20211231"}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.expected, DatumSorteerTekst(c.text));
    }
    // Comparing the raw texts would put 01012021 first; with the year in front 20201231 precedes
    // 20210101. An equal date is not earlier.
    EXPECT_TRUE(DatumTekstEerder("31122020", "01012021"));
    EXPECT_FALSE(DatumTekstEerder("01012021", "01012021"));
    EXPECT_TRUE(DatumTekstEerder("3101", "0102"));
}

TEST(DateTexts, TodayAndNow)
{
    const std::string vandaag = VandaagTekst();
    EXPECT_TRUE(IsGeldigeDatumTekst(vandaag));
    const std::string kort = VandaagKortTekst();
    EXPECT_EQ(6u, kort.size());
    EXPECT_EQ(vandaag.substr(0, 4), kort.substr(0, 4));
    EXPECT_EQ(4u, TijdNuTekst().size());
}

TEST(DateTexts, UtcToLocalTimeFollowsTheZoneAndItsSummerTime)
{
    struct Geval {
        const char* zone;
        double utc;
        const char* lokaal;
    };
    const double winter = CodeerDatum(2025, 12, 10) + CodeerTijd(17, 0, 0, 0);
    const double zomer = CodeerDatum(2025, 7, 1) + CodeerTijd(10, 30, 0, 0);
    const double oudjaar = CodeerDatum(2025, 12, 31) + CodeerTijd(23, 30, 0, 0);
    // In this POSIX notation the sign is reversed: CET-1 lies one hour ahead of UTC and XYZ5 five
    // hours behind. Summer time runs from the last Sunday of March to the last Sunday of October,
    // when it ends at 03:00 local time.
    const char* amsterdam = "CET-1CEST,M3.5.0,M10.5.0/3";
    for (const Geval& g : {Geval{"UTC0", winter, "10-12-2025 17:00"}, Geval{amsterdam, winter, "10-12-2025 18:00"},
                           Geval{amsterdam, zomer, "01-07-2025 12:30"}, Geval{amsterdam, oudjaar, "01-01-2026 00:30"},
                           Geval{"XYZ5", winter, "10-12-2025 12:00"}}) {
        SCOPED_TRACE(std::string(g.zone) + " " + g.lokaal);
        Tijdzone zone(g.zone);
        EXPECT_EQ(g.lokaal, DatumTijdOpmaak("dd-mm-yyyy hh:nn", UtcNaarLokaal(g.utc)));
    }
}
