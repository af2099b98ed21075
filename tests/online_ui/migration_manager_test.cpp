// The migration manager on both engines: the tabs by migration code (with a screenshot of each), the limit of
// ten returns, the upload and export lines with the states they record, the status check and the reset. The
// web service is a scripted client behind the client interface.

#include "database/office_database_fixture.h"

#include "common/temporary_home.h"
#include "forms/main_window.h"
#include "foundation/layered_settings.h"
#include "online/ui/migration_entries.h"

#include "admin/ui/db_grid.h"
#include "admin/ui/db_list.h"
#include "forms/scheme_colours.h"
#include "forms/main_window_links.h"
#include "foundation/ini_file.h"
#include "online/migration_manager.h"
#include "online/migration_status.h"
#include "online/ui/migration_manager_dialog.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>

namespace halvorin::testing {
namespace {

class ProefSync final : public TCorvaneSync {
public:
    std::string GetUserName() override { return "adviseur@kantoor.nl"; }
    bool UploadMigratiebestand(const std::string& naam, const std::string& inhoud, int,
                               std::string& sessie) override
    {
        geupload.push_back(naam);
        EXPECT_EQ("pakket", inhoud);
        if (naam == "kapot.v22a")
            throw std::runtime_error("HTTP/1.1 500 Internal Server Error");
        sessie = export_ ? "" : sessies[naam];
        return true;
    }
    bool QueryMigratieStatus(const std::string& sessie, int& code) override
    {
        gevraagd.push_back(sessie);
        code = sessie == "S1" ? 60 : 50;
        return true;
    }
    bool ExportMode() const override { return export_; }
    std::string ExportFolder() const override { return export_ ? "/srv/export" : ""; }
    void BeginActie() override { ++acties; }
    std::string NietIngesteld() const override { return nietIngesteld; }

    bool export_ = false;
    int acties = 0;
    std::string nietIngesteld;
    std::map<std::string, std::string> sessies;
    std::vector<std::string> geupload;
    std::vector<std::string> gevraagd;
};

class MigratieManager : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        ini_ = std::make_unique<TIniFile>(dir_.filePath("gebruiker.ini").toStdString());
        ZetLijstGebruikersIniBron([this] { return ini_.get(); });
        Sql("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag) VALUES (5, 'K5', 'b', 1)");
        TMigratieManagerDiensten& d = MigratieManagerDiensten();
        d.Sync = [this]() -> TCorvaneSync* { return &sync_; };
        d.MaakStroom = [](std::int64_t, std::string& stroom, std::string&) {
            stroom = "pakket";
            return true;
        };
        d.RechtOpDocument = [](std::int64_t id) { return id != 99; };
    }
    void TearDown() override
    {
        dialoog_.reset();
        MigratieManagerDiensten() = TMigratieManagerDiensten{};
        ZetLijstGebruikersIniBron(nullptr);
        KantoorDatabaseTest::TearDown();
    }

    // A return document of client 5; a code adds its migration row.
    void Document(int id, const std::string& naam, int flag = 1, int code = 0, const std::string& sessie = {},
                  const std::string& soort = "Kelvra2022")
    {
        Sql("INSERT INTO HlvDocumenten (ID, Flag, SoortDocument, Bestandsnaam) VALUES (?, ?, ?, ?)",
            {id, flag, soort, naam});
        Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (5, ?, 1)", {id});
        if (code)
            Sql("INSERT INTO HlvMigratie (DatumGemaakt, MigratieStatus, AangifteDocID, ServerResponse) VALUES "
                "(?, ?, ?, ?)",
                {ado::Value::DatumTijd(44500.5), code, id, sessie});
    }

