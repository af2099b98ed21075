// The storage-areas dialog "Opslaggebieden Zendmodule" and the pick-from-list dialog, driven offscreen.

#include "filing/zvm_test_support.h"

#include "database/office_database_fixture.h"
#include "filing/filing_module_frame.h"
#include "filing/filing_store_links.h"
#include "filing/storage_areas.h"
#include "filing/ui/combo_choice_dialog.h"
#include "filing/ui/storage_areas_dialog.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/multi_line_label.h"
#include "../forms/modal_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

// Pending layout and paint events are handled first, so that the picture shows the widget in its
// present state. It is stored beside the test program.
void Bewaar(QWidget& w, const char* naam)
{
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QApplication::applicationDirPath() + "/" + naam));
}

// The folder dialog and the search answer from a script; each question is recorded.
class GescriptKiezen {
public:
    GescriptKiezen()
    {
        // Both functions hold a pointer to this object, so it has to live as long as they are
        // installed. A question is recorded before the script is looked at: with no answers left
        // it counts as cancelled, and the caller's string stays untouched.
        OpslaggebiedKiezer().VraagDir = [this](const std::string& kop, const std::string&, const std::string&,
                                               std::string& gekozen) {
            koppen.push_back(kop);
            if (antwoorden.empty())
                return false;
            gekozen = antwoorden.front();
            antwoorden.pop_front();
            return true;
        };
        OpslaggebiedKiezer().ZoekOpslaggebied = [this](const std::string& kop, const std::string& markeer,
                                                       const std::string&, std::string& gevonden) {
            // Title and marker are joined, so that one comparison covers both, as in "Zoeken
            // instantie Zendmodule (Solo) / Params.bpi".
            koppen.push_back(kop + " / " + markeer);
            if (antwoorden.empty())
                return false;
            gevonden = antwoorden.front();
            antwoorden.pop_front();
            return true;
        };
    }
    // Empties the whole picker, including functions that something else installed in the meantime.
    ~GescriptKiezen() { OpslaggebiedKiezer() = {}; }
    // One queue for both kinds of question, used from the front: the answers must stand in the
    // order in which the test makes the dialog ask.
    std::deque<std::string> antwoorden;
    std::vector<std::string> koppen;
};

std::string Tekst(THlvCustomLabel* label)
{
    return label->Caption();
}

// The starting point is the file edition "Solo" with its data area in the local settings and no
// central file; a test that needs a central file makes it before it opens the dialog.
class StorageAreasDialog : public testing::ZvmOmgevingTest {
protected:
    StorageAreasDialog()
    {
        MaakModule("Solo", "12.7.3", "ZvmSolo.exe");
        Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
        Zet(Lokaal(), "Kelvra2022", "StartZVM", "1");
        hoofdIni_ = std::make_unique<THalvorinINI>();
        hoofdIni_->pc_Sectie = "Kelvra2022";
        // The main window gets a plain pointer and hoofdIni_ keeps the ownership. Its section is
        // the one in which StartZVM was set to 1, so a test can read back there what the dialog
        // stored.
        ZvmHoofdvenster().Instellingen = [this] { return hoofdIni_.get(); };
    }
    void Open(TfrmBapiOpslaggebieden& d)
    {
        // The start-up choice is set before the window shows. Handling the events afterwards
        // completes the showing, on which the isVisible checks of the tests depend.
        d.SetOpstarten(true);
        d.show();
        QApplication::processEvents();
    }
    // Gives the texts in the order in which they were shown, so that a test compares the complete
    // series and an unexpected extra message fails it too.
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm->Meldingen())
            uit.push_back(m.tekst);
        return uit;
    }

    std::unique_ptr<THalvorinINI> hoofdIni_;
    GescriptKiezen kiezen_;
};

