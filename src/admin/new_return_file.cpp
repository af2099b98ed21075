#include "admin/new_return_file.h"

#include "admin/new_return_checks.h"
#include "foundation/path_texts.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"

#include <filesystem>

namespace halvorin {

int FilterNieuwBestandNaam(std::string& naam, int& caret)
{
    static const std::string kVerboden = "~\\/.*?:";
    std::string uit;
    int weg = 0;
    for (char c : naam) {
        if (kVerboden.find(c) != std::string::npos)
            ++weg;
        else
            uit += c;
    }
    naam = uit;
    caret -= weg;
    if (caret < 0)
        caret = 1;
    if (caret > static_cast<int>(naam.size()))
        caret = static_cast<int>(naam.size());
    return weg;
}

TNieuwBestandCheck ControleerNieuwBestand(const std::string& map, std::string& naam,
                                          const std::string& huidigBestand, std::string& volledigeNaam)
{
    naam = Trim(naam);
    volledigeNaam.clear();
    if (naam.empty())
        return TNieuwBestandCheck::LegeNaam;
    volledigeNaam = MetBackslashes(map) + naam;
    if (!huidigBestand.empty() && IsZelfdeBestandsnaam(volledigeNaam, huidigBestand))
        return TNieuwBestandCheck::InGebruik;
    std::error_code ec;
    if (std::filesystem::exists(TekstNaarPad(volledigeNaam + "." + kAangifteExtensie), ec))
        return TNieuwBestandCheck::Bestaat;
    return TNieuwBestandCheck::Goed;
}

std::string NieuwBestandMelding(TNieuwBestandCheck uitkomst, const std::string& volledigeNaam)
{
    switch (uitkomst) {
    case TNieuwBestandCheck::LegeNaam:
        return "Aangifte naam invullen a.u.b";
    case TNieuwBestandCheck::InGebruik:
        return "Bestand " + volledigeNaam + " is in gebruik";
    case TNieuwBestandCheck::Bestaat:
        return "Bestand " + volledigeNaam + " bestaat al. Overschrijven?";
    case TNieuwBestandCheck::Goed:
        break;
    }
    return {};
}

} // namespace halvorin
