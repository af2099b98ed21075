#include "forms/column_grid_rules.h"

#include "forms/column_definition.h"
#include "forms/pasted_values.h"
#include "foundation/accents.h"
#include "foundation/date_display.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/float_routines.h"
#include "foundation/kept_characters.h"
#include "foundation/text_encoding.h"
#include "foundation/value_kinds.h"

#include <cctype>

namespace halvorin {

namespace {

bool IsDecimaalSoort(TvalType s)
{
    return s == valPercExt || s == valPosExt || s == valExt;
}

bool IsJaarSoort(TvalType s)
{
    return s == valJaarStr || s == valJaarInt;
}

bool IsBegrensdeSoort(TvalType s)
{
    return IsJaarSoort(s) || IsGeheelSoort(s) || IsDecimaalSoort(s);
}

} // namespace

const std::array<std::string, 11> OngeldigeInvoerMeldingen = {
    "",
    "U heeft een of meer onacceptabele karakters ingevoerd.",
    "U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\n"
    "Voer dd/mm/jj formaat in bv.: 01/05/95 voor 1 mei 1995.",
    "U heeft een niet-bestaande periode of de periode onjuist ingevoerd.\r\n"
    "Voer dd/mm-dd/mm formaat in bv.: 01/03-10/05 voor \r\n"
    "1 maart t/m 10 mei. (Ctrl+J geeft u direct 01/01-31/12)",
    "U mag hier alleen positieve getallen invoeren.",
    "U heeft het getal niet juist ingevoerd.",
    "De tweede datum valt voor de eerste datum. Dit is niet juist.\r\n"
    "(Ctrl+J geeft u direct 01/01-31/12)",
    "Het getal moet kleiner zijn dan 2,1 miljard. Voer een kleiner getal in AUB.",
    "Het getal moet vallen binnen het bereik: ",
    "U heeft een niet-bestaande datum of de datum onjuist ingevoerd.\r\n"
    "Voer dd/mm/jjjj formaat in bv.: 01/05/1995 voor 1 mei 1995.",
    "Voldoet niet aan extra validatie",
};

namespace {

constexpr const char* kDatumBuitenBereik = "De datum moet vallen binnen het bereik: ";

} // namespace

std::string StripString(const std::string& tekst, const TColObject& kolom, bool heel)
{
    // A control character stands as a space, as on every text road: the words on either side stay apart.
    std::string t = tekst;
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    const auto eerste = t.find_first_not_of(' ');
    t = eerste == std::string::npos ? std::string() : t.substr(eerste, t.find_last_not_of(' ') - eerste + 1);
    const TvalType soort = kolom.Validatie();
    auto cut = [&](std::string s) {
        if (!heel && static_cast<int>(s.size()) > kolom.CelLengte())
            s.resize(static_cast<std::size_t>(std::max(kolom.CelLengte(), 0)));
        return s;
    };
    switch (soort) {
    case val1KarStr:
    case valJN:
        return t.empty() ? t : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(t[0]))));
    case valTekst:
        return ZonderAccenten(cut(t));
    case valTekstMetAcc:
        return cut(t);
    case valPeriode:
        return t == "/  -  /" ? std::string() : t;
    case valDatum:
    case valDatumEE:
        return t == "/  /" ? std::string() : t;
    case valJaarStr:
    case valJaarInt:
    case valPosInt:
    case valInt:
    case valPosInt64:
    case valInt64:
    case valPercExt:
    case valPosExt:
    case valExt: {
        // The cell's text read by the one reader, without the field's length (a total may be longer than what
        // may be typed); a text that does not read stays as it is, for the cell's check to refuse. A bare zero
        // ("0", "-0", "000") is an empty cell: what the user types there is the figure, with no 0 beside it
        // wherever the click put the caret.
        TWaardeVeld veld = WaardeVeld(kolom);
        veld.Lengte = 0;
        const TWaardeLezing lezing = LeesWaarde(t, veld);
        if (!lezing.Gelezen())
            return t;
        return lezing.Waarde == "0" ? std::string() : lezing.Waarde;
    }
    default:
        FoutMelding("Onbekend of real type in StripString", true);
        return t;
    }
}

