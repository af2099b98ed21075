// The main form's further actions as the frame runs them, on the embedded database and on PostgreSQL.

#include "start_fixture.h"
#include "page_list_form.h"

#include "database/database_rights.h"
#include "database/documents.h"
#include "../forms/modal_helpers.h"
#include "database/offices.h"
#include "forms/folder_chooser.h"
#include "foundation/settings_folders.h"
#include "foundation/ui/screen_routines_ui.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "foundation/memory_stream.h"
#include "foundation/screen_routines.h"
#include "platform/folders/special_folders.h"
#include "returnmodel/return_data.h"
#include "shell/return_checker_slot.h"
#include "shell/return_lifecycle.h"
#include "shell/sibling_program.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_actions.h"
#include "shell/ui/main_form_pages.h"
#include "forms/main_window_links.h"
#include "online/ui/migration_install.h"
#include "online/ui/migration_manager_dialog.h"
#include "shell/ui/main_frame.h"

#include <QTimer>
#include "shell/ui/main_frame.h"
#include "shell/ui/main_frame_links.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <sys/stat.h>

namespace halvorin::testing {
namespace {

constexpr const char* kGeenAangifte = "Er is geen aangiftebestand geopend.\n\r"
                                      "Klik op \"Bestand\" in het menu en kies daarna \"Nieuw\"\n\r"
                                      "of kies \"Openen...\" om te starten.";

class VerdereActiesTest : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZetProefPaginaForms();
        InstalleerHoofdFrame();
        if (!OpPostgres())
            scherm_->ZetAntwoord(mrOk);  // the first start's question
        xq_ = MaakHoofdForm<TXqHoofdForm>();
        ASSERT_FALSE(xq_->ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
        xq_->resize(900, 600);
        xq_->show();
        scherm_->Wis();
        starter_ = ProgrammaStarter();
    }
    void TearDown() override
    {
        xq_.reset();
        WisProefPaginaForms();
        HoofdFramePlaatser() = nullptr;
        HoofdFrameKoppelingen().Kantoorgegevens = nullptr;
        AfdrukDialoogIngang() = nullptr;
        AfmeldenUitstelIngang() = nullptr;
        JaarstukOverzichtIngang() = nullptr;
        HeffingsrenteIngang() = nullptr;
        if (starter_)
            ProgrammaStarter() = starter_;
        Gewijzigd = false;
        ::halvorin::HuidigBestand.clear();
        VrijAangifte();
        StartTest::TearDown();
    }
    // Runs the action's handler as its menu item does (whether the item is enabled is the frame's business).
    void Voer(const char* actie)
    {
        ASSERT_NE(xq_->HlvHoofdFrame1()->Actie(actie), nullptr) << actie;
        const std::function<void()> handler = xq_->HlvHoofdFrame1()->Handler(actie);
        if (handler)
            handler();
    }
    void OpenAangifte()
    {
        ::halvorin::HuidigBestand = "open";
        if (!AangifteAangemaakt())
            MaakAangifte();
    }
    std::int32_t NieuwKantoor(const std::string& naam)
    {
        HlvKantorenRec rec;
        rec.Kantoornaam = naam;
        BergKantoor(rec);
        return rec.ID;
    }

    std::unique_ptr<TXqHoofdForm> xq_;
    TProgrammaStarter starter_;
};
TEST_P(VerdereActiesTest, TheMigrationManagerActionOpensTheManagerOnItsSecondTab)
{
    InstalleerMigratie();
    int tab = -1;
    std::string kop;
    // The manager runs in the dialog chain's own modal loop: it is found among the windows once shown.
    QTimer zoeker;
    zoeker.setInterval(10);
    QObject::connect(&zoeker, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* d = dynamic_cast<TdlgMigratie*>(w); d && d->isVisible()) {
                zoeker.stop();
                tab = d->Tab();
                kop = d->windowTitle().toStdString();
                d->ZetModalResult(mrOk);
            }
    });
    zoeker.start();
    const std::function<void()> handler = xq_->HlvHoofdFrame1()->Handler("axMigratieManager");
    ASSERT_TRUE(static_cast<bool>(handler));
    handler();
    EXPECT_EQ(1, tab) << ::testing::PrintToString(Meldingen());
    EXPECT_EQ(0u, kop.rfind("Migratie", 0));
    MigratieManagerDiensten() = TMigratieManagerDiensten{};
    MigratieManagerIngang() = nullptr;
    SynchroniseerIngang() = nullptr;
    HoofdVensterKoppelingen().IsMigrationSlave = nullptr;
    HoofdVensterKoppelingen().MaakMigrationSlave = nullptr;
}

