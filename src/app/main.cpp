// The entry routine of the return program: the single-instance guard, the splash, the main window on the
// office database, and the message loop. A second start of the program asks the running one to come to the
// front and ends before any settings or database work.
//
// A first start without any connection data is handled by the database main window: it proposes the central
// settings file under the user's Halvorin folder with the embedded SQLite database beside it.

#include "admin/ui/country_chooser_dialog.h"
#include "admin/ui/return_choice_entries.h"
#include "admin/ui/database_info_form.h"
#include "database/ui/file_chooser.h"
#include "database/ui/login_dialog.h"
#include "database/ui/note_store_database.h"
#include "filing/filing_module_frame.h"
#include "filing/ui/sending_install.h"
#include "filing/ui/storage_areas_dialog.h"
#include "forms/calculator.h"
#include "forms/form_control_utilities.h"
#include "forms/main_window.h"
#include "foundation/layered_settings.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"
#include "online/ui/almanac_dialog.h"
#include "online/ui/corvane_installation.h"
#include "online/ui/rss_dialog.h"
#include "printouts/printout_services.h"
#include "profit/ui/profit_screens.h"
#include "reports/ui/document_viewer.h"
#include "admin/ui/db_list_search_dialog.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/print_settings_dialog.h"
#include "shell/single_instance.h"
#include "shell/ui/about_form.h"
#include "filing/shell_checker.h"
#include "shell/ui/main_form.h"
#include "shell/ui/return_dialog_entries.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_frame_links.h"
#include "shell/ui/small_tools.h"
#include "workflow/ui/planning_settings_dialog.h"
#include "shell/ui/main_form_pages.h"
#include "screens/ui/return_screen_parts.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/fixed_data_form.h"
#include "screens/ui/statement_form.h"
#include "screens/ui/tax_return_form.h"
#include "forms/main_window_services.h"
#include "workflow/ui/interest_editor.h"

#include <QApplication>

#include <memory>

namespace {

// The name under which the running program is found by a second start.
constexpr const char* kEnkeleInstantieNaam = "Corvane Devaruv ADU Vevizuduv 2022";

// The page forms of the return under their tabs, and what they ask of the main form.
void InstalleerPaginaForms()
{
    halvorin::ZetPaginaFormMaker(2, halvorin::MaakVasteGegevensForm);
    halvorin::ZetPaginaFormMaker(4, halvorin::MaakJaarstukForm);
    halvorin::ZetPaginaFormMaker(5, halvorin::MaakOpgaafForm);
    halvorin::ZetPaginaFormMaker(6, halvorin::MaakAangifteForm);
    halvorin::ZetWinstDataBron([]() -> halvorin::THlvWinstData* {
        auto* hoofd = halvorin::HoofdForm ? dynamic_cast<halvorin::TXqHoofdForm*>(halvorin::HoofdForm->Venster())
                                          : nullptr;
        return hoofd ? &hoofd->HlvWinstData1() : nullptr;
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvra2022"));

    halvorin::TEnkeleInstantie enkeleInstantie;
    if (!enkeleInstantie.ControleerEnkeleInstantie(kEnkeleInstantieNaam))
        return 0;

    halvorin::HelpbestandNaam = "Kelvra2022.chm";
    halvorin::InstalleerSchermInteractie();
    halvorin::InstalleerSchermLogin();
    halvorin::InstalleerBestandKiezerScherm();
    halvorin::InstalleerDatabaseNotities();
    halvorin::InstalleerRapportUitvoer();
    halvorin::InstalleerAfdrukken();
    halvorin::InstalleerLijnRapporten();
    halvorin::InstalleerDocumentWeergave();
    halvorin::InstalleerLijstZoeken();
    halvorin::InitSchermKlasse();
    halvorin::InstalleerRekenmachine();
    halvorin::InstalleerLandKeuze();
    // The binding list of the pages: made before any page form binds its controls.
    halvorin::StartFormsEenheid();
    halvorin::InstalleerCorvaneSync();
    halvorin::InstalleerZendmodule();
    halvorin::KoppelZendmoduleAanFrame(halvorin::Zendmodule());
    halvorin::ZetFrameDialoog<halvorin::TdlgInstellingenPlanning>(halvorin::HoofdFrameKoppelingen().InstellingenPlanning);
    halvorin::InstalleerHoofdFrame();
    halvorin::InstalleerHulpmiddelen();
    halvorin::InstalleerRSSLezer();
    halvorin::InstalleerAlmanak();
    halvorin::InstalleerAangifteControleur();
    halvorin::InstalleerVerzendDialogen();
    // The return list and the quick search of the administration choose the return to open.
    halvorin::DocumentKiezer() = halvorin::ToonAangifteLijst;
    halvorin::SnelZoekDialoog() = halvorin::ToonSnelZoeken;
    InstalleerPaginaForms();
    halvorin::HoofdFrameKoppelingen().DatabaseInfo = [](halvorin::THlvHoofdForm& hoofd) {
        halvorin::ToonDatabaseInfo(&hoofd, hoofd.HeeftInibestand() ? hoofd.Inibestand().GetNetwerkIniNaam() : "");
    };
    halvorin::InstalleerWinstSchermen();
    halvorin::InstalleerRenteEditor();

    // The splash paints while the main window is built; it goes also when the building fails.
    std::unique_ptr<halvorin::TfrmAbout> splash(halvorin::MaakSplash());
    QCoreApplication::processEvents();
    std::unique_ptr<halvorin::TXqHoofdForm> hoofd = halvorin::MaakHoofdForm<halvorin::TXqHoofdForm>();
    splash.reset();
    if (hoofd->ApplicatieBeeindigd())
        return 0;

    halvorin::TXqHoofdForm* venster = hoofd.get();
    halvorin::ZetAangifteOpenSlot([venster](std::int32_t id) { return venster->OpenDocument(id); });
    halvorin::ZetTekstenMapBron([venster] { return venster->DirTeksten; });
    enkeleInstantie.ZetOpActiveer([venster] {
        if (venster->isMinimized())
            venster->showNormal();
        venster->raise();
        venster->activateWindow();
    });
    hoofd->show();
    return app.exec();
}
