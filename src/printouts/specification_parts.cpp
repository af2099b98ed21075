#include "printouts/comparisons_losses.h"
#include "printouts/fiscal_unity_changes.h"
#include "printouts/foreign_results.h"
#include "printouts/foreign_taxpayer.h"
#include "printouts/holding_shipping_specifications.h"
#include "printouts/innovation_box_specification.h"
#include "printouts/interest_limitation_specification.h"
#include "printouts/investment_specification.h"
#include "printouts/participations_specification.h"
#include "printouts/shareholders_specification.h"
#include "printouts/print_parts.h"
#include "printouts/printout_services.h"

namespace halvorin {

void InstalleerSpecificatieOnderdelen()
{
    // The investment allowance (12) and the disinvestment addition (13): one printout, two selections.
    for (int deel : {12, 13})
        RegistreerAfdrukRapport(deel, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht& o) {
            auto rapport = std::make_unique<TkxEngSpec1>(lines, toFile);
            rapport->Selection = o.Nummer == 12 ? 1 : 2;
            return rapport;
        });
    // Holding and financing activities (21) and sea shipping (22).
    RegistreerAfdrukRapport(21, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TkxEngModelB>(lines, toFile);
    });
    RegistreerAfdrukRapport(22, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TkxEngModelC>(lines, toFile);
    });
    // The changes in the fiscal unity (23).
    RegistreerAfdrukRapport(23, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TPrtVoeging>(lines, toFile);
    });
    // The participations (24), and their send list with the collective record (25).
    for (int deel : {24, 25})
        RegistreerAfdrukRapport(deel, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht& o) {
            auto rapport = std::make_unique<TPrtDeelnemingen>(lines, toFile);
            rapport->CollectiveList = o.Nummer == 25;
            return rapport;
        });
    // The shareholders (14).
    RegistreerAfdrukRapport(14, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TkxPrtAandeelhouders>(lines, toFile);
    });
    // The comparisons (8), losses and assessments (9) and the estimate form (10): one printout by its mode.
    for (int deel : {8, 9, 10})
        RegistreerAfdrukRapport(deel, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht& o) {
            auto rapport = std::make_unique<TkxEngOverige>(lines, AfdrukWinstData(), toFile);
            rapport->Mode = o.Modus;
            return rapport;
        });
    // The innovation box (26).
    RegistreerAfdrukRapport(26, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TPrtInnovatiebox>(lines, toFile);
    });
    // The foreign taxpayer (7).
    RegistreerAfdrukRapport(7, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TPrtBuitenlander>(lines, toFile);
    });
    // The generic interest deduction limitation (35).
    RegistreerAfdrukRapport(35, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TPrtGenRab>(lines, toFile);
    });
    // The foreign results (15).
    RegistreerAfdrukRapport(15, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TPrtBuitRes>(lines, toFile);
    });
}

} // namespace halvorin
