/*
 * Turns the short texts of entry fields into display texts, check codes, typed records and stored
 * texts, with the TvalType choosing the rules. Typed text is cleaned by NormaliseerInvoer, judged
 * by ControleerInvoer and put in a TTypeRec by StringToType; MaakTypeToStr makes a text of the
 * record again and FormatteerWaarde dresses a text for display. Dates use NormaliseerDatum for
 * checking, display and storage alike, while periods are checked and displayed through
 * NormaliseerPeriode but stored by PeriodeNaarOpslag, which does not validate. The two tables
 * indexed by kind are constant, and ValutaTeken is not read here: routines that show a currency
 * sign take it as an argument.
 */
#include "foundation/value_kinds.h"

#include "foundation/accents.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/float_routines.h"
#include "foundation/kept_characters.h"
#include "foundation/run_time_errors.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"

#include <cmath>
#include <limits>
#include <vector>

namespace halvorin {

std::string ValutaTeken = "e";

namespace {

// The text kinds also take the euro sign: Windows-1252 holds it, and a text that names an amount ("\x80 5.000")
// keeps it as typed.
const std::string kTekstTekens =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz "
    "-_+()*&!?,.\"':;<>/=%#$\\@~\x80";

std::string TekstMetAccentTekens()
{
    std::string tekens = kTekstTekens;
    for (unsigned char c : {0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xA1})
        tekens += static_cast<char>(c);
    // In Windows-1252 this range holds letters, except for the multiplication sign 0xD7 and the
    // division sign 0xF7, which stay out of the set.
    for (int c = 0xC0; c <= 0xFF; ++c)
        if (c != 0xD7 && c != 0xF7)
            tekens += static_cast<char>(c);
    return tekens;
}

bool IsCijfer(char c)
{
    return c >= '0' && c <= '9';
}

// The maximal runs of digits of a text.
std::vector<std::string> CijferWoorden(const std::string& tekst)
{
    std::vector<std::string> woorden;
    std::string woord;
    for (char c : tekst) {
        if (IsCijfer(c)) {
            woord += c;
        } else if (!woord.empty()) {
            woorden.push_back(woord);
            woord.clear();
        }
    }
    // A run that reaches the end of the text has no other character after it to close it, so it is
    // added here: "1-2-2020" gives "1", "2", "2020".
    if (!woord.empty())
        woorden.push_back(woord);
    return woorden;
}

std::string RechtsUitgelijnd(const std::string& tekst, int breedte)
{
    // Compared as int, so that a negative width returns here too and never reaches the cast to an
    // unsigned size below.
    if (static_cast<int>(tekst.size()) >= breedte)
        return tekst;
    return std::string(static_cast<std::size_t>(breedte) - tekst.size(), ' ') + tekst;
}

// Returns a reference, either to the caller's own set or into the table, so the argument must
// outlive the result. An empty set with a kind outside the table stays empty, which allows no
// character at all.
const std::string& StandaardSet(const std::string& toegestaan, TvalType soort)
{
    if (!toegestaan.empty() || soort >= kAantalValTypes)
        return toegestaan;
    return ToegestaneTekens[soort];
}

// A whole number of digits with an optional leading "-" within the range of T; throws ConversionError
// otherwise.
template <typename T>
T LeesGeheel(const std::string& tekst)
{
    std::size_t i = 0;
    const bool negatief = !tekst.empty() && tekst[0] == '-';
    if (negatief)
        ++i;
    // Catches both the empty text and a lone "-"; callers that accept an empty number must handle
    // it before calling.
    if (i >= tekst.size())
        throw ConversionError("'" + tekst + "' is geen geldig geheel getal");
    // Gathered as a negative number, so that the most negative value fits too.
    long long waarde = 0;
    const long long grens = static_cast<long long>(std::numeric_limits<T>::min());
    for (; i < tekst.size(); ++i) {
        if (!IsCijfer(tekst[i]))
            throw ConversionError("'" + tekst + "' is geen geldig geheel getal");
        const int cijfer = tekst[i] - '0';
        // Tests before multiplying, so that the step below cannot overflow. For 32 bits, with
        // waarde at -214748364, a next digit 8 gives the bound -214748364 and passes, while 9
        // gives -214748363 and is refused.
        if (waarde < (grens + cijfer) / 10)
            throw ConversionError("'" + tekst + "' is geen geldig geheel getal");
        waarde = waarde * 10 - cijfer;
    }
    if (!negatief) {
        // The negative range reaches one further than the positive one: 2147483648 without a minus
        // passes the loop for 32 bits and is stopped here. For 64 bits this also keeps the
        // negation below from overflowing.
        if (waarde < -static_cast<long long>(std::numeric_limits<T>::max()))
            throw ConversionError("'" + tekst + "' is geen geldig geheel getal");
        waarde = -waarde;
    }
    return static_cast<T>(waarde);
}

bool IsObsoleteSoort(TvalType soort)
{
    return soort == valPercReal_ || soort == valPosReal_ || soort == valReal_ || soort == valPerc_;
}

} // namespace

// Indexed by the numeric value of TvalType, so the order must follow the enum. The entries copy
// kTekstTekens while the program starts, which works because that set is defined earlier in the
// same file.
const std::array<std::string, kAantalValTypes> ToegestaneTekens = {
    "",                  // val1KarStr: callers pass their own set
    "JjNn ",             // valJN
    kTekstTekens,        // valTekst
    "1234567890\\ /-",   // valPeriode
    "1234567890\\ /-",   // valDatum
    "1234567890\\ /-",   // valDatumEE
    "1234567890",        // valJaarStr
    "1234567890",        // valJaarInt
    "1234567890",        // valPosInt
    "-1234567890",       // valInt
    " ",                 // valPercReal_
    " ",                 // valPosReal_
    " ",                 // valReal_
    "-1234567890.,",     // valPercExt
    " ",                 // valPerc_
    "1234567890.,",      // valPosExt
    "-1234567890.,",     // valExt
    "1234567890",        // valPosInt64
    "-1234567890",       // valInt64
    TekstMetAccentTekens(), // valTekstMetAcc
};

// Indexed by kind like ToegestaneTekens. For periods and dates the numbers fit the stored forms: 9
// for ddmm-ddmm, 6 for ddmmyy and 8 for ddmmyyyy. NormaliseerInvoer adds the two places that the
// slashes take.
const std::array<int, kAantalValTypes> StandaardBreedtes = {
    1, 1, 40, 9, 6, 8, 4, 4, 9, 9, 9, 9, 9, 6, 9, 11, 11, 10, 10, 40,
};

bool IsDatumSoort(TvalType soort)
{
    return soort == valDatum || soort == valDatumEE;
}

bool IsGeheelSoort(TvalType soort)
{
    return soort == valJaarInt || soort == valPosInt || soort == valInt || soort == valPosInt64
           || soort == valInt64;
}

bool IsExtendedSoort(TvalType soort)
{
    return soort == valPercExt || soort == valPosExt || soort == valExt;
}

// Relies on the numeric order of the enum. The range takes in the year kept as text and the
// obsolete kinds, so it is wider than IsGeheelSoort and IsExtendedSoort together.
bool IsGetalSoort(TvalType soort)
{
    return soort >= valJaarStr && soort <= valInt64;
}

int StandaardBreedte(int breedte, TvalType soort)
{
    // Must come before the switch, whose default branch would otherwise index past the end of the
    // table.
    if (soort >= kAantalValTypes)
        return breedte;
    switch (soort) {
    case val1KarStr:
    case valJN:
    case valPeriode:
    case valDatumEE:
    case valJaarStr:
    case valJaarInt:
        return StandaardBreedtes[soort];
    default:
        return breedte != 0 ? breedte : StandaardBreedtes[soort];
    }
}

// Counts (breedte - 1) / 3 grouping dots: 9 digits need 2, giving 11 places. For valExt with width
// 11, 2 decimals and a sign of one character, c becomes 1 + 3 and the result is 11 + 3 + 4 = 18.
int BreedteMetScheiding(TvalType soort, bool toonValuta, const std::string& valutaTeken, int breedte,
                        int decimalen)
{
    int c = toonValuta ? static_cast<int>(valutaTeken.size()) : 0;
    switch (soort) {
    case valJN:
        return breedte + 1;
    case valPosInt:
    case valInt:
    case valPosInt64:
    case valInt64:
        return breedte + (breedte - 1) / 3 + c;
    case valPosExt:
    case valExt:
    case valPercExt:
        if (decimalen > 0)
            c += decimalen + 1;
        return breedte + (breedte - 1) / 3 + c + (soort == valPercExt ? 1 : 0);
    case valPercReal_:
    case valPosReal_:
    case valReal_:
    case valPerc_:
        return 10;
    default:
        return breedte;
    }
}

// The steps build on each other: first the decimals, then the grouping, then "%", and the
// alignment last, because it needs the final length. For valExt, "1234,5" with 2 decimals, width
// 11 and sign "e" becomes "1.234,50", then "e", three spaces and the figure: 12 characters, the
// width plus one.
std::string FormatteerGetal(const std::string& waarde, int decimalen, TvalType soort, int breedte,
                            bool toonValuta, const std::string& valutaTeken)
{
    // An empty value counts as zero here; FormatteerWaarde has already returned an empty text when
    // its caller does not want that.
    std::string tekst = waarde.empty() ? "0" : waarde;
    if (IsGeheelSoort(soort))
        decimalen = 0;

    if (decimalen <= 0) {
        const std::size_t komma = tekst.find(',');
        if (komma != std::string::npos)
            tekst.erase(komma);
    } else {
        std::size_t komma = tekst.find(',');
        if (komma == std::string::npos) {
            tekst += ',';
            komma = tekst.size() - 1;
        }
        // The length the text must have to show all decimals. "12" with 2 decimals first becomes
        // "12,", with komma at 2, so 5 characters are needed and "12,00" results.
        const std::size_t nodig = komma + 1 + static_cast<std::size_t>(decimalen);
        if (tekst.size() < nodig)
            tekst.append(nodig - tekst.size(), '0');
    }

    // Every group of the whole part gets its separator, whatever the figure's size: a total wider than the field
    // is shown longer, never with some of its groups run together (years are never grouped).
    if (soort != valJaarStr && soort != valJaarInt)
        tekst = GroupWholePart(tekst);
    if (soort == valPercExt)
        tekst += '%';

    const bool metTeken = toonValuta && soort != valJaarStr && soort != valJaarInt && soort != valPercExt;
    if (metTeken) {
        // The room left for the figure once the sign stands in front. With width 11 and a sign of
        // one character that is 11, so "1.234.567,50", 12 characters long, is shown without the
        // sign rather than cut.
        const int ruimte = breedte + 1 - static_cast<int>(valutaTeken.size());
        if (ruimte >= static_cast<int>(tekst.size()))
            return valutaTeken + RechtsUitgelijnd(tekst, ruimte);
    }
    return RechtsUitgelijnd(tekst, breedte + 1);
}

// Looks at the first character only, in either case, so the stored "j" and a typed "Ja" show the
// same. Anything else shows as empty.
std::string JaNeeWeergave(const std::string& waarde)
{
    if (waarde.empty())
        return "";
    if (waarde[0] == 'N' || waarde[0] == 'n')
        return "Nee";
    if (waarde[0] == 'J' || waarde[0] == 'j')
        return "Ja";
    return "";
}

std::string PeriodeWeergave(const std::string& waarde)
{
    if (waarde.empty())
        return "  /  -  /  ";
    std::string tekst = waarde;
    bool omgekeerd = false;
    // The result is ignored on purpose of the fallback: a failed call leaves the text alone, so an
    // invalid or reversed period is displayed as it stands.
    NormaliseerPeriode(tekst, omgekeerd);
    return tekst;
}

// langJaar only chooses the empty mask; the year length of a filled date follows soort, so the two
// must agree, as FormatteerWaarde sees to.
std::string DatumWeergave(const std::string& waarde, bool langJaar, TvalType soort)
{
    if (waarde.empty())
        return langJaar ? "  /  /    " : "  /  /  ";
    std::string tekst = waarde;
    NormaliseerDatum(tekst, soort);
    return tekst;
}

std::string FormatteerWaarde(const std::string& waarde, bool leegAlsNul, int decimalen, TvalType soort,
                             int breedte, bool toonValuta, const std::string& valutaTeken)
{
    // A zero or negative width becomes 0, which makes both text kinds display as empty; callers
    // must have settled the width first, for instance with StandaardBreedte.
    const std::size_t eerste = breedte > 0 ? static_cast<std::size_t>(breedte) : 0;
    switch (soort) {
    case val1KarStr:
        if (waarde.empty())
            return "";
        // The code is stored in lower case and shown in upper case; only a to z are shifted, other
        // characters stay as they are.
        return std::string(1, (waarde[0] >= 'a' && waarde[0] <= 'z') ? static_cast<char>(waarde[0] - 32)
                                                                     : waarde[0]);
    case valJN:
        return JaNeeWeergave(waarde);
    case valTekst:
        return ZonderAccenten(waarde.substr(0, eerste));
    case valTekstMetAcc:
        return waarde.substr(0, eerste);
    case valPeriode:
        return PeriodeWeergave(waarde);
    case valDatum:
    case valDatumEE:
        return DatumWeergave(waarde, soort == valDatumEE, soort);
    default:
        break;
    }
    if (soort >= kAantalValTypes)
        return waarde;
    // What gets here is a year or another number kind. An empty one stays blank unless leegAlsNul
    // asks for a zero.
    if (waarde.empty() && !leegAlsNul)
        return "";
    return FormatteerGetal(waarde, decimalen, soort, breedte, toonValuta, valutaTeken);
}

// The first digit alone decides: "29" becomes 2029 and "30" becomes 1930.
std::string EeuwVoorJaar(char eersteCijfer)
{
    return (eersteCijfer == '0' || eersteCijfer == '1' || eersteCijfer == '2') ? "20" : "19";
}

std::string JaarVierCijfers(const std::string& tekst)
{
    if (tekst.size() == 4)
        return tekst;
    if (tekst.size() == 2)
        return EeuwVoorJaar(tekst[0]) + tekst;
    // Other lengths are padded or cut: "123" gives "0123", "20211" gives "2021", and an empty text
    // gives "0000".
    std::string jaar = tekst;
    if (jaar.size() < 4)
        jaar.insert(0, 4 - jaar.size(), '0');
    return jaar.substr(0, 4);
}

// The length of the first run of digits decides how the text is split. With valDatumEE, "1-2-21",
// "0102 21", "010221" and "01022021" all lead to "01/02/2021". Runs of digits after the ones a
// form needs are ignored.
bool NormaliseerDatum(std::string& tekst, TvalType soort)
{
    const std::vector<std::string> woorden = CijferWoorden(tekst);
    if (woorden.empty())
        return false;
    // A missing word reads as an empty text instead of an index past the end; an absent month then
    // fails the length test.
    auto woord = [&woorden](std::size_t i) { return i < woorden.size() ? woorden[i] : std::string(); };
    std::string w1 = woorden[0];
    if (w1.size() == 1)
        w1.insert(0, 1, '0');

    std::string dag, maand, jaar;
    switch (w1.size()) {
    case 2:
        dag = w1;
        maand = woord(1);
        if (maand.size() == 1)
            maand.insert(0, 1, '0');
        else if (maand.size() != 2)
            return false;
        jaar = JaarVierCijfers(woord(2));
        break;
    case 4:
        dag = w1.substr(0, 2);
        maand = w1.substr(2, 2);
        jaar = JaarVierCijfers(woord(1));
        break;
    case 6:
        dag = w1.substr(0, 2);
        maand = w1.substr(2, 2);
        jaar = JaarVierCijfers(w1.substr(4, 2));
        break;
    case 8:
        dag = w1.substr(0, 2);
        maand = w1.substr(2, 2);
        jaar = w1.substr(4, 4);
        break;
    default:
        return false;
    }
    // Checked with four year digits, before valDatum drops the century, so that 29 February is
    // judged by the full year.
    if (!IsGeldigeDatumTekst(dag + maand + jaar))
        return false;
    if (soort == valDatum)
        jaar = jaar.substr(2, 2);
    // The caller's text is assigned only after the checks have passed; callers rely on a failure
    // leaving it untouched.
    tekst = dag + "/" + maand + "/" + jaar;
    return true;
}

// Fills four parts from runs of one, two, four or eight digits, which may be mixed: "1/2-0304" and
// "01020304" both give "01/02-03/04". Reading stops once four parts are filled, so later runs are
// ignored.
bool NormaliseerPeriode(std::string& tekst, bool& omgekeerd)
{
    omgekeerd = false;
    const std::vector<std::string> woorden = CijferWoorden(tekst);
    // Start day, start month, end day, end month.
    std::array<std::string, 4> vak;
    std::size_t gevuld = 0;
    std::size_t volgende = 0;
    while (gevuld < 4) {
        if (volgende >= woorden.size())
            return false;
        const std::string& w = woorden[volgende++];
        switch (w.size()) {
        case 1:
            vak[gevuld++] = "0" + w;
            break;
        case 2:
            vak[gevuld++] = w;
            break;
        case 4:
            // A run of four digits fills two parts; with only one part left the second write would
            // fall outside the array.
            if (gevuld == 3)
                return false;
            vak[gevuld++] = w.substr(0, 2);
            vak[gevuld++] = w.substr(2, 2);
            break;
        case 8:
            // Eight digits are a whole period, so they are accepted only as the first run;
            // volgende has already moved on to 1 by then.
            if (volgende != 1)
                return false;
            for (std::size_t i = 0; i < 4; ++i)
                vak[i] = w.substr(2 * i, 2);
            gevuld = 4;
            break;
        default:
            return false;
        }
    }
    // Checked as dates of a leap year, so that 29 February is accepted.
    if (!IsGeldigeDatumTekst(vak[0] + vak[1] + "1996") || !IsGeldigeDatumTekst(vak[2] + vak[3] + "1996"))
        return false;
    // With the month in front and two digits for each part, comparing as text follows the
    // calendar: 15/01 to 28/02 compares "0115" with "0228". Equal dates are accepted. The flag
    // lets ControleerInvoer tell a reversed period from an invalid one.
    if (vak[1] + vak[0] > vak[3] + vak[2]) {
        omgekeerd = true;
        return false;
    }
    tekst = vak[0] + "/" + vak[1] + "-" + vak[2] + "/" + vak[3];
    return true;
}

int LaatsteOngeldigTeken(const std::string& tekst, const std::string& toegestaan, TvalType soort)
{
    const std::string& set = StandaardSet(toegestaan, soort);
    // Runs backwards with i one above the index it tests, so the first hit is the last bad
    // character and i is already its 1-based position.
    for (std::size_t i = tekst.size(); i > 0; --i)
        if (set.find(tekst[i - 1]) == std::string::npos)
            return static_cast<int>(i);
    return 0;
}

namespace {

// More decimals than any field holds.
constexpr int kMaxCanoniekeDecimalen = 30;

} // namespace

bool IsCanoniekGetal(const std::string& tekst, int decimalen)
{
    std::size_t i = !tekst.empty() && tekst[0] == '-' ? 1 : 0;
    const std::size_t begin = i;
    while (i < tekst.size() && IsCijfer(tekst[i]))
        ++i;
    // Without any digit only the empty text is canonical; "-" and ",5" are not.
    if (i == begin)
        return tekst.empty();
    if (i == tekst.size())
        return true;
    if (tekst[i] != ',' || decimalen <= 0)
        return false;
    const std::size_t komma = i++;
    while (i < tekst.size() && IsCijfer(tekst[i]))
        ++i;
    // Requires the digits to reach the end of the text, at least one of them after the comma, and
    // no more than decimalen. For "12,50" komma is 2 and i is 5, so 2 decimals are counted; "12,"
    // fails.
    return i == tekst.size() && i > komma + 1 && i - komma - 1 <= static_cast<std::size_t>(decimalen);
}

std::uint8_t ControleerInvoer(const std::string& invoer, TvalType soort)
{
    const std::string tekst = Trim(invoer);
    if (tekst.empty())
        return 0;
    switch (soort) {
    case valPeriode: {
        // This is the empty mask of PeriodeWeergave without its outer spaces: a field left
        // unfilled counts as empty, not as an invalid period. The date kinds do the same with
        // their mask.
        if (tekst == "/  -  /")
            return 0;
        std::string t = tekst;
        bool omgekeerd = false;
        if (!NormaliseerPeriode(t, omgekeerd))
            return omgekeerd ? 6 : 3;
        return 0;
    }
    case valDatum:
    case valDatumEE: {
        if (tekst == "/  /")
            return 0;
        std::string t = tekst;
        if (!NormaliseerDatum(t, soort))
            return soort == valDatum ? 2 : 9;
        return 0;
    }
    case valJaarInt:
    case valPosInt:
    case valInt:
    case valPercExt:
    case valPosExt:
    case valExt:
    case valPosInt64:
    case valInt64: {
        long double waarde = 0;
        try {
            waarde = StrToFloatNL(tekst);
        } catch (const ConversionError&) {
            return 5;
        }
        // Later tests overrule earlier ones, so their order sets which code is reported: for
        // valPosInt "-3000000000" first gets 7 and then 4, and "-1,5" first gets 4 and then 5. The
        // 64-bit kinds have no range test here; LeesGeheel refuses an overflow during
        // StringToType.
        std::uint8_t code = 0;
        const bool geheel32 = soort == valJaarInt || soort == valPosInt || soort == valInt;
        if (geheel32 && (waarde < -2147483647.0L || waarde > 2147483647.0L))
            code = 7;
        if ((soort == valPosInt || soort == valPosExt || soort == valPosInt64) && waarde < 0)
            code = 4;
        if ((geheel32 || soort == valPosInt64 || soort == valInt64) && tekst.find(',') != std::string::npos)
            code = 5;
        return code;
    }
    default:
        return 0;
    }
}

std::string NormaliseerInvoer(const std::string& invoer, const std::string& toegestaan, TvalType soort,
                              int breedte, int decimalen, std::string* weggelaten)
{
    if (invoer.empty())
        return "";
    std::string tekst = invoer;
    // The width counts only the digits of the whole part, so room is added for what stands around
    // them. For valExt with width 11 and 2 decimals the limit is 11 + 3 for the comma and decimals
    // + 1 for the minus = 15.
    int grens = breedte;
    if (IsExtendedSoort(soort) && decimalen > 0)
        grens += decimalen + 1;
    if (soort == valInt || soort == valPercExt || soort == valExt || soort == valInt64)
        grens += 1;
    if (soort == valPeriode || soort == valDatum || soort == valDatumEE)
        grens += 2;
    // What the field keeps of each character, by the rule of every road into a field.
    const TVeldTekst gehouden = VeldTekstCp1252(Trim(tekst), soort, toegestaan);
    std::string uit = gehouden.tekst;
    // Characters are added to what the caller's string already holds, without clearing it, so
    // refusals of several calls can be gathered without duplicates.
    if (weggelaten)
        for (const char c : gehouden.geweigerd)
            if (weggelaten->find(c) == std::string::npos)
                *weggelaten += c;
    // The cut comes after the cleaning, so refused characters take no room. A limit of zero or
    // less leaves an empty text.
    if (static_cast<int>(uit.size()) > grens)
        uit.resize(grens > 0 ? static_cast<std::size_t>(grens) : 0);
    return uit;
}

// On success only the field that belongs to the kind is written; the others keep what the record
// held before, so a reader must go by Soort. The obsolete kinds set nothing but Soort.
void StringToType(const std::string& tekst, TvalType soort, int decimalen, TTypeRec& record)
{
    record.Soort = soort;
    std::string schoon;
    try {
        switch (soort) {
        case val1KarStr:
        case valJN: {
            const std::string t = Trim(tekst);
            record.Tekst = t.empty() ? "" : std::string(1, (t[0] >= 'A' && t[0] <= 'Z')
                                                               ? static_cast<char>(t[0] + 32) : t[0]);
            break;
        }
        case valTekst:
        case valTekstMetAcc:
            record.Tekst = Trim(tekst).substr(0, 255);
            break;
        case valPeriode:
            record.Tekst = PeriodeNaarOpslag(tekst);
            break;
        case valDatum:
        case valDatumEE:
        case valJaarStr:
            record.Tekst = DatumNaarOpslag(tekst, soort);
            break;
        case valJaarInt:
        case valPosInt:
        case valInt:
        case valPosInt64:
        case valInt64: {
            schoon = Trim(tekst);
            if (schoon == "-")
                schoon.clear();
            // Checked before any conversion, so that grouping dots, and a comma in a whole number,
            // are refused instead of being interpreted.
            if (!IsCanoniekGetal(schoon, 0))
                throw ConversionError(schoon);
            // A year typed with two digits gets its century before it is converted: "21" is stored
            // as 2021.
            if (soort == valJaarInt && schoon.size() == 2)
                schoon = EeuwVoorJaar(schoon[0]) + schoon;
            if (soort == valPosInt64 || soort == valInt64) {
                record.Geheel64 = 0;
                record.Geheel64 = schoon.empty() ? 0 : LeesGeheel<std::int64_t>(schoon);
            } else {
                record.Geheel = 0;
                // Empty means 0 and has to be caught here, because LeesGeheel throws on an empty
                // text.
                record.Geheel = schoon.empty() ? 0 : LeesGeheel<std::int32_t>(schoon);
            }
            break;
        }
        case valPercExt:
        case valPosExt:
        case valExt:
            schoon = Trim(tekst);
            if (schoon == "-")
                schoon.clear();
            record.Bedrag = 0;
            if (!IsCanoniekGetal(schoon, decimalen > 0 ? decimalen : 0))
                throw ConversionError(schoon);
            if (!schoon.empty())
                record.Bedrag = StrToFloatNL(schoon);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        // All number fields are cleared, whichever kind failed, while Tekst is left as it was. The
        // message shows schoon, which only the number kinds fill.
        record.Geheel = 0;
        record.Geheel64 = 0;
        record.Bedrag = 0;
        FoutMelding("Conversiefout in StringToType: " + schoon);
    }
}

std::string MaakTypeToStr(const TTypeRec& record, int decimalen)
{
    try {
        switch (record.Soort) {
        case val1KarStr:
        case valJN:
        case valTekst:
        case valPeriode:
        case valDatum:
        case valDatumEE:
        case valJaarStr:
        case valTekstMetAcc:
            return Trim(record.Tekst);
        case valJaarInt:
        case valPosInt:
        case valInt:
            return record.Geheel == 0 ? "" : LongToStr(record.Geheel);
        case valPercExt:
        case valPosExt:
        case valExt:
            // Zero becomes an empty text, which StringToType reads back as 0, so an empty field
            // and a zero cannot be told apart after a round trip.
            if (SameFloat(record.Bedrag, 0))
                return "";
            return FloatToStrFixedSep(record.Bedrag, decimalen > 0 ? decimalen : 0, ',');
        case valPosInt64:
        case valInt64:
            return record.Geheel64 == 0 ? "" : LongToStr(record.Geheel64);
        default:
            if (IsObsoleteSoort(record.Soort))
                DebugMelding("MaakTypeToStr: Type real niet meer ondersteund");
            return "";
        }
    } catch (const std::exception&) {
        // A failed conversion shows as an empty text, the same as zero, and is not reported.
        return "";
    }
}

// Pads each word to two or four characters and joins them: "1/2-3/4" gives "0102-0304". It does
// not check that the days and months exist; that is the work of ControleerInvoer.
std::string PeriodeNaarOpslag(const std::string& tekst)
{
    std::string uit;
    std::string woord;
    bool teLang = false;
    auto voegToe = [&] {
        // Adjacent separators produce empty words, which are skipped. Once a word has proved too
        // long the joined result is dropped anyway, so nothing more is added.
        if (woord.empty() || teLang)
            return;
        switch (woord.size()) {
        case 1:
            uit += "0" + woord;
            break;
        case 2:
        case 4:
            uit += woord;
            break;
        case 3:
            // Day and a one-digit month when the first digit can start a day of two digits.
            if (woord[0] < '4')
                uit += woord.substr(0, 2) + "0" + woord.substr(2, 1);
            else
                uit += "0" + woord;
            break;
        default:
            teLang = true;
            break;
        }
        woord.clear();
    };
    for (char c : tekst) {
        if (c == ' ' || c == '-' || c == '/' || c == '\\')
            voegToe();
        else
            woord += c;
    }
    // The last word has no separator after it and must be added separately.
    voegToe();
    // A word of five characters or more means the parts were typed together, so the word division
    // is given up and all digits are gathered: "01020304" becomes "0102-0304".
    if (teLang) {
        uit.clear();
        for (char c : tekst)
            if (IsCijfer(c))
                uit += c;
    }
    // Only a complete period of eight characters gets its dash; a shorter or longer result is
    // stored without one.
    if (uit.size() == 8)
        uit = uit.substr(0, 4) + "-" + uit.substr(4, 4);
    return uit;
}

std::string DatumNaarOpslag(const std::string& tekst, TvalType soort)
{
    std::string t = tekst;
    // An invalid date is stored as an empty text. A valid one has been padded by NormaliseerDatum,
    // so dropping its slashes leaves a fixed length: "1-2-21" gives "010221" for valDatum and
    // "01022021" for valDatumEE. A year as text skips this step.
    if (IsDatumSoort(soort) && !NormaliseerDatum(t, soort))
        t.clear();
    std::string cijfers;
    for (char c : t)
        if (IsCijfer(c))
            cijfers += c;
    if (soort == valJaarStr && cijfers.size() == 2)
        cijfers = EeuwVoorJaar(cijfers[0]) + cijfers;
    return cijfers;
}

std::string ValutaOmrekenen(const std::string& tekst, int decimalen, long double factor)
{
    if (tekst.empty())
        return "";
    // decimalen governs the result only, so the input may have more decimals than that; hence the
    // wide limit.
    if (!IsCanoniekGetal(tekst, kMaxCanoniekeDecimalen))
        return tekst;
    try {
        // For EuroNaarGulden "100" with 2 decimals is 100 times 2.20371, or 220.371, written as
        // "220,37".
        return FloatToStrFixedSep(factor * StrToFloatNL(tekst), decimalen > 0 ? decimalen : 0, ',');
    } catch (const ConversionError&) {
        return tekst;
    }
}

std::string EuroNaarGulden(const std::string& tekst, int decimalen)
{
    return ValutaOmrekenen(tekst, decimalen, kGuldensPerEuro);
}

// Each conversion writes a figure with limited decimals, so converting there and back need not
// return the starting amount.
std::string GuldenNaarEuro(const std::string& tekst, int decimalen)
{
    return ValutaOmrekenen(tekst, decimalen, kEurosPerGulden);
}

} // namespace halvorin