int ValideerCel(const std::string& tekst, const TColObject& kolom, std::string& foutmelding)
{
    foutmelding.clear();
    if (tekst.empty())
        return 0;
    const TvalType soort = kolom.Validatie();
    int code = 0;
    std::string detail;
    if (const int pos = LaatsteOngeldigTeken(tekst, kolom.SpecStr(), soort); pos > 0) {
        code = 1;
        detail = "Verwijder het \"" + std::string(1, tekst[static_cast<std::size_t>(pos - 1)]) + "\" teken uit \"" +
                 tekst + "\"";
    } else {
        code = ControleerInvoer(tekst, soort);
        if (code == 0 && IsDatumSoort(soort)) {
            // A date the field can never hold (a year far outside the return's years, a date after today where
            // the field records what has happened) is refused with the dates it may hold.
            const std::string cijfers = DatumNaarOpslag(tekst, soort);
            const int32_t dag = cijfers.empty() ? 0 : DatumTekstNaarDagnummer(cijfers);
            if (dag != 0 && (dag < kolom.MinValue() || dag > kolom.MaxValue())) {
                const auto toon = [](long double grens) {
                    return DatumOpScherm(DagnummerNaarDatumTekst(static_cast<int32_t>(grens)));
                };
                foutmelding = std::string(kDatumBuitenBereik) + "\r\n" + toon(kolom.MinValue()) + " .. " +
                              toon(kolom.MaxValue());
                return 8;
            }
        }
        if (code == 0 && IsBegrensdeSoort(soort)) {
            std::string getal = tekst;
            if (IsJaarSoort(soort) && getal.size() == 2)
                getal = "19" + getal;
            bool binnen = false;
            try {
                const long double x = StrToFloatNL(getal);
                binnen = x >= kolom.MinValue() && x <= kolom.MaxValue();
            } catch (const std::exception&) {
                binnen = false;
            }
            if (!binnen) {
                code = 8;
                // A year is written as a year ("1890 .. 2090"), other numbers with their grouping.
                const auto grens = [jaar = IsJaarSoort(soort)](long double g) {
                    const std::string t = FloatToStrFixedSep(g, 0, ',');
                    return jaar ? t : GroupThousands(t);
                };
                detail = grens(kolom.MinValue()) + " .. " + grens(kolom.MaxValue());
            }
        }
    }
    if (code != 0)
        foutmelding = OngeldigeInvoerMeldingen[static_cast<std::size_t>(code)] + "\r\n" + detail;
    return code;
}

bool SoortPastInKolom(TvalType waarde, TvalType kolom)
{
    switch (waarde) {
    case val1KarStr:
        return kolom == val1KarStr || kolom == valJN;
    case valTekst:
    case valTekstMetAcc:
        return (kolom >= valTekst && kolom <= valJaarStr) || kolom == valTekstMetAcc;
    case valInt:
        return kolom == valJaarInt || kolom == valPosInt || kolom == valInt;
    case valExt:
        return IsDecimaalSoort(kolom);
    case valInt64:
        return kolom == valPosInt64 || kolom == valInt64;
    default:
        return waarde == kolom;
    }
}

bool IsGetalKolomSoort(TvalType soort)
{
    return soort == valJaarInt || IsGeheelSoort(soort) || IsDecimaalSoort(soort);
}

bool NoemtGeweigerdTeken(TvalType soort, char teken)
{
    const auto u = static_cast<unsigned char>(teken);
    return (soort == valTekst || soort == valTekstMetAcc) && u >= 32 && u != 127;
}

