/*
 * Runs small menu actions of the main form, most of them by handing over to a dialog that another
 * library supplies. Such an action fetches its slot, a shared std::function, tests that it is
 * filled and then calls it with the form. Moving annual accounts and opening the tax authority's
 * page need no slot: they build their objects here and give them callbacks.
 */
#include "shell/ui/main_form_actions.h"
#include "foundation/service_slots.h"

#include "database/database_rights.h"
#include "forms/page_forms.h"
#include "foundation/user_interaction.h"
#include "shell/tax_office_site.h"
#include "shell/ui/annual_accounts_move_dialog.h"
#include "shell/ui/main_form.h"

#include <QDesktopServices>
#include <QUrl>

namespace halvorin {

HLV_INGANG(std::function<void(QWidget*)>, VerslagVoorkeurIngang);

HLV_INGANG(std::function<void(QWidget*)>, BelastingRenteIngang);

HLV_INGANG(std::function<void(TXqHoofdForm&, const std::string&)>, SynchroniseerIngang);

HLV_INGANG(std::function<std::string(QWidget*)>, MigratieServerIngang);

HLV_INGANG(std::function<THlvDlgForm*(QWidget*)>, WaarschuwingenDialoogMaker);

HLV_INGANG(std::function<int(QWidget*, const TStringList&)>, ControleWaarschuwingenIngang);

void kqVerslagExecute(TXqHoofdForm& hoofd)
{
    // Calling an empty std::function throws std::bad_function_call, so the slot is tested before
    // it is invoked.
    if (VerslagVoorkeurIngang())
        VerslagVoorkeurIngang()(&hoofd);
}

void kqBelastingRenteExecute(TXqHoofdForm& hoofd)
{
    if (BelastingRenteIngang())
        BelastingRenteIngang()(&hoofd);
}

void kqCorvaneSyncAangifteExecute(TXqHoofdForm& hoofd)
{
    if (SynchroniseerIngang())
        SynchroniseerIngang()(hoofd, "aangifte");
}

void kqLocalhostSyncExecute(TXqHoofdForm& hoofd)
{
    // Pointing the program at another migration server is for a database administrator only.
    if (!IsDbBeheerder(hoofd.GetDataModule()) || !MigratieServerIngang())
        return;
    const std::string server = MigratieServerIngang()(&hoofd);
    MessageDialog("Huidige migration server is " + server, mtInformation, Knop(mbOK), 0);
}

void kqJaarstukVerplaatsExecute(TXqHoofdForm& hoofd)
{
    THlvDlgForm* dialoog = nullptr;
    // The factory and the callback it installs hold the form by reference, so the form must
    // outlive the dialog.
    hoofd.DoeModaleDialoog(
        &hoofd, dialoog,
        [&hoofd](QWidget* eigenaar) -> THlvDlgForm* {
            auto* d = new TDlgJaarstukVerplaats(eigenaar);
            // The values of the current page are stored before the figures move.
            d->ToonStandaardPagina = [&hoofd] {
                // Without a current page there is nothing to store and the callback does nothing.
                if (THlvSubForm* pagina = hoofd.HuidigeSubForm())
                    pagina->VerlaatControlOk();
            };
            return d;
        },
        &hoofd.HlvWinstData1());
}

bool kqBelastingdienstInfoExecute()
{
    TBelDinstSite site;
    site.Opener = [](const std::string& url) {
        // StrictMode leaves a malformed address as an invalid QUrl, for which openUrl returns
        // false instead of opening a repaired guess.
        return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
    };
    return site.Open();
}

} // namespace halvorin
