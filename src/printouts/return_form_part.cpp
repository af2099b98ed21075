#include "printouts/annual_accounts.h"
#include "printouts/entered_data.h"
#include "printouts/exclusion_list.h"
#include "printouts/print_parts.h"
#include "printouts/printout_services.h"
#include "printouts/return_form_english.h"
#include "printouts/statement.h"
#include "printouts/statement_english.h"
#include "profit/winst_data.h"

namespace halvorin {

namespace {

// Parts 28 and 29 print one package: the entered data of the active package, or the overview of its main
// totals. The print run only calls Execute, so this report turns Execute into the one-package print.
class TWinstAnslPakket : public TkxEngWinstAnsl {
public:
    TWinstAnslPakket(bool overzicht, bool toFile, std::vector<std::string>* lines)
        : TkxEngWinstAnsl(AfdrukWinstData(), toFile, lines)
        , overzicht_(overzicht)
    {
    }

    bool Execute(bool, const std::string&) override
    {
        const int index = WinstData ? WinstData->ActiveSlaveIndex() : -1;
        return (overzicht_ ? PrintOverview(index) : PrintEnteredData(index)) == 1;
    }

private:
    bool overzicht_;
};

} // namespace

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
    for (int deel : {28, 29})
        RegistreerAfdrukRapport(deel, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht& o) {
            return std::make_unique<TWinstAnslPakket>(o.Nummer == 29, toFile, lines);
        });
    RegistreerAfdrukRapport(30, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TPrtExcl>(lines, toFile);
    });
    InstalleerSpecificatieOnderdelen();
}

} // namespace halvorin