HALVORIN_START_ENGINES(VerdereActiesTest);

TEST_P(VerdereActiesTest, EveryReturnActionNeedsAnOpenReturnAndThenReachesItsEntry)
{
    std::vector<std::string> gestart;
    AfdrukDialoogIngang() = [&](TXqHoofdForm&) { gestart.push_back("afdrukken"); };
    AfmeldenUitstelIngang() = [&](QWidget*, std::int32_t klant) { gestart.push_back("uitstel " + std::to_string(klant)); };
    JaarstukOverzichtIngang() = [&](QWidget*, TJaarstukOverzichtKeuze& k) {
        gestart.push_back("overzicht " + std::to_string(k.Selectie));
        k.Selectie = 2;
        return false;
    };
    const char* acties[] = {"axAfdrukken", "axImporteren", "kqOverzichtJaarstuk", "kqAansluitingen",
                            "kqWinstaangiftespecificatie", "kqAfmeldenUitstel", "kqEngelseTeksten", "kqEigenBijlage"};
    for (const char* actie : acties) {
        SCOPED_TRACE(actie);
        scherm_->Wis();
        Voer(actie);
        EXPECT_EQ(Meldingen(), std::vector<std::string>{kGeenAangifte});
    }
    EXPECT_TRUE(gestart.empty());

    OpenAangifte();
    scherm_->Wis();
    xq_->GeselecteerdJaarstuk = 0;
    for (const char* actie : {"axAfdrukken", "kqAfmeldenUitstel", "kqOverzichtJaarstuk"})
        Voer(actie);
    EXPECT_EQ(gestart, (std::vector<std::string>{"afdrukken", "uitstel 0", "overzicht 0"}));
    EXPECT_EQ(xq_->GeselecteerdJaarstuk, 3);
    Voer("axImporteren");
    EXPECT_EQ(xq_->HuidigePaginaNaam(), "Gegevens jaarstuk");
    // The message 5345 runs the same overview (outside the annual accounts it opens at the given one).
    xq_->StandaardPagina();
    xq_->PostToonJaarstukOverzicht(1);
    QApplication::processEvents();
    EXPECT_EQ(gestart.back(), "overzicht 1");
    EXPECT_TRUE(Meldingen().empty()) << ::testing::PrintToString(Meldingen());
}

TEST_P(VerdereActiesTest, OfficeDataShowTheReturnsOfficeAndTheUsersOfficeComesBack)
{
    const std::int32_t eigen = HuidigKantoor.ID;
    xq_->KantoorVanGebruiker = eigen;
    const std::int32_t ander = NieuwKantoor("Ander kantoor");
    ASSERT_NE(ander, eigen);
    std::vector<std::string> getoond;
    HoofdFrameKoppelingen().Kantoorgegevens = [&](THlvHoofdForm&, const std::string&) {
        getoond.push_back(HuidigKantoor.Kantoornaam);
    };
    xq_->KantoorVanAangifte = ander;
    Voer("axKantoorgegevens");
    ASSERT_EQ(getoond, std::vector<std::string>{"Ander kantoor"});
    EXPECT_EQ(HuidigKantoor.ID, eigen);

    // A return without an office shows the user's own.
    xq_->KantoorVanAangifte = 0;
    Voer("axKantoorgegevens");
    EXPECT_EQ(HuidigKantoor.ID, eigen);
    EXPECT_EQ(getoond.size(), 2u);
    EXPECT_NE(getoond.back(), "Ander kantoor");
}

