// The folder chooser, the drive combo and the storage-area search, driven for real under the offscreen
// platform in a temporary home, on a generated folder tree.

#include "common/temporary_home.h"
#include "forms/drive_combo.h"
#include "forms/folder_chooser.h"
#include "forms/folder_search.h"
#include "forms/storage_area_search.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "modal_helpers.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include <filesystem>
#include <fstream>

namespace halvorin::test {
namespace {

namespace fs = std::filesystem;

// Works the real folder chooser, drive combo and storage-area search on a small folder tree that
// is built anew for each test. The fixture holds that tree, the recorded messages and a reader for
// the local ini file, so a test can compare what the user saw with what was stored. A modal call
// blocks, so the work inside such a dialog is handed over beforehand as a callback and its outcome
// is checked after the call returns. The search tests build on the same fixture and add an open
// search dialog whose only station is the generated tree.
class Mappen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests change the working folder into the temporary home; the next tests must not inherit a folder
        // that is removed with it.
        werkmap = fs::current_path();
        VergeetNetwerkIniNaam();
        fs::create_directories(TekstNaarPad(GetInstellingenMap()));
        boom = home.Root() / "boom";
        for (const char* m : {"a", "a/b", "a/b/c", "d", "d/e", ".verborgen"})
            fs::create_directories(boom / m);
        // The two matching files differ in the case of their extension, so a search that minds
        // case finds only one of them; lijst.txt in d must not count as a match.
        std::ofstream(boom / "a/b/klant.V22A") << "x";
        std::ofstream(boom / "d/e/ANDER.v22a") << "x";
        std::ofstream(boom / "d/lijst.txt") << "x";
        // The list of found folders outlives a dialog, so without this a search dialog would open
        // with the results of an earlier test.
        GevondenOpslaggebieden().clear();
    }
    std::string Pad(const std::string& deel) const { return PadNaarTekst(boom / deel); }
    std::string Lees(const std::string& sectie, const std::string& sleutel)
    {
        // Reads the file anew at each call, so a test sees what was really written; the default
        // "<geen>" tells a missing key from an empty value.
        return TIniFile(GetLokaleIniNaam()).ReadString(sectie, sleutel, "<geen>");
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> teksten;
        for (const auto& m : rec->Meldingen())
            teksten.push_back(m.tekst);
        return teksten;
    }

    // Runs before the members are destroyed, so the process has left the temporary home by the
    // time that is removed.
    void TearDown() override { fs::current_path(werkmap); }

    fs::path werkmap;
    halvorin::testing::TemporaryHome home;
    ScopedRecordingInteraction rec;
    fs::path boom;
};

// Runs VraagDir and lets `doe` work in the dialog.
bool Vraag(std::string& map, const std::string& standaard, std::function<void(TDirDlg*)> doe)
{
    // Registered before VraagDir, because that call returns only once the dialog is closed;
    // afterwards there would be no window left to work in.
    BijModaalVenster([doe](QWidget* w) {
        auto* d = qobject_cast<TDirDlg*>(w);
        ASSERT_NE(d, nullptr);
        doe(d);
    });
    return VraagDir("Selecteer opslaggebied", map, standaard);
}

// Walks through the order of preference: the given folder if it exists, else the default if that
// exists, else the process folder.
TEST_F(Mappen, TheChooserShowsTheCurrentFolderTheDefaultOrTheProcessFolder)
{
    // Makes the process folder a known one, so that the last two rows have a fixed folder to fall
    // back on.
    QDir::setCurrent(NaarQString(Pad("d")));
    const struct {
        std::string map, standaard, getoond;
        bool knop;
    } gevallen[] = {
        {Pad("a"), Pad("d"), Pad("a"), true},
        {Pad("weg"), Pad("a/b"), Pad("a/b"), true},
        {Pad("weg"), "", Pad("d"), false},
        {Pad("weg"), Pad("ook/weg"), Pad("d"), false},  // an invalid default: no button
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.map + " | " + g.standaard);
        std::string map = g.map;
        std::string getoond;
        bool knop = false;
        EXPECT_FALSE(Vraag(map, g.standaard, [&](TDirDlg* d) {
            // Read while the dialog is still open: once it is closed, isVisible() is false for the
            // button whatever the default was.
            getoond = VanQString(d->ESelectedDir->text());
            knop = d->btnStandaardwaarde->isVisible();
            d->reject();
        }));
        EXPECT_EQ(getoond, g.getoond);
        EXPECT_EQ(knop, g.knop);
        EXPECT_EQ(map, g.map);  // a cancel keeps the variable
    }
}

