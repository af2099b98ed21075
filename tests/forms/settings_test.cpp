// The main window's settings: the size rules for given screens, the font-size calculation, window positions,
// the personal preferences with the office's "Voorkeuren", the access rules of the central file, the help
// folder, the data folders and the printer, on a real main window in a temporary home.

#include "common/temporary_home.h"
#include "forms/basis_form.h"
#include "forms/folder_chooser.h"
#include "forms/main_window.h"
#include "forms/preferences.h"
#include "forms/window_positions.h"
#include "foundation/edition_years.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/settings_folders.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "modal_helpers.h"

#include <QDialog>
#include <QPrinterInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <fstream>
#include <sys/stat.h>

namespace halvorin::test {
namespace {

namespace fs = std::filesystem;

TEST(Voorkeuren, SizeRulesForGivenScreens)
{
    const struct {
        int breedte, hoogte, ppi, formGrootte, gevraagdeBreedte;
        int formNa, breedteNa;
    } gevallen[] = {
        {1280, 1024, 96, 30, 800, 13, 1235},  // min(1280/95, 1024/73) = 13; 13 x 95 = 1235
        {1280, 1024, 96, 9, 100, 9, 855},     // raised to 9 x 95
        {1280, 1024, 120, 9, 100, 9, 1069},   // scaled: 855 x 120 / 96
        {800, 600, 96, 9, 5000, 8, 800},      // never wider than the screen
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.breedte) + "x" + std::to_string(g.hoogte) + " " + std::to_string(g.ppi));
        TVoorkeuren v = StandaardVoorkeuren(g.breedte, g.hoogte, g.ppi);
        v.FormGrootte = g.formGrootte;
        v.Breedte = g.gevraagdeBreedte;
        v.PosX = -40;
        v.Kleur = "n";
        PasVoorkeurenAanScherm(v, g.breedte, g.hoogte, g.ppi);
        EXPECT_EQ(v.FormGrootte, g.formNa);
        EXPECT_EQ(v.Breedte, g.breedteNa);
        EXPECT_EQ(v.PosX, 0);
        EXPECT_EQ(v.Kleur, "N");
        EXPECT_LE(v.Hoogte, g.hoogte);
    }
    // A new user's window uses the screen: nine tenths of it, at least 855 by 657, never more than the screen.
    for (const auto& [sw, sh, breedte, hoogte] : {std::tuple{1280, 1024, 1152, 921}, std::tuple{1600, 1000, 1440, 900},
                                                  std::tuple{900, 700, 855, 657}, std::tuple{800, 600, 800, 600}}) {
        const TVoorkeuren v = StandaardVoorkeuren(sw, sh, 96);
        EXPECT_EQ(v.Breedte, breedte) << sw;
        EXPECT_EQ(v.Hoogte, hoogte) << sw;
        EXPECT_EQ(v.PosX, (sw - breedte) / 2) << sw;
        EXPECT_EQ(v.PosY, (sh - hoogte) / 2) << sw;
    }
    const TVoorkeuren standaard = StandaardVoorkeuren(1280, 1024, 96);
    EXPECT_EQ(standaard.Font, "Arial");
    EXPECT_TRUE(standaard.MetPDF);
    EXPECT_EQ(PaginaPaneelMaat(9, 96).Breedte, 756);
    EXPECT_EQ(PaginaPaneelMaat(9, 96).Hoogte, 450);
    EXPECT_EQ(PaginaPaneelMaat(12, 120).Breedte, 3 * 16 + 1260);
}

