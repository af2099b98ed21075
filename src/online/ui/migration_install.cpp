/*
 * Ties the migration of returns to the running main window. When the program was started with a
 * valid migration parameter, MaakLink builds a link whose callbacks act on that window; the
 * manager, the upload and the server address are reached through global slots filled by
 * InstalleerMigratie. The arguments and the database password from the environment are each read
 * once and kept in function statics, until VergeetMigratieParameter allows a new reading. The
 * password has to be read first, because LeesRun copies it into the parameter only while parsing.
 */
#include "online/ui/migration_install.h"

#include "database/data_module.h"
#include "forms/main_window.h"
#include "forms/main_window_links.h"
#include "foundation/error_routine.h"
#include "foundation/layered_settings.h"
#include "foundation/ui/deferred_work.h"
#include "online/corvane_sync.h"
#include "database/data_module.h"
#include "database/document_groups.h"
#include "online/migration_link.h"
#include "online/migration_manager.h"
#include "online/ui/migration_entries.h"
#include "online/ui/migration_manager_dialog.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_actions.h"
#include "shell/single_instance.h"
#include "shell/ui/database_main_window.h"

#include <QCoreApplication>

#include <cstdlib>
#include <vector>

namespace halvorin {

namespace {

std::string& OmgevingsWachtwoord()
{
    static std::string wachtwoord;
    return wachtwoord;
}

bool& WachtwoordGelezen()
{
    static bool gelezen = false;
    return gelezen;
}

struct TRunParameter {
    bool gelezen = false;
    std::string tekst;
    std::vector<std::string> argumenten;
    TMigratieParameter parameter;
};

TRunParameter& Run()
{
    static TRunParameter run;
    return run;
}

// The parameter of this run, read from the program's arguments once (before the start-up clears them).
const TRunParameter& LeesRun()
{
    TRunParameter& run = Run();
    if (!run.gelezen) {
        // Set before the parsing, so that the arguments are taken only once even if parsing
        // throws. Later calls answer from the stored copy, also after MaakLink has emptied the
        // program's own parameters.
        run.gelezen = true;
        run.argumenten = ProgrammaParameters();
        run.tekst = MigratieParameterUitArgumenten(run.argumenten);
        run.parameter = ParseerMigratieParameter(run.tekst);
        // A password from the environment replaces the one in the parameter; without it the parsed
        // password stays.
        if (run.parameter.Valid && !OmgevingsWachtwoord().empty())
            run.parameter.Password = OmgevingsWachtwoord();
    }
    return run;
}

const TMigratieParameter& Parameter()
{
    return LeesRun().parameter;
}

// Returns nullptr when the run has no valid parameter. The callbacks hold the main window by
// reference, so the link must not outlive it.
std::unique_ptr<TMigrationSlave> MaakLink(THlvHoofdForm& hoofd)
{
    const TMigratieParameter& parameter = Parameter();
    if (!parameter.Valid) {
        // A text that begins as a migration parameter but does not parse is reported together with
        // the raw arguments; other text is passed over silently, as in an ordinary start.
        if (BegintMetMigratieSignatuur(LeesRun().tekst)) {
            std::string argumenten;
            for (const std::string& a : LeesRun().argumenten)
                argumenten += "\r\n" + a;
            FoutMelding("MigrationSlave is NIET geactiveerd:\r\n" + parameter.ErrorText + argumenten);
        }
        return nullptr;
    }
    // Only a main window with a database module takes over the login; an empty user name leaves
    // the module's values as they are.
    if (!parameter.UserName.empty())
        if (auto* db = dynamic_cast<THlvDbHoofdForm*>(&hoofd)) {
            db->GetDataModule().MigratieGebruiker = parameter.UserName;
            db->GetDataModule().MigratieWachtwoord = parameter.Password;
        }
    TCorvaneOmgeving omgeving;
    omgeving.LeesIniString = [&hoofd](const std::string& s, const std::string& k, const std::string& d) {
        return hoofd.LeesString(s, k, d);
    };
    omgeving.SchrijfIniString = [&hoofd](const std::string& s, const std::string& k, const std::string& w) {
        hoofd.SchrijfString(s, k, w);
    };
    TCorvaneSyncClient::GetCorvaneURL(omgeving);
    // The parameter is no return to open.
    ZetProgrammaParameters({});

    TMigratieActies acties;
    acties.Bouw = [&hoofd](const std::string& zip, const std::string& ids, std::string& fout,
                           std::atomic<std::uint16_t>& voortgang, std::atomic<bool>& annuleren) {
        return MaakMigratieBestand(MigratieOmgevingVan(hoofd, true), zip, ids, fout, voortgang, annuleren);
    };
    acties.ToonFout = [&hoofd](const std::string& melding) {
        // Verberg may have minimised and hidden the window, so it is brought back before the
        // message appears.
        hoofd.showNormal();
        FoutMelding(melding);
    };
    acties.Verberg = [&hoofd] {
        hoofd.showMinimized();
        hoofd.hide();
    };
    acties.Beeindig = [] { QCoreApplication::quit(); };
    // While hide waits for the program to get ready, the main window goes on with its start (its own messages);
    // the rest waits, and of the user's input only what is for the main window comes through.
    acties.VerwerkBerichten = [&hoofd] { LaatSchermBij({&hoofd}); };
    auto link = std::make_unique<TMigrationSlaveLink>(parameter, std::move(acties));
    if (!link->Luister(EnkeleInstantieMap()))
        FoutMelding("MigrationSlave is NIET geactiveerd:\r\nDe verbinding voor het migratieprogramma kan niet worden "
                    "geopend.");
    // The link is handed over even when listening failed: a non-null result tells of a valid
    // parameter, not of an open connection.
    return link;
}

} // namespace

// The callbacks refer to the window and ask it when they are called, so the result must not
// outlive it; program name, version and user are taken now. Without an ini file the name and
// version keep their defaults.
TMigratieOmgeving MigratieOmgevingVan(THlvHoofdForm& hoofd, bool slave)
{
    TMigratieOmgeving omgeving;
    omgeving.MaakSaasXML = [&hoofd](const std::string& docID, const std::string& map, std::string& fout,
                                    const std::string& naam) { return hoofd.MaakSaasXML(docID, map, fout, naam); };
    omgeving.ZipWachtwoordInstelling = [&hoofd] { return hoofd.LeesString("CorvaneSync", kZipWachtwoordSleutel, ""); };
    if (hoofd.HeeftInibestand()) {
        omgeving.Programma = hoofd.Inibestand().pc_Naam;
        omgeving.Versie = hoofd.Inibestand().pc_Versienummer;
    }
    omgeving.Slave = slave;
    omgeving.GebruikerID = hoofd.GebruikerID();
    return omgeving;
}

void LeesMigratieWachtwoordUitOmgeving()
{
    if (WachtwoordGelezen())
        return;
    WachtwoordGelezen() = true;
    // Drops a password left from an earlier start, which VergeetMigratieParameter does not clear
    // itself.
    OmgevingsWachtwoord().clear();
    if (const char* waarde = std::getenv(kMigratieWachtwoordVariabele)) {
        OmgevingsWachtwoord() = waarde;
        ::unsetenv(kMigratieWachtwoordVariabele);
    }
}

void VergeetMigratieParameter()
{
    Run() = TRunParameter{};
    WachtwoordGelezen() = false;
}

void InstalleerMigratie()
{
    LeesMigratieWachtwoordUitOmgeving();
    auto& k = HoofdVensterKoppelingen();
    k.IsMigrationSlave = [] { return Parameter().Valid; };
    k.MaakMigrationSlave = MaakLink;

    // The window is looked up at each call instead of being captured here, so the slots follow the
    // main window of that moment; their users must handle nullptr.
    const auto hoofdVenster = []() -> THlvHoofdForm* {
        return HoofdForm ? dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()) : nullptr;
    };
    TMigratieManagerDiensten& diensten = MigratieManagerDiensten();
    diensten.Sync = [hoofdVenster]() -> TCorvaneSync* {
        THlvHoofdForm* hoofd = hoofdVenster();
        return hoofd ? hoofd->GetCorvaneSync() : nullptr;
    };
    diensten.MaakStroom = [hoofdVenster](std::int64_t id, std::string& stroom, std::string& fout) {
        THlvHoofdForm* hoofd = hoofdVenster();
        return hoofd && MaakMigratieStroom(MigratieOmgevingVan(*hoofd, false), id, stroom, fout);
    };
    diensten.RechtOpDocument = [hoofdVenster](std::int64_t id) {
        THlvHoofdForm* hoofd = hoofdVenster();
        THlvDataModule* module = GetHlvDataModule();
        return hoofd && module && RechtOpDocument(*module, hoofd->GebruikerID(), id);
    };
    MigratieManagerIngang() = [](TXqHoofdForm& hoofd, int tab) { OpenMigratieManager(hoofd, tab); };
    SynchroniseerIngang() = [](TXqHoofdForm& hoofd, const std::string& soort) { SyncCorvaneAangifte(hoofd, soort); };
    // "Zet de migration server URL": the web client's server settings, answering the address now set.
    MigratieServerIngang() = [hoofdVenster](QWidget*) -> std::string {
        THlvHoofdForm* hoofd = hoofdVenster();
        TCorvaneSync* sync = hoofd ? hoofd->GetCorvaneSync() : nullptr;
        if (!sync)
            return {};
        sync->ServerSettingsDialog();
        // Read after the dialog has closed, so the answer is the address then in force. A client
        // of another type has no BaseURL here and gives an empty text.
        const auto* client = dynamic_cast<const TCorvaneSyncClient*>(sync);
        return client ? client->BaseURL : std::string();
    };
}

} // namespace halvorin
