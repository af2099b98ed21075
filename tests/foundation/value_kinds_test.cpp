/*
 * Checks how values are shown, checked, cleaned and stored according to their kind, a TvalType.
 * Typed text can pass through NormaliseerInvoer, which filters and cuts, and ControleerInvoer,
 * which returns an error code; StringToType then fills a TTypeRec, and MaakTypeToStr turns that
 * back into text. The Formatteer functions make the text for display. Numbers use a decimal comma,
 * and dots group thousands on display but are refused on input. The tests are tables of cases,
 * mostly with a trace that names the failing input.
 */
#include "foundation/value_kinds.h"

#include "foundation/user_interaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace halvorin;

// Width 0 asks for the default of the kind, such as 11 for valExt. A given width may be kept, as
// 14 is for valExt, or replaced, as 12 is by 4 for valJaarInt.
TEST(ValueKinds, DefaultWidthAndWidthWithSeparators)
{
    struct Case { int breedte; TvalType soort; int verwacht; };
    const Case standaard[] = {
        {0, valDatum, 6}, {7, valDatum, 7}, {3, valDatumEE, 8}, {12, valJaarInt, 4}, {5, valJN, 1},
        {0, valExt, 11}, {14, valExt, 14}, {0, valTekst, 40}, {0, valInt64, 10}, {20, valPeriode, 9},
    };
    for (const auto& c : standaard)
        EXPECT_EQ(c.verwacht, StandaardBreedte(c.breedte, c.soort)) << int(c.soort) << " " << c.breedte;

    struct Scheiding { TvalType soort; bool valuta; std::string teken; int breedte; int dec; int verwacht; };
    // A width of n digits gets (n - 1) / 3 separators: 3 for 11, 2 for 9 and 1 for 6. The currency
    // text counts with its full length, so "EUR" adds 3, and does not count when valuta is false.
    // A percentage gets one extra place for its sign.
    const Scheiding scheiding[] = {
        {valExt, true, "e", 11, 2, 18},      // 11 + 3 separators + 1 sign + 3 for the decimals
        {valExt, false, "e", 11, 0, 14},
        {valPercExt, false, "", 6, 2, 6 + 1 + 3 + 1},
        {valInt, true, "EUR", 9, 0, 9 + 2 + 3},
        {valJN, false, "", 1, 0, 2},
        {valTekst, true, "e", 40, 2, 40},
        {valReal_, true, "e", 40, 2, 10},
    };
    for (const auto& c : scheiding)
        EXPECT_EQ(c.verwacht, BreedteMetScheiding(c.soort, c.valuta, c.teken, c.breedte, c.dec))
            << int(c.soort);
}

