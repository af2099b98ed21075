#include "online/ui/migration_entries.h"

#include "database/documents.h"
#include "forms/main_window.h"
#include "forms/page_forms.h"
#include "foundation/error_routine.h"
#include "foundation/user_interaction.h"
#include "online/migration_manager.h"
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
    // else takes it while the manager is open (reading it again takes this program's own lock as it is).
    if (!hoofd.VraagOpslaanEnHoudVast())
        return;
    const int open = hoofd.DocumentOpen() ? hoofd.DocumentID() : 0;
    hoofd.ResetAlles();
    int parameter = tab;
    hoofd.ModaleDialoog([](QWidget* eigenaar) -> THlvDlgForm* { return new TdlgMigratie(eigenaar); }, &parameter);
    if (open == 0 || !hoofd.LeesGegevens(open))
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
        bool gelukt = MaakMigratieStroom(MigratieOmgevingVan(hoofd, false), documentID, stroom, fout);
        if (gelukt) {
            gelukt = sync->UploadMigratiebestand(naam, stroom, 255, sessie);
            if (!gelukt) {
                fout = sync->StatusText();
            } else if (exportModus) {
                code = 20;
                sessie.clear();
            } else if (sessie.empty()) {
                // Without a session id the upload cannot be followed: it counts as failed.
                fout = "Geen SessionID ontvangen!";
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
