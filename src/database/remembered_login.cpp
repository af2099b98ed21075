// The remembered database login of a user of a secured server database (authentication kinds 3 and 4). The
// pair lives only in the user's own local settings file, readable by that user alone, bound to his
// operating-system account and, unless the office allows otherwise, to the day it was stored.

#include "database/data_module.h"
#include "foundation/login_scrambler.h"

#include <string>

namespace halvorin {

namespace {

int LeesOnthoudWachtwoord(TDataModuleOmgeving& omgeving)
{
    if (omgeving.NetwerkIniNaam().empty())
        return 0;
    try {
        const std::string waarde = omgeving.LeesNetwerkIni("Algemeen", "OnthoudWachtwoord");
        return waarde.empty() ? 0 : std::stoi(waarde);
    } catch (...) {
        return 0;
    }
}

} // namespace

bool THlvDataModule::LeesOnthoudenInlog(std::string& gebruiker, std::string& wachtwoord)
{
    if (!MigratieGebruiker.empty()) {
        gebruiker = MigratieGebruiker;
        wachtwoord = MigratieWachtwoord;
        return true;
    }
    if (OnthoudenInlogGeprobeerd)
        return false;
    OnthoudenInlogGeprobeerd = true;
    OnthoudWachtwoord = LeesOnthoudWachtwoord(omgeving_);
    if (OnthoudWachtwoord <= 0)
        return false;
    return LeesVersleuteldeInlog("String73", "String31", OnthoudWachtwoord == 2, gebruiker, wachtwoord);
}

void THlvDataModule::BewaarOnthoudenInlog(const std::string& gebruiker, const std::string& wachtwoord)
{
    const int soort = conStrInfo_.dbAuthentication;
    if (soort != 3 && soort != 4)
        return;
    if (OnthoudWachtwoord == -1)
        OnthoudWachtwoord = LeesOnthoudWachtwoord(omgeving_);
    bool beheerder = true;
    try {
        beheerder = verbinding_ && verbinding_->IsServerAdministrator();
    } catch (...) {
    }
    // Never kept for an administrator of the whole server, nor after the office switched remembering off:
    // then any stored pair is removed.
    const bool onthoud = OnthoudWachtwoord > 0 && !wachtwoord.empty() && !beheerder;
    SchrijfVersleuteldeInlog("String73", "String31", gebruiker, onthoud ? wachtwoord : "", onthoud);
}

} // namespace halvorin
