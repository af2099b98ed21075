#include "foundation/value_reader.h"

#include "foundation/float_routines.h"
#include "foundation/str_types.h"

#include <algorithm>
#include <cstddef>

namespace halvorin {

namespace {

constexpr char kEuro = '\x80';
constexpr char kHardeSpatie = '\xA0';
// A note names this many pieces; the rest are counted.
constexpr std::size_t kGenoemd = 5;
// A named piece is cut to this many characters.
constexpr std::size_t kStukLengte = 24;

bool IsCijfer(char c)
{
    return c >= '0' && c <= '9';
}

// Only blanks go from the ends of a text: a control character is no blank here, a text holding one reads as no
// value (the roads cut a text into pieces at control characters before it is read).
bool IsBlanco(char c)
{
    return c == ' ' || c == kHardeSpatie;
}

std::string ZonderBlanco(const std::string& tekst)
{
    std::size_t begin = 0, eind = tekst.size();
    while (begin < eind && IsBlanco(tekst[begin]))
        ++begin;
    while (eind > begin && IsBlanco(tekst[eind - 1]))
        --eind;
    return tekst.substr(begin, eind - begin);
}

bool AlleenCijfers(const std::string& t)
{
    return std::all_of(t.begin(), t.end(), IsCijfer);
}

// The whole part of a number: digits, with grouping dots only between groups of three digits after a first group
// of one to three digits that does not start with 0 ("1.234.567"; "1.5", "1234.567" and "0.500" are no groups).
// The digits without the dots, or false.
bool LeesGeheelDeel(const std::string& deel, std::string& cijfers)
{
    cijfers.clear();
    if (deel.find('.') == std::string::npos) {
        if (!AlleenCijfers(deel))
            return false;
        cijfers = deel;
        return true;
    }
    std::size_t begin = 0;
    bool eerste = true;
    while (true) {
        const std::size_t punt = deel.find('.', begin);
        const std::string groep = deel.substr(begin, punt == std::string::npos ? std::string::npos : punt - begin);
        if (!AlleenCijfers(groep))
            return false;
        if (eerste ? (groep.empty() || groep.size() > 3 || groep.front() == '0') : groep.size() != 3)
            return false;
        cijfers += groep;
        eerste = false;
        if (punt == std::string::npos)
            return true;
        begin = punt + 1;
    }
}

// Adds one to the last digit of a digit text; a carry past the first digit adds a digit in front.
void TelEenOp(std::string& cijfers)
{
    for (std::size_t i = cijfers.size(); i-- > 0;) {
        if (cijfers[i] != '9') {
            ++cijfers[i];
            return;
        }
        cijfers[i] = '0';
    }
    cijfers.insert(cijfers.begin(), '1');
}

TWaardeLezing Geen(TLeesUitkomst uitkomst = TLeesUitkomst::GeenWaarde)
{
    TWaardeLezing l;
    l.Uitkomst = uitkomst;
    return l;
}

// A number as a spreadsheet or a typist writes it: a minus and a currency sign before it (in either order, blanks
// between) or the figure in parentheses, digits with grouping dots, one decimal comma (not in a whole number), and
// for a percentage a "%" after it.
TWaardeLezing LeesGetal(std::string t, const TWaardeVeld& veld)
{
    const bool percentage = veld.Soort == valPercExt;
    const bool decimaal = IsExtendedSoort(veld.Soort);
    bool min = false;
    const auto neemMin = [&] {
        if (!t.empty() && t.front() == '-' && !min) {
            min = true;
            t = ZonderBlanco(t.substr(1));
        }
    };
    const auto neemValuta = [&] {
        if (!t.empty() && t.front() == kEuro)
            t = ZonderBlanco(t.substr(1));
        else if (!veld.Valuta.empty() && t.compare(0, veld.Valuta.size(), veld.Valuta) == 0)
            t = ZonderBlanco(t.substr(veld.Valuta.size()));
    };
    // A negative figure in parentheses, as a spreadsheet and an accounting export write it ("(500)"); a minus
    // inside them would say it twice and is no figure.
    const bool haakjes = t.size() > 2 && t.front() == '(' && t.back() == ')';
    if (haakjes) {
        t = ZonderBlanco(t.substr(1, t.size() - 2));
        min = true;
        neemValuta();
        if (!t.empty() && t.front() == '-')
            return Geen();
    }
    neemMin();
    neemValuta();
    neemMin();
    if (percentage && !t.empty() && t.back() == '%')
        t = ZonderBlanco(t.substr(0, t.size() - 1));
    const std::size_t komma = t.find(',');
    if (komma != std::string::npos && (!decimaal || t.find(',', komma + 1) != std::string::npos))
        return Geen();
    std::string geheel;
    if (!LeesGeheelDeel(t.substr(0, komma), geheel))
        return Geen();
    std::string decimalen = komma == std::string::npos ? std::string() : t.substr(komma + 1);
    if (!AlleenCijfers(decimalen) || (geheel.empty() && decimalen.empty()))
        return Geen();
    TWaardeLezing l;
    l.Uitkomst = TLeesUitkomst::Gelezen;
    // Decimals past the field's are rounded off, half away from zero (on the magnitude), as the field's own cleaning
    // of a value rounds.
    const std::size_t d = static_cast<std::size_t>(decimaal ? std::max(veld.Decimalen, 0) : 0);
    if (decimalen.size() > d) {
        l.Afgerond = decimalen.find_first_not_of('0', d) != std::string::npos;
        const bool omhoog = decimalen[d] >= '5';
        decimalen.resize(d);
        if (omhoog) {
            std::string alle = geheel + decimalen;
            TelEenOp(alle);
            geheel = alle.substr(0, alle.size() - d);
            decimalen = alle.substr(alle.size() - d);
        }
    }
    const std::size_t nietNul = geheel.find_first_not_of('0');
    geheel = nietNul == std::string::npos ? "0" : geheel.substr(nietNul);
    if (veld.Lengte > 0 && geheel.size() > static_cast<std::size_t>(veld.Lengte))
        return Geen(TLeesUitkomst::TeLang);
    const bool nul = geheel == "0" && decimalen.find_first_not_of('0') == std::string::npos;
    l.Waarde = (min && !nul ? "-" : "") + geheel + (decimalen.empty() ? "" : "," + decimalen);
    return l;
}

// A date is digits and the separators a date is typed with; a dot between its parts is read as one of them. A date
// longer than the field is taken in the field's own form when it is a whole date (a four-digit year in a field of
// two), and is too long otherwise.
TWaardeLezing LeesDatum(std::string t, const TWaardeVeld& veld)
{
    bool cijfer = false;
    for (char& c : t) {
        if (IsCijfer(c))
            cijfer = true;
        else if (c == '.')
            c = '-';
        else if (c != '/' && c != '-' && c != '\\' && c != ' ')
            return Geen();
    }
    if (!cijfer)
        return Geen();
    if (veld.Lengte > 0 && t.size() > static_cast<std::size_t>(veld.Lengte)) {
        // Only a whole date that keeps every digit ("31-12-20211" would lose one to its year of four).
        const auto cijfers = [](const std::string& tekst) {
            std::string uit;
            for (const char c : tekst)
                if (IsCijfer(c))
                    uit += c;
            return uit;
        };
        std::string heel = t;
        std::string datum = t;
        if (!NormaliseerDatum(heel, valDatumEE) || cijfers(heel) != cijfers(t) || !NormaliseerDatum(datum, veld.Soort)
            || datum.size() > static_cast<std::size_t>(veld.Lengte))
            return Geen(TLeesUitkomst::TeLang);
        t = datum;
    }
    TWaardeLezing l;
    l.Uitkomst = TLeesUitkomst::Gelezen;
    l.Waarde = t;
    return l;
}

std::string SoortNaam(TvalType soort, bool meervoud)
{
    switch (soort) {
    case valDatum:
    case valDatumEE: return meervoud ? "data" : "datum";
    case valJaarStr:
    case valJaarInt: return meervoud ? "jaartallen" : "jaartal";
    case valPercExt: return meervoud ? "percentages" : "percentage";
    case valPosExt:
    case valExt: return meervoud ? "bedragen" : "bedrag";
    default: return meervoud ? "gehele getallen" : "geheel getal";
    }
}

std::string Geciteerd(const std::string& s)
{
    return "\"" + (s.size() > kStukLengte ? s.substr(0, kStukLengte) + "..." : s) + "\"";
}

// The pieces quoted and joined by commas; past kGenoemd, the number of the others (of totaal, when more).
std::string Genoemd(const std::vector<std::string>& stukken, std::size_t totaal = 0)
{
    std::string uit;
    for (std::size_t i = 0; i < stukken.size() && i < kGenoemd; ++i)
        uit += (i > 0 ? ", " : "") + Geciteerd(stukken[i]);
    totaal = std::max(totaal, stukken.size());
    if (totaal > kGenoemd)
        uit += " en nog " + std::to_string(totaal - kGenoemd);
    return uit;
}

// "te lang voor dit veld (ten hoogste 2 cijfers)"
std::string TeLangDeel(const TGeweigerdStuk& g)
{
    return "te lang voor dit veld (ten hoogste " + std::to_string(g.Lengte)
           + (IsDatumSoort(g.Soort) ? " tekens)" : " cijfers)");
}

// "hele euro's", "2 decimalen"
std::string AfrondingDeel(TvalType soort, int decimalen)
{
    if (decimalen <= 0)
        return soort == valPercExt ? "hele procenten" : "hele euro's";
    return decimalen == 1 ? "1 decimaal" : std::to_string(decimalen) + " decimalen";
}

// The sentence part of a refusal, keyed so that equal ones are grouped.
std::string Reden(const TGeweigerdStuk& g, bool meervoud)
{
    if (g.Uitkomst == TLeesUitkomst::TeLang)
        return TeLangDeel(g);
    return std::string("geen ") + SoortNaam(g.Soort, meervoud);
}

} // namespace

bool IsWaardeSoort(TvalType soort)
{
    return IsGeheelSoort(soort) || IsExtendedSoort(soort) || IsDatumSoort(soort) || soort == valJaarStr;
}

TWaardeLezing LeesWaarde(const std::string& tekst, const TWaardeVeld& veld)
{
    TWaardeLezing l;
    if (!IsWaardeSoort(veld.Soort)) {
        l.Uitkomst = TLeesUitkomst::Gelezen;
        l.Waarde = tekst;
        return l;
    }
    const std::string t = ZonderBlanco(tekst);
    if (t.empty()) {
        l.Uitkomst = TLeesUitkomst::Gelezen;
        return l;
    }
    if (IsDatumSoort(veld.Soort))
        return LeesDatum(t, veld);
    if (veld.Soort == valJaarStr) {
        if (!AlleenCijfers(t))
            return Geen();
        if (veld.Lengte > 0 && t.size() > static_cast<std::size_t>(veld.Lengte))
            return Geen(TLeesUitkomst::TeLang);
        l.Uitkomst = TLeesUitkomst::Gelezen;
        l.Waarde = t;
        return l;
    }
    return LeesGetal(t, veld);
}

std::string NietGelezenZin(const TGeweigerdStuk& stuk)
{
    return Geciteerd(stuk.Stuk) + " is " + Reden(stuk, false) + ".";
}

std::string AfgerondZin(const TAfgerondStuk& stuk)
{
    return Geciteerd(stuk.Stuk) + " is afgerond op " + AfrondingDeel(stuk.Soort, stuk.Decimalen) + ": "
           + GroupWholePart(stuk.Waarde) + ".";
}

std::string OmgerekendZin(const std::string& stuk, std::string omgerekend, const std::string& waarde, TvalType soort,
                          int decimalen)
{
    if (omgerekend.find(',') != std::string::npos) {
        while (omgerekend.back() == '0')
            omgerekend.pop_back();
        if (omgerekend.back() == ',')
            omgerekend.pop_back();
    }
    // The converted figure is in the other currency: a whole figure is "een heel getal", not whole euros.
    const std::string afronding = decimalen <= 0 && soort != valPercExt ? "een heel getal"
                                                                        : AfrondingDeel(soort, decimalen);
    return Geciteerd(stuk) + " is omgerekend tot " + GroupWholePart(omgerekend) + ", afgerond op " + afronding + ": "
           + GroupWholePart(waarde) + ".";
}

std::string NietOvergenomenNotitie(const std::vector<TGeweigerdStuk>& geweigerd, const std::vector<std::string>& overige,
                                   const std::vector<TAfgerondStuk>& afgerond, std::size_t overigeAantal)
{
    std::vector<std::string> zinnen;
    // By reason, in the order the reasons first appear.
    std::vector<std::string> redenen;
    for (const TGeweigerdStuk& g : geweigerd)
        if (std::find(redenen.begin(), redenen.end(), Reden(g, false)) == redenen.end())
            redenen.push_back(Reden(g, false));
    for (const std::string& reden : redenen) {
        std::vector<std::string> stukken;
        std::string meervoud;
        for (const TGeweigerdStuk& g : geweigerd) {
            if (Reden(g, false) == reden) {
                stukken.push_back(g.Stuk);
                meervoud = Reden(g, true);
            }
        }
        if (stukken.size() == 1)
            zinnen.push_back(Genoemd(stukken) + " is " + reden + " en is niet overgenomen.");
        else
            zinnen.push_back(Genoemd(stukken) + " zijn " + meervoud + " en zijn niet overgenomen.");
    }
    std::vector<std::string> afrondingen;
    for (const TAfgerondStuk& a : afgerond)
        if (const std::string deel = AfrondingDeel(a.Soort, a.Decimalen);
            std::find(afrondingen.begin(), afrondingen.end(), deel) == afrondingen.end())
            afrondingen.push_back(deel);
    for (const std::string& deel : afrondingen) {
        std::vector<const TAfgerondStuk*> stukken;
        for (const TAfgerondStuk& a : afgerond)
            if (AfrondingDeel(a.Soort, a.Decimalen) == deel)
                stukken.push_back(&a);
        if (stukken.size() == 1) {
            zinnen.push_back(AfgerondZin(*stukken.front()));
        } else {
            std::vector<std::string> namen;
            for (const TAfgerondStuk* a : stukken)
                namen.push_back(a->Stuk);
            zinnen.push_back(Genoemd(namen) + " zijn afgerond op " + deel + ".");
        }
    }
    const std::size_t aantal = std::max(overigeAantal, overige.size());
    if (aantal > 0)
        zinnen.push_back("Dit veld neemt \xE9\xE9n waarde: " + Genoemd(overige, aantal)
                         + (aantal == 1 ? " is niet overgenomen." : " zijn niet overgenomen."));
    std::string uit;
    for (const std::string& zin : zinnen)
        uit += (uit.empty() ? "" : " ") + zin;
    return uit;
}

} // namespace halvorin