TEST_F(StorageAreasDialog, ShowsTheAreasAndMovesDefaultsWithANewDataFolder)
{
    TfrmBapiOpslaggebieden d;
    Open(d);
    // The streamed text is worked out when the check fails, so element 0 is not asked of an empty
    // list.
    EXPECT_TRUE(Meldingen().empty()) << Meldingen()[0];
    EXPECT_EQ(MetSlash(Data()), d.DirZVM());
    // The label carries one blank after the path, which the getter leaves out.
    EXPECT_EQ(MetSlash(Data()) + " ", Tekst(d.LZVM));
    EXPECT_EQ(MetSlash(Data()) + "Verzenden/EDIfact/", d.DirVerzBest());
    EXPECT_EQ(d.DirVerzBest(), d.DirWebBest());
    EXPECT_EQ(MetSlash(Data()) + "EKA/", d.DirOntvBest());
    EXPECT_EQ(MetSlash(Data()) + "Verzendverslagen/", d.DirVerzVers());
    EXPECT_EQ(MetSlash(Dll()), d.DirProgs());
    // Without a central file the all-users boxes are hidden; the file edition may search its data area.
    EXPECT_FALSE(d.cbxZVM->isVisible());
    EXPECT_TRUE(d.sbZoekDirZVM->isVisible());
    EXPECT_FALSE(d.LGeenRechten->isVisible());
    EXPECT_FALSE(d.sbVerzBest->isEnabled());
    EXPECT_EQ(QStringLiteral("Opslaggebieden Zendmodule"), d.windowTitle());
    Bewaar(d, "opslaggebieden_zendmodule.png");

    // A new data folder: the three default sub-folders move with it.
    const fs::path nieuw = home.Root() / "nieuw";
    fs::create_directories(nieuw);
    // The picker answers without a closing slash, while the dialog is expected to keep the folder
    // with one.
    kiezen_.antwoorden = {S(nieuw)};
    d.sbZVMClick();
    // One recorded title also shows that moving the sub-folders asked nothing further.
    EXPECT_EQ(std::vector<std::string>{"Opslaggebied Zendmodule"}, kiezen_.koppen);
    EXPECT_EQ(MetSlash(nieuw), d.DirZVM());
    EXPECT_EQ(MetSlash(nieuw) + "Verzenden/EDIfact/", d.DirVerzBest());
    EXPECT_EQ(MetSlash(nieuw) + "Verzenden/EDIfact/", d.DirWebBest());
    EXPECT_EQ(MetSlash(nieuw) + "EKA/", d.DirOntvBest());
    EXPECT_EQ(MetSlash(nieuw) + "Verzendverslagen/", d.DirVerzVers());
    EXPECT_TRUE(d.Gewijzigd());

    // The root as send folder is refused and the old folder returns; a folder that does not exist too.
    d.cbxUitDir->click();
    EXPECT_TRUE(d.sbVerzBest->isEnabled());
    // One answer for each of the two clicks: the root exists but is not accepted, and the second
    // folder is deliberately not made.
    kiezen_.antwoorden = {"/", S(home.Root() / "bestaat-niet")};
    d.sbVerzBestClick();
    d.sbVerzBestClick();
    EXPECT_EQ((std::vector<std::string>{"U kunt niet de root kiezen als opslaggebied",
                                        "Ongeldig opslaggebied:\r\n" + S(home.Root() / "bestaat-niet")}),
              Meldingen());
    EXPECT_EQ(MetSlash(nieuw) + "Verzenden/EDIfact/", d.DirVerzBest());
    EXPECT_EQ(MetSlash(nieuw) + "Verzenden/EDIfact/ ", Tekst(d.LDirVerzBest));

    // A program folder without the module's program is refused.
    scherm->Wis();
    // This folder does exist, so the refusal comes from the absent ZvmSolo.exe. The earlier
    // messages were wiped to leave this one alone in the list.
    kiezen_.antwoorden = {S(nieuw)};
    d.sbProgsClick();
    EXPECT_EQ(std::vector<std::string>{"Bestand niet gevonden:\r\n" + MetSlash(nieuw) + "ZvmSolo.exe"}, Meldingen());
    EXPECT_EQ(MetSlash(Dll()), d.DirProgs());

    // The search for the data area of the file edition takes the parent of the folder found.
    kiezen_.antwoorden = {S(Data() / "Params")};
    fs::create_directories(Data() / "Params");
    d.sbZoekDirZVMClick();
    EXPECT_EQ("Zoeken instantie Zendmodule (Solo) / Params.bpi", kiezen_.koppen.back());
    EXPECT_EQ(MetSlash(Data()), d.DirZVM());

    // Cancel after a change asks; No keeps the dialog.
    scherm->Wis();
    // The data folder is back where it began, yet leaving still asks: putting one folder back does
    // not undo the state of being changed.
    scherm->ZetAntwoord(mrNo);
    d.bbCancelClick();
    EXPECT_EQ(std::vector<std::string>{"Wilt u dit scherm verlaten zonder de opslaggebieden te wijzigen?"},
              Meldingen());
    EXPECT_TRUE(d.isVisible());
    scherm->ZetAntwoord(mrYes);
    d.bbCancelClick();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(mrCancel, d.ModalResult());
    // Nothing was stored.
    EXPECT_EQ(S(Data()), Lees(Lokaal(), "Bapi", "Bapi_DIR"));
}

