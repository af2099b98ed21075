// The settings-files dialog on the real main window: its states, and the move of an office from the embedded
// database to its PostgreSQL server by choosing another central settings file.

#include "shell/ui/settings_files_dialog.h"

#include "start_fixture.h"

#include "common/unwritable_path.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

void Schermafdruk(QWidget& w, const char* naam)
{
    w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam)));
}

using InstellingenDialoog = StartTest;

TEST_P(InstellingenDialoog, WithoutTheAdministratorRoleNothingCanBeChanged)
{
    scherm_->ZetAntwoord(mrOk);  // the first start on the embedded database
    ProefDbHoofdForm& form = Start();
    // A read-only all-users file.
    const std::string admin = GetAdminIniNaam();
    fs::create_directories(fs::path(admin).parent_path());
    TIniFile(admin).WriteString("Algemeen", "Taal", "NL");
    TOnbeschrijfbaar slot(admin);
    ASSERT_TRUE(slot.Gelukt());
    scherm_->Wis();

    TdlgIniInstellingen dialoog(form);
    dialoog.IsDbBeheerder = [] { return false; };
    dialoog.Vul();
    EXPECT_TRUE(dialoog.LoginLabel()->isVisibleTo(&dialoog));
    EXPECT_FALSE(dialoog.WijzigCentraalKnop()->isEnabled());
    EXPECT_FALSE(dialoog.WijzigLokaalKnop()->isEnabled());
    EXPECT_FALSE(dialoog.VerbindAlles()->isEnabled());
    EXPECT_TRUE(dialoog.AdminLabel()->text().endsWith(QStringLiteral(" (alleen lezen)")))
        << dialoog.AdminLabel()->text().toStdString();
    EXPECT_EQ(dialoog.CentraalLabel()->text().toStdString(), form.Inibestand().GetNetwerkIniNaam());

    // OK on the file that is already the central file changes nothing and does not end the program.
    bool beeindigd = false;
    dialoog.BeeindigProgramma = [&] { beeindigd = true; };
    bool herstart = true;
    EXPECT_TRUE(dialoog.Ok(herstart));
    EXPECT_FALSE(herstart);
    EXPECT_FALSE(beeindigd);
}

// "Connect all programs" points the user's own files to the chosen central file and leaves the files that
// every user of the machine reads alone: the dialog says what the administrator puts where instead.
TEST_P(InstellingenDialoog, ConnectingAllProgramsWritesOnlyTheUsersOwnFileAndNamesTheAdministratorsPart)
{
    scherm_->ZetAntwoord(mrOk);  // the first start on the embedded database
    ProefDbHoofdForm& form = Start();
    const std::string eigen = form.Inibestand().GetNetwerkIniNaam();
    const std::string kantoor = (home_.Root() / "kantoor" / "HalvorinNetwerk.ini").string();
    fs::create_directories(fs::path(kantoor).parent_path());
    fs::copy_file(eigen, kantoor);
    const std::string admin = GetAdminIniNaam();
    fs::create_directories(fs::path(admin).parent_path());
    TIniFile(admin).WriteString("Algemeen", "Taal", "NL");
    TIniFile(GetProgrammaIniNaam()).WriteString("Algemeen", "Taal", "NL");
    const auto lees = [](const std::string& naam) {
        std::ifstream in(naam, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string adminVoor = lees(admin);
    const std::string programmaVoor = lees(GetProgrammaIniNaam());
    scherm_->Wis();

    TdlgIniInstellingen dialoog(form);
    dialoog.IsDbBeheerder = [] { return true; };
    dialoog.KiesCentraalBestand = [&](const std::string&, std::string& gekozen) {
        gekozen = kantoor;
        return true;
    };
    dialoog.BeeindigProgramma = [] {};
    dialoog.Vul();
    dialoog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialoog));
    ASSERT_TRUE(dialoog.WijzigCentraal());
    ASSERT_TRUE(dialoog.VerbindAlles()->isVisible());
    ASSERT_TRUE(dialoog.VerbindAlles()->isEnabled());
    QTest::mouseClick(dialoog.VerbindAlles(), Qt::LeftButton, {}, QPoint(6, dialoog.VerbindAlles()->height() / 2));
    ASSERT_TRUE(dialoog.VerbindAlles()->isChecked());
    scherm_->Wis();
    bool herstart = false;
    ASSERT_TRUE(dialoog.Ok(herstart));

    EXPECT_EQ(TIniFile(GetLokaleIniNaam()).ReadString("Algemeen", "HalvorinNetwerk.ini", ""), kantoor);
    EXPECT_EQ(lees(admin), adminVoor);
    EXPECT_EQ(lees(GetProgrammaIniNaam()), programmaVoor);
    const std::vector<std::string> meldingen = Meldingen();
    const auto aanwijzing = std::find_if(meldingen.begin(), meldingen.end(), [&](const std::string& m) {
        return m.find("HalvorinNetwerk.ini=" + kantoor) != std::string::npos;
    });
    ASSERT_NE(aanwijzing, meldingen.end()) << ::testing::PrintToString(meldingen);
    EXPECT_NE(aanwijzing->find(admin), std::string::npos) << *aanwijzing;
    EXPECT_NE(aanwijzing->find("[Algemeen]"), std::string::npos) << *aanwijzing;
}