TEST(Voorkeuren, FontSizesAndTheirCaches)
{
    EXPECT_EQ(CalcFontSize(9, "Arial", 96), 9);
    EXPECT_LE(CalcFontSize(12, "Arial", 120), 12);
    EXPECT_GE(CalcFontSize(12, "Arial", 120), 1);
    // Another question first, so that the caches hold another answer than the one asked below, whatever was
    // asked before this test.
    FontGrootte(11, "Arial");
    CourierGrootte(11);
    const int voor = AantalFontMetingen();
    const int a = FontGrootte(10, "Arial");
    EXPECT_EQ(FontGrootte(10, "Arial"), a);
    EXPECT_EQ(AantalFontMetingen(), voor + 1);
    const int c = CourierGrootte(10);
    EXPECT_EQ(CourierGrootte(10), c);
    EXPECT_EQ(AantalFontMetingen(), voor + 2);
}

TEST(Voorkeuren, WindowPositionsStayOnTheScreen)
{
    halvorin::testing::TemporaryHome home;
    TIniFile ini(PadNaarTekst(home.Root() / "posities.ini"));
    ini.WriteInteger("Dlg", "PosX", -500);
    ini.WriteInteger("Dlg", "PosY", 20);
    ini.WriteInteger("Dlg", "Breedte", 10);
    ini.WriteInteger("Dlg", "Hoogte", 200);
    QWidget venster;
    LeesVensterPositie(venster, ini, "Dlg");
    EXPECT_EQ(venster.geometry().x(), 0);
    EXPECT_EQ(venster.width(), 30);
    EXPECT_EQ(venster.height(), 200);
    ini.WriteString("Dlg", "WindowsState", "Maximaal");
    QWidget groot;
    LeesVensterPositie(groot, ini, "Dlg");
    EXPECT_TRUE(groot.isMaximized());
}

class Instellingen : public ::testing::Test {
protected:
    class Hoofd : public THlvHoofdForm {
    public:
        void InitIniConst() override
        {
            Toepassing = "Kelvra2022";
            THlvHoofdForm::InitIniConst();
            Inibestand().pc_Sectie = "Kelvra2022";
            Inibestand().pc_Naam = "Halvorin Kelvra 2022";
            Inibestand().pc_Extensie = "V22A";
        }
        bool BepaalDatabaseMode() override { return false; }
        std::vector<char> schemas;
        void ZetSchema(char letter) override { schemas.push_back(letter); }
    };

    void SetUp() override
    {
        VergeetNetwerkIniNaam();
        fs::create_directories(TekstNaarPad(GetInstellingenMap()));
        // The help folder beside the program, so that the start asks nothing about help.
        fs::create_directories(home.Program() / "Kelvra2022.chm");
        HoofdVensterKoppelingen() = {};
        centraal = PadNaarTekst(home.Root() / "HalvorinNetwerk.ini");
    }
    void TearDown() override
    {
        hoofd.reset();
        VergeetNetwerkIniNaam();
    }
    void Start(bool metCentraal)
    {
        hoofd = MaakHoofdForm<Hoofd>();
        if (metCentraal) {
            hoofd->OpenNetwerkIni(centraal);
            hoofd->HaalPersoonlijkeInstellingen();
        }
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> teksten;
        for (const auto& m : rec->Meldingen())
            teksten.push_back(m.tekst);
        return teksten;
    }

    halvorin::testing::TemporaryHome home;
    ScopedRecordingInteraction rec;
    std::string centraal;
    std::unique_ptr<Hoofd> hoofd;
};