TEST_F(Mappen, TheHistoryKeepsTenAndAFolderChosenAgainMovesToTheTop)
{
    std::vector<std::string> mappen;
    for (int i = 0; i < 12; ++i) {
        mappen.push_back(Pad("h" + std::to_string(i)));
        // The folders must exist, or OK would ask whether to create them.
        fs::create_directories(TekstNaarPad(mappen.back()));
    }
    for (const std::string& m : mappen) {
        std::string map = m;
        ASSERT_TRUE(Vraag(map, "", [](TDirDlg* d) { d->OKBtn->click(); }));
        EXPECT_EQ(map, m);
    }
    // Twelve folders went in, the newest first: h11 stands at 0 and h2 at 9, while h0 and h1 have
    // dropped out.
    EXPECT_EQ(Lees("Directories", "PrevDir0"), mappen[11]);
    EXPECT_EQ(Lees("Directories", "PrevDir9"), mappen[2]);
    EXPECT_EQ(Lees("Directories", "PrevDir10"), "<geen>");

    // Chosen again: to the top, not repeated; the list shows the history at the next start.
    std::string map = mappen[5];
    std::vector<std::string> lijst;
    ASSERT_TRUE(Vraag(map, "", [&](TDirDlg* d) {
        // Read before OK, so this is still the history as stored by the earlier choices: h11 in
        // front, although the dialog opened on h5.
        for (int i = 0; i < d->lbHist->count(); ++i)
            lijst.push_back(VanQString(d->lbHist->item(i)->text()));
        d->OKBtn->click();
    }));
    EXPECT_EQ(lijst.size(), 10u);
    EXPECT_EQ(lijst.front(), mappen[11]);
    EXPECT_EQ(Lees("Directories", "PrevDir0"), mappen[5]);
    EXPECT_EQ(Lees("Directories", "PrevDir1"), mappen[11]);
    // Counts over all ten places, so an old entry for h5 left further down would make this 2.
    int keer = 0;
    for (int i = 0; i < 10; ++i)
        keer += Lees("Directories", "PrevDir" + std::to_string(i)) == mappen[5];
    EXPECT_EQ(keer, 1);

    std::vector<std::string> kaal = {"/a", "/B", "/c"};
    // The comparison ignores case: "/b" takes out "/B" and goes to the front in its new spelling,
    // while the others keep their order.
    ZetBovenaan(kaal, "/b");
    EXPECT_EQ(kaal, (std::vector<std::string>{"/b", "/a", "/c"}));
}

TEST_F(Mappen, OkOnAFolderThatDoesNotExistAsksToCreateIt)
{
    std::string map = Pad("a");
    // Neither level exists yet, so a yes has to create the parent folder as well.
    const std::string nieuw = Pad("nieuw/diep");
    ASSERT_TRUE(Vraag(map, "", [&](TDirDlg* d) {
        d->ESelectedDir->setText(NaarQString(nieuw));
        // The answer is set before the click, because the question is asked and answered within
        // it.
        rec->ZetAntwoord(mrCancel);
        d->OKBtn->click();
        EXPECT_TRUE(d->isVisible());  // declined: the dialog stays
        rec->ZetAntwoord(mrOk);
        d->OKBtn->click();
    }));
    EXPECT_EQ(Meldingen(), (std::vector<std::string>{"Map " + nieuw + " bestaat niet. Map aanmaken?",
                                                     "Map " + nieuw + " bestaat niet. Map aanmaken?"}));
    EXPECT_TRUE(fs::is_directory(TekstNaarPad(nieuw)));
    EXPECT_EQ(map, nieuw);

    // An empty text is no folder; the window position is kept under "DirDlg".
    rec->Wis();
    // The variable now holds the new folder, which exists, so the dialog opens on it and only the
    // cleared text can cause a message.
    EXPECT_FALSE(Vraag(map, "", [&](TDirDlg* d) {
        d->ESelectedDir->clear();
        d->OKBtn->click();
        EXPECT_TRUE(d->isVisible());
        d->reject();
    }));
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Geen geldig opslaggebied gekozen"});
    EXPECT_EQ(Lees("DirDlg", "WindowsState"), "Normaal");
    EXPECT_NE(Lees("DirDlg", "Breedte"), "<geen>");
}