// A figure is grouped whole whatever its size, also where it fills or passes its width: a total above
// 99.999.999.999 showed "100000.999.999" before (the grouping stopped when the text reached the width).
TEST(ValueKinds, FormatNumberGroupsAFigureOfAnySizeWhole)
{
    // The text is right-aligned in breedte + 1 positions: 1.234.567 has nine characters and gets
    // one blank at width 9, but none at width 8. Without decimals the fraction is cut off.
    // Otherwise dec is a minimum: 5 becomes 5,00 with dec 2, while 1234,567 keeps its three
    // decimals. The currency sign takes the leftmost position and is left out when the figure has
    // no room for it.
    struct Case { std::string waarde; int dec; TvalType soort; int breedte; bool valuta; std::string teken;
                  std::string verwacht; };
    // The longest figures have more digits than a double can hold exactly, so a detour through one
    // would show here. The literal "\x80" stands apart from the digits after it because a hex
    // escape would swallow them.
    const Case cases[] = {
        {"1234567", 0, valInt, 9, false, "", " 1.234.567"},
        {"1234567", 0, valInt, 7, false, "", "1.234.567"},      // longer than the field: never cut
        {"1234567", 0, valInt, 8, false, "", "1.234.567"},
        {"1234,567", 2, valExt, 11, false, "", "   1.234,567"},  // all three decimals kept
        {"1234,567", 0, valExt, 11, false, "", "       1.234"},  // cut, not rounded
        {"1234,9", 0, valExt, 11, false, "", "       1.234"},
        {"5", 2, valExt, 11, false, "", "        5,00"},
        {"", 2, valExt, 11, false, "", "        0,00"},
        {"-1234567", 0, valInt, 11, false, "", "  -1.234.567"},
        {"-123", 0, valInt, 9, false, "", "      -123"},
        {"2021", 0, valJaarInt, 4, false, "", " 2021"},
        {"2021", 0, valJaarStr, 4, true, "e", " 2021"},        // years: never grouped, no sign
        {"12,5", 2, valPercExt, 6, true, "e", " 12,50%"},      // no sign for percentages
        {"1234,5", 2, valPercExt, 6, false, "", "1.234,50%"},
        {"12,5", 2, valInt, 9, false, "", "        12"},       // integer kinds ignore decimals
        {"1234", 2, valExt, 11, true, "e", "e   1.234,00"},
        {"123456789012", 2, valExt, 11, true, "e", "123.456.789.012,00"}, // too long: no sign, never cut
        {"1234567", 0, valPosInt64, 9, true, "\x80", "\x80" "1.234.567"},
        // The totals of a page: the width of a label of 11 digits with its separators.
        {"100000999999", 0, valExt, 14, false, "", "100.000.999.999"},
        {"100001007281", 0, valExt, 14, false, "", "100.001.007.281"},
        {"99999999999", 0, valExt, 14, false, "", " 99.999.999.999"},
        {"-100000999999,5", 0, valExt, 14, false, "", "-100.000.999.999"},
        {"123456789012345678,25", 2, valExt, 14, false, "", "123.456.789.012.345.678,25"},
        {"9223372036854775807", 0, valInt64, 10, false, "", "9.223.372.036.854.775.807"},
        {"-9223372036854775808", 0, valInt64, 10, false, "", "-9.223.372.036.854.775.808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waarde + " w" + std::to_string(c.breedte) + " d" + std::to_string(c.dec));
        EXPECT_EQ(c.verwacht, FormatteerGetal(c.waarde, c.dec, c.soort, c.breedte, c.valuta, c.teken));
    }
}

// An empty date or period shows its blank mask, while an empty number shows nothing unless
// leegAlsNul asks for a zero. For valTekst the accent is replaced before the text is shown, so
// width 8 gives Materiel; valTekstMetAcc keeps it.
TEST(ValueKinds, FormatValueByKind)
{
    struct Case { std::string waarde; bool leegAlsNul; TvalType soort; int breedte; std::string verwacht; };
    const Case cases[] = {
        {"a", false, val1KarStr, 1, "A"},
        {"", false, val1KarStr, 1, ""},
        {"j", false, valJN, 1, "Ja"},
        {"N", false, valJN, 1, "Nee"},
        {"x", false, valJN, 1, ""},
        {"Materi\xEBle vaste activa", false, valTekst, 8, "Materiel"},
        {"Materi\xEBle vaste activa", false, valTekstMetAcc, 8, "Materi\xEBl"},
        {"", false, valPeriode, 9, "  /  -  /  "},
        {"0101-3112", false, valPeriode, 9, "01/01-31/12"},
        {"3112-0101", false, valPeriode, 9, "3112-0101"},       // reversed: shown as typed
        {"", false, valDatum, 6, "  /  /  "},
        {"", false, valDatumEE, 8, "  /  /    "},
        {"010595", false, valDatum, 6, "01/05/95"},
        {"01051995", false, valDatumEE, 8, "01/05/1995"},
        {"310295", false, valDatum, 6, "310295"},               // not a date: shown as typed
        {"", false, valExt, 11, ""},
        {"", true, valInt, 9, "         0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waarde + " kind " + std::to_string(c.soort));
        EXPECT_EQ(c.verwacht, FormatteerWaarde(c.waarde, c.leegAlsNul, 2, c.soort, c.breedte, false, ""));
    }
}

// A two-digit year up to 29 falls in 2000 and later, and from 30 in the 1900s: 010529 gives 2029
// and 010530 gives 1930. A refused text must come back exactly as typed.
TEST(ValueKinds, NormaliseDateAndTheTwoDigitYearWindow)
{
    struct Case { std::string invoer; TvalType soort; bool geldig; std::string uit; };
    const Case cases[] = {
        {"1-5-95", valDatum, true, "01/05/95"},
        {"1-5-95", valDatumEE, true, "01/05/1995"},
        {"010525", valDatumEE, true, "01/05/2025"},
        {"010529", valDatumEE, true, "01/05/2029"},
        {"010530", valDatumEE, true, "01/05/1930"},
        {"0105 30", valDatumEE, true, "01/05/1930"},
        {"01052025", valDatum, true, "01/05/25"},
        {"29/2/2024", valDatumEE, true, "29/02/2024"},
        {"29/2/2023", valDatumEE, false, "29/2/2023"},
        {"1/123/2020", valDatumEE, false, "1/123/2020"},
        {"12345", valDatumEE, false, "12345"},
        {"", valDatumEE, false, ""},
        {"abc", valDatum, false, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoer + " kind " + std::to_string(c.soort));
        std::string tekst = c.invoer;
        EXPECT_EQ(c.geldig, NormaliseerDatum(tekst, c.soort));
        EXPECT_EQ(c.uit, tekst);
    }
    // The window applies to two digits. A shorter or three-digit year is filled with zeros on the
    // left, so "5" is 0005 and not 2005, and a longer text is cut to its first four digits.
    EXPECT_EQ("2021", JaarVierCijfers("21"));
    EXPECT_EQ("1930", JaarVierCijfers("30"));
    EXPECT_EQ("0005", JaarVierCijfers("5"));
    EXPECT_EQ("0123", JaarVierCijfers("123"));
    EXPECT_EQ("1234", JaarVierCijfers("123456"));
}

// A period has four slots: day, month, day, month. A word of two digits fills one slot and a word
// of four fills two, and words after the fourth slot are ignored. There is no year, so 29/02 is
// accepted, and an end before the start is refused with omgekeerd set. 3002-0103 is refused
// without that flag, since 30 February does not exist.
TEST(ValueKinds, NormalisePeriod)
{
    struct Case { std::string invoer; bool geldig; bool omgekeerd; std::string uit; };
    const Case cases[] = {
        {"01/01 - 31/12", true, false, "01/01-31/12"},
        {"3112 0101", false, true, "3112 0101"},
        {"29/02-28/02", false, true, "29/02-28/02"},
        {"29/02-01/03", true, false, "29/02-01/03"},
        {"01013112", true, false, "01/01-31/12"},
        {"1/1-0101", true, false, "01/01-01/01"},
        {"0101 3112 9999", true, false, "01/01-31/12"},
        {"01 01 3112", true, false, "01/01-31/12"},
        {"01 01 31 1231", false, false, "01 01 31 1231"},  // four digits may not start in the fourth slot
        {"0101 01013112", false, false, "0101 01013112"},  // eight digits only as the first word
        {"0101 123", false, false, "0101 123"},
        {"0101", false, false, "0101"},
        {"3002-0103", false, false, "3002-0103"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invoer);
        std::string tekst = c.invoer;
        // Starts at the opposite of the expected value, so the test fails if the function leaves
        // the flag unwritten.
        bool omgekeerd = !c.omgekeerd;
        EXPECT_EQ(c.geldig, NormaliseerPeriode(tekst, omgekeerd));
        EXPECT_EQ(c.omgekeerd, omgekeerd);
        EXPECT_EQ(c.uit, tekst);
    }
}

// Code 0 accepts the text, and blanks or an empty mask are accepted too. Code 4 is a minus in a
// positive kind, 5 a text that is no number of that kind, and 7 a value outside 32 bits. A wrong
// date gives 2 for valDatum and 9 for valDatumEE. A period gives 3 when a date in it is wrong and
// 6 when it is reversed.
TEST(ValueKinds, CheckInputCodes)
{
    struct Case { std::string tekst; TvalType soort; int code; };
    const Case cases[] = {
        {"-5", valPosInt, 4},
        {"3000000000", valInt, 7},
        {"-3000000000", valPosInt, 4},     // the later finding wins
        {"12,5", valInt, 5},
        {"12,5", valExt, 0},
        {"-12,5", valPosExt, 4},
        {"12,5", valPosInt64, 5},
        {"1.000", valExt, 5},
        {"abc", valInt, 5},
        {"  ", valInt, 0},
        {"3112 0101", valPeriode, 6},
        {"3202 0101", valPeriode, 3},
        {"/  -  /", valPeriode, 0},
        {"  /  -  /  ", valPeriode, 0},
        {"0101-3112", valPeriode, 0},
        {"31/02/21", valDatum, 2},
        {"31/02/2021", valDatumEE, 9},
        {"  /  /    ", valDatumEE, 0},
        {"1-5-95", valDatum, 0},
        {"wat dan ook", valTekst, 0},
        {"12", valJaarStr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.code, ControleerInvoer(c.tekst, c.soort)) << c.tekst << " kind " << int(c.soort);

    // The result is the position of the last refused character, counted from 1, and 0 means none:
    // in "1a2b5" that is the b at 4. A set that is not empty replaces the one of the kind, so y is
    // refused here although valTekst allows letters.
    EXPECT_EQ(0, LaatsteOngeldigTeken("12345", "", valInt));
    EXPECT_EQ(4, LaatsteOngeldigTeken("1a2b5", "", valInt));
    EXPECT_EQ(2, LaatsteOngeldigTeken("xy", "x", valTekst));
    EXPECT_EQ(0, LaatsteOngeldigTeken("Caf\xE9", "", valTekstMetAcc));
    EXPECT_EQ(4, LaatsteOngeldigTeken("Caf\xE9", "", valTekst));
    EXPECT_EQ(1, LaatsteOngeldigTeken("\xD7", "", valTekstMetAcc)); // the multiplication sign is no letter
}

// The result may still be invalid, as 1-2 shows, so filtering does not replace the check. For
// valDatumEE width 8 counts the digits: 31-12-2021 keeps all ten characters.
TEST(ValueKinds, NormaliseInputFiltersAndCuts)
{
    struct Case { std::string tekst; std::string set; TvalType soort; int breedte; int dec; std::string uit; };
    const Case cases[] = {
        {"1-2", "", valInt, 3, 0, "1-2"},         // a number kind is only filtered and cut, never read
        {"12-34-56", "", valInt, 3, 0, "12-3"},   // width 3 + 1 for the signed kind
        {"--", "", valPosExt, 11, 2, ""},
        {" 31-12-2021 ", "", valDatumEE, 8, 0, "31-12-2021"},
        {"ab/cd", "", valDatum, 6, 0, "/"},
        {"Caf\xE9 cr\xE8me", "", valTekst, 40, 0, "Cafe creme"},
        {"Caf\xE9 cr\xE8me", "", valTekstMetAcc, 4, 0, "Caf\xE9"},
        {"q", "", valJN, 1, 0, ""},
        {"xyz", "xz", val1KarStr, 1, 0, "x"},
        {"", "", valExt, 11, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst + " kind " + std::to_string(c.soort));
        EXPECT_EQ(c.uit, NormaliseerInvoer(c.tekst, c.set, c.soort, c.breedte, c.dec));
    }
}

// The way back gives the stored form, not the typed one. Three digits are split where they make a
// date, so 311 512 is read as 31/1 and 5/12. Zero comes back as an empty text, and so does a date
// that does not exist.
TEST(ValueKinds, TextToRecordAndBack)
{
    ScopedRecordingInteraction ui;
    struct Case { std::string tekst; TvalType soort; int dec; std::string terug; };
    const Case cases[] = {
        {" J ", valJN, 0, "j"},
        {"  Een tekst  ", valTekst, 0, "Een tekst"},
        {"311 512", valPeriode, 0, "3101-0512"},
        {"01/01 - 31/12", valPeriode, 0, "0101-3112"},
        {"1-5-95", valDatum, 0, "010595"},
        {"1-5-95", valDatumEE, 0, "01051995"},
        {"31-02-95", valDatumEE, 0, ""},
        {"21", valJaarStr, 0, "2021"},
        {"95", valJaarInt, 0, "1995"},
        {"-1234", valInt, 0, "-1234"},
        {"-", valExt, 2, ""},
        {"0", valInt, 0, ""},
        {"1234,57", valExt, 2, "1234,57"},
        {"-0,00", valExt, 2, ""},
        {"9223372036854775807", valInt64, 0, "9223372036854775807"},
        {"-2147483648", valInt, 0, "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst + " kind " + std::to_string(c.soort));
        TTypeRec record;
        StringToType(c.tekst, c.soort, c.dec, record);
        EXPECT_EQ(c.soort, record.Soort);
        EXPECT_EQ(c.terug, MaakTypeToStr(record, c.dec));
    }
    EXPECT_TRUE(ui->Vastgelegd().empty());

    TTypeRec obsolete;
    obsolete.Soort = valReal_;
    EXPECT_EQ("", MaakTypeToStr(obsolete, 2));
}

TEST(ValueKinds, ConversionErrorGivesZeroAndIsReported)
{
    QTemporaryDir dir;
    // Points the data folder at an empty directory, so that the log cannot be written. The setting
    // holds for the whole process and is removed at the end of the test.
    setenv("XDG_DATA_HOME", dir.path().toStdString().c_str(), 1);
    ScopedRecordingInteraction ui;
    struct Case { std::string tekst; TvalType soort; std::string schoon; };
    const Case cases[] = {
        {"3000000000", valInt, "3000000000"},
        {"1-2", valInt64, "1-2"},
        {"1,2,3", valExt, "1,2,3"},
        // Only the reader's canonical value is taken: a grouping dot or more decimals than the field's are no
        // value here.
        {"1.234", valInt, "1.234"},
        {"1234,565", valExt, "1234,565"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        ui->Wis();
        TTypeRec record;
        // Starts with values other than 0, to prove that a failed conversion clears all three
        // number fields, whatever the kind.
        record.Geheel = 5;
        record.Geheel64 = 5;
        record.Bedrag = 5;
        StringToType(c.tekst, c.soort, 2, record);
        EXPECT_EQ(0, record.Geheel);
        EXPECT_EQ(0, record.Geheel64);
        EXPECT_EQ(0, record.Bedrag);
        ASSERT_EQ(1u, ui->Meldingen().size());
        // The log folder does not exist here, so the message comes inside the log failure box.
        EXPECT_NE(std::string::npos, ui->Meldingen()[0].tekst.find("Conversiefout in StringToType: " + c.schoon));
    }
    unsetenv("XDG_DATA_HOME");
}

// The storage form is made without checking the dates: 0101-2021 is stored although there is no
// month 21. With ten digits the hyphen is left out, and two single digits are each filled up to
// two.
TEST(ValueKinds, StoredPeriod)
{
    struct Case { std::string tekst; std::string opslag; };
    const Case cases[] = {
        {"311 512", "3101-0512"},
        {"1/1-31/12", "0101-3112"},
        {"0101\\3112", "0101-3112"},
        {"01012021 x", "0101-2021"},  // a long word: all digits of the text
        {"0101-311221", "0101311221"},
        {"", ""},
        {"1 2", "0102"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.opslag, PeriodeNaarOpslag(c.tekst)) << c.tekst;
}

// One euro is 2,20371 guilders. Results are rounded, unlike on display: -10 guilders is -4,5378
// euros and gives -4,54. A text that is empty or no number comes back unchanged.
TEST(ValueKinds, GuilderEuroFactors)
{
    struct Case { std::string tekst; int dec; bool naarGulden; std::string uit; };
    const Case cases[] = {
        {"1", 5, true, "2,20371"},
        {"100", 2, true, "220,37"},
        {"2,20371", 2, false, "1,00"},
        {"220371", 0, false, "100000"},
        {"1", 10, false, "0,4537802161"},
        {"-10", 2, false, "-4,54"},
        {"", 2, true, ""},
        {"abc", 2, true, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(c.uit, c.naarGulden ? EuroNaarGulden(c.tekst, c.dec) : GuldenNaarEuro(c.tekst, c.dec));
    }
    // Neighbouring doubles around 1 lie further apart than this tolerance, so the product must
    // become exactly 1 after the cast.
    EXPECT_NEAR(1.0, static_cast<double>(kGuldensPerEuro * kEurosPerGulden), 1e-18);
}

// The sizes are fixed so that a character lost from or added to a table is noticed: 89 for
// valTekst and 159 for valTekstMetAcc.
TEST(ValueKinds, AllowedCharacterTables)
{
    // Letters and digits, the blank, 25 signs and the euro sign.
    EXPECT_EQ(62u + 1u + 25u + 1u, ToegestaneTekens[valTekst].size());
    EXPECT_NE(std::string::npos, ToegestaneTekens[valTekstMetAcc].find('\x80'));
    EXPECT_EQ(ToegestaneTekens[valTekst].size() + 8u + 23u + 31u + 8u, ToegestaneTekens[valTekstMetAcc].size());
    EXPECT_EQ("JjNn ", ToegestaneTekens[valJN]);
    EXPECT_EQ(" ", ToegestaneTekens[valPerc_]);
    EXPECT_EQ("e", ValutaTeken);
}