TEST_F(StorageAreasDialog, CancelWithoutAChoiceClosesWithoutAsking)
{
    TfrmBapiOpslaggebieden d;
    Open(d);
    d.bbCancelClick();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(Meldingen().empty());
    EXPECT_EQ(mrCancel, d.ModalResult());
}

// Each case empties one folder in an otherwise complete dialog and expects OK to give exactly one
// message and to leave the window open.
TEST_F(StorageAreasDialog, OkRefusals)
{
    struct Geval {
        const char* melding;
        std::function<void(TfrmBapiOpslaggebieden&)> maak;
    };
    const std::vector<Geval> gevallen = {
        {"Opslaggebied programmabestanden ZVM niet opgegeven", [](auto& d) { d.ZetDirProgs(""); }},
        {"Opslaggebied gegevens Zendmodule niet opgegeven", [](auto& d) { d.ZetDirZVM(""); }},
        {"Opslaggebied ontvangen bestanden niet opgegeven", [](auto& d) { d.ZetDirOntvBest(""); }},
        {"Opslaggebied te verzenden bestanden niet opgegeven",
         [](auto& d) {
             // The click comes first because it opens the send folder to a choice of its own, as
             // the enabled sbVerzBest in the first test shows; after that the folder is emptied.
             d.cbxUitDir->click();
             d.ZetDirVerzBest("");
         }},
        {"Opslaggebied te verzenden bestanden niet opgegeven",
         [](auto& d) {
             // The web folder has no text of its own: it is refused with the same message as the
             // send folder.
             d.cbxWebDir->click();
             d.ZetDirWebBest("");
         }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.melding);
        scherm->Wis();
        // A new dialog for each case, so that a folder emptied in one does not cause the message
        // of the next. The wipe before it means that a message during opening would also be
        // noticed.
        TfrmBapiOpslaggebieden d;
        Open(d);
        g.maak(d);
        d.bbOkClick();
        EXPECT_EQ(std::vector<std::string>{g.melding}, Meldingen());
        EXPECT_TRUE(d.isVisible());
        d.bbCancelClick();
    }
}