INSTANTIATE_TEST_SUITE_P(Engines, InstellingenDialoog, ::testing::Values(Engine::Sqlite), EngineNaam);

using NaarServer = StartTest;

TEST_P(NaarServer, ChoosingTheServersCentralFileRestartsOnPostgres)
{
    // The office's central file naming the server lies in its own folder; the program starts on the embedded
    // database first.
    const std::string eigen = GetGebruikersMap() + "Instellingen/HalvorinNetwerk.ini";
    const std::string kantoor = (home_.Root() / "kantoor" / "HalvorinNetwerk.ini").string();
    fs::create_directories(fs::path(kantoor).parent_path());
    fs::rename(eigen, kantoor);
    TIniFile(GetLokaleIniNaam()).DeleteKey("Algemeen", "HalvorinNetwerk.ini");
    const std::string admin = GetAdminIniNaam();
    fs::create_directories(fs::path(admin).parent_path());
    TIniFile(admin).WriteString("Algemeen", "Taal", "NL");
    scherm_->ZetAntwoord(mrOk);
    {
        ProefDbHoofdForm& form = Start();
        ASSERT_EQ(form.GetDataModule().ConStrInfo().ProviderType, ptJet);
        scherm_->Wis();

        TdlgIniInstellingen dialoog(form);
        dialoog.IsDbBeheerder = [] { return true; };
        dialoog.KiesCentraalBestand = [&](const std::string&, std::string& gekozen) {
            gekozen = kantoor;
            return true;
        };
        bool beeindigd = false;
        dialoog.BeeindigProgramma = [&] { beeindigd = true; };
        dialoog.Vul();
        EXPECT_FALSE(dialoog.LoginLabel()->isVisibleTo(&dialoog));
        EXPECT_TRUE(dialoog.WijzigCentraalKnop()->isEnabled());
        ASSERT_TRUE(dialoog.WijzigCentraal());
        ASSERT_EQ(Meldingen().size(), 1u);
        EXPECT_EQ(Meldingen()[0].rfind("Het gekozen instellingenbestand\r\n" + kantoor + "\r\n\r\nbevat de toegang tot "
                                       "de volgende database:",
                                       0),
                  0u);
        dialoog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialoog));
        Schermafdruk(dialoog, "instellingenbestanden.png");

        bool herstart = false;
        ASSERT_TRUE(dialoog.Ok(herstart));
        EXPECT_TRUE(herstart);
        EXPECT_TRUE(beeindigd);
        EXPECT_EQ(Meldingen().back(), "Na een verandering van het centrale of lokale instellingenbestand\r\nwordt "
                                      "het programma afgesloten.");
        EXPECT_EQ(TIniFile(GetLokaleIniNaam()).ReadString("Algemeen", "HalvorinNetwerk.ini", ""), kantoor);
        // Only the user's own file: the files that every user of the machine reads are left as they were.
        EXPECT_EQ(TIniFile(GetProgrammaIniNaam()).ReadString("Algemeen", "HalvorinNetwerk.ini", ""), "");
        EXPECT_EQ(TIniFile(admin).ReadString("Algemeen", "HalvorinNetwerk.ini", ""), "");
    }
    Sluit();

    // The next start opens the office database on the server.
    scherm_->Wis();
    ProefDbHoofdForm& opnieuw = Start();
    ASSERT_FALSE(opnieuw.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    EXPECT_EQ(opnieuw.GetDataModule().ConStrInfo().ProviderType, ptSqlServer);
    EXPECT_TRUE(opnieuw.GetDataModule().IsVerbonden());
    EXPECT_EQ(opnieuw.GetDataModule().DatabaseInfo.UpdateNummer, 62);
}

INSTANTIATE_TEST_SUITE_P(Engines, NaarServer, ::testing::Values(Engine::Postgres), EngineNaam);

} // namespace
} // namespace halvorin::testing