    TdlgMigratie& Open(int tab)
    {
        dialoog_ = std::make_unique<TdlgMigratie>();
        dialoog_->Initialiseer(&tab);
        dialoog_->show();
        // The program sets its colour scheme at start-up; here the list gets plain colours.
        ZetSchemaKleuren(*dialoog_->dblMigratie, clWhite, clBlack, RGBKleur(224, 224, 224), RGBKleur(48, 140, 198),
                         clWhite);
        dialoog_->Refresh();
        QApplication::processEvents();
        return *dialoog_;
    }

    std::vector<std::string> Documenten()
    {
        std::vector<std::string> namen;
        for (int r = 0; r < dialoog_->dblMigratie->RijAantal(); ++r)
            namen.push_back(MigratieCelTekst(*dialoog_->dblMigratie, r, "Document") + "|" +
                            MigratieCelTekst(*dialoog_->dblMigratie, r, "StatusMigratie"));
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    std::vector<std::string> Resultaten()
    {
        for (const auto& v : scherm_->Vastgelegd())
            if (v.soort == VastgelegdeInteractie::Soort::Resultaten)
                return v.regels;
        return {};
    }

    QTemporaryDir dir_;
    std::unique_ptr<TIniFile> ini_;
    ProefSync sync_;
    std::unique_ptr<TdlgMigratie> dialoog_;
};

TEST_P(MigratieManager, TabsListTheDocumentsByTheirMigrationCode)
{
    Document(1, "klaar.v22a", 1);
    Sql("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, AangifteVerzonden, DatumInvoer, DatumMutatie) VALUES (5, 2021, "
        "?, ?, ?)",
        {ado::Value::DatumTijd(44560), ado::Value::DatumTijd(44500), ado::Value::DatumTijd(44500)});
    // Client 6 has no sent return: its document stays on the first tab.
    Sql("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag) VALUES (6, 'K6', 'b', 1)");
    Sql("INSERT INTO HlvDocumenten (ID, Flag, SoortDocument, Bestandsnaam) VALUES (2, 1, 'Kelvra2022', 'open.v22a')");
    Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (6, 2, 1)");
    Document(10, "bulk.v22a", 3, 10);
    Document(20, "export.v22a", 1, 20);
    Document(30, "upload.v22a", 1, 30, "S1");
    Document(40, "fout.v22a", 1, 40);
    Document(50, "bezig.v22a", 1, 50);
    Document(60, "gelukt.v22a", 3, 60);
    Document(70, "mislukt.v22a", 1, 70);
    Document(80, "oud.v22a", 3);
    Document(90, "ander.v21a", 1, 60, "", "Kelvra2021");

    const std::vector<std::vector<std::string>> verwacht = {
        {"open|"},
        {"klaar|"},
        {"bezig|Wordt verwerkt", "upload|Geupload"},
        {"bulk|", "export|", "gelukt|", "oud|Gemigreerd via bulkmigratie"},
        {"fout|", "mislukt|"},
    };
    TdlgMigratie& d = Open(0);
    for (int tab = 0; tab < 5; ++tab) {
        d.TabControl1->setCurrentIndex(tab);
        QApplication::processEvents();
        std::vector<std::string> namen;
        for (const std::string& n : Documenten())
            namen.push_back(n);
        std::vector<std::string> namenAlleen, verwachtAlleen;
        for (const std::string& n : namen)
            namenAlleen.push_back(n.substr(0, n.find('|')));
        for (const std::string& n : verwacht[static_cast<std::size_t>(tab)])
            verwachtAlleen.push_back(n.substr(0, n.find('|')));
        EXPECT_EQ(verwachtAlleen, namenAlleen) << tab;
        EXPECT_EQ(tab == 2, d.bbStatus->isVisible() && d.LKlikOpStatus->isVisible()) << tab;
        EXPECT_EQ(tab == 4, d.bbVerwijder->isVisible()) << tab;
        EXPECT_EQ(tab <= 1, d.bbMigreer->isVisible()) << tab;
        d.grab().save(QDir(QCoreApplication::applicationDirPath())
                          .filePath(QString("migratie_manager_tab%1.png").arg(tab)));
    }
    d.TabControl1->setCurrentIndex(3);
    QApplication::processEvents();
    const std::vector<std::string> rijen = Documenten();
    EXPECT_NE(rijen.end(), std::find(rijen.begin(), rijen.end(), "oud|Gemigreerd via bulkmigratie"));
    EXPECT_EQ(4u, rijen.size());  // the document of another kind is never listed
}

TEST_P(MigratieManager, UploadLinesStatesLimitAndExport)
{
    Sql("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, AangifteVerzonden, DatumInvoer, DatumMutatie) VALUES (5, 2021, "
        "?, ?, ?)",
        {ado::Value::DatumTijd(44560), ado::Value::DatumTijd(44500), ado::Value::DatumTijd(44500)});
    Document(1, "a.v22a");
    Document(2, "b.v22a");
    Document(3, "kapot.v22a");
    Document(99, "geheim.v22a");
    sync_.sessies["a.v22a"] = "S1";
    TdlgMigratie& d = Open(1);
    ASSERT_EQ(4, d.dblMigratie->RijAantal());
    d.dblMigratie->selectAll();
    scherm_->ZetAntwoord(mrYes);
    d.bbMigreerClick();
    std::vector<std::string> regels = Resultaten();
    std::sort(regels.begin(), regels.end());
    EXPECT_EQ((std::vector<std::string>{std::string("FOUT - b.v22a: ") + kGeenSessieMelding,
                                        "FOUT - geheim.v22a: Geen rechten op dit document",
                                        "FOUT - kapot.v22a: HTTP/1.1 500 Internal Server Error",
                                        "OK - a.v22a: Geuploaded naar Corvane"}),
              regels);
    EXPECT_EQ(2, d.Tab());
    EXPECT_EQ(1, Aantal("HlvMigratie", "MigratieStatus = 30 AND ServerResponse = 'S1' AND AangifteDocID = 1"));
    EXPECT_EQ(1, Aantal("HlvMigratie"));

    // The status check: "Finished" (60) stamps the row's creation moment and moves the document to tab 3.
    scherm_->Wis();
    d.bbStatusClick();
    EXPECT_EQ(3, d.Tab());
    EXPECT_EQ(1, Aantal("HlvMigratie", "MigratieStatus = 60 AND DatumMigratie = DatumGemaakt"));
    EXPECT_EQ(1, Aantal("HlvDocumenten", "ID = 1 AND Flag = 3"));

    // Eleven returns are more than the manager takes.
    for (int id = 200; id < 211; ++id)
        Document(id, "n" + std::to_string(id) + ".v22a");
    d.ZetTab(1);
    d.Refresh();
    d.dblMigratie->selectAll();
    ASSERT_EQ(14u, d.dblMigratie->GeselecteerdeRijen().size());
    scherm_->Wis();
    sync_.geupload.clear();
    scherm_->ZetAntwoord(mrYes);
    d.bbMigreerClick();
    EXPECT_EQ(kTeveelAangiften, scherm_->Meldingen().back().tekst);
    EXPECT_TRUE(sync_.geupload.empty());

    // Export mode: the files are set ready in the export folder and the manager goes to tab 3.
    sync_.export_ = true;
    d.ZetTab(1);
    d.Refresh();
    EXPECT_FALSE(d.bbStatus->isVisible());
    EXPECT_FALSE(d.gbCorvaneAccount->isVisible());
    EXPECT_EQ("Opslaggebied: /srv/export", d.LOpslaggebied->text().toStdString());
    d.dblMigratie->clearSelection();
    d.dblMigratie->ZetHuidigeRij(0);
    const std::string naam = MigratieCelTekst(*d.dblMigratie, 0, "Document");
    scherm_->Wis();
    d.MigreerSelectie();
    EXPECT_EQ((std::vector<std::string>{"Klaargezet - /srv/export/" + naam + ".smf"}), Resultaten());
    EXPECT_EQ(3, d.Tab());
    EXPECT_EQ(1, Aantal("HlvMigratie", "MigratieStatus = 20"));
    d.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("migratie_manager_export.png"));
}