TToetsBesluit FilterToets(char teken, const TColObject& kolom, const std::string& tekst, bool selectie, int kars)
{
    TToetsBesluit b;
    const auto u = static_cast<unsigned char>(teken);
    if (u == 24 || u == 3 || u == 22 || u == 26 || u == 0 || u == 8) {
        b.Teken = teken;
        b.BewaarOngedaan = true;
        return b;
    }
    if (u == 9 || u == 13 || u == 27) {
        b.Teken = teken;
        return b;
    }
    const TvalType soort = kolom.Validatie();
    if (u == 10 && soort == valPeriode) {
        b.VolJaar = true;
        return b;
    }
    // What the column keeps of the character, by the rule of every road into it: a plain-text column takes an
    // accented letter as its plain letter; a character the column's set does not take is refused with a note,
    // never kept as a "?".
    const TVeldTeken gehouden = VeldTeken(Cp1252ToCodePoint(u), soort, kolom.SpecStr());
    const bool datum = IsDatumSoort(soort);
    if (gehouden.vorm.size() != 1) {
        b.Piep = true;
        // A typed key that a date does not take is named as well: the user sees why the date stays as it is.
        // A comma or dot typed into a whole number is named too: it is no grouping or decimal sign there.
        b.NietInSoort = NoemtGeweigerdTeken(soort, static_cast<char>(u)) || (datum && u >= 32 && u != 127)
                        || (IsGetalKolomSoort(soort) && (u == ',' || u == '.'));
        return b;
    }
    teken = gehouden.vorm[0];
    // A date keeps its slashes in place: a digit typed with the caret inside the date goes over the digit at the
    // caret (past a slash there), and a slash typed at a slash passes it; so a digit lands wherever the caret
    // stands. Only after the date's last digit is a digit added, as long as the date has room for it.
    if (datum && !selectie && kars >= 0 && static_cast<std::size_t>(kars) < tekst.size()) {
        std::size_t plek = static_cast<std::size_t>(kars);
        const auto cijfer = [](char c) { return c >= '0' && c <= '9'; };
        if (cijfer(teken)) {
            while (plek < tekst.size() && !cijfer(tekst[plek]))
                ++plek;
        }
        if (plek < tekst.size() && (cijfer(teken) ? cijfer(tekst[plek]) : tekst[plek] == teken)) {
            b.Overschrijf = static_cast<int>(plek);
            b.Teken = teken;
            b.BewaarOngedaan = true;
            return b;
        }
    }
    // A field of whole euros takes a comma and dots as typed: the text is read when the cell is left, as a pasted
    // one is, and decimals then give the same figure on both roads (rounded, and said). With decimals a dot is the
    // decimal comma (the keypad's key), and a second comma is not taken.
    const bool decimaal = IsDecimaalSoort(soort);
    const bool metDecimalen = decimaal && kolom.Decs() > 0;
    b.WisSelectie = selectie;
    std::size_t lengte = tekst.size();
    if (soort == val1KarStr || soort == valJN) {
        b.Leegmaken = true;
        lengte = 0;
        teken = static_cast<char>(std::toupper(static_cast<unsigned char>(teken)));
    }
    if (metDecimalen) {
        if (teken == '.')
            teken = ',';
        if (teken == ',' && tekst.find(',') != std::string::npos)
            return b;   // consumed silently: the cell has its comma
    }
    int limiet = 0;
    if (soort == valTekst || soort == valTekstMetAcc) {
        limiet = kolom.MaxInvoerLengte();
    } else if (soort == valPeriode || soort == valDatum || soort == valDatumEE) {
        limiet = kolom.VeldLengte() + 2;
    } else {
        limiet = kolom.VeldLengte();
        if (decimaal && kolom.Decs() > 0)
            limiet += kolom.Decs() + 1;
        if (soort == valInt || soort == valPercExt || soort == valExt || soort == valInt64)
            limiet += 1;
    }
    if (static_cast<int>(lengte) >= limiet) {
        b.Piep = true;
        b.Vol = soort == valTekst || soort == valTekstMetAcc || datum;
        b.VolLengte = limiet;
        b.WisSelectie = false;
        b.Leegmaken = false;
        return b;
    }
    b.Teken = teken;
    b.BewaarOngedaan = true;
    return b;
}

} // namespace halvorin
