/*
 * Decides whether the entered service dates, the user's rights and the country name hold up, and
 * words the warnings shown for them. The functions share no state and change nothing. Those that
 * return a text use an empty one for "no objection", except the BSN warning, which is always
 * filled.
 */
#include "admin/person_record.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "foundation/accents.h"
#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "returnmodel/fiscal_tables.h"

namespace halvorin {

bool DienstverleningDatumVerdacht(const std::string& klantSinds, const std::string& klantTot,
                                  const std::string& vandaag)
{
    if (!klantSinds.empty() && DatumTekstEerder(vandaag, klantSinds))
        return true;
    // An end without a start is never suspect. Start 1 May with end 30 April is.
    return !klantTot.empty() && !klantSinds.empty() && DatumTekstEerder(klantTot, klantSinds);
}

std::string GeenRechtenMelding(const THlvDataModule& module)
{
    if (!IsBeveiligdeDatabase(module))
        return {};
    // Tested before the list restriction, so a user under both gets this text.
    if (IsNAWOperator(module))
        return "NAW operator: u heeft alleen rechten om NAW gegevens te raadplegen, \r\nniet om te wijzigen.";
    if (module.AutoFilterDatabase && !module.LijstOperator)
        return "Klantgegevens kunnen alleen door Lijst operator aangemaakt of gewijzigd worden.";
    return {};
}

std::string LandSyncProbleem(const std::string& land)
{
    if (land.empty())
        return {};
    // To code and back: a listed name returns as itself, another spelling returns as the name to
    // suggest.
    const std::string naam = LandNaamBijCode(LandCodeBijNaam(land));
    if (GelijkGenormaliseerd(naam, land))
        return {};
    return "- Het land \"" + land + "\" komt niet voor \r\n  in de landenlijst van Corvane.\r\n  Bedoelt u soms \"" +
           naam + "\"?\r\n  Het land moet geschreven zijn als in de lijst\r\n  met landnamen van \"CTRL + L\" in het "
           "landveld.\r\n\r\n";
}

std::string UitstelBsnWaarschuwing(const std::string& oud, const std::string& nieuw)
{
    return "Voor BSN " + FiscaalNummerOpmaak(oud) + " heeft u uitstel aangevraagd. \n\r\n\rU moet mogelijk voor BSN " +
           FiscaalNummerOpmaak(nieuw) + " opnieuw uitstel aanvragen.";
}

} // namespace halvorin