// A web service that is not set up is said before the question, and nothing is uploaded; once it is, a run of the
// upload and a run of the status check are each an action of their own, which tries the server again.
TEST_P(MigratieManager, AServiceNotSetUpIsSaidBeforeTheQuestionAndEachRunIsAnAction)
{
    Sql("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, AangifteVerzonden, DatumInvoer, DatumMutatie) VALUES (5, 2021, "
        "?, ?, ?)",
        {ado::Value::DatumTijd(44560), ado::Value::DatumTijd(44500), ado::Value::DatumTijd(44500)});
    Document(1, "a.v22a");
    sync_.sessies["a.v22a"] = "S1";
    TdlgMigratie& d = Open(1);
    ASSERT_EQ(1, d.dblMigratie->RijAantal());
    d.dblMigratie->selectAll();
    sync_.nietIngesteld = kGeenCorvaneKoppeling;
    d.bbMigreerClick();
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ(kGeenCorvaneKoppeling, scherm_->Meldingen()[0].tekst);
    EXPECT_TRUE(sync_.geupload.empty());
    EXPECT_EQ(0, sync_.acties);

    sync_.nietIngesteld.clear();
    scherm_->Wis();
    scherm_->ZetAntwoord(mrYes);
    d.bbMigreerClick();
    EXPECT_EQ(std::vector<std::string>{"a.v22a"}, sync_.geupload);
    EXPECT_EQ(1, sync_.acties);
    d.bbStatusClick();
    EXPECT_EQ(2, sync_.acties);
}