TEST_F(Instellingen, TheOfficesPreferencesComeBackAtTheNextStart)
{
    TIniFile(centraal).WriteString("Voorkeuren", "Kleur", "N");
    TIniFile lokaal(GetLokaleIniNaam());
    lokaal.WriteInteger("Kelvra2022", "FormGrootte", 7);  // below what the offscreen screen holds
    lokaal.WriteString("Kelvra2022", "Automatische_opslag", "1");
    Start(true);
    EXPECT_EQ(hoofd->Voorkeuren.Kleur, "N");
    EXPECT_EQ(hoofd->schemas.back(), 'N');
    EXPECT_EQ(hoofd->Voorkeuren.FormGrootte, 7);  // "Voorkeuren" lacks it: the user's value
    EXPECT_TRUE(hoofd->AutoOpslaanAan);
    EXPECT_EQ(hoofd->FontGrootte(), 7);

    // The user's change applies for the run and is stored in the user's settings.
    TVoorkeuren eigen = hoofd->Voorkeuren;
    eigen.Kleur = "Z";
    hoofd->BewaarVoorkeuren(eigen);
    EXPECT_EQ(hoofd->schemas.back(), 'Z');
    EXPECT_EQ(TIniFile(GetLokaleIniNaam()).ReadString("Kelvra2022", "Kleur", ""), "Z");
    EXPECT_EQ(TIniFile(centraal).ReadString("Voorkeuren", "Kleur", ""), "N");

    hoofd.reset();
    Start(true);
    EXPECT_EQ(hoofd->Voorkeuren.Kleur, "N");
    EXPECT_EQ(hoofd->Voorkeuren.FormGrootte, 7);
}

TEST_F(Instellingen, CentralAndLocalSettingsAccess)
{
    // No central file: the local layer.
    Start(false);
    hoofd->SchrijfString("Algemeen", "Sleutel", "lokaal");
    EXPECT_EQ(hoofd->LeesString("Algemeen", "Sleutel", ""), "lokaal");
    hoofd->SchrijfString("Kelvra2022", "Getal", "geen getal");
    EXPECT_EQ(hoofd->LeesInteger("Kelvra2022", "Getal", 42), 42);
    hoofd->SchrijfBool("Kelvra2022", "Vlag", true);
    EXPECT_TRUE(hoofd->LeesBool("Kelvra2022", "Vlag", false));
    EXPECT_EQ(hoofd->LeesInteger("Kelvra2022", "Vlag", 0), 1);

    // A writable central file: both files get the value, and the central value is read first.
    TIniFile(centraal).WriteString("Algemeen", "Alleen", "centraal");
    hoofd->OpenNetwerkIni(centraal);
    ASSERT_TRUE(hoofd->NetwerkIniSchrijfbaar());
    hoofd->SchrijfString("Algemeen", "Beide", "x");
    EXPECT_EQ(TIniFile(centraal).ReadString("Algemeen", "Beide", ""), "x");
    EXPECT_EQ(TIniFile(GetLokaleIniNaam()).ReadString("Algemeen", "Beide", ""), "x");
    EXPECT_EQ(hoofd->LeesString("Algemeen", "Alleen", "standaard"), "centraal");

    // A read-only central file that holds the key: nothing is written anywhere; one without it: locally.
    ASSERT_EQ(chmod(centraal.c_str(), 0444), 0);
    hoofd->OpenNetwerkIni(centraal);
    ASSERT_FALSE(hoofd->NetwerkIniSchrijfbaar());
    hoofd->SchrijfString("Algemeen", "Alleen", "poging");
    EXPECT_EQ(hoofd->LeesString("Algemeen", "Alleen", ""), "centraal");
    EXPECT_EQ(TIniFile(GetLokaleIniNaam()).ReadString("Algemeen", "Alleen", "<geen>"), "<geen>");
    hoofd->SchrijfString("Algemeen", "Nieuw", "lokaal");
    EXPECT_EQ(TIniFile(GetLokaleIniNaam()).ReadString("Algemeen", "Nieuw", ""), "lokaal");
    EXPECT_EQ(TIniFile(centraal).ReadString("Algemeen", "Nieuw", "<geen>"), "<geen>");
    hoofd->VerwijderSleutel("Algemeen", "Alleen");
    EXPECT_EQ(hoofd->LeesString("Algemeen", "Alleen", ""), "centraal");

    bool bestaat = false;
    bool schrijfbaar = true;
    ControleerHalvorinNetWerkINI(centraal, bestaat, schrijfbaar);
    EXPECT_TRUE(bestaat);
    EXPECT_FALSE(schrijfbaar);
    ControleerHalvorinNetWerkINI(PadNaarTekst(home.Root() / "weg.ini"), bestaat, schrijfbaar);
    EXPECT_FALSE(bestaat);
    EXPECT_EQ(HaalNetwerkIni().get(), hoofd->NetwerkIni());
    chmod(centraal.c_str(), 0644);

    // A folder falls back to the local layer.
    const std::string map = PadNaarTekst(home.Root() / "aangiften");
    fs::create_directories(TekstNaarPad(map));
    hoofd->Inibestand().WriteDirectory("Kelvra2022", "Dir_DitJaar", map);
    EXPECT_EQ(hoofd->LeesMap("Kelvra2022", "Dir_DitJaar", "standaard"), map + "/");
    EXPECT_EQ(hoofd->LeesMap("Kelvra2022", "Geen", "standaard"), "standaard");
    EXPECT_EQ(ProgrammaVersie(), hoofd->Inibestand().pc_Versienummer);
}

