// The rules of a column grid without a widget: edit forms, the cell check with its messages, the key filter
// and which value kinds a column takes.

#include "forms/column_definition.h"
#include "forms/column_grid_rules.h"

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

TColObject Kolom(TvalType soort, int breedte = 0, int decs = 0, const std::string& tekens = "")
{
    TColObject k;
    k.SetValidatie(soort);
    if (!tekens.empty())
        k.SetSpecStr(tekens);
    if (breedte > 0)
        k.SetMaxKars(static_cast<std::int16_t>(breedte));
    k.SetDecs(static_cast<std::uint8_t>(decs));
    return k;
}

// A long-year date column that takes no date after `laatste`.
TColObject DatumTot(const std::string& laatste)
{
    TColObject k = Kolom(valDatumEE);
    k.SetMaxValueStr(laatste);
    return k;
}

// The edit form of a cell's text: a value column's text as the one reader reads it (decimals past the column's
// rounded half away from zero, a shown figure's grouping, sign and "%" taken off), a text that does not read as
// it is, for the cell's check to refuse; a control character in a text column as a space.
TEST(KolomGridRegels, StripString)
{
    struct {
        TvalType soort;
        const char* in;
        const char* uit;
    } gevallen[] = {
        {valPeriode, "/  -  /", ""},       {valDatum, " /  / ", ""},        {valDatumEE, "/  /", ""},
        {valPeriode, "01/03-01/03", "01/03-01/03"}, {valJN, " ja", "J"},     {val1KarStr, "b", "B"},
        {valTekst, " Caf\xE9 ", "Cafe"},  {valTekstMetAcc, "Caf\xE9", "Caf\xE9"}, {valInt, "-1.234", "-1234"},
        {valExt, "1.234,567", "1234,57"}, {valExt, "-1.234,565", "-1234,57"}, {valJaarInt, "99", "99"},
        {valTekst, "a\tb\vc", "a b c"}, {valExt, "\x80 1.234,50", "1234,50"}, {valPercExt, "12,50%", "12,50"},
        {valExt, ",5", "0,5"},            {valExt, "12,", "12"},            {valInt, "007", "7"},
        {valExt, "", ""},                 {valInt, "12,5", "12,5"},         {valExt, "1,2,3", "1,2,3"},
        {valInt, "--5", "--5"},           {valExt, "1.5", "1.5"},           {valInt, "12345678901234", "12345678901234"},
        {valInt, "0", ""},                {valExt, "-0", ""},               {valInt64, "000", ""},
        {valExt, "0,00", "0,00"},         {valExt, "0,5", "0,5"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(StripString(g.in, Kolom(g.soort, 0, g.soort == valExt || g.soort == valPercExt ? 2 : 0)), g.uit)
            << g.in;
}

TEST(KolomGridRegels, ValideerCelMeldingen)
{
    struct {
        TColObject kolom;
        const char* tekst;
        int code;
        std::string melding;
    } gevallen[] = {
        {Kolom(valInt, 9), "", 0, ""},
        {Kolom(valInt, 9), "12x4", 1,
         "U heeft een of meer onacceptabele karakters ingevoerd.\r\nVerwijder het \"x\" teken uit \"12x4\""},
        {Kolom(valDatum), "310295", 2,
         "U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\n"
         "Voer dd/mm/jj formaat in bv.: 01/05/95 voor 1 mei 1995.\r\n"},
        {Kolom(valPeriode), "3202-0303", 3,
         "U heeft een niet-bestaande periode of de periode onjuist ingevoerd.\r\n"
         "Voer dd/mm-dd/mm formaat in bv.: 01/03-10/05 voor \r\n"
         "1 maart t/m 10 mei. (Ctrl+J geeft u direct 01/01-31/12)\r\n"},
        {Kolom(valInt, 9), "1-2", 5, "U heeft het getal niet juist ingevoerd.\r\n"},
        {Kolom(valPeriode), "0105-0103", 6,
         "De tweede datum valt voor de eerste datum. Dit is niet juist.\r\n(Ctrl+J geeft u direct 01/01-31/12)\r\n"},
        {Kolom(valInt, 12), "3000000000", 7,
         "Het getal moet kleiner zijn dan 2,1 miljard. Voer een kleiner getal in AUB.\r\n"},
        {Kolom(valPosInt, 9), "1000000000", 8,
         "Het getal moet vallen binnen het bereik: \r\n0 .. 999.999.999"},
        {Kolom(valDatumEE), "31021995", 9,
         "U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\n"
         "Voer dd/mm/jjjj formaat in bv.: 01/05/1995 voor 1 mei 1995.\r\n"},
        {Kolom(valJaarInt), "99", 0, ""},
        {Kolom(valJaarInt), "1889", 8, "Het getal moet vallen binnen het bereik: \r\n1890 .. 2090"},
        // A year's range is written as years, without a grouping dot.
        {Kolom(valJaarStr), "2091", 8, "Het getal moet vallen binnen het bereik: \r\n1890 .. 2090"},
        // A date keeps to the years a year column takes, and to the bounds its field gives it.
        {Kolom(valDatumEE), "01/01/1890", 0, ""},
        {Kolom(valDatumEE), "31122090", 0, ""},
        {Kolom(valDatumEE), "17123005", 8, "De datum moet vallen binnen het bereik: \r\n01/01/1890 .. 31/12/2090"},
        {Kolom(valDatumEE), "31/12/1889", 8,
         "De datum moet vallen binnen het bereik: \r\n01/01/1890 .. 31/12/2090"},
        {Kolom(valDatum), "010150", 0, ""},
        {DatumTot("15032022"), "15/03/2022", 0, ""},
        {DatumTot("15032022"), "16032022", 8, "De datum moet vallen binnen het bereik: \r\n01/01/1890 .. 15/03/2022"},
    };
    for (auto& g : gevallen) {
        std::string melding;
        EXPECT_EQ(ValideerCel(g.tekst, g.kolom, melding), g.code) << g.tekst;
        EXPECT_EQ(melding, g.melding) << g.tekst;
    }
    EXPECT_EQ(OngeldigeInvoerMeldingen[10], "Voldoet niet aan extra validatie");
    // A minus in a column without negatives is refused as a character (code 1) before the kind check,
    // whose own answer for it is code 4.
    EXPECT_EQ(ControleerInvoer("-5", valPosInt), 4);
    EXPECT_EQ(OngeldigeInvoerMeldingen[4], "U mag hier alleen positieve getallen invoeren.");
}

// Types the characters one by one into a text, as the editor would, and answers the text and the beeps.
std::string Typ(const TColObject& kolom, const std::string& toetsen, int& piepen)
{
    std::string tekst;
    piepen = 0;
    for (char c : toetsen) {
        const TToetsBesluit b = FilterToets(c, kolom, tekst, false);
        if (b.Piep)
            ++piepen;
        if (b.VolJaar)
            tekst = "01/01-31/12";
        if (b.Leegmaken)
            tekst.clear();
        if (b.Teken != 0)
            tekst += b.Teken;
    }
    return tekst;
}

TEST(KolomGridRegels, Toetsfilter)
{
    struct {
        TColObject kolom;
        const char* toetsen;
        const char* tekst;
        int piepen;
    } gevallen[] = {
        {Kolom(valExt, 12, 2), "1,,5", "1,5", 0},
        {Kolom(valExt, 12, 2), "1.5", "1,5", 0},
        // Whole euros take a comma and dots as typed: the text is read when the cell is left, as a pasted one.
        {Kolom(valExt, 12, 0), "1.000,50", "1.000,50", 0},
        {Kolom(valInt, 9), "1,5", "15", 1},
        {Kolom(valInt, 9), "-12345678901", "-123456789", 2},
        {Kolom(valInt, 9), "12345678901", "1234567890", 1},
        {Kolom(valPeriode), "\n", "01/01-31/12", 0},
        {Kolom(val1KarStr, 0, 0, "ABab"), "ab", "B", 0},
        {Kolom(valJN), "nj", "J", 0},
        {Kolom(valTekst, 10), "Caf\xE9", "Cafe", 0},
        {Kolom(valTekstMetAcc, 10), "Caf\xE9", "Caf\xE9", 0},
        {Kolom(valPosInt, 9), "1a", "1", 1},
    };
    for (const auto& g : gevallen) {
        int piepen = 0;
        EXPECT_EQ(Typ(g.kolom, g.toetsen, piepen), g.tekst) << g.toetsen;
        EXPECT_EQ(piepen, g.piepen) << g.toetsen;
    }
    // Control keys pass untouched; Tab, Enter and Escape save no undo snapshot.
    const TColObject k = Kolom(valInt, 9);
    EXPECT_TRUE(FilterToets('\x08', k, "12", false).BewaarOngedaan);
    EXPECT_EQ(FilterToets('\r', k, "12", false).Teken, '\r');
    EXPECT_FALSE(FilterToets('\r', k, "12", false).BewaarOngedaan);
    // A full cell with a selection takes the character that replaces it.
    EXPECT_EQ(FilterToets('5', k, "12345678", true).Teken, '5');
    EXPECT_TRUE(FilterToets('5', k, "12345678", true).WisSelectie);
}

// A date keeps its slashes in place: typed with the caret in it, a digit goes over the digit at the caret (past a
// slash), wherever the caret stands; after the last digit of a whole date a digit is refused as a full field, a
// letter always with a note.
TEST(KolomGridRegels, ADigitTypedIntoADateGoesOverTheDigitAtTheCaret)
{
    const struct {
        TvalType soort;
        const char* tekst;
        int kars;
        const char* toetsen;
        const char* uit;
        int piepen;
        bool vol;
        bool nietInSoort;
    } gevallen[] = {
        {valDatumEE, "01/01/2021", 0, "01072021", "01/07/2021", 0, false, false},
        {valDatumEE, "01/01/2021", 2, "07", "01/07/2021", 0, false, false},
        {valDatumEE, "01/01/2021", 2, "/07", "01/07/2021", 0, false, false},
        {valDatumEE, "01/01/2021", 8, "301", "01/01/2030", 1, true, false},
        {valDatumEE, "01/01/2021", 10, "1", "01/01/2021", 1, true, false},
        {valDatumEE, "01/01/2021", 3, "a", "01/01/2021", 1, false, true},
        {valDatumEE, "01/01", 5, "/2021", "01/01/2021", 0, false, false},
        {valDatum, "01/01/21", 6, "22", "01/01/22", 0, false, false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.tekst) + " " + std::to_string(g.kars) + " " + g.toetsen);
        const TColObject kolom = Kolom(g.soort);
        std::string tekst = g.tekst;
        std::size_t kars = static_cast<std::size_t>(g.kars);
        int piepen = 0;
        bool vol = false;
        bool nietInSoort = false;
        for (const char c : std::string(g.toetsen)) {
            const TToetsBesluit b = FilterToets(c, kolom, tekst, false, static_cast<int>(kars));
            if (b.Piep) {
                ++piepen;
                vol = vol || b.Vol;
                nietInSoort = nietInSoort || b.NietInSoort;
                continue;
            }
            if (b.Overschrijf >= 0) {
                tekst[static_cast<std::size_t>(b.Overschrijf)] = b.Teken;
                kars = static_cast<std::size_t>(b.Overschrijf) + 1;
            } else if (b.Teken != 0) {
                tekst.insert(kars++, 1, b.Teken);
            }
        }
        EXPECT_EQ(g.uit, tekst);
        EXPECT_EQ(g.piepen, piepen);
        EXPECT_EQ(g.vol, vol);
        EXPECT_EQ(g.nietInSoort, nietInSoort);
    }
}

TEST(KolomGridRegels, SoortPastInKolom)
{
    EXPECT_TRUE(SoortPastInKolom(val1KarStr, valJN));
    EXPECT_TRUE(SoortPastInKolom(valTekst, valPeriode));
    EXPECT_TRUE(SoortPastInKolom(valTekstMetAcc, valJaarStr));
    EXPECT_TRUE(SoortPastInKolom(valInt, valJaarInt));
    EXPECT_TRUE(SoortPastInKolom(valExt, valPercExt));
    EXPECT_TRUE(SoortPastInKolom(valInt64, valPosInt64));
    EXPECT_TRUE(SoortPastInKolom(valPosExt, valPosExt));
    EXPECT_FALSE(SoortPastInKolom(valInt, valExt));
    EXPECT_FALSE(SoortPastInKolom(valExt, valInt));
    EXPECT_FALSE(SoortPastInKolom(valTekst, valInt));
    EXPECT_FALSE(SoortPastInKolom(valPosExt, valExt));
}

} // namespace
} // namespace halvorin::test