// Follows one dialog through its three ways to change folder: typing, which reaches the tree late,
// the default button, and SetDirectory, which moves the tree at once.
TEST_F(Mappen, ATypedFolderMovesTheTreeAndTheDefaultButtonShowsTheDefault)
{
    std::string map = Pad("a");
    std::string boomMap;
    std::string naStandaard;
    ASSERT_TRUE(Vraag(map, Pad("d/e"), [&](TDirDlg* d) {
        d->ESelectedDir->setText(NaarQString(Pad("a/b/c")));
        // The tree follows the typed folder after its own delay: wait for it (at most twenty seconds on a busy machine).
        auto* wacht = new QTimer(d);
        // The counter is shared and the pointers are copied, because this callback has returned by
        // the time the timer ticks. What is taken by reference belongs to the test itself, which
        // is still waiting in Vraag.
        auto poging = std::make_shared<int>(0);
        wacht->setInterval(50);
        QObject::connect(wacht, &QTimer::timeout, d, [&, d, wacht, poging] {
            // After the last attempt it goes on with whatever the tree shows, so a tree that never
            // follows gives a failed comparison and not a test that hangs.
            if (d->BoomMap() != Pad("a/b/c") && ++*poging < 400)
                return;
            wacht->stop();
            boomMap = d->BoomMap();
            d->btnStandaardwaarde->click();
            naStandaard = VanQString(d->ESelectedDir->text());
            // A hidden folder, so the tree must be able to select those too.
            d->SetDirectory(Pad(".verborgen"));
            EXPECT_EQ(d->BoomMap(), Pad(".verborgen"));
            d->OKBtn->click();
        });
        wacht->start();
    }));
    EXPECT_EQ(boomMap, Pad("a/b/c"));
    EXPECT_EQ(naStandaard, Pad("d/e"));
    EXPECT_EQ(map, Pad(".verborgen"));
}

TEST_F(Mappen, ScreenOfTheFolderChooser)
{
    std::string map = Pad("a/b");
    // Two choices made first, so that the history list in the picture is not empty.
    for (const char* m : {"d", "a"}) {
        std::string kies = Pad(m);
        Vraag(kies, "", [](TDirDlg* d) { d->OKBtn->click(); });
    }
    Vraag(map, Pad("d"), [](TDirDlg* d) {
        // The delay lets the dialog be laid out and drawn before its picture is taken. With d as
        // context the call lapses if the dialog is gone by then.
        QTimer::singleShot(300, d, [d] {
            d->cxShellTreeView1->expand(d->cxShellTreeView1->currentIndex());
            BewaarBeeld(d, QStringLiteral("opslaggebied.png"));
            d->reject();
        });
    });
    EXPECT_TRUE(QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath("opslaggebied.png")));
}

// ---- Drive combo.

TEST_F(Mappen, ADriveThatIsNotReadyIsNeverSelected)
{
    THlvDriveCombo combo;
    // The middle station does not exist and stands for a drive that is not ready.
    combo.ZetStations({Pad("a"), "/niet/aanwezig", Pad("d")});
    combo.setCurrentIndex(2);
    EXPECT_EQ(combo.Station(), Pad("d"));
    // Selecting a station also makes it the working folder of the process, which is why the
    // fixture puts the old one back.
    EXPECT_EQ(PadNaarTekst(fs::current_path()), Pad("d"));
    combo.setCurrentIndex(1);
    // The refused choice jumps back to the last good station, index 2, and the working folder
    // stays there as well.
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"Station /niet/aanwezig: is niet gereed"});
    EXPECT_EQ(PadNaarTekst(fs::current_path()), Pad("d"));
    combo.NietGereedTekst = "Geen medium";
    combo.setCurrentIndex(1);
    EXPECT_EQ(Meldingen().back(), "Geen medium");

    // Chooses the station that the path lies under: a/b/c lies under a and not under d.
    combo.KiesStationVan(Pad("a/b/c"));
    EXPECT_EQ(combo.Station(), Pad("a"));
    EXPECT_FALSE(THlvDriveCombo::GekoppeldeStations().empty());
    // Also where the mount table shows nothing (a container, a chroot), the root folder is listed.
    const std::vector<std::string> stations = THlvDriveCombo::GekoppeldeStations();
    EXPECT_NE(std::find(stations.begin(), stations.end(), "/"), stations.end());
}