TEST_F(Instellingen, HelpFoldersAndPrinter)
{
    // No help beside the program and none set: no help, and no question about it at the start.
    fs::remove(home.Program() / "Kelvra2022.chm");
    Start(false);
    for (const std::string& m : Meldingen())
        EXPECT_EQ(std::string::npos, m.find("helpbestand")) << m;
    EXPECT_EQ(HelpBestand, "");

    // A help folder on a local disk is used where it is, without a question.
    rec->Wis();
    const fs::path help = home.Root() / "hulp" / "Kelvra2022.chm";
    fs::create_directories(help);
    hoofd->Inibestand().WriteString("Kelvra2022", "Helpbestand", PadNaarTekst(help));
    hoofd->Inibestand().WriteString("Algemeen", "IgnoreNetwerkHelp", "1");
    hoofd->SetHelpBestand();
    EXPECT_TRUE(Meldingen().empty());
    EXPECT_EQ(HelpBestand, PadNaarTekst(help));
    EXPECT_FALSE(hoofd->HelpOpNetwerk());

    EXPECT_EQ(hoofd->HaalDataMap(), MetBackslashes(GetMijnDocumentenMap()) + "Halvorin/2022/");
    EXPECT_EQ(hoofd->GetToepassingsMap(), MetBackslashes(GetMijnDocumentenMap()) + "Halvorin/2022/Kelvra2022");
    hoofd->DataMap = PadNaarTekst(home.Root() / "data");
    EXPECT_EQ(hoofd->HaalDataMap(), PadNaarTekst(home.Root() / "data") + "/");

    EXPECT_EQ(hoofd->ZokWinAanwezigJN(), "n");
    hoofd->Inibestand().WriteString("ZokWin2022Solo", "Pad", "x");
    EXPECT_EQ(hoofd->ZokWinAanwezigJN(), "j");
    EXPECT_TRUE(hoofd->ZokWinAanwezig());

    // KiesMap stores the chosen folder and gives it with a trailing "/".
    const std::string gekozen = PadNaarTekst(home.Root() / "gekozen");
    fs::create_directories(TekstNaarPad(gekozen));
    BijModaalVenster([gekozen](QWidget* w) {
        auto* d = qobject_cast<TDirDlg*>(w);
        ASSERT_NE(d, nullptr);
        d->ESelectedDir->setText(NaarQString(gekozen));
        d->OKBtn->click();
    });
    std::string map;
    ASSERT_TRUE(hoofd->KiesMap(map, "Dir_Brieven", "Map voor brieven"));
    EXPECT_EQ(map, gekozen + "/");
    EXPECT_EQ(hoofd->Inibestand().ReadDirectory("Kelvra2022", "Dir_Brieven"), gekozen + "/");

    // An unknown printer leaves the default.
    EXPECT_TRUE(hoofd->ZetPrinter("Bestaat niet"));
    EXPECT_EQ(hoofd->GetPrinter(), VanQString(QPrinterInfo::defaultPrinterName()));
}

} // namespace
} // namespace halvorin::test