TEST_P(MigratieManager, ResetDeletesTheRowAndBringsTheDocumentBack)
{
    Document(70, "mislukt.v22a", 3, 70);
    TdlgMigratie& d = Open(4);
    ASSERT_EQ(1, d.dblMigratie->RijAantal());
    scherm_->ZetAntwoord(mrOk);
    d.dblMigratieDelPress();
    EXPECT_EQ((std::vector<std::string>{"mislukt.v22a- Migratiestatus teruggezet"}), Resultaten());
    EXPECT_EQ(0, Aantal("HlvMigratie"));
    EXPECT_EQ(1, Aantal("HlvDocumenten", "ID = 70 AND Flag = 1"));
    EXPECT_EQ(0, d.dblMigratie->RijAantal());
}

TEST(MigratieTabs, CodesAndCalculatedTexts)
{
    const std::pair<int, int> gevallen[] = {{10, 3}, {20, 3}, {60, 3}, {30, 2}, {40, 2}, {50, 2}, {70, 4}, {0, 1}};
    for (const auto& [code, tab] : gevallen)
        EXPECT_EQ(tab, MigratieTab(code)) << code;
    EXPECT_EQ("verwijderd", StatusMigratieTekst(ado::Value::Null(), 0));
    EXPECT_EQ("HOERA, dit kan niet!", StatusMigratieTekst(ado::Value::Null(), 7));
    EXPECT_EQ("a.b", DocumentTekst("a.b.v22a"));
    EXPECT_EQ("31-12-2021", VerzondenOpTekst("X", ado::Value::DatumTijd(44561), ado::Value::Null()));
    EXPECT_EQ("", VerzondenOpTekst("", ado::Value::DatumTijd(44561), ado::Value::Null()));
}

