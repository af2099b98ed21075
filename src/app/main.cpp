// The entry routine of the return program: the single-instance guard, the splash, the main window on the
// office database, and the message loop. A second start of the program asks the running one to come to the
// front, says so in one line and ends before any settings or database work.
//
// A first start without any connection data is handled by the database main window: it proposes the central
// settings file under the user's Halvorin folder with the embedded SQLite database beside it.

#include "foundation/ui/deferred_work.h"
#include "program/ui/program_install.h"
#include "shell/single_instance.h"
#include "shell/ui/about_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/second_start.h"

#include <QApplication>

#include <memory>

namespace {

// The name under which the running program is found by a second start.
constexpr const char* kEnkeleInstantieNaam = "Corvane Devaruv ADU Vevizuduv 2022";

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvra2022"));

    halvorin::TEnkeleInstantie enkeleInstantie;
    if (!enkeleInstantie.ControleerEnkeleInstantie(kEnkeleInstantieNaam)) {
        halvorin::MeldTweedeStart();
        return 0;
    }

    halvorin::InstalleerHeleProgramma();
    // What waited for the end of a transaction (a message, an error-table row) is said and written before the
    // program ends, whichever way it ends: the event loop that would have come back to it is gone by then.
    struct WatWachtVoorHetEinde {
        ~WatWachtVoorHetEinde() { halvorin::BeeindigHeleProgramma(); }
    } watWacht;

    // The splash paints while the main window is built; it goes also when the building fails.
    std::unique_ptr<halvorin::TfrmAbout> splash(halvorin::MaakSplash());
    halvorin::LaatSchermBij();
    std::unique_ptr<halvorin::TXqHoofdForm> hoofd = halvorin::MaakHoofdForm<halvorin::TXqHoofdForm>();
    splash.reset();
    // A start that ended on a database it could not reach (the user saw why) ends with an exit code that says so.
    if (hoofd->ApplicatieBeeindigd())
        return hoofd->StartMislukt() ? 1 : 0;

    halvorin::TXqHoofdForm* venster = hoofd.get();
    halvorin::KoppelHoofdForm(*venster);
    enkeleInstantie.ZetOpActiveer([venster] {
        if (venster->isMinimized())
            venster->showNormal();
        venster->raise();
        venster->activateWindow();
    });
    hoofd->show();
    const int code = app.exec();
    // While the main window and its database connection are still there.
    halvorin::BeeindigHeleProgramma();
    return code;
}