// ---- Search.

TEST_F(Mappen, TheWalkFindsMatchingFoldersNeverFollowsLinksAndSkipsUnreadableOnes)
{
    fs::create_directory_symlink(boom, boom / "a/lus");             // a loop
    fs::create_directory_symlink(boom / "a/b", boom / "d/naar_b");  // a link to a match
    fs::create_directories(boom / "dicht/binnen");
    std::ofstream(boom / "dicht/binnen/x.V22A") << "x";
    // Closed to a normal user, so the walk has to pass over an error here and go on with the other
    // folders.
    fs::permissions(boom / "dicht", fs::perms::none);
    TMapZoeker zoeker;
    // With the mounts marked as read, the list counts as the test gives it: empty here, and
    // holding d in the next walk.
    zoeker.MountsGelezen = true;
    const auto gevonden = zoeker.Zoek(PadNaarTekst(boom), "*.V22A");
    // Opened again before anything is checked, so that the folder can be removed later.
    fs::permissions(boom / "dicht", fs::perms::owner_all);
    // Running as root reads the closed folder anyway; either way the walk ends and finds the two.
    std::vector<std::string> zonderDicht;
    for (const auto& m : gevonden)
        if (m.find("/dicht/") == std::string::npos)
            zonderDicht.push_back(m);
    // Neither link adds a result: the loop a/lus would lead back to the top, and d/naar_b would
    // give a/b a second time. Results end in a slash.
    EXPECT_EQ(zonderDicht, (std::vector<std::string>{Pad("a/b") + "/", Pad("d/e") + "/"}));

    // A mount inside the tree is not entered.
    TMapZoeker metMount;
    metMount.AndereMounts = {Pad("d")};
    metMount.MountsGelezen = true;
    // Gone from here on, so the next results need no filter for who runs the test.
    fs::remove_all(boom / "dicht");
    EXPECT_EQ(metMount.Zoek(PadNaarTekst(boom), "*.V22A"), std::vector<std::string>{Pad("a/b") + "/"});

    // Without an interval the walk hands control back before every folder, with the folder it is about to
    // read; a Stop given there ends the walk before that folder, with what it found before.
    std::ofstream(boom / "a/b/c/diep.V22A") << "x";
    TMapZoeker elke;
    elke.MountsGelezen = true;
    elke.IntervalMs = std::chrono::milliseconds(0);
    std::vector<std::string> gezien;
    elke.Tussendoor = [&](const std::string& map) {
        gezien.push_back(map);
        // The stop falls just before a/b/c is read, so diep.V22A in it stays unfound while a/b
        // itself is already in the result.
        elke.Stop = map == Pad("a/b/c") + "/";
    };
    auto gestopt = elke.Zoek(PadNaarTekst(boom), "*.V22A");
    std::sort(gestopt.begin(), gestopt.end());
    EXPECT_EQ(gestopt, (std::vector<std::string>{Pad("a/b") + "/", Pad("d/e") + "/"}));
    ASSERT_FALSE(gezien.empty());
    EXPECT_EQ(gezien.front(), PadNaarTekst(boom) + "/");
    EXPECT_EQ(gezien.back(), Pad("a/b/c") + "/");
    // The walk goes level by level: d/e, at depth two, has been read before a/b/c at depth three.
    // A walk that went down each branch first would reach a/b/c before d and miss d/e.
    for (const char* map : {"a", "d", ".verborgen", "a/b", "d/e"})
        EXPECT_NE(std::find(gezien.begin(), gezien.end(), Pad(map) + "/"), gezien.end()) << map;

    EXPECT_TRUE(PastOpZoekMasker("klant.v22a", "*.V22A"));
    // The star needs at least one character, so a name that is only the extension does not match.
    EXPECT_FALSE(PastOpZoekMasker(".V22A", "*.V22A"));
    EXPECT_TRUE(PastOpZoekMasker("zvm.ini", "ZVM.INI"));
    // A mask without a star must match the whole name, not just its beginning.
    EXPECT_FALSE(PastOpZoekMasker("zvm.ini.bak", "ZVM.INI"));
}

