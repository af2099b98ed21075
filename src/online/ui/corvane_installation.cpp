/*
 * Connects the web client to the main window and registers the two services that send clients and
 * companies through it. The client itself is not made here: a factory is left in the main window's
 * slot, and the services ask the main window for its client at the moment they need one.
 */
#include "online/ui/corvane_installation.h"

#include "forms/main_window.h"
#include "forms/main_window_links.h"
#include "forms/main_window_services.h"
#include "online/client_sync_service.h"
#include "foundation/settings_folders.h"
#include "online/corvane_sync.h"
#include "online/office_accounts.h"
#include "online/ui/corvane_dialogs.h"
#include "online/ui/http_wait_note.h"

#include <QApplication>

namespace halvorin {

void InstalleerCorvaneSync(TCorvaneKantoren* kantoren)
{
    // Every call of the web client runs off the screen's thread behind a note the user can cancel.
    InstalleerHttpWachtNotitie();
    // Static because the factory keeps a pointer to it after this function returns. An office
    // source passed in by the caller must live just as long.
    static TDatabaseKantoren database;
    TCorvaneKantoren* bron = kantoren ? kantoren : &database;
    HoofdVensterKoppelingen().MaakCorvaneSync = [bron](THlvHoofdForm& hoofd) -> std::unique_ptr<TCorvaneSync> {
        TCorvaneOmgeving omgeving;
        // These functions hold a reference to the main window, so the client made here must not
        // outlive it.
        omgeving.LeesIniString = [&hoofd](const std::string& s, const std::string& k, const std::string& d) {
            return hoofd.LeesString(s, k, d);
        };
        omgeving.SchrijfIniString = [&hoofd](const std::string& s, const std::string& k, const std::string& w) {
            hoofd.SchrijfString(s, k, w);
        };
        omgeving.ProgrammaDataMap = [] { return GetGebruikersMap(); };
        // Qt stacks override cursors, so each call with true needs one with false to restore the
        // earlier cursor.
        omgeving.WachtCursor = [](bool aan) {
            if (aan)
                QApplication::setOverrideCursor(Qt::WaitCursor);
            else
                QApplication::restoreOverrideCursor();
        };
        TCorvaneSchermen schermen;
        schermen.MaakLoginVenster = [&hoofd](TCorvaneKantoren& k) -> std::unique_ptr<TCorvaneLoginVenster> {
            return std::make_unique<TCorvanePassDlgForm>(k, &hoofd);
        };
        schermen.MaakServerVenster = [&hoofd]() -> std::unique_ptr<TCorvaneServerVenster> {
            return std::make_unique<TDlgServerUrl>(&hoofd);
        };
        return std::make_unique<TCorvaneSyncClient>(std::move(omgeving), *bron, std::move(schermen));
    };

    // The client dialogs send their clients through the main window's web client.
    static TCorvaneKlantSynchronisatie klantSynchronisatie([]() -> TCorvaneSync* {
        // Looked up at every call, because the main window may not exist yet at installation.
        // Without one, or when the form is of another type, the service gets a null client.
        auto* hoofd = HoofdForm ? dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()) : nullptr;
        return hoofd ? hoofd->GetCorvaneSync() : nullptr;
    });
    // The service is registered by its address, which is why it is static.
    InstalleerKlantSynchronisatie(&klantSynchronisatie);
    // "NAW naar Corvane" of the company dialog sends the company through the same web client.
    static TCorvaneBedrijfSync bedrijfSync([]() -> TCorvaneSync* {
        auto* hoofd = HoofdForm ? dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()) : nullptr;
        return hoofd ? hoofd->GetCorvaneSync() : nullptr;
    });
    InstalleerBedrijfSyncDienst(&bedrijfSync);
}

} // namespace halvorin