TEST_F(StorageAreasDialog, OkForThisUserOnlyIgnoresTheCentralDataArea)
{
    const fs::path centraal = home.Root() / "centraal";
    fs::create_directories(centraal / "Status");
    MaakNetwerkIni();
    // The local file still names Data(), so opening with the central folder shows that the central
    // entry goes before the local one.
    Zet(NetwerkIni(), "Bapi", "Bapi_DIR", S(centraal));
    Zet(Lokaal(), "Bapi", "Bapi_DIR_PROG", S(Dll()));

    TfrmBapiOpslaggebieden d;
    Open(d);
    EXPECT_EQ(MetSlash(centraal), d.DirZVM());
    EXPECT_TRUE(d.cbxZVM->isChecked());
    EXPECT_TRUE(d.cbxZVMlocal->isVisible());
    const fs::path eigen = home.Root() / "eigen";
    fs::create_directories(eigen);
    kiezen_.antwoorden = {S(eigen)};
    d.sbZVMClick();
    // A folder in the user's own documents is no place for an area of all users.
    const fs::path documenten = home.Home() / "Documents/ontvangen";
    fs::create_directories(documenten);
    // The warning needs both conditions: the box for all users is on and the folder lies in this
    // user's home. Switching the box off again further down removes it although the folder stays
    // the same.
    d.cbxOntvBest->click();
    kiezen_.antwoorden = {S(documenten)};
    d.sbOntvBestClick();
    EXPECT_TRUE(d.LprivateDirOntvBest->isVisible());
    EXPECT_EQ("Dit opslaggebied is niet toegankelijk voor andere gebruikers", Tekst(d.LprivateDirOntvBest));
    d.cbxOntvBest->click();
    EXPECT_FALSE(d.LprivateDirOntvBest->isVisible());
    // From here the data area is for this user alone. The folder "eigen" was already chosen and is
    // kept, and the box for all users is locked.
    d.cbxZVMlocal->click();
    EXPECT_FALSE(d.cbxZVM->isEnabled());
    // Open switched this box on, so the click turns it off and StartZVM goes from 1 to 0.
    d.cbxOpstarten->click();
    d.bbOkClick();
    EXPECT_TRUE(Meldingen().empty()) << Meldingen()[0];
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(mrOk, d.ModalResult());
    EXPECT_FALSE(d.GetOpstarten());

    EXPECT_EQ("1", Lees(Lokaal(), "Bapi", "LocalSettingsBapiDir"));
    EXPECT_EQ(S(eigen), Lees(Lokaal(), "Bapi", "Bapi_DIR"));
    EXPECT_EQ("0", Lees(Lokaal(), "Kelvra2022", "StartZVM"));
    // The central file keeps its own folder; the new one went to the local file together with the
    // flag.
    EXPECT_EQ(S(centraal), Lees(NetwerkIni(), "Bapi", "Bapi_DIR"));
    // The status folder and the send folder are made; the next read keeps this user's own area.
    EXPECT_TRUE(fs::is_directory(eigen / "Status"));
    EXPECT_TRUE(fs::is_directory(eigen / "Verzenden/EDIfact"));
    // Reads the settings anew. Both files now name a data area, and without the stored flag the
    // central one would win again, as it did when the dialog opened.
    ASSERT_TRUE(Haal()) << reden;
    EXPECT_EQ(MetSlash(eigen), GetBapiDir());
    EXPECT_TRUE(LocalSettingsBapiDir());
}