class Zoeken : public Mappen {
protected:
    void SetUp() override
    {
        // First the tree and the emptied result list, because the dialog below is built on both.
        Mappen::SetUp();
        dialoog = std::make_unique<TfrmZoekDirs>();
        dialoog->VoegProgrammaToe("Kelvra 2022", "V22A");
        dialoog->VoegProgrammaToe("Kelvra 2021", "V21A");
        dialoog->VoegProgrammaToe("Pakketten", "V22W");
        dialoog->zkDrive->ZetStations({PadNaarTekst(boom)});
        dialoog->show();
        QCoreApplication::processEvents();
    }
    std::vector<std::string> Lijst()
    {
        std::vector<std::string> l;
        for (int i = 0; i < dialoog->DirListBox->count(); ++i)
            l.push_back(VanQString(dialoog->DirListBox->item(i)->text()));
        return l;
    }
    // Destroyed before the members of the base class, so the recorder and the temporary home still
    // exist while the dialog goes.
    std::unique_ptr<TfrmZoekDirs> dialoog;
};

TEST_F(Zoeken, ASearchListsTheFoldersAndTheTextsHold)
{
    EXPECT_TRUE(dialoog->rgPrograms->isVisible());
    EXPECT_FALSE(dialoog->bbOk->isEnabled());
    EXPECT_TRUE(dialoog->bbZoek->isDefault());
    // The click returns only when the search is over, so the list can be checked straight away.
    dialoog->bbZoek->click();
    EXPECT_EQ(Lijst(), (std::vector<std::string>{Pad("a/b") + "/", Pad("d/e") + "/"}));
    EXPECT_EQ(VanQString(dialoog->LGevonden->text()), "Gevonden opslaggebieden Kelvra 2022 in " + PadNaarTekst(boom) + ":");
    EXPECT_TRUE(dialoog->bbOk->isEnabled());
    EXPECT_TRUE(dialoog->bbOk->isDefault());
    EXPECT_FALSE(dialoog->bbZoek->isDefault());
    // The first folder found is selected by itself, so OK can be pressed without choosing a row.
    EXPECT_EQ(dialoog->GekozenMap(), Pad("a/b") + "/");
    EXPECT_EQ(GevondenOpslaggebieden().size(), 2u);

    // The print: five spaces, the heading, an empty line and the folders, in 10 points.
    QTemporaryDir tmp;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(tmp.filePath("lijst.pdf"));
    dialoog->Printer = &printer;
    dialoog->bbPrint->click();
    QPdfDocument pdf;
    // Reading the file back shows that the print job was finished within the click, not merely
    // started.
    ASSERT_EQ(pdf.load(tmp.filePath("lijst.pdf")), QPdfDocument::Error::None);
    const QString tekst = pdf.getAllText(0).text();
    EXPECT_TRUE(tekst.contains(NaarQString("Gevonden opslaggebieden van Kelvra 2022 op station " + PadNaarTekst(boom) + ":")))
        << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(NaarQString(Pad("d/e") + "/")));

    // The next dialog shows the found folders again; nothing found: OK off and Search the default.
    TfrmZoekDirs volgende;
    volgende.VoegProgrammaToe("Pakketten", "V22W");
    volgende.zkDrive->ZetStations({PadNaarTekst(boom)});
    volgende.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(volgende.rgPrograms->isVisible());  // one kind: no choice
    // These two come from the search of the other dialog, though this one offers another program;
    // its own search then replaces them with nothing.
    EXPECT_EQ(volgende.DirListBox->count(), 2);
    volgende.bbZoek->click();
    EXPECT_EQ(volgende.DirListBox->count(), 0);
    EXPECT_EQ(VanQString(volgende.LGevonden->text()),
              "Geen opslaggebieden Pakketten in " + PadNaarTekst(boom) + ": gevonden.");
    EXPECT_FALSE(volgende.bbOk->isEnabled());
    EXPECT_TRUE(volgende.bbZoek->isDefault());
}

