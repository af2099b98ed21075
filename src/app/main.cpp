// The entry routine of the return program. It starts the main window through the main-window base; the
// application shell registers the page forms later, so for now the window opens without pages.
//
// Until the shell's first start proposes a central settings file, a start without one uses the embedded
// default database: the SQLite file Data/Halvorin.db in the user's Halvorin folder, made empty when it is
// missing (folders 0700, file 0600) and brought to the current schema by the connect order.

#include "admin/ui/country_chooser_dialog.h"
#include "database/data_module.h"
#include "database/schema_upgrade.h"
#include "database/ui/login_dialog.h"
#include "database/ui/note_store_database.h"
#include "filing/ui/storage_areas_dialog.h"
#include "forms/calculator.h"
#include "forms/form_control_utilities.h"
#include "forms/main_window.h"
#include "foundation/error_routine.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"
#include "online/ui/almanac_dialog.h"
#include "online/ui/corvane_installation.h"
#include "online/ui/rss_dialog.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/print_settings_dialog.h"

#include <QApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <memory>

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

// Makes the embedded default database file when it is missing: an empty file readable by the user alone, in
// folders of the user alone. False when it cannot be made.
bool MaakStandaardDatabaseBestand(const std::string& bestand)
{
    namespace fs = std::filesystem;
    const fs::path pad = halvorin::TekstNaarPad(bestand);
    std::error_code ec;
    for (fs::path map : {pad.parent_path().parent_path(), pad.parent_path()}) {
        if (!fs::is_directory(map, ec)) {
            if (!fs::create_directories(map, ec))
                return false;
            fs::permissions(map, fs::perms::owner_all, fs::perm_options::replace, ec);
        }
    }
    if (fs::exists(pad, ec))
        return true;
    const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return errno == EEXIST;
    ::close(fd);
    return true;
}

// Connects to the embedded default database and brings it to the current schema. False (after a message)
// when it cannot be used.
bool OpenStandaardDatabase(halvorin::THlvDataModule& module)
{
    const std::string bestand = halvorin::GetGebruikersMap() + "Data/Halvorin.db";
    if (!MaakStandaardDatabaseBestand(bestand)) {
        halvorin::FoutMelding("De database " + bestand + " kon niet worden aangemaakt.");
        return false;
    }
    module.ConStrInfo().ProviderType = 0;
    module.ConStrInfo().dbAuthentication = 2;
    module.ConStrInfo().DataSource = bestand;
    try {
        module.Verbind("", "");
        if (!halvorin::BijwerkenNaVerbinden(module)) {
            halvorin::FoutMelding("Database update mislukt");
            return false;
        }
    } catch (const std::exception& e) {
        halvorin::FoutMelding(e.what());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvorin VPB 2021"));
    halvorin::InstalleerSchermInteractie();
    halvorin::InstalleerSchermLogin();
    halvorin::InstalleerDatabaseNotities();
    halvorin::InstalleerRapportUitvoer();
    halvorin::InstalleerLijnRapporten();
    halvorin::InitSchermKlasse();
    halvorin::InstalleerRekenmachine();
    halvorin::InstalleerLandKeuze();
    // The binding list of the pages: made before any page form binds its controls.
    halvorin::StartFormsEenheid();
    halvorin::InstalleerCorvaneSync();
    halvorin::InstalleerZendmodule();
    std::unique_ptr<halvorin::THlvDataModule> module;
    if (halvorin::GetHalvorinNetwerkIniNaam().empty()) {
        module = std::make_unique<halvorin::THlvDataModule>();
        if (!OpenStandaardDatabase(*module))
            return 1;
    }
    halvorin::InstalleerRSSLezer();
    halvorin::InstalleerAlmanak();
    auto hoofd = halvorin::MaakHoofdForm<TProgrammaHoofdForm>();
    if (hoofd->ApplicatieBeeindigd())
        return 0;
    hoofd->show();
    return app.exec();
}
