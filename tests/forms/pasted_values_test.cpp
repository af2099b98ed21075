// A text is one value of a field's kind or none: the decoration of one value goes, two values, a word, a decimal comma
// in a whole number or more digits than the field holds never read as a figure; decimals past the field's are
// rounded and said; the note names what was not taken.

#include "forms/column_definition.h"
#include "forms/pasted_pieces.h"
#include "forms/pasted_values.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace halvorin {
namespace {

TWaardeVeld Veld(TvalType soort, int lengte = 11, int decimalen = 0)
{
    TWaardeVeld veld;
    veld.Soort = soort;
    veld.Lengte = lengte;
    veld.Decimalen = decimalen;
    return veld;
}

constexpr TLeesUitkomst kGelezen = TLeesUitkomst::Gelezen;
constexpr TLeesUitkomst kGeen = TLeesUitkomst::GeenWaarde;
constexpr TLeesUitkomst kTeLang = TLeesUitkomst::TeLang;

TEST(LeesWaarde, ReadsOneValueOfTheKindOrNone)
{
    struct Geval {
        std::string stuk;
        TWaardeVeld veld;
        TLeesUitkomst uitkomst;
        std::string waarde;
        bool afgerond = false;
    };
    const TWaardeVeld bedrag = Veld(valExt, 11, 0);
    const TWaardeVeld centen = Veld(valExt, 11, 2);
    const TWaardeVeld geheel = Veld(valInt, 9);
    const TWaardeVeld geheel64 = Veld(valInt64, 10);
    const TWaardeVeld procent = Veld(valPercExt, 6, 2);
    const Geval gevallen[] = {
        {"1.000", bedrag, kGelezen, "1000"},
        {"1.234.567", geheel, kGelezen, "1234567"},
        {"1.000,50", centen, kGelezen, "1000,50"},
        {"\x80 1.234", bedrag, kGelezen, "1234"},
        {"\x80\xA0" "1.234\xA0", Veld(valPosExt), kGelezen, "1234"},
        {"-\x80 5", bedrag, kGelezen, "-5"},
        {"\x80 -5", bedrag, kGelezen, "-5"},
        {"-5", Veld(valPosExt), kGelezen, "-5"},   // reads; the cell's own check refuses a negative figure
        {" 12,5 % ", procent, kGelezen, "12,5"},
        // A negative figure in parentheses, as a spreadsheet and an accounting export write it.
        {"(500)", bedrag, kGelezen, "-500"},
        {"( \x80 1.234,50 )", centen, kGelezen, "-1234,50"},
        {"(12,5)", bedrag, kGelezen, "-13", true},
        {"(-500)", bedrag, kGeen, ""},
        {"-(500)", bedrag, kGeen, ""},
        {"(500", bedrag, kGeen, ""},
        {"()", bedrag, kGeen, ""},
        {",5", centen, kGelezen, "0,5"},
        {"007", geheel, kGelezen, "7"},
        {"", bedrag, kGelezen, ""},
        {"   ", bedrag, kGelezen, ""},
        // Cents in a field of whole euros are rounded, half away from zero, and said.
        {"1.000,50", bedrag, kGelezen, "1001", true},
        {"1.000,49", bedrag, kGelezen, "1000", true},
        {"-2,5", bedrag, kGelezen, "-3", true},
        {"999,5", bedrag, kGelezen, "1000", true},
        {"-0,4", bedrag, kGelezen, "0", true},
        {"1.000,00", bedrag, kGelezen, "1000"},
        {"1,005", centen, kGelezen, "1,01", true},
        {"12,345 %", procent, kGelezen, "12,35", true},
        // A decimal comma in a whole number is no whole number.
        {"1.000,50", geheel64, kGeen, ""},
        {"1,0", geheel, kGeen, ""},
        {"2021,5", Veld(valJaarInt, 4), kGeen, ""},
        // A grouping dot stands only between groups of three digits.
        {"1.5", bedrag, kGeen, ""},
        {"1.5", geheel64, kGeen, ""},
        {"1.5", procent, kGeen, ""},
        {"1234.567", bedrag, kGeen, ""},
        {"1.23.456", bedrag, kGeen, ""},
        {"0.500", bedrag, kGeen, ""},
        {"1.000.00", bedrag, kGeen, ""},
        {"1,000.50", centen, kGeen, ""},
        {"1..000", bedrag, kGeen, ""},
        {"1.", bedrag, kGeen, ""},
        {".5", bedrag, kGeen, ""},
        // Two values, a word, a stray sign.
        {"app", bedrag, kGeen, ""},
        {"12-3", bedrag, kGeen, ""},
        {"1.000 2.000", bedrag, kGeen, ""},
        {"1.000,50,3", centen, kGeen, ""},
        {"--5", bedrag, kGeen, ""},
        {"5-", bedrag, kGeen, ""},
        {"\x80", bedrag, kGeen, ""},
        {"1e5", bedrag, kGeen, ""},
        {"12 %", bedrag, kGeen, ""},   // a "%" only after a percentage
        // A control character is no blank: a text that holds one is no value, at its ends too.
        {std::string("12\0" "3", 4), geheel, kGeen, ""},
        {"12\x0B" "3", geheel, kGeen, ""},
        {"12\x0C", geheel, kGeen, ""},
        {"\x1E" "12", geheel, kGeen, ""},
        {"1.000\x85" "2.000", bedrag, kGeen, ""},
        {"12\t", geheel, kGeen, ""},
        // More digits than the field holds.
        {"1234567890123456789012345678901234567890", Veld(valPosInt, 2), kTeLang, ""},
        {"123", Veld(valPosInt, 2), kTeLang, ""},
        {"12", Veld(valPosInt, 2), kGelezen, "12"},
        {"2020123456", Veld(valJaarInt, 4), kTeLang, ""},
        {"2020123456", Veld(valJaarStr, 4), kTeLang, ""},
        {"99.999.999.999", bedrag, kGelezen, "99999999999"},
        {"100.000.000.000", bedrag, kTeLang, ""},
        {"99999999999,5", bedrag, kTeLang, ""},   // rounds past the field
        {"2.021", Veld(valJaarInt, 4), kGelezen, "2021"},
        {"2021", Veld(valJaarStr, 4), kGelezen, "2021"},
        {"20-21", Veld(valJaarStr, 4), kGeen, ""},
        {"42", Veld(valPosInt), kGelezen, "42"},
        {"4x2", geheel64, kGeen, ""},
        // Dates.
        {"31-12-2021", Veld(valDatumEE, 10), kGelezen, "31-12-2021"},
        {"31.12.2021", Veld(valDatumEE, 10), kGelezen, "31-12-2021"},
        {"01/05/95", Veld(valDatum, 8), kGelezen, "01/05/95"},
        {"31-12-2021", Veld(valDatum, 8), kGelezen, "31/12/21"},   // a whole date in the field's own form
        {"12-3", Veld(valDatumEE, 10), kGelezen, "12-3"},
        {"31-12-20211", Veld(valDatumEE, 10), kTeLang, ""},
        {"app", Veld(valDatumEE, 10), kGeen, ""},
        {"31 dec 2021", Veld(valDatumEE, 10), kGeen, ""},
        {"-", Veld(valDatumEE, 10), kGeen, ""},
        {"31-12\x0B" "2021", Veld(valDatumEE, 10), kGeen, ""},
        // Text kinds take the text as it is.
        {"app 1.000", Veld(valTekst, 40), kGelezen, "app 1.000"},
        {" 12-3 ", Veld(valTekstMetAcc, 40), kGelezen, " 12-3 "},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE("\"" + g.stuk + "\" as kind " + std::to_string(g.veld.Soort));
        const TWaardeLezing l = LeesWaarde(g.stuk, g.veld);
        EXPECT_EQ(g.uitkomst, l.Uitkomst);
        if (g.uitkomst == kGelezen) {
            EXPECT_EQ(g.waarde, l.Waarde);
            EXPECT_EQ(g.afgerond, l.Afgerond);
        }
    }
}

// The field of a column: its kind's decimals, its width as digits, its own currency sign.
TEST(LeesWaarde, AColumnsFieldTakesItsWidthDecimalsAndSign)
{
    TColObject twee;
    twee.SetValidatie(valPosInt);
    twee.SetMaxKars(2);
    EXPECT_EQ(2, WaardeVeld(twee).Lengte);
    EXPECT_EQ(TLeesUitkomst::TeLang, LeesWaarde("123", WaardeVeld(twee)).Uitkomst);

    TColObject jaar;
    jaar.SetValidatie(valJaarInt);
    EXPECT_EQ(4, WaardeVeld(jaar).Lengte);

    TColObject datum;
    datum.SetValidatie(valDatumEE);
    EXPECT_EQ(10, WaardeVeld(datum).Lengte);

    TColObject bedrag;
    bedrag.SetValidatie(valExt);
    bedrag.SetDecs(2);
    bedrag.SetValutaDisp(vdSpeciaal);
    bedrag.SetValutaStr("USD");
    const TWaardeVeld veld = WaardeVeld(bedrag);
    EXPECT_EQ(2, veld.Decimalen);
    EXPECT_EQ("1234,5", LeesWaarde("USD 1.234,5", veld).Waarde);
}

TEST(LeesWaarde, TheValueKindsAreTheOnesThatHoldOneValue)
{
    for (const TvalType soort : {valDatum, valDatumEE, valJaarStr, valJaarInt, valPosInt, valInt, valPercExt,
                                 valPosExt, valExt, valPosInt64, valInt64})
        EXPECT_TRUE(IsWaardeSoort(soort)) << static_cast<int>(soort);
    for (const TvalType soort : {val1KarStr, valJN, valTekst, valPeriode, valTekstMetAcc})
        EXPECT_FALSE(IsWaardeSoort(soort)) << static_cast<int>(soort);
}

// A text is cut at every tab, line and paragraph end and every other control character before anything is taken
// out of it: the first piece and how many others hold anything.
TEST(EersteStuk, CutsAtEveryControlCharacter)
{
    struct Geval {
        QString tekst;
        QString eerste;
        std::size_t aantal;
    };
    const Geval gevallen[] = {
        {QStringLiteral("1.000\u20282.000"), QStringLiteral("1.000"), 1},
        {QStringLiteral("12\u20293"), QStringLiteral("12"), 1},
        {QStringLiteral("12\u00853"), QStringLiteral("12"), 1},
        {QStringLiteral("12\u000B3"), QStringLiteral("12"), 1},
        {QStringLiteral("12\u000C3"), QStringLiteral("12"), 1},
        {QStringLiteral("12\u001E3"), QStringLiteral("12"), 1},
        {QString::fromUtf16(u"12\u00003", 4), QStringLiteral("12"), 1},
        {QStringLiteral("12\u007F3"), QStringLiteral("12"), 1},
        {QStringLiteral(" 1.000 \t2.000\r\n3\r\n"), QStringLiteral("1.000"), 2},
        {QStringLiteral("\t5"), QString(), 1},
        {QStringLiteral("2.500\r\n"), QStringLiteral("2.500"), 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.tekst.toStdString());
        std::vector<std::string> overige;
        std::size_t aantal = 0;
        EXPECT_EQ(g.eerste, EersteStuk(g.tekst, overige, aantal));
        EXPECT_EQ(g.aantal, aantal);
    }
    // A block into a grid of several cells: a tab is the next cell, a line end the next row; another control
    // character stays in its piece (for the cell's reading to refuse), never the next cell. What lies past the
    // grid's columns and rows is not read, and the lines past its rows that hold anything are counted.
    EXPECT_EQ(QString::fromUtf16(u"1\n2\n3\u00004\u00015", 9),
              BlokVoorGrid(QString::fromUtf16(u"1\u20282\u000B3\u00004\u00015", 9), 10, 10));
    qsizetype overige = -1;
    EXPECT_EQ(QStringLiteral("1\t2\r\n4\t5\n"),
              BlokVoorGrid(QStringLiteral("1\t2\t3\r\n4\t5\t6\n7\t8\n \t\r\n9"), 2, 2, &overige));
    EXPECT_EQ(2, overige);
}

TEST(NietOvergenomenNotitie, NamesEachPieceByReasonThePiecesRoundedAndThePiecesPastTheFirst)
{
    struct Geval {
        const char* naam;
        std::vector<TGeweigerdStuk> geweigerd;
        std::vector<std::string> overige;
        std::vector<TAfgerondStuk> afgerond;
        std::size_t aantal;
        std::string notitie;
    };
    const Geval gevallen[] = {
        {"nothing", {}, {}, {}, 0, ""},
        {"one word", {{"app", valExt}}, {}, {}, 0, "\"app\" is geen bedrag en is niet overgenomen."},
        {"two kinds", {{"app", valExt}, {"x", valDatumEE}, {"12-3", valPosExt}}, {}, {}, 0,
         "\"app\", \"12-3\" zijn geen bedragen en zijn niet overgenomen. \"x\" is geen datum en is niet overgenomen."},
        {"a comma in a whole number", {{"1.000,50", valInt64}}, {}, {}, 0,
         "\"1.000,50\" is geen geheel getal en is niet overgenomen."},
        {"too long", {{"12345", valPosInt, TLeesUitkomst::TeLang, 2}}, {}, {}, 0,
         "\"12345\" is te lang voor dit veld (ten hoogste 2 cijfers) en is niet overgenomen."},
        {"rounded", {}, {}, {{"1.000,50", "1001", valExt, 0}}, 0,
         "\"1.000,50\" is afgerond op hele euro's: 1.001."},
        {"rounded twice", {}, {}, {{"1,5", "2", valExt, 0}, {"2,5", "3", valPosExt, 0}, {"1,005", "1,01", valExt, 2}},
         0, "\"1,5\", \"2,5\" zijn afgerond op hele euro's. \"1,005\" is afgerond op 2 decimalen: 1,01."},
        {"rest of a block", {}, {"2.000"}, {}, 0, "Dit veld neemt \xE9\xE9n waarde: \"2.000\" is niet overgenomen."},
        {"both", {{"app", valPosInt}}, {"3", "4"}, {}, 0,
         "\"app\" is geen geheel getal en is niet overgenomen. Dit veld neemt \xE9\xE9n waarde: \"3\", \"4\" zijn "
         "niet overgenomen."},
        {"long and many", {}, {"a", "b", "c", "d", "abcdefghijklmnopqrstuvwxyz0123", "f", "g"}, {}, 0,
         "Dit veld neemt \xE9\xE9n waarde: \"a\", \"b\", \"c\", \"d\", \"abcdefghijklmnopqrstuvwx...\" en nog 2 "
         "zijn niet overgenomen."},
        {"counted past the named", {}, {"a", "b", "c", "d", "e", "f"}, {}, 1000000,
         "Dit veld neemt \xE9\xE9n waarde: \"a\", \"b\", \"c\", \"d\", \"e\" en nog 999995 zijn niet overgenomen."},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(g.notitie, NietOvergenomenNotitie(g.geweigerd, g.overige, g.afgerond, g.aantal));
    }
    EXPECT_EQ("\"1.5\" is geen bedrag.", NietGelezenZin({"1.5", valExt}));
}

// Any text, made of the characters that values, their decoration and the cuts between pieces are made of: what reads
// is one value whose digits are the text's own, in their order (rounding aside), and a text with a control
// character or a blank between two digits never reads as a figure.
TEST(LeesWaarde, AnyTextReadsAsItsOwnDigitsOrNotAtAll)
{
    const std::string tekens[] = {"0", "1", "5", "9", ".", ",", "-", " ", "%", "\x80", "\xA0", "e", "a",
                                  "\t", "\r", "\n", std::string(1, '\0'), "\x0B", "\x0C", "\x1E", "\x85"};
    const TWaardeVeld velden[] = {Veld(valExt, 11, 0), Veld(valExt, 11, 2),  Veld(valPosInt, 2),
                                  Veld(valInt64, 10), Veld(valPercExt, 6, 2), Veld(valJaarInt, 4),
                                  Veld(valJaarStr, 4), Veld(valDatumEE, 10)};
    std::mt19937 toeval(163);
    const auto cijfers = [](const std::string& t) {
        std::string uit;
        for (const char c : t)
            if (c >= '0' && c <= '9')
                uit += c;
        return uit;
    };
    for (int i = 0; i < 20000; ++i) {
        std::string tekst;
        const int lengte = static_cast<int>(toeval() % 12);
        for (int j = 0; j < lengte; ++j)
            tekst += tekens[toeval() % std::size(tekens)];
        for (const TWaardeVeld& veld : velden) {
            const TWaardeLezing l = LeesWaarde(tekst, veld);
            if (!l.Gelezen())
                continue;
            SCOPED_TRACE("\"" + tekst + "\" as kind " + std::to_string(veld.Soort) + " gives \"" + l.Waarde + "\"");
            // Nothing between two digits was taken out: the digits stand together in the text.
            const std::string t = cijfers(tekst);
            for (const char c : tekst) {
                const auto u = static_cast<unsigned char>(c);
                ASSERT_FALSE(u < 0x20 || u == 0x85) << "a control character in a value";
            }
            if (IsDatumSoort(veld.Soort)) {
                EXPECT_EQ(t, cijfers(l.Waarde));
                continue;
            }
            if (l.Afgerond)
                continue;
            // The value's digits are the text's, leading and trailing zeros aside.
            const auto zonderNullen = [](std::string s) {
                s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
                s.erase(s.find_last_not_of('0') + 1);
                return s;
            };
            EXPECT_EQ(zonderNullen(t), zonderNullen(cijfers(l.Waarde)));
            EXPECT_EQ(std::string::npos, l.Waarde.find_first_of(" ."));
        }
    }
}

} // namespace
} // namespace halvorin
