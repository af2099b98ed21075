// The print settings kept in the database edition's per-user settings: written into section "Printer" of the
// memory ini beside the user's other settings, and read back from the text the next session loads.

#include "shell/memory_ini.h"
#include "shell/user_print_settings.h"

#include "foundation/layered_settings.h"
#include "foundation/user_interaction.h"
#include "reports/print_settings.h"
#include "reports/report_services.h"

#include <QTemporaryDir>

#include <filesystem>

#include <gtest/gtest.h>

namespace halvorin {
namespace {

TEST(GebruikersAfdrukInstellingen, AreKeptInTheUsersSettingsBesideTheOtherKeys)
{
    QTemporaryDir map;
    ScopedRecordingInteraction meldingen;
    THlvIniFile lokaal(map.filePath("HalvorinLokaal.ini").toStdString());
    lokaal.pc_Sectie = "Vpb";
    const RapportInstellingenBron vorige = ZetRapportInstellingenBron([&] { return &lokaal; });
    ZetOpslagPrinter(map.filePath("opslag").toStdString());
    VergeetInstellingenInDatabase();

    TGeheugenIni ini("HalvorinGebruiker.ini");
    ini.ZetTekst("[Vpb]\r\nBestandsnaam0=a.v22a\r\n");
    TIniGebruikersInstellingen opslag(ini);
    ZetGebruikersInstellingen(&opslag);
    ZetInstellingenInDatabase(true);
    PrinterInstellingen() = TPrinterInstellingen{};
    PrinterInstellingen().LinkerM = 9;
    PrinterInstellingen().HetFont = "Courier New";
    WinPrinterSchrijf();
    EXPECT_EQ(ini.ReadString("Vpb", "Bestandsnaam0", ""), "a.v22a");
    EXPECT_EQ(ini.ReadString("Printer", "LinkerM", ""), "9");
    EXPECT_FALSE(std::filesystem::exists(map.filePath("opslag/printer.prs").toStdString()));

    // The next session: the text comes back from the user's program row.
    TGeheugenIni volgende("HalvorinGebruiker.ini");
    volgende.ZetTekst(ini.Tekst());
    TIniGebruikersInstellingen terug(volgende);
    ZetGebruikersInstellingen(&terug);
    PrinterInstellingen() = TPrinterInstellingen{};
    WinPrinterLees();
    EXPECT_EQ(PrinterInstellingen().LinkerM, 9);
    EXPECT_EQ(PrinterInstellingen().HetFont, "Courier New");
    EXPECT_TRUE(meldingen->Meldingen().empty());

    ZetGebruikersInstellingen(nullptr);
    ZetInstellingenInDatabase(false);
    ZetRapportInstellingenBron(vorige);
}

} // namespace
} // namespace halvorin