TEST_P(VerdereActiesTest, TheSiblingProgramStartsOnlyFromTheFamilysInstallFolder)
{
    std::vector<std::string> gestart;
    ProgrammaStarter() = [&](const std::string& p, const std::vector<std::string>&) {
        gestart.push_back(p);
        return true;
    };
    Voer("kqBuitenlandse");
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Kelvrac2022 is niet aanwezig."});

    const std::filesystem::path installatie = ProgramFolder().parent_path();
    const std::filesystem::path programma = installatie / "Kelvrac2022" / "kelvrac2022";
    std::filesystem::create_directories(programma.parent_path());
    std::ofstream(programma) << "#!/bin/sh\n";
    ::chmod(programma.c_str(), 0755);
    const std::filesystem::path buiten = std::filesystem::temp_directory_path() / "kelvrac_buiten";
    std::ofstream(buiten) << "#!/bin/sh\n";
    ::chmod(buiten.c_str(), 0755);

    scherm_->Wis();
    xq_->Inibestand().WriteString("Kelvrac2022", "Programma_naam", buiten.string());
    Voer("kqBuitenlandse");
    EXPECT_TRUE(gestart.empty());
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Kelvrac2022 is niet aanwezig."});

    scherm_->Wis();
    xq_->Inibestand().WriteString("Kelvrac2022", "Programma_naam", programma.string());
    EXPECT_TRUE(xq_->HlvHoofdFrame1()->Actie("kqBuitenlandse")->isEnabled());
    Voer("kqBuitenlandse");
    EXPECT_EQ(gestart, std::vector<std::string>{std::filesystem::canonical(programma).string()});
    EXPECT_TRUE(Meldingen().empty());
    std::filesystem::remove(buiten);
}

TEST_P(VerdereActiesTest, TheSettingsFilesNeedTheDatabaseAdministratorsRole)
{
    THlvDataModule& m = xq_->GetDataModule();
    int getoond = 0;
    m.BeheerderCacheNaam = m.HuidigeGebruiker.Gebruikersnaam;
    m.BeheerderCacheGevuld = true;
    m.BeheerderCacheAntwoord = false;
    axInstellingenbestandenExecute(*xq_, [&] { ++getoond; });
    if (IsBeveiligdeDatabase(m)) {
        // Neither a manager of the database nor in er_qobop.
        EXPECT_EQ(Meldingen(), std::vector<std::string>{"Voor het wijzigen van de instellingenbestanden \r\n"
                                                        "heeft u minimaal QOB-operator rechten nodig. "});
        EXPECT_EQ(getoond, 0);
    } else {
        // An unsecured database grants every role to every user.
        EXPECT_EQ(Meldingen(), std::vector<std::string>{});
        EXPECT_EQ(getoond, 1);
        getoond = 0;
    }

    // An administrator gets the dialog once the open return is closed.
    scherm_->Wis();
    m.BeheerderCacheAntwoord = true;
    OpenAangifte();
    axInstellingenbestandenExecute(*xq_, [&] {
        ++getoond;
        EXPECT_TRUE(::halvorin::HuidigBestand.empty());
    });
    EXPECT_EQ(getoond, 1);
}

TEST_P(VerdereActiesTest, RestoringTheConnectionExplainsFirstAndCancelDoesNothing)
{
    scherm_->ZetAntwoord(mrCancel);
    Voer("kqDBVerbinding");
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_EQ(Meldingen()[0].rfind("Als het contact met de database verloren is gegaan kunt u uw \r\n", 0), 0u);
    EXPECT_NE(Meldingen()[0].find("waarmee u de sessie bent begonnen.   "), std::string::npos);

    scherm_->Wis();
    Voer("kqDBVerbinding");
    EXPECT_EQ(Meldingen().size(), 2u);
    EXPECT_EQ(Meldingen().back(), "De verbinding met de database is hersteld.");
    EXPECT_TRUE(xq_->GetDataModule().IsVerbonden());
}

