#include "screens/annual_accounts_amounts.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace halvorin {

namespace {

// The digits of the largest amount of whole units a 64-bit integer holds; a figure of as many digits beyond it is
// no amount.
constexpr int kMaxCijfers = 19;

TWaardeVeld ImportVeld()
{
    TWaardeVeld veld;
    veld.Soort = valExt;
    veld.Decimalen = 0;
    veld.Lengte = kMaxCijfers;
    return veld;
}

// Only blanks go from the ends: a control character (a tab, a NUL of an XML character reference) is the reader's
// to refuse, as it is in a typed or pasted text.
std::string ZonderSpaties(const std::string& tekst)
{
    const auto blanco = [](char c) { return c == ' ' || c == '\xA0'; };
    std::size_t begin = 0, eind = tekst.size();
    while (begin < eind && blanco(tekst[begin]))
        ++begin;
    while (eind > begin && blanco(tekst[eind - 1]))
        --eind;
    return tekst.substr(begin, eind - begin);
}

// Accounting software writes an amount with a decimal point ("1250.00", "125.5"): a text with one point that is
// followed by one or two digits at the end of the figure (a closing parenthesis may follow) and no comma is read
// with that point as its decimal comma. Three digits after a point are a grouping ("125.500"); a text with both a
// point and a comma ("1,000.50") or with more points ("1.2.3") is left as it is, for the reader to refuse.
std::string MetDecimalePunt(std::string t)
{
    const std::size_t punt = t.find('.');
    if (punt == std::string::npos || punt == 0 || t.find('.', punt + 1) != std::string::npos
        || t.find(',') != std::string::npos)
        return t;
    const auto cijfer = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t eind = t.size();
    if (t.back() == ')')
        --eind;
    const std::size_t decimalen = eind - punt - 1;
    if (decimalen < 1 || decimalen > 2 || !cijfer(t[punt - 1]))
        return t;
    for (std::size_t i = punt + 1; i < eind; ++i)
        if (!cijfer(t[i]))
            return t;
    t[punt] = ',';
    return t;
}

// A text as a note quotes it: a control character shows as a space, so that the note shows the whole text.
std::string Getoond(std::string t)
{
    for (char& c : t)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7F')
            c = ' ';
    return t;
}

} // namespace

TImportBedrag LeesImportBedrag(const std::string& tekst)
{
    TImportBedrag bedrag;
    const std::string t = ZonderSpaties(tekst);
    if (t.empty() || t == "-") {
        bedrag.Lezing.Uitkomst = TLeesUitkomst::Gelezen;
        return bedrag;
    }
    bedrag.Lezing = LeesWaarde(MetDecimalePunt(t), ImportVeld());
    if (bedrag.Gelezen() && !bedrag.Lezing.Waarde.empty()) {
        const std::string& w = bedrag.Lezing.Waarde;
        const auto [eind, fout] = std::from_chars(w.data(), w.data() + w.size(), bedrag.Waarde);
        if (fout != std::errc() || eind != w.data() + w.size()) {
            bedrag.Lezing.Uitkomst = TLeesUitkomst::GeenWaarde;
            bedrag.Waarde = 0;
        }
    }
    return bedrag;
}

std::string ImportGetalTekst(double getal)
{
    if (!std::isfinite(getal))
        return "?";
    char buffer[400];
    // The shortest text that reads back as the same double, in plain notation.
    const auto [eind, fout] = std::to_chars(buffer, buffer + sizeof buffer, getal, std::chars_format::fixed);
    std::string tekst = fout == std::errc() ? std::string(buffer, eind) : std::string("?");
    for (char& c : tekst)
        if (c == '.')
            c = ',';
    return tekst;
}

TImportBedrag LeesImportGetal(double getal)
{
    return LeesImportBedrag(ImportGetalTekst(getal));
}

std::string ImportBedragNotitie(const std::string& tekst, const TImportBedrag& bedrag)
{
    const std::string t = Getoond(ZonderSpaties(tekst));
    if (!bedrag.Gelezen())
        return NietOvergenomenNotitie({{t, valExt, bedrag.Lezing.Uitkomst, kMaxCijfers}}, {});
    if (bedrag.Lezing.Afgerond)
        return AfgerondZin({t, bedrag.Lezing.Waarde, valExt, 0});
    return {};
}

std::string KortOmschrijvingIn(std::string& omsch)
{
    if (omsch.size() <= kMaxImportOmschrijving)
        return {};
    const std::size_t was = omsch.size();
    omsch.resize(kMaxImportOmschrijving);
    return "van " + std::to_string(was) + " tekens is ingekort tot " + std::to_string(kMaxImportOmschrijving)
           + " tekens, zoveel als een omschrijving bevat.";
}

} // namespace halvorin
