#include "screens/annual_accounts_amounts.h"

#include "foundation/str_types.h"

#include <charconv>
#include <cmath>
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

} // namespace

TImportBedrag LeesImportBedrag(const std::string& tekst)
{
    TImportBedrag bedrag;
    const std::string t = Trim(tekst);
    if (t.empty() || t == "-") {
        bedrag.Lezing.Uitkomst = TLeesUitkomst::Gelezen;
        return bedrag;
    }
    bedrag.Lezing = LeesWaarde(t, ImportVeld());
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
    const std::string t = Trim(tekst);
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