// Regression: restoring the connection under another account kept the return open, whose changes could then
// not be stored by the account that had it locked.
TEST_P(VerdereActiesTest, RestoringUnderAnotherAccountReleasesTheLockAndClosesTheReturn)
{
    THlvDataModule& m = xq_->GetDataModule();
    // A database return, locked by the user.
    HlvDocumentenRec rec;
    rec.Flag = 1;
    rec.Bestandsnaam = "open.v22a";
    rec.SoortDocument = kAangifteSoortDocument;
    rec.Blobtabel = m.HuidigeOpslagtabel;
    TMemoryStream leeg;
    BergDocument(rec, "", &leeg);
    std::int64_t houder = 0;
    ASSERT_TRUE(LockDocument(rec.ID, m.HuidigeGebruiker.ID, houder));
    OpenAangifte();
    xq_->DocumentInDatabase = true;
    xq_->ZetDocumentID(rec.ID);
    Gewijzigd = true;
    // The session was begun under another account than the one the restore logs in with.
    const std::string account = m.HuidigeGebruiker.Gebruikersnaam;
    m.HuidigeGebruiker.Gebruikersnaam = "iemand_anders";
    Voer("kqDBVerbinding");
    EXPECT_EQ(m.HuidigeGebruiker.Gebruikersnaam, account);
    const auto meldingen = Meldingen();
    ASSERT_EQ(meldingen.size(), 3u) << ::testing::PrintToString(meldingen);
    EXPECT_EQ(meldingen[1], "De verbinding met de database is hersteld.");
    EXPECT_EQ(meldingen[2].rfind("U bent opnieuw ingelogd onder een andere gebruikersnaam", 0), 0u);
    EXPECT_TRUE(::halvorin::HuidigBestand.empty());
    EXPECT_EQ(xq_->DocumentID(), 0);
    HlvDocumentenRec na;
    ASSERT_TRUE(GetDocument(rec.ID, na, true));
    EXPECT_EQ(na.LockGebruikerID, 0);

    // The same account again: the open return stays.
    scherm_->Wis();
    m.HuidigeGebruiker.Gebruikersnaam = account;
    xq_->setProperty("sessieAccount", QVariant());
    OpenAangifte();
    Voer("kqDBVerbinding");
    EXPECT_EQ(::halvorin::HuidigBestand, "open");
}

TEST_P(VerdereActiesTest, AStorageFolderIsMadeWhenMissingAndTheChosenOneIsKept)
{
    const std::filesystem::path basis = std::filesystem::path(GetGebruikersMap()) / "mappen";
    xq_->DirBrieven = (basis / "brieven").string();
    const std::filesystem::path gekozen = basis / "gekozen";
    std::filesystem::create_directories(gekozen);
    std::string kop;
    test::BijModaalVenster([&](QWidget* venster) {
        auto* d = dynamic_cast<TDirDlg*>(venster);
        ASSERT_NE(d, nullptr);
        kop = VanQString(d->windowTitle());
        EXPECT_TRUE(std::filesystem::is_directory(basis / "brieven"));
        d->ESelectedDir->setText(QString::fromStdString(gekozen.string()));
        d->OKBtn->click();
    });
    Voer("kqOpslaggebiedbrieven");
    EXPECT_EQ(kop, "Opslaggebied brieven");
    EXPECT_EQ(xq_->DirBrieven.rfind(gekozen.string(), 0), 0u) << xq_->DirBrieven;
    EXPECT_EQ(xq_->Inibestand().ReadString("Kelvra2022", "Dir_Brieven", "").rfind(gekozen.string(), 0), 0u);
}

TEST_P(VerdereActiesTest, TheAlmanacLinkAndTheEmptyActionsSayNothingMore)
{
    Voer("kqAlmanakLink");
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Only available when Project Conditional TESTFASE is defined"});
    scherm_->Wis();
    for (const char* actie : {"kqTestfase", "kqdbUitnementerugplatsen", "kqExtra", "axOpslaggebieden"})
        Voer(actie);
    EXPECT_TRUE(Meldingen().empty());
    int rente = 0;
    HeffingsrenteIngang() = [&](QWidget*) { ++rente; };
    Voer("kqHeffingsrente");
    EXPECT_EQ(rente, 1);
    // The test values exist only in builds for the developers.
    EXPECT_EQ(xq_->HlvHoofdFrame1()->Actie("kqFilldummy") != nullptr, OntwikkelBouw());
}

} // namespace
} // namespace halvorin::testing