// A main window whose return opened from a file holds a lock of its own on that file while it is open, as the
// database edition's lock file does; the migration manager closes at once.
class BestandHoofdForm : public THlvHoofdForm {
public:
    void InitIniConst() override
    {
        Toepassing = "Kelvra2022";
        THlvHoofdForm::InitIniConst();
        Inibestand().pc_Naam = "Halvorin Kelvra 2022";
        Inibestand().pc_Extensie = "V22A";
    }
    bool BepaalDatabaseMode() override { return false; }
    bool BestandsToegang(const std::string&) override
    {
        if (vergrendeld) {
            ++geweigerd;
            return false;
        }
        vergrendeld = true;
        return true;
    }
    void BestandVrijgeven(const std::string&) override { vergrendeld = false; }
    int ModaleDialoog(const std::function<THlvDlgForm*(QWidget*)>&, void*) override
    {
        ++manager;
        if (tijdens)
            tijdens();
        return 0;
    }
    bool vergrendeld = false;
    int geweigerd = 0;
    int manager = 0;
    std::function<void()> tijdens;
};

// The migration manager over a return opened from a file, which has no document number: afterwards the return is
// open again with its own lock taken anew (never refused as another's), and a file that cannot be read again
// leaves no lock behind.
TEST(MigratieManagerOpBestand, AReturnFromAFileIsOpenAgainAfterwardsAndItsLockNeverLeftBehind)
{
    TemporaryHome home;
    ScopedRecordingInteraction opname;
    std::filesystem::create_directories(home.Program() / "Kelvra2022.chm");  // so the start asks nothing about help
    struct Geval {
        const char* naam;
        bool weg; // the file is gone while the manager is open
    };
    for (const Geval& geval : {Geval{"read again", false}, Geval{"gone meanwhile", true}}) {
        SCOPED_TRACE(geval.naam);
        auto hoofd = MaakHoofdForm<BestandHoofdForm>();
        const std::filesystem::path pad = home.Program() / "Anker 2021.V22A";
        std::ofstream(pad) << "aangifte";
        const std::string naam = (home.Program() / "Anker 2021").string();
        ASSERT_TRUE(hoofd->Leesgegevens(naam));
        ASSERT_TRUE(hoofd->vergrendeld);
        hoofd->tijdens = [&] {
            if (geval.weg)
                std::filesystem::remove(pad);
        };
        OpenMigratieManager(*hoofd, 0);
        EXPECT_EQ(1, hoofd->manager);
        EXPECT_EQ(0, hoofd->geweigerd);
        EXPECT_EQ(!geval.weg, hoofd->DocumentOpen());
        EXPECT_EQ(!geval.weg, hoofd->vergrendeld);
        EXPECT_EQ(geval.weg ? std::string() : naam, HuidigBestand);
        ASSERT_TRUE(hoofd->close());
    }
}

// The name a return is uploaded under keeps its accents ("Caf\xE9 2021" was sent as "Caf 2021"); a character a
// file name cannot carry everywhere is left out and named, and the blanks that leaves side by side become one.
TEST(MigratieUpload, TheNameKeepsItsAccentsAndTellsWhatItLeavesOut)
{
    const struct {
        const char* naam;
        const char* veilig;
        const char* gezegd;
    } gevallen[] = {
        {"Caf\xE9 2021.v22a", "Caf\xE9 2021.v22a", ""},
        {"\xC7" "a Va Fa\xE7" "ades \x80 B.V.", "\xC7" "a Va Fa\xE7" "ades B.V.",
         "Het teken \"\x80\" kan niet in de naam van het bestand staan en is weggelaten."},
        {"A/B: \"Holding\" \xD7 2*", "AB Holding 2",
         "De tekens \"/\", \":\", \"\"\", \"\xD7\", \"*\" kunnen niet in de naam van het bestand staan en zijn "
         "weggelaten."},
        {"\x80 \xDF\xFF\x8A\x9F x\t", "\xDF\xFF\x8A\x9F x",
         "De tekens \"\x80\", teken 9 kunnen niet in de naam van het bestand staan en zijn weggelaten."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::string weggelaten;
        EXPECT_EQ(g.veilig, VeiligeUploadNaam(g.naam, weggelaten));
        EXPECT_EQ(g.gezegd, WeggelatenUitNaamTekst(weggelaten));
    }
}

HALVORIN_BEIDE_ENGINES(MigratieManager);

} // namespace
} // namespace halvorin::testing
