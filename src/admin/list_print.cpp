#include "admin/list_print.h"

#include "foundation/str_types.h"
#include "reports/line_report.h"

#include <algorithm>
#include <cmath>

namespace halvorin {

std::vector<int> BerekenKolomBreedten(const std::vector<TPrintKolom>& kolommen, double pixelsPerKarakter)
{
    std::vector<int> breedten(kolommen.size(), 0);
    for (std::size_t k = 0; k < kolommen.size(); ++k) {
        if (kolommen[k].PixelBreedte <= 0 || pixelsPerKarakter <= 0)
            continue;
        breedten[k] = static_cast<int>(std::lround(kolommen[k].PixelBreedte / pixelsPerKarakter));
        if (kolommen[k].Uitlijning == TUitlijning::Rechts && k + 1 < kolommen.size() &&
            kolommen[k + 1].Uitlijning == TUitlijning::Links)
            breedten[k] += 2;
    }
    return breedten;
}

void VerbreedKolommen(std::vector<int>& breedten, const std::vector<int>& nodig, int regelLengte)
{
    int vrij = regelLengte;
    for (const int b : breedten)
        vrij -= b;
    for (std::size_t k = 0; k < breedten.size() && k < nodig.size() && vrij > 0; ++k) {
        if (breedten[k] <= 0 || nodig[k] <= breedten[k])
            continue;
        const int erbij = std::min(vrij, nodig[k] - breedten[k]);
        breedten[k] += erbij;
        vrij -= erbij;
    }
}

void VersmalKolommen(std::vector<int>& breedten, int regelLengte)
{
    constexpr int kSmalste = 8;
    int totaal = 0;
    for (const int b : breedten)
        totaal += b;
    while (totaal > regelLengte) {
        const auto breedste = std::max_element(breedten.begin(), breedten.end());
        if (breedste == breedten.end() || *breedste <= kSmalste)
            return;
        --*breedste;
        --totaal;
    }
}

std::string TitelDeel(const std::string& titel, int kopjeOfRegel)
{
    const std::size_t streep = titel.find('_');
    if (kopjeOfRegel == kBovensteKop)
        return titel.substr(0, streep);
    if (kopjeOfRegel == kOndersteKop)
        return streep == std::string::npos ? std::string() : Trim(titel.substr(streep + 1));
    throw std::runtime_error("Foutieve waarde voor KopjeOfRegel");
}

std::string KolomTekst(std::string tekst, int breedte, TUitlijning uitlijning, bool gevolgdDoorLinks)
{
    if (breedte <= 0)
        return {};
    if (static_cast<int>(tekst.size()) > breedte)
        tekst.resize(static_cast<std::size_t>(breedte));
    if (uitlijning == TUitlijning::Rechts && gevolgdDoorLinks) {
        tekst += "  ";
        if (static_cast<int>(tekst.size()) > breedte)
            tekst = tekst.substr(tekst.size() - static_cast<std::size_t>(breedte));
    }
    switch (uitlijning) {
    case TUitlijning::Rechts: return RechtsUitlijnen(tekst, breedte);
    case TUitlijning::Midden: return CentreerInVeld(tekst, breedte);
    default: return LinksUitlijnen(tekst, breedte);
    }
}

std::vector<std::string> LijstPaginaKop(const std::string& caption, int breedte, bool kantoorErboven,
                                        const std::string& kantoorNaam, const std::string& becon,
                                        const std::string& datumVoluit)
{
    std::vector<std::string> kop;
    kop.push_back(CentreerInVeld(caption, breedte));
    if (kantoorErboven) {
        kop.emplace_back();
        kop.push_back(LinksUitlijnen(kantoorNaam, breedte));
        kop.push_back(LinksUitlijnen("Beconnummer: " + becon, breedte));
    }
    kop.push_back(LinksUitlijnen("Datum: " + datumVoluit, std::max(0, breedte - 9)) + RechtsUitlijnen("Blad: ###", 9));
    kop.push_back(LijnVeld('-', breedte));
    return kop;
}

} // namespace halvorin
