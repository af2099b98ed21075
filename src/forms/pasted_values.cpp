#include "forms/pasted_values.h"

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

bool IsBlanco(char c)
{
    return c == ' ' || c == kHardeSpatie || (static_cast<unsigned char>(c) < 32);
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

// A number as a spreadsheet or a typist writes it: a minus and a euro sign before it (in either order, blanks
// between), digits with grouping dots between them, one decimal comma, and for a percentage a "%" after it.
std::optional<std::string> LeesGetal(std::string t, bool percentage)
{
    bool min = false;
    const auto neemMin = [&] {
        if (!t.empty() && t.front() == '-' && !min) {
            min = true;
            t = ZonderBlanco(t.substr(1));
        }
    };
    neemMin();
    if (!t.empty() && t.front() == kEuro)
        t = ZonderBlanco(t.substr(1));
    neemMin();
    if (percentage && !t.empty() && t.back() == '%')
        t = ZonderBlanco(t.substr(0, t.size() - 1));
    std::string uit;
    bool komma = false, cijfer = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (IsCijfer(c)) {
            uit += c;
            cijfer = true;
        } else if (c == '.') {
            // A grouping dot stands between two digits of the whole part.
            if (komma || i == 0 || !IsCijfer(t[i - 1]) || i + 1 >= t.size() || !IsCijfer(t[i + 1]))
                return std::nullopt;
        } else if (c == ',' && !komma) {
            komma = true;
            uit += c;
        } else {
            return std::nullopt;
        }
    }
    if (!cijfer)
        return std::nullopt;
    return (min ? "-" : "") + uit;
}

// A date is digits and the separators a date is typed with; a dot between its parts is read as one of them.
std::optional<std::string> LeesDatum(std::string t)
{
    bool cijfer = false;
    for (char& c : t) {
        if (IsCijfer(c))
            cijfer = true;
        else if (c == '.')
            c = '-';
        else if (c != '/' && c != '-' && c != '\\' && c != ' ')
            return std::nullopt;
    }
    if (!cijfer)
        return std::nullopt;
    return t;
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

// The pieces quoted and joined by commas; past kGenoemd, their number.
std::string Genoemd(const std::vector<std::string>& stukken)
{
    std::string uit;
    for (std::size_t i = 0; i < stukken.size() && i < kGenoemd; ++i) {
        if (i > 0)
            uit += ", ";
        const std::string& s = stukken[i];
        uit += "\"" + (s.size() > kStukLengte ? s.substr(0, kStukLengte) + "..." : s) + "\"";
    }
    if (stukken.size() > kGenoemd)
        uit += " en nog " + std::to_string(stukken.size() - kGenoemd);
    return uit;
}

} // namespace

bool IsWaardeSoort(TvalType soort)
{
    return IsGeheelSoort(soort) || IsExtendedSoort(soort) || IsDatumSoort(soort) || soort == valJaarStr;
}

std::optional<std::string> GeplakteWaarde(const std::string& stuk, TvalType soort)
{
    if (!IsWaardeSoort(soort))
        return stuk;
    const std::string t = ZonderBlanco(stuk);
    if (t.empty())
        return t;
    if (IsDatumSoort(soort))
        return LeesDatum(t);
    if (soort == valJaarStr) {
        for (const char c : t)
            if (!IsCijfer(c))
                return std::nullopt;
        return t;
    }
    return LeesGetal(t, soort == valPercExt);
}

std::string NietOvergenomenNotitie(const std::vector<TGeweigerdStuk>& geweigerd, const std::vector<std::string>& overige)
{
    std::vector<std::string> zinnen;
    // By kind, in the order the kinds first appear.
    std::vector<TvalType> soorten;
    for (const TGeweigerdStuk& g : geweigerd) {
        bool bekend = false;
        for (const TvalType s : soorten)
            bekend = bekend || SoortNaam(s, false) == SoortNaam(g.Soort, false);
        if (!bekend)
            soorten.push_back(g.Soort);
    }
    for (const TvalType soort : soorten) {
        std::vector<std::string> stukken;
        for (const TGeweigerdStuk& g : geweigerd)
            if (SoortNaam(g.Soort, false) == SoortNaam(soort, false))
                stukken.push_back(g.Stuk);
        if (stukken.size() == 1)
            zinnen.push_back(Genoemd(stukken) + " is geen " + SoortNaam(soort, false) + " en is niet overgenomen.");
        else
            zinnen.push_back(Genoemd(stukken) + " zijn geen " + SoortNaam(soort, true) + " en zijn niet overgenomen.");
    }
    if (!overige.empty())
        zinnen.push_back("Dit veld neemt \xE9\xE9n waarde: " + Genoemd(overige)
                         + (overige.size() == 1 ? " is niet overgenomen." : " zijn niet overgenomen."));
    std::string uit;
    for (const std::string& zin : zinnen)
        uit += (uit.empty() ? "" : " ") + zin;
    return uit;
}

} // namespace halvorin
