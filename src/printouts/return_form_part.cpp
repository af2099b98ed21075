#include "printouts/print_parts.h"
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
}

} // namespace halvorin