TEST_F(Zoeken, AStoppedSearchKeepsWhatItFound)
{
    // Folders after the first match; the search takes the window's events at every folder, so that the Stop
    // clicked there lands while the walk still has folders before it.
    for (int i = 0; i < 100; ++i)
        fs::create_directories(boom / "d" / ("veel" + std::to_string(i)));
    // A match in one of the many folders, there to show that the walk was cut short: a full search
    // would list it.
    std::ofstream(boom / "d/veel99/laat.V22A") << "x";
    dialoog->TussendoorMs = 0;
    // A look at the window from the event queue: each look queues the next one, so every time the search takes
    // the window's events it looks once.
    int tussendoor = 0;
    QObject kijker;
    std::function<void()> kijk;
    kijk = [&] {
        // Once the search is over no new look is queued, which ends the chain. One still waiting
        // when the test ends lapses with kijker, its receiver.
        if (!dialoog->Bezig())
            return;
        // The list box stays empty until the search ends; during it the label shows the folder
        // being read, and that is what the click waits for.
        if (!dialoog->DirListBox->count() && dialoog->bbStop->isVisible()) {
            ++tussendoor;
            if (VanQString(dialoog->LGevonden->text()).find("/veel") != std::string::npos)
                QTest::mouseClick(dialoog->bbStop, Qt::LeftButton);
        }
        QMetaObject::invokeMethod(&kijker, kijk, Qt::QueuedConnection);
    };
    // Queued before the click, because the click holds this function until the search ends and the
    // look must run within it.
    QMetaObject::invokeMethod(&kijker, kijk, Qt::QueuedConnection);
    dialoog->bbZoek->click();
    const auto lijst = Lijst();
    ASSERT_FALSE(lijst.empty());
    EXPECT_EQ(lijst.front(), Pad("a/b") + "/");
    EXPECT_EQ(std::find(lijst.begin(), lijst.end(), Pad("d/veel99") + "/"), lijst.end());
    EXPECT_GT(tussendoor, 0);
    EXPECT_FALSE(dialoog->bbStop->isVisible());
    EXPECT_TRUE(dialoog->bbZoek->isVisible());
}

TEST_F(Zoeken, AFixedFileIsSearchedWithoutTheProgramChoice)
{
    std::ofstream(boom / "d/ZVM.INI") << "[A]";
    TfrmZoekDirs vast;
    vast.VoegProgrammaToe("Kelvra 2022", "V22A");
    vast.VoegProgrammaToe("Kelvra 2021", "V21A");
    // A fixed file takes the place of the programs' extensions: two programs were added, yet there
    // is no choice to show. The name is given in lower case while the file is in upper case.
    vast.SetZoekBestand("zvm.ini", "het archiefprogramma");
    vast.zkDrive->ZetStations({PadNaarTekst(boom)});
    vast.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(vast.rgPrograms->isVisible());
    vast.bbZoek->click();
    ASSERT_EQ(vast.DirListBox->count(), 1);
    EXPECT_EQ(VanQString(vast.LGevonden->text()),
              "Gevonden opslaggebieden het archiefprogramma in " + PadNaarTekst(boom) + ":");

    // The entry point: a double click chooses.
    std::string map;
    BijModaalVenster([](QWidget* w) {
        auto* d = qobject_cast<TfrmZoekDirs*>(w);
        ASSERT_NE(d, nullptr);
        // No search has run in this dialog; the row comes from the shared results of the search
        // above.
        ASSERT_EQ(d->DirListBox->count(), 1);
        d->DirListBox->setCurrentRow(0);
        // The signal is sent directly, which stands for a double click without needing the
        // position of the row on the screen.
        emit d->DirListBox->itemDoubleClicked(d->DirListBox->item(0));
    });
    EXPECT_TRUE(ZoekOpslaggebied({}, "zvm.ini", "het archiefprogramma", map));
    EXPECT_EQ(map, Pad("d") + "/");
}

TEST_F(Zoeken, ScreenOfTheSearch)
{
    dialoog->bbZoek->click();
    // Lets the window redraw with the results before its picture is taken.
    QCoreApplication::processEvents();
    EXPECT_TRUE(BewaarBeeld(dialoog.get(), QStringLiteral("zoeken_opslaggebied.png")));
}

} // namespace
} // namespace halvorin::test