TEST_F(StorageAreasDialog, CentralFileWithoutRightsLocksItsAreas)
{
    const fs::path centraal = home.Root() / "centraal";
    fs::create_directories(centraal / "Status");
    MaakNetwerkIni();
    Zet(NetwerkIni(), "Bapi", "Bapi_DIR", S(centraal));
    Zet(Lokaal(), "Bapi", "Bapi_DIR_PROG", S(Dll()));
    // Write permission goes after the entries are written, since MaakNetwerkIni and Zet need it
    // themselves.
    fs::permissions(NetwerkIni(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    TfrmBapiOpslaggebieden d;
    Open(d);
    EXPECT_TRUE(d.LGeenRechten->isVisible());
    EXPECT_EQ("Geen rechten op HalvorinNetwerk.ini", Tekst(d.LGeenRechten));
    for (QCheckBox* c : {d.cbxZVM, d.cbxProgs, d.cbxVerzBest, d.cbxWebBest, d.cbxOntvBest, d.cbxVerzVers})
        EXPECT_FALSE(c->isEnabled()) << c->text().toStdString();
    // The central data area is for all users and lies outside this user's own folders.
    EXPECT_TRUE(d.cbxZVM->isChecked());
    EXPECT_FALSE(d.LprivateDirZVM->isVisible());
    EXPECT_FALSE(d.sbZVM->isEnabled());
    // The program folder comes from the local file, so it can still be changed while the central
    // data area is locked.
    EXPECT_TRUE(d.sbProgs->isEnabled());
    Bewaar(d, "opslaggebieden_geen_rechten.png");

    // OK leaves the central area alone and stores the others.
    d.bbOkClick();
    EXPECT_EQ(mrOk, d.ModalResult()) << (Meldingen().empty() ? "" : Meldingen()[0]);
    // The local data area stays as it was; only the central one counts while it is there.
    EXPECT_EQ(S(Data()), Lees(Lokaal(), "Bapi", "Bapi_DIR"));
    EXPECT_EQ(S(centraal), Lees(NetwerkIni(), "Bapi", "Bapi_DIR"));
    EXPECT_EQ(S(Dll()), Lees(Lokaal(), "Bapi", "Bapi_DIR_PROG"));
    EXPECT_EQ(MetSlash(centraal), GetBapiDir());
    // The call replaces the whole set of permissions: the owner can write again, and group and
    // others lose their read access.
    fs::permissions(NetwerkIni(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StorageAreasDialog, InstallerFillsTheFrameEntries)
{
    // Emptied first, so that the entries found below must come from the installer.
    Zendmodule() = {};
    InstalleerZendmodule();
    EXPECT_TRUE(Zendmodule().OpslaggebiedenDialoog);
    EXPECT_TRUE(Zendmodule().Start);
    // The addresses are compared: the installer must hook up this very object, not another with
    // equal contents.
    EXPECT_EQ(&ZvmOpslaggebieden(), &HuidigeOpslaggebieden());
    // Without a main window there are no settings of its own.
    EXPECT_EQ(nullptr, ZvmHoofdvenster().Instellingen());
    InstalleerOpslaggebieden(nullptr);
    Zendmodule() = {};
}

// The installation gives both "Zoeken" buttons the search dialog: it opens for the marker file, over the areas
// dialog, and cancelling it changes nothing.
TEST_F(StorageAreasDialog, TheInstalledSearchButtonsOpenTheFolderSearch)
{
    // Removes the scripted answers that the fixture put in place; otherwise the check on
    // ZoekOpslaggebied could pass on the script instead of the installed search.
    OpslaggebiedKiezer() = {};
    InstalleerZendmodule();
    ASSERT_TRUE(OpslaggebiedKiezer().ZoekOpslaggebied);
    TfrmBapiOpslaggebieden d;
    Open(d);
    d.activateWindow();
    for (QPushButton* knop : {d.sbZoekDirProg, d.sbZoekDirZVM}) {
        // A button that this edition hides cannot be clicked by a user and is passed over.
        if (!knop->isVisible())
            continue;
        SCOPED_TRACE(knop->objectName().toStdString());
        // Starts empty for each button, so that a click which opens no window fails the
        // comparison.
        std::string gezien;
        // Set up before the click, because the click does not return until the modal window is
        // closed, and it is this function that closes it.
        test::BijModaalVenster([&gezien](QWidget* venster) {
            gezien = venster->metaObject()->className();
            Bewaar(*venster, "zoeken_opslaggebied.png");
            venster->close();
        }, &d);
        QTest::mouseClick(knop, Qt::LeftButton);
        EXPECT_EQ("halvorin::TfrmZoekDirs", gezien);
    }
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    InstalleerOpslaggebieden(nullptr);
    Zendmodule() = {};
}

TEST(IsRootVanSchijf, RootAndMountPoints)
{
    QTemporaryDir map;
    EXPECT_TRUE(IsRootVanSchijf("/"));
    EXPECT_TRUE(IsRootVanSchijf("/proc/"));   // a file system of its own
    // An ordinary folder is no mount point, even where the temporary folder above it is one.
    EXPECT_FALSE(IsRootVanSchijf(map.path().toStdString()));
    EXPECT_FALSE(IsRootVanSchijf(""));
    EXPECT_FALSE(IsRootVanSchijf("/bestaat/niet"));
}

TEST(ComboKeuze, GrowsWithItsExplanationAndGivesTheChosenId)
{
    TdlgComboKeuze d;
    d.SetTitel("Opslaggebied instantie:");
    d.IDlijst().AddID("", 0);
    d.IDlijst().AddID("/kantoor/zvm", 7);
    d.IDlijst().AddID("/KANTOOR/ander", 9);
    // The sizes before the explanation are the base from which the growth is measured.
    const int hoogte = d.height();
    const int comboY = d.ComboBox1->y();
    const int labelHoogte = d.eeToelichting->height();
    d.SetToelichting("een\r\ntwee\r\ndrie\r\nvier\r\nvijf");
    // Five lines must add more than three line heights. The dialog and the combo box then have to
    // move by exactly the growth of the label, so that the label covers nothing and nothing is cut
    // off below.
    const int groei = d.eeToelichting->height() - labelHoogte;
    EXPECT_GT(groei, 3 * d.eeToelichting->RegelHoogte());
    EXPECT_EQ(hoogte + groei, d.height());
    EXPECT_EQ(comboY + groei, d.ComboBox1->y());
    // The choice goes by ID, not by position in the list. The empty entry has ID 0, which is what
    // GetGekozenID gives further down for index 0.
    d.SetGekozenID(9);
    EXPECT_EQ(9, d.GetGekozenID());
    EXPECT_EQ(3, d.ComboBox1->count());
    d.show();
    Bewaar(d, "combo_keuze.png");
    d.ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(0, d.GetGekozenID());
}

// KiesZvmInstantie in the database edition, on both engines: the live instances, the current one chosen.
class StorageAreasInstances : public testing::KantoorDatabaseTest {
protected:
    void TearDown() override
    {
        VergeetOpslaggebieden();
        OpslaggebiedKiezer() = {};
        ZvmHoofdvenster() = {};
        testing::KantoorDatabaseTest::TearDown();
    }
    fs::path Root() const { return fs::path(map_.path().toStdString()); }
    // Makes an instance with its folder and row, and gives its ID. Flag 1 makes it live; with 0
    // the row stays in the table but is not offered.
    std::int32_t MaakInstantie(const fs::path& map, int flag)
    {
        fs::create_directories(map / "Status");
        Sql("INSERT INTO HlvZVM (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) "
            "VALUES (?, 'Standaardopslagtabel', 'c', 1, ?)",
            {ado::Value(map.string()), ado::Value(flag)});
        // The highest ID belongs to the row just inserted, because new rows get rising numbers.
        return static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvZVM", {}).rows[0][0].AsInteger());
    }
};

TEST_P(StorageAreasInstances, ChoosesAmongTheLiveInstances)
{
    // Called for what it sets up; its result is not needed here.
    KantoorDatabase();
    VergeetNetwerkIniNaam();
    VergeetOpslaggebieden();
    const fs::path a = Root() / "zvm-a";
    const fs::path b = Root() / "zvm-b";
    const std::int32_t idA = MaakInstantie(a, 1);
    // The dead instance stands between the two live ones, so that the IDs of the live ones do not
    // follow each other and a position in the list cannot pass for an ID.
    MaakInstantie(Root() / "zvm-weg", 0);
    const std::int32_t idB = MaakInstantie(b, 1);
    fs::create_directories(a / "DLL");
    // An empty file will do, since the program is not started here; ZVM.INI beside it sets the
    // mode to "db".
    std::ofstream(a / "DLL/ZvmDb.exe") << "";
    TIniFile(a.string() + "/DLL/ZVM.INI").WriteString("ZVM", "ZvmMode", "db");
    fs::create_directories(fs::path(GetLokaleIniNaam()).parent_path());
    TIniFile(GetLokaleIniNaam()).WriteString("Bapi", "Bapi_DIR", a.string());

    TfrmBapiOpslaggebieden d;
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(scherm_->Meldingen().empty()) << scherm_->Meldingen()[0].tekst;
    EXPECT_FALSE(d.sbZoekDirZVM->isVisible());

    std::vector<std::string> regels;
    // -1 tells "the list never opened" apart from 0, the ID of the empty entry.
    std::int32_t voorgekozen = -1;
    // Queued before the click on the data folder, which waits for the modal list; the function
    // reads the entries, chooses the second instance and closes the list with OK.
    QTimer::singleShot(0, [&] {
        auto* keuze = dynamic_cast<TdlgComboKeuze*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, keuze);
        for (int i = 0; i < keuze->ComboBox1->count(); ++i)
            regels.push_back(keuze->ComboBox1->itemText(i).toStdString());
        voorgekozen = keuze->GetGekozenID();
        EXPECT_EQ(QStringLiteral("Wijzigen instantie ZVM (database versie)"), keuze->windowTitle());
        // The combo box works with positions, so the ID is first looked up in the list.
        keuze->ComboBox1->setCurrentIndex(keuze->IDlijst().IndexOfID(idB));
        Bewaar(*keuze, "wijzigen_instantie_zvm.png");
        keuze->bbOk->click();
    });
    d.sbZVMClick();
    // The empty entry comes first and "zvm-weg" is absent because of its flag.
    EXPECT_EQ((std::vector<std::string>{"", a.string(), b.string()}), regels);
    EXPECT_EQ(idA, voorgekozen);
    // The row holds the folder without a closing slash and the dialog adds one. The send folder
    // moves along, as it does in the file edition.
    EXPECT_EQ(b.string() + "/", d.DirZVM());
    EXPECT_EQ(b.string() + "/Verzenden/EDIfact/", d.DirVerzBest());
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

HALVORIN_BEIDE_ENGINES(StorageAreasInstances);

} // namespace
} // namespace halvorin
