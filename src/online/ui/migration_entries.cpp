#include "online/ui/migration_entries.h"

#include "database/documents.h"
#include "forms/main_window.h"
#include "forms/page_forms.h"
#include "foundation/error_routine.h"
#include "foundation/user_interaction.h"
#include "online/migration_manager.h"
#include "online/migration_package.h"
#include "online/migration_status.h"
#include "online/ui/migration_install.h"
#include "online/ui/migration_manager_dialog.h"

#include <chrono>
#include <thread>

namespace halvorin {

namespace {

void HerinitPagina(THlvHoofdForm& hoofd)
{
    if (THlvSubForm* pagina = hoofd.HuidigeSubForm())
        pagina->HerInit(true);
}

} // namespace

void OpenMigratieManager(THlvHoofdForm& hoofd, int tab)
{
    // The return that is open is read again after the manager: it keeps its lock meanwhile, so that nobody
    // else takes it while the manager is open (reading a stored return again takes this program's own lock as it
    // is). A return opened from a file has no document number: its own lock file is given up just before the
    // file is read again, which takes it anew; should reading fail, the lock stays given up. The lock of a file
    // opened read-only is another's and stays.
    if (!hoofd.VraagOpslaanEnHoudVast())
        return;
    const bool open = hoofd.DocumentOpen();
    const bool inDatabase = hoofd.DocumentInDatabase;
    const int id = open && inDatabase ? hoofd.DocumentID() : 0;
    const std::string bestand = open && !inDatabase ? ::halvorin::HuidigBestand : std::string();
    const bool eigenLock = !hoofd.AlleenLezen();
    hoofd.ResetAlles();
    int parameter = tab;
    hoofd.ModaleDialoog([](QWidget* eigenaar) -> THlvDlgForm* { return new TdlgMigratie(eigenaar); }, &parameter);
    bool weer = false;
    if (id != 0) {
        weer = hoofd.LeesGegevens(id);
    } else if (!bestand.empty()) {
        if (eigenLock)
            hoofd.BestandVrijgeven(bestand);
        weer = hoofd.Leesgegevens(bestand);
    }
    if (!weer)
        hoofd.ResetAlles();
    HerinitPagina(hoofd);
}

bool SyncCorvaneAangifte(THlvHoofdForm& hoofd, const std::string& soort)
{
    try {
        if (!hoofd.DocumentOpen()) {
            MessageDialog("Open eerst een aangifte.", mtInformation, mbOKAlleen, 0);
            return false;
        }
        // The return stays open (read again after a failure): it keeps its lock.
        if (!hoofd.VraagOpslaanEnHoudVast())
            return false;
        TCorvaneSync* sync = hoofd.GetCorvaneSync();
        if (!sync)
            return false;
        sync->BeginActie();
        // What is not set up is said before the question, not after it.
        const TMigratieOmgeving omgeving = MigratieOmgevingVan(hoofd, false);
        std::string nietIngesteld = sync->NietIngesteld();
        const bool zipWachtwoord = omgeving.ZipWachtwoordInstelling && !omgeving.ZipWachtwoordInstelling().empty();
        if (nietIngesteld.empty() && !zipWachtwoord)
            nietIngesteld = kGeenZipWachtwoord;
        if (!nietIngesteld.empty()) {
            MessageDialog(nietIngesteld, mtInformation, mbOKAlleen, 0);
            return false;
        }
        const int documentID = hoofd.DocumentID();
        HlvDocumentenRec document;
        GetDocument(documentID, document, false);
        std::string weggelaten;
        const std::string naam = VeiligeUploadNaam(document.Bestandsnaam, weggelaten);
        // What the name lost is told with the question, before anything is sent.
        const std::string wegTekst =
            weggelaten.empty() ? std::string() : "\n\r\n\r" + WeggelatenUitNaamTekst(weggelaten);
        const bool exportModus = sync->ExportMode();
        std::string vraag =
            exportModus ? "Wilt u voor de " + soort + " in \n\r" + naam +
                         "\n\reen exportbestand maken?\n\r\n\rLet op\n\rU moet in Corvane dit exportbestand\n\rhierna "
                         "handmatig migreren!"
                   : "Wilt u de " + soort + " in \n\r" + naam +
                         "\n\rnaar Corvane sturen?\n\r\n\rLet op\n\rDe in Corvane in dit dossier ingevoerde\n\rgegevens "
                         "worden hierdoor overschreven!";
        vraag += wegTekst;
        if (MessageDialog(vraag, mtConfirmation, mbJaNee | Knop(mbHelp), 7962) != mrYes)
            return false;

        ToonBezigMet(exportModus ? "Exportbestand aanmaken.." : "Dossier uploaden naar Corvane..");
        std::string fout;
        std::string stroom;
        std::string sessie;
        int code = 70;
        bool gelukt = MaakMigratieStroom(omgeving, documentID, stroom, fout);
        if (gelukt) {
            gelukt = sync->UploadMigratiebestand(naam, stroom, 255, sessie);
            if (!gelukt) {
                fout = sync->StatusText();
            } else if (exportModus) {
                code = 20;
                sessie.clear();
            } else if (sessie.empty()) {
                // Without a session id the upload cannot be followed: it counts as failed.
                fout = kGeenSessieMelding;
                gelukt = false;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                if (!sync->QueryMigratieStatus(sessie, code))
                    code = 30;
            }
            SetMigratieStatus(documentID, gelukt ? code : 70, gelukt ? sessie : std::string());
        }
        VerbergBezigMet();
        if (gelukt) {
            OpenMigratieManager(hoofd, MigratieTab(code));
            return true;
        }
        FoutMelding("Synchronisatie is niet gelukt:\r\n" + fout);
        hoofd.LeesGegevens(documentID);
        return false;
    } catch (const std::exception& e) {
        VerbergBezigMet();
        FoutMelding(std::string("Fout in SyncCorvaneAangifte: \r\n") + e.what());
        return false;
    }
}

} // namespace halvorin
