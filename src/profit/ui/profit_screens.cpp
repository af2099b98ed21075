#include "profit/ui/profit_screens.h"

#include "forms/main_window_services.h"
#include "forms/hlv_form.h"
#include "profit/profit_screen_hooks.h"
#include "profit/ui/winst_report.h"
#include "profit/winst_data.h"

#include <QCoreApplication>

namespace halvorin {

void InstalleerWinstSchermen()
{
    ZetWinstVoortgangMaker([]() -> std::unique_ptr<TWinstVoortgangVenster> {
        auto venster = std::make_unique<TWinstProgress>(HoofdForm ? HoofdForm->Venster() : nullptr);
        venster->show();
        return venster;
    });
    ZetWinstRapportToner([](THlvWinstData& data) {
        if (!HoofdForm) return;
        HoofdForm->ModaleDialoog(
            [&data](QWidget* eigenaar) {
                auto* rapport = new TKolWinstRep(eigenaar);
                rapport->Init(&data);
                return rapport;
            },
            nullptr);
    });
    // Only pending repaints run between the rows: no user input and no other posted work, so nothing acts
    // on rows that are half cleared.
    ZetTussenRijenHaak([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); });
}

} // namespace halvorin
