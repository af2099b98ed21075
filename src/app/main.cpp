// The entry routine of the return program. It starts the main window through the main-window base; the
// application shell registers the page forms and the database part later, so for now the window opens
// without pages.

#include "database/ui/login_dialog.h"
#include "forms/calculator.h"
#include "forms/form_control_utilities.h"
#include "forms/main_window.h"
#include "foundation/layered_settings.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"
#include "online/ui/corvane_installation.h"
#include "online/ui/rss_dialog.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/print_settings_dialog.h"

#include <QApplication>

namespace {

// The program's identity in the settings files.
class TProgrammaHoofdForm : public halvorin::THlvHoofdForm {
public:
    void InitIniConst() override
    {
        Toepassing = "Kelvra2022";
        THlvHoofdForm::InitIniConst();
        halvorin::THalvorinINI& ini = Inibestand();
        ini.pc_Omschrijving = "Aangiften Kelvra2022";
        ini.pc_Extensie = "V22A";
        ini.pc_Sectie = "Kelvra2022";
        ini.pc_Naam = "Halvorin Vennootschapsbelasting 2021";
        ini.pc_VorigeSectie = "Kelvra2021";
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvorin VPB 2021"));
    halvorin::InstalleerSchermInteractie();
    halvorin::InstalleerSchermLogin();
    halvorin::InstalleerRapportUitvoer();
    halvorin::InstalleerLijnRapporten();
    halvorin::InitSchermKlasse();
    halvorin::InstalleerRekenmachine();
    // The binding list of the pages: made before any page form binds its controls.
    halvorin::StartFormsEenheid();
    halvorin::InstalleerCorvaneSync();
    halvorin::InstalleerRSSLezer();
    auto hoofd = halvorin::MaakHoofdForm<TProgrammaHoofdForm>();
    if (hoofd->ApplicatieBeeindigd())
        return 0;
    hoofd->show();
    return app.exec();
}
