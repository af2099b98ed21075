// A pasted piece is one value of a value cell's kind or none: the decoration of one value goes, two values or a
// word never read as a figure; the note names what was not taken.

#include "forms/pasted_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace halvorin {
namespace {

TEST(GeplakteWaarde, ReadsOneValueOfTheKindOrNone)
{
    struct Geval {
        const char* stuk;
        TvalType soort;
        std::optional<std::string> waarde;
    };
    const std::optional<std::string> geen;
    const Geval gevallen[] = {
        {"1.000", valExt, "1000"},
        {"1.000,50", valExt, "1000,50"},
        {"\x80 1.234", valExt, "1234"},
        {"\x80\xA0" "1.234\xA0", valPosExt, "1234"},
        {"-\x80 5", valExt, "-5"},
        {"\x80 -5", valExt, "-5"},
        {"-5", valPosExt, "-5"},           // reads; the cell's own check refuses a negative figure
        {" 12,5 % ", valPercExt, "12,5"},
        {",5", valExt, ",5"},
        {"", valExt, ""},
        {"   ", valExt, ""},
        {"app", valExt, geen},
        {"12-3", valExt, geen},
        {"1.000 2.000", valExt, geen},
        {"1.000,50,3", valExt, geen},
        {"1..000", valExt, geen},
        {"1.", valExt, geen},
        {".5", valExt, geen},
        {"--5", valExt, geen},
        {"\x80", valExt, geen},
        {"1e5", valExt, geen},
        {"12 %", valExt, geen},            // a "%" only after a percentage
        {"2.021", valJaarInt, "2021"},
        {"2021", valJaarStr, "2021"},
        {"20-21", valJaarStr, geen},
        {"42", valPosInt, "42"},
        {"4x2", valInt64, geen},
        {"31-12-2021", valDatumEE, "31-12-2021"},
        {"31.12.2021", valDatumEE, "31-12-2021"},
        {"01/05/95", valDatum, "01/05/95"},
        {"12-3", valDatumEE, "12-3"},
        {"app", valDatumEE, geen},
        {"31 dec 2021", valDatumEE, geen},
        {"-", valDatumEE, geen},
        {"app 1.000", valTekst, "app 1.000"},
        {" 12-3 ", valTekstMetAcc, " 12-3 "},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.stuk) + " as kind " + std::to_string(g.soort));
        EXPECT_EQ(g.waarde, GeplakteWaarde(g.stuk, g.soort));
    }
}

TEST(GeplakteWaarde, TheValueKindsAreTheOnesThatHoldOneValue)
{
    for (const TvalType soort : {valDatum, valDatumEE, valJaarStr, valJaarInt, valPosInt, valInt, valPercExt,
                                 valPosExt, valExt, valPosInt64, valInt64})
        EXPECT_TRUE(IsWaardeSoort(soort)) << static_cast<int>(soort);
    for (const TvalType soort : {val1KarStr, valJN, valTekst, valPeriode, valTekstMetAcc})
        EXPECT_FALSE(IsWaardeSoort(soort)) << static_cast<int>(soort);
}

TEST(NietOvergenomenNotitie, NamesEachPieceByKindAndThePiecesPastTheFirst)
{
    struct Geval {
        const char* naam;
        std::vector<TGeweigerdStuk> geweigerd;
        std::vector<std::string> overige;
        std::string notitie;
    };
    const Geval gevallen[] = {
        {"nothing", {}, {}, ""},
        {"one word", {{"app", valExt}}, {}, "\"app\" is geen bedrag en is niet overgenomen."},
        {"two kinds", {{"app", valExt}, {"x", valDatumEE}, {"12-3", valPosExt}}, {},
         "\"app\", \"12-3\" zijn geen bedragen en zijn niet overgenomen. \"x\" is geen datum en is niet overgenomen."},
        {"rest of a block", {}, {"2.000"}, "Dit veld neemt \xE9\xE9n waarde: \"2.000\" is niet overgenomen."},
        {"both", {{"app", valPosInt}}, {"3", "4"},
         "\"app\" is geen geheel getal en is niet overgenomen. Dit veld neemt \xE9\xE9n waarde: \"3\", \"4\" zijn "
         "niet overgenomen."},
        {"long and many", {}, {"a", "b", "c", "d", "abcdefghijklmnopqrstuvwxyz0123", "f", "g"},
         "Dit veld neemt \xE9\xE9n waarde: \"a\", \"b\", \"c\", \"d\", \"abcdefghijklmnopqrstuvwx...\" en nog 2 "
         "zijn niet overgenomen."},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(g.notitie, NietOvergenomenNotitie(g.geweigerd, g.overige));
    }
}

} // namespace
} // namespace halvorin
