/*
 * Ties report numbers to the functions that create the letters, enclosures and simple lists.
 * InstalleerBrievenEnLijsten has to run before a report can be requested by one of these numbers.
 */
#include "printouts/cover_letter.h"
#include "printouts/enclosure.h"
#include "printouts/print_parts.h"
#include "printouts/printout_services.h"
#include "printouts/simple_lists.h"

#include "foundation/str_types.h"
#include "returnmodel/return_data.h"

namespace halvorin {

namespace {

// For reports that take nothing from the order: the third argument is ignored.
template <class Rapport>
void Registreer(int nummer)
{
    RegistreerAfdrukRapport(nummer, [](std::vector<std::string>* l, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<Rapport>(l, toFile);
    });
}

// The return's own enclosure: its lines up to the last one that is not blank.
std::vector<std::string> EigenBijlageRegels()
{
    // Lines count from 1 to 60. Blank lines between filled ones are kept: text in 1 and 3 gives
    // three lines, a blank enclosure none.
    const auto& bijlage = Aangifte().VrijeBijlage;
    int laatste = 0;
    for (int i = 1; i <= 60; ++i)
        if (!Trim(bijlage[i]).empty())
            laatste = i;
    std::vector<std::string> regels;
    for (int i = 1; i <= laatste; ++i)
        regels.push_back(bijlage[i]);
    return regels;
}

} // namespace

void InstalleerBrievenEnLijsten()
{
    Registreer<TkxEngBijlage>(4);
    // The three numbers share one maker; the Sjabloon of the order makes the difference.
    for (int nummer = 17; nummer <= 19; ++nummer)
        RegistreerAfdrukRapport(nummer, [](std::vector<std::string>* l, bool toFile, const TOnderdeelOpdracht& o) {
            auto brief = std::make_unique<TkxPrtBrief>(l, toFile);
            brief->SetTemplate(o.Sjabloon, nullptr);
            return brief;
        });
    RegistreerAfdrukRapport(20, [](std::vector<std::string>* l, bool toFile, const TOnderdeelOpdracht&) {
        auto brief = std::make_unique<TkxPrtBrief>(l, toFile);
        // Read when the report is created, not at registration, so it holds the enclosure as it
        // stands then.
        const std::vector<std::string> regels = EigenBijlageRegels();
        brief->SetTemplate("", &regels);
        return brief;
    });
    Registreer<TPrtNotities>(27);
    Registreer<TPrtWillAfsch>(31);
    Registreer<TPrtDevTax>(32);
    Registreer<TPrtBoetes>(33);
    Registreer<TPrtNietAfKosten>(34);
}

} // namespace halvorin
