// The file-management list and its release dialog driven offscreen on an office database (SQLite file and
// PostgreSQL server): the list's rows and drawing, title clicks and the kept sort, the search and settings
// dialogs, the batch run with Stop and errors, printing, and releasing locks.

#include "admin/document_repairs.h"
#include "admin/return_rows.h"
#include "admin/ui/db_grid.h"
#include "admin/ui/db_list.h"
#include "admin/ui/file_management_dialog.h"
#include "admin/ui/file_management_dialogs.h"
#include "admin/ui/release_dialog.h"
#include "database/office_database_fixture.h"
#include "forms/modal_helpers.h"
#include "foundation/ini_file.h"
#include "palette_colours.h"
#include "reports/line_report.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace halvorin::testing {
namespace {

using halvorin::test::BewaarBeeld;
using halvorin::test::BijModaalVenster;

// Prepares an office database with returns 11 to 14, where 13 is locked by user 7 and read-only,
// and gives the lists a private ini file. The helpers translate between document IDs and grid
// rows, so tests name documents and not positions, which change with each sort. Tests open a list,
// choose rows by ID, press its buttons and compare the IDs, messages and recorded results that
// follow.
class BestandsbeheerSchermTest : public DocumentgroepenTest {
protected:
    void SetUp() override
    {
        DocumentgroepenTest::SetUp();
        // The base set-up may have skipped or failed, which does not end this function by itself;
        // without the check the lines below would work on a database that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        ZetPaletKleuren();
        ado::Connection& c = *Module().Verbinding();
        BestandsbeheerKantoor(c);
        // This client type gives the row of document 11 its dark red text in the drawing test.
        Sql("UPDATE HlvKlanten SET TypeKlant = 'v' WHERE ID = 1");
        Sql("INSERT INTO HlvGebruikers (ID, Gebruikersnaam) VALUES (7, 'kees'), (8, 'anna')");
        Sql("UPDATE HlvDocumenten SET LockGebruikerID = 7, AlleenLezen = " + SqlBoolean(true) + " WHERE ID = 13");
        ini_ = std::make_unique<TIniFile>(map_.filePath("gebruiker.ini").toStdString());
        // The lists read and write their kept settings through this function. It captures the
        // fixture, so it must be withdrawn before the fixture is destroyed; TearDown does that.
        ZetLijstGebruikersIniBron([this] { return ini_.get(); });
    }
    void TearDown() override
    {
        ZetLijstGebruikersIniBron(nullptr);
        DocumentgroepenTest::TearDown();
    }
    std::vector<std::string> Meldingen()
    {
        // The texts are copied before the screen is wiped, so each call returns only what was
        // reported since the last one. A test that leaves out a call finds the old messages in its
        // next comparison.
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Meldingen())
            uit.push_back(m.tekst);
        scherm_->Wis();
        return uit;
    }
    // The document IDs of the list in its order.
    static std::vector<std::int64_t> Ids(const TdlgBestandsbeheerDBVPB& d)
    {
        std::vector<std::int64_t> ids;
        for (int rij = 0; rij < d.RijAantal(); ++rij)
            ids.push_back(d.DBgridKlanten->Veld(rij, "ID")->AsInteger());
        return ids;
    }
    static int RijVan(const TdlgBestandsbeheerDBVPB& d, std::int64_t id)
    {
        // Gives the row as the list stands now, or -1 for an ID not listed. With the order 11, 13,
        // 12, 14 document 12 is at row 2, and after a sort it may be elsewhere, so the result must
        // not be kept.
        const auto ids = Ids(d);
        const auto it = std::find(ids.begin(), ids.end(), id);
        return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
    }
    static void KiesRijen(TdlgBestandsbeheerDBVPB& d, const std::vector<std::int64_t>& ids)
    {
        // The old selection goes first, because the Select flag below adds rows to what is there.
        // An ID that is not listed gives row -1, thus an invalid index, and adds nothing.
        d.DBgridKlanten->clearSelection();
        for (std::int64_t id : ids)
            d.DBgridKlanten->selectionModel()->select(d.DBgridKlanten->model()->index(RijVan(d, id), 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Declared before ini_ on purpose: members are destroyed in reverse order, so the ini object
    // is gone before its folder is removed.
    QTemporaryDir map_;
    std::unique_ptr<TIniFile> ini_;
};

// A list whose run is recorded: it confirms, processes by a function and counts its runs.
class TOpnameLijst : public TdlgBestandsbeheerDBVPB {
public:
    using TdlgBestandsbeheerDBVPB::TdlgBestandsbeheerDBVPB;
    // Counts each time a run asks for confirmation, also when the answer is no. With bevestig
    // false a test can see that a run was started without any document being processed.
    bool BevestigVerwerking() override
    {
        ++bevestigd;
        return bevestig;
    }
    // An exception thrown by verwerk is not caught here, so it reaches the list's own run and
    // shows how that handles a failing document. Without a function the file name itself is the
    // result.
    std::string VerwerkDocument() override { return verwerk ? verwerk(*this) : HuidigBestand; }
    // Keeps a copy of the result lines for the test to compare and opens no window.
    void ToonVerwerkingsresultaat() override { getoond = Resultaten; }

    int bevestigd = 0;
    bool bevestig = true;
    std::function<std::string(TOpnameLijst&)> verwerk;
    std::vector<std::string> getoond;
};

TEST_P(BestandsbeheerSchermTest, TheListShowsItsRowsDrawsThemAndSortsByTitleClicks)
{
    TOpnameLijst d;
    d.bevestig = false;
    d.Initialiseer();
    d.show();
    QApplication::processEvents();
    EXPECT_EQ("Kies aangifte", d.windowTitle().toStdString());
    // The form fits its columns within the screen's work area.
    int kolommen = 0;
    for (int k = 0; k < d.DBgridKlanten->KolomAantal(); ++k)
        kolommen += d.DBgridKlanten->KolomBreedte(k);
    const QRect werk = d.screen()->availableGeometry();
    EXPECT_GT(d.width(), kolommen);
    EXPECT_LE(d.width(), werk.width());
    EXPECT_GE(d.x(), 0);
    // QRect::right() is the last pixel inside the rectangle: left 0 and width 800 give 799, so the
    // outer edge is one further.
    EXPECT_LE(d.x() + d.width(), werk.right() + 1);
    // Clients without a year row have no documents listed; converted ones are listed by default.
    EXPECT_EQ((std::vector<std::int64_t>{11, 13, 12, 14}), Ids(d));   // Aap, Mies, Noot, Wim
    EXPECT_EQ(" Records: 4", d.panel1->text().toStdString());
    EXPECT_EQ("1234 56 782", d.CelTekst(RijVan(d, 12), "FiNumStr"));
    EXPECT_EQ("31-10-2021 13:00", d.CelTekst(RijVan(d, 13), "Gewijzigd"));

    // Locked rows underlined, read-only italic; converted grey; client types by colour; even rows tinted.
    const auto gewoon = d.CelStijl(RijVan(d, 11), false);
    EXPECT_FALSE(gewoon.Onderstreept);
    EXPECT_FALSE(gewoon.Cursief);
    EXPECT_EQ(QColor(128, 0, 0), gewoon.Tekst);   // 'v'
    EXPECT_EQ(QColor(Qt::white), gewoon.Achter);
    const auto bezet = d.CelStijl(RijVan(d, 13), false);
    EXPECT_TRUE(bezet.Onderstreept);
    EXPECT_TRUE(bezet.Cursief);
    EXPECT_EQ(QColor(128, 0, 128), bezet.Tekst);  // 'b'
    EXPECT_EQ(QColor(246, 246, 246), bezet.Achter);
    EXPECT_EQ(QColor(128, 128, 128), d.CelStijl(RijVan(d, 12), false).Tekst);
    EXPECT_EQ(QColor(192, 192, 192), d.CelStijl(RijVan(d, 12), true).Tekst);
    EXPECT_TRUE(BewaarBeeld(&d, "bestandsbeheer.png"));

    // The first click on "Bedrijfsnaam" with the default clause sorts descending; another column ascending.
    d.DBgridKlanten->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ("Bedrijfsnaam DESC", d.SorteerOp);
    EXPECT_EQ((std::vector<std::int64_t>{14, 12, 13, 11}), Ids(d));
    d.DBGridKlantenTitleClick(3);
    EXPECT_EQ("FiNummer ASC", d.SorteerOp);
    EXPECT_EQ((std::vector<std::int64_t>{11, 12, 14, 13}), Ids(d));

    // A double click on the title row starts nothing; on a row it starts a run.
    QTest::mouseDClick(d.DBgridKlanten->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    d.DBgridKlantenDblClick(12);
    EXPECT_EQ(0, d.bevestigd);
    // visualRect gives viewport coordinates, so the double click goes to the viewport and not to
    // the grid itself.
    const QRect cel = d.DBgridKlanten->visualRect(d.DBgridKlanten->model()->index(1, 1));
    QTest::mouseDClick(d.DBgridKlanten->viewport(), Qt::LeftButton, {}, cel.center());
    EXPECT_EQ(1, d.bevestigd);

    // The sort clause is kept at close.
    d.bbTerug->click();
    EXPECT_EQ(1, d.result());
    EXPECT_EQ("FiNummer ASC", ini_->ReadString("Bestandsbeheer", "SorteerOp", ""));

    // With "GeenConv" kept, the converted return is gone at the next start.
    ini_->WriteInteger("Bestandsbeheer", "GeenConv", 1);
    TOpnameLijst opnieuw;
    opnieuw.Initialiseer();
    opnieuw.Verversen();
    EXPECT_EQ((std::vector<std::int64_t>{11, 14, 13}), Ids(opnieuw));
}

TEST_P(BestandsbeheerSchermTest, SearchingAndSettingsNarrowTheList)
{
    // The search dialog: the medium's own letter, the OR choice, "wissen", and a date that is no date.
    TZoekvoorwaarden zoek;
    {
        // The dialog edits the conditions it is given: after OK they hold the choices, and the
        // second dialog below opened on the same object shows them again.
        TdlgSelectAangifte s(zoek);
        s.show();
        for (int i = 0; i < s.cbMedium->count(); ++i) {
            EXPECT_EQ(-1, s.cbMedium->itemText(i).indexOf("DigiD"));
            EXPECT_EQ(-1, s.cbMedium->itemText(i).indexOf("BAPI"));
        }
        s.cbMedium->setCurrentText("Elektronisch (Webservice)");
        // The letter is refused while typing, so "12a34" becomes "1234".
        QTest::keyClicks(s.kgFiNummer, "12a34");
        EXPECT_EQ("1234", s.kgFiNummer->text().toStdString());
        s.kgVan->setFocus();
        s.kgVan->setCursorPosition(0);
        // 31 February consists of allowed digits and is accepted while typing; only OK finds that
        // no such day exists. The dialog then stays open, and with the field emptied the same
        // button closes it.
        QTest::keyClicks(s.kgVan, "31022022");
        s.rbOr->setChecked(true);
        QApplication::processEvents();
        EXPECT_TRUE(BewaarBeeld(&s, "zoeken_van_aangiften.png"));
        EXPECT_EQ("31022022", s.kgVan->text().toStdString());
        s.bbOk->click();
        EXPECT_EQ((std::vector<std::string>{"Ongeldige datum: 31022022"}), Meldingen());
        s.kgVan->clear();
        s.bbOk->click();
        EXPECT_EQ(1, s.result());
    }
    EXPECT_EQ("w", zoek.AangifteMedium);
    EXPECT_EQ("1234", zoek.FiNummer);
    EXPECT_EQ(1, zoek.Combinatie);
    {
        TdlgSelectAangifte s(zoek);
        EXPECT_EQ("Elektronisch (Webservice)", s.cbMedium->currentText().toStdString());
        s.bbWissen->click();
        EXPECT_EQ(0, s.cbMedium->currentIndex());
        EXPECT_TRUE(s.rbAnd->isChecked());
        s.bbCancel->click();
    }

    // An OR search on file name and client number through the list: exactly the live returns of either.
    TOpnameLijst d;
    d.Initialiseer();
    d.show();
    // The handler has to be in place before the click below, because that click returns only after
    // the modal dialog has closed. The ASSERT inside leaves just the handler, not the test.
    BijModaalVenster([](QWidget* venster) {
        auto* s = dynamic_cast<TdlgSelectAangifte*>(venster);
        ASSERT_NE(nullptr, s);
        s->kgBestandsnaam->setText("doc11.v22a");
        s->kgKlantnummer->setText("K3");
        s->rbOr->setChecked(true);
        s->bbOk->click();
    });
    d.bbSelectie->click();
    EXPECT_TRUE(d.ZoekActief);
    // Document 11 matches by its file name and 13 by its client number. No return meets both
    // conditions, so an AND search would not give this list.
    EXPECT_EQ((std::vector<std::int64_t>{11, 13}), Ids(d));
    EXPECT_EQ("Zoekvoorwaarde: bestandsnaam=doc11.v22a OF klantnummer=K3", d.simpelPaneel->text().toStdString());
    EXPECT_TRUE(d.bbStopZoeken->isVisible());
    EXPECT_FALSE(d.panel1->isVisible());
    d.bbStopZoeken->click();
    EXPECT_EQ(4u, Ids(d).size());
    EXPECT_EQ(" Records: 4", d.panel1->text().toStdString());

    // Settings: Cancel puts the copy back, OK keeps the edits and the list follows.
    BijModaalVenster([](QWidget* venster) {
        auto* s = dynamic_cast<TdlgInstellingenBB*>(venster);
        ASSERT_NE(nullptr, s);
        s->cbGeenConv->setChecked(true);
        s->bbCancel->click();
    });
    d.bbInstellingenClick();
    EXPECT_EQ(0, d.Instellingen.GeenConv);
    BijModaalVenster([](QWidget* venster) {
        auto* s = dynamic_cast<TdlgInstellingenBB*>(venster);
        ASSERT_NE(nullptr, s);
        s->cbGeenConv->setChecked(true);
        EXPECT_TRUE(BewaarBeeld(s, "instellingen_bestandsbeheer.png"));
        s->bbOk->click();
    });
    d.bbInstellingenClick();
    EXPECT_EQ(1, d.Instellingen.GeenConv);
    EXPECT_EQ((std::vector<std::int64_t>{11, 13, 14}), Ids(d));
}

TEST_P(BestandsbeheerSchermTest, ARunGoesOnAfterAnErrorStopsOnStopAndPrints)
{
    ado::Connection& c = *Module().Verbinding();
    for (int id = 21; id <= 26; ++id)
        AangifteDocument(c, id, 1, 1);
    TOpnameLijst d;
    d.Initialiseer();
    d.show();
    // Seven returns are chosen while Stop is pressed during the fourth, so the run has work left
    // that it must not touch.
    KiesRijen(d, {11, 21, 22, 23, 24, 25, 26});
    std::vector<std::string> gedaan;
    // Gathers the checks made during the run. It is combined with && so that one bad moment keeps
    // it false until the end.
    bool tijdensRunGoed = true;
    std::vector<bool> vlaggen;
    // The replacement below refers to a local vector of this test, so the former function is kept
    // and put back as soon as the run is over.
    const auto vorigeVlaggen = BestandsbeheerBatchVlaggen();
    BestandsbeheerBatchVlaggen() = [&vlaggen](bool aan) { vlaggen.push_back(aan); };
    d.verwerk = [&](TOpnameLijst& l) -> std::string {
        // Exactly one "true" at every document means that the flag was set once before the first
        // one and not cleared between documents, also not after the error.
        tijdensRunGoed = tijdensRunGoed && vlaggen == std::vector<bool>{true};
        gedaan.push_back(l.HuidigBestand);
        tijdensRunGoed = tijdensRunGoed && l.bbStop->isVisibleTo(&l) && !l.bbOk->isVisibleTo(&l);
        if (l.HuidigDocumentID == 21)
            throw std::runtime_error("kapot");
        // Stop is pressed from within the fourth document. That document is still finished and
        // gets its result line, hence four results; the fifth is not started.
        if (gedaan.size() == 4)
            l.bbStop->click();
        return "  " + l.HuidigBestand + "klaar";
    };
    d.bbOk->click();
    BestandsbeheerBatchVlaggen() = vorigeVlaggen;
    EXPECT_EQ((std::vector<bool>{true, false}), vlaggen);   // set for the run, cleared after it
    // The fifth and later documents are untouched; the error became its line and the run went on.
    EXPECT_EQ((std::vector<std::string>{"doc11.v22a", "doc21.v22a", "doc22.v22a", "doc23.v22a"}), gedaan);
    ASSERT_EQ(4u, d.getoond.size());
    // The result text starts at position 44: two spaces, the ten characters of "doc21.v22a" and 32
    // spaces of filling.
    EXPECT_EQ("  doc21.v22a" + std::string(32, ' ') + " FOUT - kapot", d.getoond[1]);
    EXPECT_TRUE(tijdensRunGoed);
    EXPECT_FALSE(d.Stop);
    EXPECT_TRUE(d.bbOk->isVisible());
    EXPECT_FALSE(d.bbStop->isVisible());
    EXPECT_FALSE(d.gauge->isVisible());

    // The printout from the current row on: one heading and a line per row.
    struct Opname : RegelApparaat {
        // A thousand lines per page keep this small list on one page, so the single heading is not
        // repeated.
        bool Open() override { RegelEngine().RegelsPerPagina = 1000; return true; }
        void Sluit() override {}
        void NieuwePagina() override {}
        void StuurRegel(const std::string& r) override { regels.push_back(r); }
        std::vector<std::string> regels;
    } opname;
    // opname is a local object, so the former device must be back before the test ends.
    RegelApparaat* vorige = ZetRegelApparaat(&opname);
    // Printing starts at the current row; starting from the first one brings every listed return
    // into the printout.
    d.DBgridKlanten->ZetHuidigeRij(0);
    d.bbAfdrukken->click();
    ZetRegelApparaat(vorige);
    std::string alles;
    for (const std::string& r : opname.regels)
        alles += r + "\n";
    EXPECT_NE(std::string::npos, alles.find("Naam onderneming")) << alles;
    EXPECT_NE(std::string::npos, alles.find("Wim B.V.")) << alles;
    EXPECT_NE(std::string::npos, alles.find("1111 11 110")) << alles;
}

TEST_P(BestandsbeheerSchermTest, ReleasingListsOnlyLockedReturnsNamesTheHoldersAndFreesThem)
{
    Sql("UPDATE HlvDocumenten SET LockGebruikerID = 8 WHERE ID = 11");
    Sql("UPDATE HlvDocumenten SET LockGebruikerID = 0 WHERE ID = 14");   // 0 is free
    // This turns the return of client 2 into a partner's return. Document 12 is locked just below
    // and must still be missing from the list, so only 11 and 13 remain.
    Sql("UPDATE HlvUitSchatVelden SET AangOfEcht = 1 WHERE KlantID = 2");
    Sql("UPDATE HlvDocumenten SET LockGebruikerID = 7 WHERE ID = 12");   // a partner's return: not listed
    TdlgBBvrijgeven d;
    d.Initialiseer();
    d.show();
    QApplication::processEvents();
    EXPECT_EQ("Vrijgeven aangiften", d.windowTitle().toStdString());
    EXPECT_EQ("Vrijgeven", d.bbOk->text().toStdString());
    EXPECT_FALSE(d.bbCancel->isVisible());
    EXPECT_TRUE(d.bbTerug->isVisible());
    EXPECT_EQ((std::vector<std::int64_t>{11, 13}), Ids(d));
    EXPECT_TRUE(d.CelStijl(RijVan(d, 13), false).Onderstreept);
    EXPECT_TRUE(d.CelStijl(RijVan(d, 13), false).Cursief);
    EXPECT_TRUE(BewaarBeeld(&d, "vrijgeven_aangiften.png"));

    // "&Nee" releases nothing.
    KiesRijen(d, {11, 13});
    BijModaalVenster([](QWidget* venster) { dynamic_cast<TfrmBevestigKeuze*>(venster)->bbNee->click(); });
    d.bbOk->click();
    EXPECT_EQ(2, Aantal("HlvDocumenten", "LockGebruikerID > 0 AND ID IN (11, 13)"));

    KiesRijen(d, {11, 13});
    std::string memo;
    BijModaalVenster([&memo](QWidget* venster) {
        auto* b = dynamic_cast<TfrmBevestigKeuze*>(venster);
        ASSERT_NE(nullptr, b);
        // Copied out here, since the dialog closes on the click below and its memo cannot be read
        // afterwards.
        memo = b->Memo->toPlainText().toStdString();
        EXPECT_EQ("De volgende aangiften worden vrijgegeven:", b->Lkop->text().toStdString());
        EXPECT_EQ("Weet u zeker dat u deze aangiften wilt vrijgeven?", b->LVraag->text().toStdString());
        EXPECT_FALSE(b->bbKiesDirectory->isVisible());
        EXPECT_TRUE(BewaarBeeld(b, "vrijgeven_bevestiging.png"));
        b->bbJa->click();
    });
    d.bbOk->click();
    // The name fills forty positions, ten characters and thirty spaces, and the holder follows in
    // brackets.
    EXPECT_NE(std::string::npos, memo.find("doc11.v22a" + std::string(30, ' ') + " (anna)")) << memo;
    EXPECT_NE(std::string::npos, memo.find("(kees)")) << memo;
    // Releasing must both empty the lock and clear read-only. The OR counts a row where either one
    // is left, so 0 proves both for both returns.
    EXPECT_EQ(0, Aantal("HlvDocumenten", "ID IN (11, 13) AND (LockGebruikerID IS NOT NULL OR AlleenLezen = " +
                                              SqlBoolean(true) + ")"));
    EXPECT_TRUE(Ids(d).empty());   // read again: the released ones are gone
    const auto& vastgelegd = scherm_->Vastgelegd();
    // Other interactions are recorded as well, so the result window is looked up by its kind. The
    // ASSERT after it guards the iterator before it is used.
    const auto resultaten = std::find_if(vastgelegd.begin(), vastgelegd.end(), [](const auto& v) {
        return v.soort == VastgelegdeInteractie::Soort::Resultaten;
    });
    ASSERT_NE(vastgelegd.end(), resultaten);
    EXPECT_EQ("Vrijgegeven aangiften", resultaten->tekst);
    const std::string lijn = "  doc11.v22a" + std::string(32, ' ') + "Vrijgegeven";
    // One header line above the two result lines, each header over its column.
    ASSERT_EQ(3u, resultaten->regels.size()) << ::testing::PrintToString(resultaten->regels);
    EXPECT_EQ(0u, resultaten->regels[0].find("  Naam ")) << resultaten->regels[0];
    // The header has to start at the same position as the result text, here 44.
    EXPECT_EQ(lijn.find("Vrijgegeven"), resultaten->regels[0].find("Resultaat")) << resultaten->regels[0];
    EXPECT_NE(resultaten->regels.end(), std::find(resultaten->regels.begin(), resultaten->regels.end(), lijn));
    EXPECT_NE(resultaten->regels.end(),
              std::find(resultaten->regels.begin(), resultaten->regels.end(),
                        "  doc13.v22a" + std::string(32, ' ') + "Vrijgegeven"));

    // The list is empty now: "Vrijgeven" asks nothing and says why nothing happens.
    scherm_->Wis();
    QTest::mouseClick(d.bbOk, Qt::LeftButton);
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ("Er is geen aangifte gekozen.", scherm_->Meldingen()[0].tekst);
}

TEST_P(BestandsbeheerSchermTest, AnOrdinaryUserReleasesOnlyHisOwnLockThroughTheDialog)
{
    if (!OpPostgres())
        GTEST_SKIP() << "rights exist only in a secured database";
    Sql("UPDATE HlvDocumenten SET LockGebruikerID = 8 WHERE ID = 11");
    // The returns lie in a document group of the login: a login in no group sees no return at all.
    const std::string groep = MaakGroep("bbv_groep");
    Sql("UPDATE HlvDocumenten SET Blobtabel = ?", {"HlvB_" + groep});
    // Logins belong to the whole PostgreSQL server, not to one database; the process number keeps
    // test runs at the same time from using the same name.
    MaakServerLogin("bbv_gewoon_" + std::to_string(getpid()), {"er_user", groep});
    THlvDataModule& gewoon = AlsLogin(rollen_.back());
    // User 8 is anna, who holds the lock on 11, while 13 is held by kees. The dialog is offered
    // both, but only her own may be released.
    gewoon.HuidigeGebruiker.ID = 8;
    TdlgBBvrijgeven d;
    d.Initialiseer();
    d.show();
    ASSERT_EQ((std::vector<std::int64_t>{11, 13}), Ids(d));
    KiesRijen(d, {11, 13});
    BijModaalVenster([](QWidget* venster) { dynamic_cast<TfrmBevestigKeuze*>(venster)->bbJa->click(); });
    d.bbOk->click();
    // The refused return stays in the list and gets an error line naming its holder, while the
    // permitted one in the same run is released.
    EXPECT_EQ((std::vector<std::int64_t>{13}), Ids(d));
    const auto& vastgelegd = scherm_->Vastgelegd();
    const auto resultaten = std::find_if(vastgelegd.begin(), vastgelegd.end(), [](const auto& v) {
        return v.soort == VastgelegdeInteractie::Soort::Resultaten;
    });
    ASSERT_NE(vastgelegd.end(), resultaten);
    EXPECT_NE(resultaten->regels.end(),
              std::find(resultaten->regels.begin(), resultaten->regels.end(),
                        "  doc13.v22a" + std::string(32, ' ') + " FOUT - " + GeenRechtOpVrijgeven("kees")));
}

HALVORIN_BEIDE_ENGINES(BestandsbeheerSchermTest);

// Needs no database, so it stands outside the fixture and runs once.
TEST(BevestigKeuze, ADemandedFolderMustExistBeforeYes)
{
    QTemporaryDir map;
    TfrmBevestigKeuze b;
    b.MapVerplicht = true;
    // The first answer does not exist and the second does, one for each click on Yes below. The
    // added slash serves the last check.
    std::vector<std::string> antwoorden{"/bestaat/niet", map.path().toStdString() + "/"};
    int gevraagd = 0;
    // Takes the place of the folder chooser. Returning true means that a folder was chosen;
    // whether it exists is left to the form to find out.
    b.KiesMap = [&](const std::string& kop, const std::string&, std::string& gekozen) {
        EXPECT_EQ("Opslaggebied uit te nemen aangiften", kop);
        gekozen = antwoorden[static_cast<std::size_t>(gevraagd++)];
        return true;
    };
    b.bbJa->click();
    EXPECT_EQ(1, gevraagd);
    EXPECT_EQ(0, b.result());   // still open
    // The form must ask again, so the folder that was not found may not have been kept as a valid
    // choice.
    b.bbJa->click();
    EXPECT_EQ(2, gevraagd);
    EXPECT_EQ(mrYes, b.result());
    EXPECT_EQ(map.path().toStdString(), b.Map());   // kept without the trailing slash
}

} // namespace
} // namespace halvorin::testing
