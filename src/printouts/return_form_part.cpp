#include "printouts/annual_accounts.h"
#include "printouts/entered_data.h"
#include "printouts/exclusion_list.h"
#include "printouts/print_parts.h"
#include "printouts/printout_services.h"
#include "printouts/return_form_english.h"
#include "printouts/statement.h"
#include "printouts/statement_english.h"

namespace halvorin {

void InstalleerAangifteOnderdeel()
{
    RegistreerAfdrukRapport(0, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TkxEngAang>(lines, toFile);
    });
    // The statement, and the fiscal balance sheet with the profit computation, short (2) or extended (3).
    RegistreerAfdrukRapport(1, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TkxEngOpg>(lines, toFile);
    });
    for (int deel : {2, 3})
        RegistreerAfdrukRapport(deel, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht& o) {
            auto rapport = std::make_unique<TkxPrtOpgJaarstuk>(lines, toFile);
            rapport->Uitgebreid = o.Nummer == 3;
            return rapport;
        });
    // The annual accounts (5: fiscal and commercial, 6: commercial only), the entered data of the whole return
    // (11) and the exclusion list (30).
    for (int deel : {5, 6})
        RegistreerAfdrukRapport(deel, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht& o) {
            auto rapport = std::make_unique<TkxEngWinst>(lines, toFile);
            rapport->CommercialOnly = o.Nummer == 6;
            return rapport;
        });
    RegistreerAfdrukRapport(11, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TkxEngWinstAnsl>(AfdrukWinstData(), toFile, lines);
    });
    RegistreerAfdrukRapport(30, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TPrtExcl>(lines, toFile);
    });
    InstalleerSpecificatieOnderdelen();
}

} // namespace halvorin
