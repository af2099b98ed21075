// The main window's small tools driven offscreen: the page tree, the search dialog with the keyword index,
// the page bookmarks and the savings calculator. Each writes a screenshot beside the test program.

#include "start_fixture.h"
#include "page_list_form.h"
#include "../workflow_ui/dialog_runner.h"
#include "../forms/modal_helpers.h"
#include "common/widget_typing.h"

#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/return_data.h"
#include "shell/ui/bookmark_dialog.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_pages.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_frame_links.h"
#include "shell/ui/page_tree.h"
#include "shell/ui/savings_calculator.h"
#include "shell/ui/search_dialog.h"
#include "shell/ui/small_tools.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <fstream>

namespace halvorin::testing {
namespace {

// Binary mode keeps the "\r\n" line ends that the bookmark checks compare. A file that cannot be
// opened gives an empty string, because the stream iterator is then at its end at once.
std::string Lees(const std::filesystem::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The main form with the frame and the tools installed, on the embedded database.
class HulpmiddelenTest : public StartTest {
protected:
    // The base class may skip or fail the test, but that only leaves its own SetUp, so the result
    // is tested here before anything is installed. The page forms, the frame and the tools go in
    // before Start(), since the main form is built on what they have registered.
    void SetUp() override
    {
        StartTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZetProefPaginaForms();
        InstalleerHoofdFrame();
        InstalleerHulpmiddelen();
        scherm_->ZetAntwoord(mrOk);  // the first start's question
        Start();
    }
    // Also serves as a restart within a test: a second call destroys the running main form and
    // builds a new one, so that only what was stored comes back.
    void Start()
    {
        // The old form is destroyed first. The assignment alone would build the new form while the
        // old one still existed.
        xq_.reset();
        VergeetNetwerkIniNaam();
        xq_ = MaakHoofdForm<TXqHoofdForm>();
        ASSERT_FALSE(xq_->ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
        xq_->resize(900, 600);
        xq_->show();
        QApplication::processEvents();
        // Drops what the start itself reported, so that a test can compare the complete list of
        // messages with its own.
        scherm_->Wis();
    }
    // The form goes before the hooks it was built with. The hooks and the current file are shared
    // by the whole test program, so each is put back here; otherwise the next test would start
    // with the tools and the return of this one.
    void TearDown() override
    {
        xq_.reset();
        WisProefPaginaForms();
        HoofdFramePlaatser() = nullptr;
        HoofdVensterKoppelingen().MaakBoomVenster = nullptr;
        HoofdFrameKoppelingen().Zoeken = nullptr;
        HoofdFrameKoppelingen().Spaarcalculator = nullptr;
        TrefwoordIndexBouwer() = nullptr;
        BladwijzerDialoogMaker() = nullptr;
        Gewijzigd = false;
        ::halvorin::HuidigBestand.clear();
        VrijAangifte();
        StartTest::TearDown();
    }
    // Gives null when there is no tree window or when it is of another type, so tests assert the
    // result before using it.
    TfrmHlvTreeView* Boom() { return dynamic_cast<TfrmHlvTreeView*>(xq_->BoomVenster()); }
    // Creates a return only when none exists, so a test may call it again after a restart. The
    // file name only has to be non-empty here.
    void OpenAangifte()
    {
        ::halvorin::HuidigBestand = "open";
        if (!AangifteAangemaakt())
            MaakAangifte();
    }
    // Searches for a page by name among the level-2 records. Headings of level 1 with the same
    // name are passed over, as are empty places, and -1 means that no such page was found.
    int TocIndex(const std::string& naam)
    {
        for (int i = 0; i < xq_->TocAantal(); ++i)
            if (const TTocRec* rec = xq_->GetTocRec(i); rec && rec->Niveau == 2 && rec->Naam == naam)
                return i;
        return -1;
    }

    std::unique_ptr<TXqHoofdForm> xq_;
};
INSTANTIATE_TEST_SUITE_P(Engines, HulpmiddelenTest, ::testing::Values(Engine::Sqlite), EngineNaam);

// ---- Page tree.

TEST_P(HulpmiddelenTest, TheTreeShowsTheCurrentFormsPagesAndSwitchesPagesBySelection)
{
    TfrmHlvTreeView* boom = Boom();
    ASSERT_NE(boom, nullptr);
    ASSERT_TRUE(boom->isVisible());
    QTreeWidget* t = boom->cxTreeList1;
    OpenAangifte();
    xq_->GaNaarPagina("Vaste gegevens");
    QApplication::processEvents();
    // The tree holds the pages of the current page form only: three here, and two once the test
    // goes to "Balans".
    ASSERT_EQ(t->topLevelItemCount(), 3);
    EXPECT_EQ(t->topLevelItem(1)->text(0), QStringLiteral("Functionele valuta"));
    // None of these pages has parts below it, so the tree leaves out the column for the expand
    // signs. The next test shows the opposite case.
    EXPECT_FALSE(t->rootIsDecorated());
    EXPECT_EQ(boom->TocIndexVan(t->currentItem()), xq_->TocIndex());

    // Following the main window: the current page's item is selected.
    xq_->GaNaarPagina("Adres en boekjaar");
    QApplication::processEvents();
    EXPECT_EQ(t->currentItem()->text(0), QStringLiteral("Adres en boekjaar"));

    // A selection that moves while the tree does not have the focus leaves the page alone.
    t->clearFocus();
    // Without the focus this counts as a move by the program, not as a choice of the user. The
    // tree then returns to the item of the page shown, as the last check of this step proves.
    t->setCurrentItem(t->topLevelItem(1));
    QApplication::processEvents();
    EXPECT_EQ(xq_->HuidigePaginaNaam(), "Adres en boekjaar");
    EXPECT_EQ(boom->TocIndexVan(t->currentItem()), xq_->TocIndex());

    // Clicking an item switches the page.
    const auto klik = [t](QTreeWidgetItem* item) {
        // A real mouse click on the middle of the row gives the tree the focus along with the
        // selection; setCurrentItem() alone would not switch the page, as the step above shows.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(item).center());
        QApplication::processEvents();
    };
    klik(t->topLevelItem(1));
    EXPECT_EQ(xq_->HuidigePaginaNaam(), "Functionele valuta");
    // The mark that a switch comes from the tree has to be down again afterwards.
    EXPECT_FALSE(xq_->BoomSelectie());

    // An item whose page cannot be shown now (state 10) does not switch.
    xq_->GetTocRec(boom->TocIndexVan(t->topLevelItem(0)))->Niveau0 = 10;
    boom->VernieuwStatus();
    klik(t->topLevelItem(0));
    EXPECT_EQ(xq_->HuidigePaginaNaam(), "Functionele valuta");

    // PgUp and PgDn are swallowed by the tree; Enter selects the current page's item again.
    t->setFocus();
    // In a plain Qt tree this key would move the current item, and with the focus on the tree that
    // would switch the page.
    QTest::keyClick(t, Qt::Key_PageDown);
    EXPECT_EQ(xq_->HuidigePaginaNaam(), "Functionele valuta");
    // The refused click may have left the selection on an item whose page is not shown; Enter
    // brings tree and page together again.
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(boom->TocIndexVan(t->currentItem()), xq_->TocIndex());

    // Another page form rebuilds the tree with its own pages.
    xq_->GaNaarPagina("Balans");
    QApplication::processEvents();
    ASSERT_EQ(t->topLevelItemCount(), 2);
    EXPECT_EQ(t->currentItem()->text(0), QStringLiteral("Balans"));
    // State 8 gives the first item an icon, while the second, whose record is untouched, stays
    // without one.
    xq_->GetTocRec(boom->TocIndexVan(t->topLevelItem(0)))->Niveau0 = 8;
    boom->VernieuwStatus();
    EXPECT_FALSE(t->topLevelItem(0)->icon(TfrmHlvTreeView::kolStatus1).isNull());
    EXPECT_TRUE(t->topLevelItem(1)->icon(TfrmHlvTreeView::kolStatus1).isNull());
    Schermafdruk(*xq_, "page_tree.png");
}

// Fills the tree from records made by hand, so that nesting and states can be checked without a
// page form that has such parts.
TEST_P(HulpmiddelenTest, DeeperRecordsNestAndACollapsedParentShowsItsWorstChild)
{
    TfrmHlvTreeView* boom = Boom();
    ASSERT_NE(boom, nullptr);
    // A page form's own entries: a heading of level 1, a level-2 page with two level-3 parts.
    const int subForm = 42;
    std::vector<std::unique_ptr<TTocRec>> recs;
    const auto voeg = [&](const char* naam, int niveau, int status) {
        auto rec = std::make_unique<TTocRec>();
        rec->Naam = naam;
        rec->Niveau = niveau;
        rec->Pagina = 0;
        rec->Niveau0 = status;
        // The form receives the bare pointer while the vector owns the record. Moving the
        // unique_ptr does not move the record, so the pointer stays good when the vector grows.
        xq_->VoegTocRecToe(rec.get(), subForm);
        recs.push_back(std::move(rec));
    };
    // Five records are added but only four become nodes: the level-1 heading gets none, which
    // leaves the two level-2 pages at the top.
    voeg("Kop", 1, 0);
    voeg("Deelnemingen", 2, 5);
    voeg("Deel A", 3, 6);
    voeg("Deel B", 3, 10);
    voeg("Overig", 2, 4);
    boom->Vul(subForm);
    QTreeWidget* t = boom->cxTreeList1;
    ASSERT_EQ(t->topLevelItemCount(), 2);
    QTreeWidgetItem* ouder = t->topLevelItem(0);
    EXPECT_EQ(ouder->text(0), QStringLiteral("Deelnemingen"));
    ASSERT_EQ(ouder->childCount(), 2);
    EXPECT_TRUE(t->rootIsDecorated());
    // Closed, the parent shows 6 from "Deel A" instead of its own 5. The 10 of "Deel B" does not
    // win although it is the higher number, so the worst state is not simply the maximum.
    EXPECT_EQ(boom->StatusVanKnoop(ouder, TfrmHlvTreeView::kolStatus1), 6);
    // A state of 4 is shown as 0, that is, without a mark.
    EXPECT_EQ(boom->StatusVanKnoop(t->topLevelItem(1), TfrmHlvTreeView::kolStatus1), 0);

    // Right opens the item and its own state shows; Left closes it again, also from a child.
    t->setFocus();
    t->setCurrentItem(ouder);
    QTest::keyClick(t, Qt::Key_Right);
    EXPECT_TRUE(ouder->isExpanded());
    EXPECT_EQ(boom->StatusVanKnoop(ouder, TfrmHlvTreeView::kolStatus1), 5);
    // The state kept in the item has to follow the opening and closing as well: 5 while open, 6
    // again once closed.
    EXPECT_EQ(ouder->data(TfrmHlvTreeView::kolStatus1, Qt::UserRole).toInt(), 5);
    t->setCurrentItem(ouder->child(0));
    // A plain Qt tree would only move the selection from the child to its parent on this key; here
    // the parent closes at once.
    QTest::keyClick(t, Qt::Key_Left);
    EXPECT_FALSE(ouder->isExpanded());
    EXPECT_EQ(ouder->data(TfrmHlvTreeView::kolStatus1, Qt::UserRole).toInt(), 6);

    // Selecting an entry the tree does not hold names every node.
    boom->SetSelected(99);
    // Each node is named with its index in the table of contents. The records were appended last,
    // so with 20 records in all the heading stands at 15 and the four nodes at 16 to 19, which is
    // TocAantal() - 4 up to TocAantal() - 1.
    EXPECT_EQ(Meldingen(), std::vector<std::string>{"SetSelected:  Tocnr 99 niet gevonden in 4 nodes\r\n"
                                                    "Deelnemingen  " + std::to_string(xq_->TocAantal() - 4) +
                                                    "\r\nDeel A  " + std::to_string(xq_->TocAantal() - 3) +
                                                    "\r\nDeel B  " + std::to_string(xq_->TocAantal() - 2) +
                                                    "\r\nOverig  " + std::to_string(xq_->TocAantal() - 1)});
    // The caption may not push the status columns out of the visible width.
    EXPECT_LE(boom->CaptionBreedte(), t->width() - TfrmHlvTreeView::kStatusBreedte);
}

// ---- Search and keywords.

TEST_P(HulpmiddelenTest, TheKeywordIndexReachesTheTableOfContentsAndF3JumpsToTheChosenPage)
{
    const int index = TocIndex("Functionele valuta");
    ASSERT_GE(index, 0);
    // Page form 2, page 1: code 2001.
    EXPECT_EQ(xq_->GetTocRec(index)->Sleutel, "boekjaar~adres~postcode~hoofdactiviteit");
    OpenAangifte();
    // The action below returns only after the modal dialog has closed, so the user's part is
    // registered beforehand and runs while the dialog is open.
    test::BijModaalVenster([](QWidget* venster) {
        auto* d = dynamic_cast<TdlgZoeken*>(venster);
        ASSERT_NE(d, nullptr);
        // Typed in capitals while the keyword is stored in small letters: the search ignores case.
        QTest::keyClicks(d->SearchKey1, QStringLiteral("POSTCODE"));
        // The results arrive later, through the dialog's timer, so the list may be read only once
        // none are waiting. The 30 seconds are an upper limit, not a fixed delay.
        ASSERT_TRUE(QTest::qWaitFor([d] { return !d->ResultatenWachten(); }, 30000));
        ASSERT_EQ(d->HlvListBox1->count(), 1);
        d->HlvListBox1->setCurrentRow(0);
        d->OKBtn->click();
    });
    xq_->HlvHoofdFrame1()->Actie("axZoeken")->trigger();
    // The page searched for has no "postcode" in its name, so it can only have been found through
    // its keywords.
    EXPECT_EQ(xq_->HuidigePaginaNaam(), "Functionele valuta");
}

// Runs the dialog without a main form, on four records made here, so that the expected lines
// depend on nothing else.
TEST(ZoekDialoog, WordsInAnyOrderBlankTextAndNoMatch)
{
    StartFormsEenheid();
    // A page entry of the table of contents.
    const auto pagina = [](const char* naam, const char* sleutel, int nummer) {
        TTocRec r;
        r.Naam = naam;
        r.Sleutel = sleutel;
        r.Niveau = 2;
        r.Pagina = nummer;
        return r;
    };
    TTocRec balans = pagina("Balans", "", 5);
    // Has "VPB" only among its keywords, whereas the next record has it only in Tekst1. Together
    // they show that both places are searched.
    TTocRec reserves = pagina("Winstreserves", "kapitaal~VPB", 58);
    TTocRec winst = pagina("Winst", "", 99);
    winst.Tekst1 = "Winst en verlies (vpb)";
    TTocRec opgaaf = pagina("Opgaaf", "vragen", 0);
    // Carries data both ways: the records and the last search text go in; the chosen record, the
    // new text and the position come out. It holds pointers to the records above, which therefore
    // have to outlive the dialog.
    TZoekStatus status;
    status.Toc = {&balans, &reserves, &winst, &opgaaf};
    status.LaatsteTekst = "balans";
    TdlgZoeken d;
    const auto regels = [&] {
        std::vector<std::string> uit;
        for (int i = 0; i < d.HlvListBox1->count(); ++i)
            uit.push_back(VanQString(d.HlvListBox1->item(i)->text()));
        return uit;
    };
    // The list shows what was typed once the dialog's timer has taken the waiting results.
    const auto getoond = [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return !d.ResultatenWachten(); }, 30000)); };
    // Waits after typing, since a list read at once could still show the results of the previous
    // text.
    const auto typ = [&](const char* tekst) {
        d.SearchKey1->clear();
        QTest::keyClicks(d.SearchKey1, QString::fromLatin1(tekst));
        getoond();
    };
    const int resultaat = RunModaal(d, &status, {[&] {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zoeken"));
        // Once the window is active the last search text stands selected in the field, so that typing replaces it.
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QApplication::processEvents();
        EXPECT_TRUE(d.SearchKey1->hasFocus());
        EXPECT_EQ(d.SearchKey1->selectedText(), QStringLiteral("balans"));
        getoond();
        EXPECT_EQ(regels(), std::vector<std::string>{"Balans"});
        EXPECT_EQ(d.SearchKey1->text(), QStringLiteral("balans"));
        // A text of spaces only is no search: the list keeps the result of "balans" and does not
        // fall back to all four records.
        typ("   ");
        EXPECT_EQ(regels(), std::vector<std::string>{"Balans"});
        // Every word has to occur, each in whatever field it is found. The first record matches by
        // name and keyword, the second through Tekst1, and that longer text is also what its line
        // shows.
        typ("winst VPB");
        EXPECT_EQ(regels(), (std::vector<std::string>{"Winstreserves", "Winst en verlies (vpb)"}));
        EXPECT_TRUE(d.OKBtn->isEnabled());
        typ("vpb winst");
        EXPECT_EQ(regels().size(), 2u);
        Schermafdruk(d, "search_dialog.png");
        // Without results there is nothing to choose, so OK is disabled as well.
        typ("zzz");
        EXPECT_TRUE(regels().empty());
        EXPECT_FALSE(d.OKBtn->isEnabled());
        // The list is filled again after the empty result, now without a selected line, which the
        // next step needs.
        typ("vpb winst");
        // OK without a selected line does nothing.
        d.OKBtn->click();
        EXPECT_TRUE(d.isVisible());
        // Row 1 is the second line, counted from 0, and so the record `winst`.
        d.HlvListBox1->setCurrentRow(1);
        d.OKBtn->click();
    }});
    EXPECT_EQ(resultaat, mrOk);
    // The choice comes back as a pointer to the caller's own record, not as a copy.
    EXPECT_EQ(status.Gekozen, &winst);
    EXPECT_EQ(status.LaatsteTekst, "vpb winst");
    EXPECT_EQ(status.LaatstePositie, 1);
}

// ---- Bookmarks.

TEST(BladwijzerDialoog, FoldersCaptionsFilesAndMoves)
{
    StartFormsEenheid();
    QTemporaryDir map;
    // Declared after the temporary directory and so destroyed before it: the directory still
    // exists for as long as the dialog does.
    TfBookmarkDlg d;
    d.Map = map.path().toStdString();
    ASSERT_EQ(d.TreeView1->topLevelItemCount(), 0);
    // On an empty tree this first makes "Root" and then puts the new folder below it.
    QTreeWidgetItem* eerste = d.NieuweMap();
    ASSERT_EQ(d.TreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* root = d.TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Root"));
    EXPECT_EQ(eerste->text(0), QStringLiteral("Nieuwe map"));
    EXPECT_EQ(eerste->parent(), root);
    d.TreeView1->setCurrentItem(root);
    // "Root" cannot be renamed, so its name field is closed.
    EXPECT_FALSE(d.Edit1->isEnabled());
    EXPECT_EQ(d.NieuweMap()->text(0), QStringLiteral("Nieuwe map(1)"));

    // Hiding with only "Root" writes the two one-line files.
    TfBookmarkDlg alleenRoot;
    alleenRoot.Map = d.Map;
    // Makes "Root" alone; NieuweMap() would have added a folder to it.
    alleenRoot.HaalRoot();
    alleenRoot.show();
    alleenRoot.hide();
    const std::filesystem::path p = d.Map;
    // The first file holds the captions and the second the kind of each line, "F" for a folder.
    // Both have one line per node, in the same order.
    EXPECT_EQ(Lees(p / "bladwijzer1.dat"), "Root\r\n");
    EXPECT_EQ(Lees(p / "bladwijzer2.dat"), "F\r\n");

    // Bookmarks: "Winst" beside "Winstreserve" becomes "Winst(1)".
    d.TreeView1->setCurrentItem(eerste);
    d.BookmarkEdit->setText(QStringLiteral("Winstreserve"));
    d.Doelpagina = "Winstreserves";
    // With false the bookmark goes into the selected folder; with true, as used below, directly
    // below "Root" whatever is selected.
    QTreeWidgetItem* reserve = d.VoegBladwijzerToe(false);
    EXPECT_EQ(reserve->parent(), eerste);
    d.BookmarkEdit->setText(QStringLiteral("Winst"));
    // The name clash is found across folders, since "Winstreserve" stands in the first folder and
    // this one below "Root". The beginning of a caption is enough for a clash; it need not be
    // equal.
    QTreeWidgetItem* winst = d.VoegBladwijzerToe(true);
    EXPECT_EQ(winst->text(0), QStringLiteral("Winst(1)"));
    EXPECT_EQ(winst->parent(), root);
    EXPECT_TRUE(d.bGoto1->isEnabled());
    // Folders come before bookmarks.
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Nieuwe map"));
    // The two folders take places 0 and 1, so the bookmark comes third.
    EXPECT_EQ(root->child(2), winst);

    // Renaming to an empty text gives a unique "Geen naam".
    d.TreeView1->setCurrentItem(winst);
    d.Edit1->selectAll();
    QTest::keyClick(d.Edit1, Qt::Key_Backspace);
    EXPECT_EQ(winst->text(0), QStringLiteral("Geen naam"));

    // Moves: onto a folder its last child, onto empty space below "Root", never into its own descendants.
    d.Verplaats(winst, eerste, false);
    EXPECT_EQ(winst->parent(), eerste);
    d.Verplaats(winst, nullptr, false);
    EXPECT_EQ(winst->parent(), root);
    // The target is a bookmark, which cannot hold anything, so the item goes into the folder of
    // that bookmark.
    d.Verplaats(winst, reserve, false);
    EXPECT_EQ(winst->parent(), eerste);
    // The target lies inside the folder being moved. Carrying this out would cut the folder loose
    // from the tree, so it has to stay where it is, as "Root" does in the next move.
    d.Verplaats(eerste, reserve, false);
    EXPECT_EQ(eerste->parent(), root);
    d.Verplaats(root, eerste, false);
    EXPECT_EQ(d.TreeView1->topLevelItem(0), root);

    // Add mode shows only the folders.
    d.ZetModus(true);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Toevoegen bladwijzer"));
    EXPECT_FALSE(d.bGoto1->isVisibleTo(&d));
    ASSERT_EQ(d.TreeView2->topLevelItemCount(), 1);
    // Only the two folders are left; the bookmarks inside them are not shown.
    ASSERT_EQ(d.TreeView2->topLevelItem(0)->childCount(), 2);
    // Renaming a folder there renames its counterpart.
    d.TreeView2->topLevelItem(0)->child(1)->setText(0, QStringLiteral("Archief"));
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Archief"));
    d.ZetModus(false);
    d.resize(420, 360);
    d.show();
    QApplication::processEvents();
    Schermafdruk(d, "bookmark_dialog.png");
    // Hiding is the moment of writing, so the files are read only after this.
    d.hide();
    const std::string een = Lees(p / "bladwijzer1.dat");
    // The tabs give the depth: one for a folder below "Root", two for its bookmarks. The moved
    // bookmark stands before "Winstreserve" because it was dropped on it. Only this part is
    // compared, so the place of the other folder is left open.
    EXPECT_NE(een.find("\tNieuwe map\r\n\t\tGeen naam\r\n\t\tWinstreserve\r\n"), std::string::npos) << een;
}

// The restart destroys the first dialog together with its form, so the bookmark can only return by
// way of the files.
TEST_P(HulpmiddelenTest, ABookmarkMadeOnAPageSurvivesARestartAndLeadsBack)
{
    OpenAangifte();
    xq_->GaNaarPagina("Functionele valuta");
    test::BijModaalVenster([](QWidget* venster) {
        auto* d = dynamic_cast<TfBookmarkDlg*>(venster);
        ASSERT_NE(d, nullptr);
        d->BookmarkEdit->setText(QStringLiteral("Valuta"));
        d->VoegBladwijzerToe(true);
        // Closing hides the dialog, which writes the files and lets the click handler below
        // return.
        d->bSluiten->click();
    });
    Editbookmark1Click(*xq_);
    EXPECT_FALSE(xq_->BookmarkDlg()->isVisible());

    Start();
    OpenAangifte();
    // Begins on a different page, because the jump at the end would otherwise prove nothing.
    xq_->GaNaarPagina("Vaste gegevens");
    auto* d = dynamic_cast<TfBookmarkDlg*>(xq_->BookmarkDlg());
    ASSERT_NE(d, nullptr);
    QTreeWidgetItem* root = d->TreeView1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 1);
    // The target is the page that was open when the bookmark was made, independent of the caption
    // "Valuta" typed for it.
    EXPECT_EQ(TfBookmarkDlg::Doel(root->child(0)), "Functionele valuta");
    d->TreeView1->setCurrentItem(root->child(0));
    d->GaNaar();
    EXPECT_EQ(xq_->HuidigePaginaNaam(), "Functionele valuta");
}

TEST_P(HulpmiddelenTest, TheAddBookmarkItemMakesABookmarkToTheCurrentPage)
{
    OpenAangifte();
    xq_->GaNaarPagina("Functionele valuta");
    QAction* actie = xq_->HlvHoofdFrame1()->Actie("Addbookmark1");
    ASSERT_NE(actie, nullptr);
    // The ampersand only marks the shortcut letter in the menu and is not part of the visible
    // text.
    EXPECT_EQ(actie->text().remove(QLatin1Char('&')).toStdString(), "Toevoegen bladwijzer");
    ASSERT_TRUE(actie->isEnabled());
    // Kept outside the callback, since the title belongs to the time the dialog was open in add
    // mode.
    std::string titel;
    test::BijModaalVenster([&titel](QWidget* venster) {
        auto* d = dynamic_cast<TfBookmarkDlg*>(venster);
        ASSERT_NE(d, nullptr);
        titel = d->windowTitle().toStdString();
        EXPECT_FALSE(d->bGoto1->isVisible());
        // The field already holds a text; selecting it all makes the typing replace it instead of
        // adding to it.
        d->BookmarkEdit->selectAll();
        QTest::keyClicks(d->BookmarkEdit, QStringLiteral("Valuta"));
        Schermafdruk(*d, "bookmark_add_dialog.png");
        // Adding also closes the dialog. If it stayed open, trigger() below would not return.
        QTest::mouseClick(d->AddButton, Qt::LeftButton);
    });
    actie->trigger();
    EXPECT_EQ(titel, "Toevoegen bladwijzer");
    auto* d = dynamic_cast<TfBookmarkDlg*>(xq_->BookmarkDlg());
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isVisible());
    QTreeWidgetItem* root = d->TreeView1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0).toStdString(), "Valuta");
    EXPECT_EQ(TfBookmarkDlg::Doel(root->child(0)), "Functionele valuta");
}

// ---- Savings calculator.

class SpaarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        // The values are shared by the whole program and would otherwise still hold the figures of
        // an earlier test.
        SpaarWaarden() = {};
    }
    // The full name is needed: inside the class a plain Typ would find this method itself and hide
    // the function of the namespace. Each grid is used as a single cell at 0,0.
    static void Typ(TKolomGrid* grid, const QString& tekst) { ::halvorin::testing::Typ(grid, 0, 0, tekst); }
    static std::string Cel(TKolomGrid* grid) { return Trim(grid->GetCells(0, 0)); }
    ScopedRecordingInteraction scherm_;
};

TEST_F(SpaarTest, TheFinalCapitalFollowsEveryEditAndADurationWithoutDepositIsNotComputable)
{
    TfrmSparen d;
    const int resultaat = RunModaal(d, nullptr, {[&] {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Corvane Spaarcalculator"));
        EXPECT_EQ(d.TeBerekenen(), sgEindkapitaal);
        EXPECT_TRUE(d.Knoppen[sgEindkapitaal]->isChecked());
        EXPECT_EQ(d.Labels[sgEindkapitaal]->y(), 114);
        EXPECT_EQ(d.Grids[sgEindkapitaal]->y(), 111);
        Typ(d.Grids[sgBeginkapitaal], QStringLiteral("1000"));
        Typ(d.Grids[sgSpaarbedrag], QStringLiteral("100"));
        Typ(d.Grids[sgLooptijd], QStringLiteral("12"));
        // The interest is left at zero, so this is 1000 + 12 x 100 = 2200, and the corrected value
        // comes out equal.
        EXPECT_EQ(SpaarWaarden().Eindkapitaal, 2200);
        EXPECT_EQ(SpaarWaarden().EindKapCorr, 2200);
        // Looks for one digit only, so that the check does not depend on how the amount is
        // formatted.
        EXPECT_NE(Cel(d.Grids[sgEindkapitaal]).find("2"), std::string::npos);
        Schermafdruk(d, "savings_calculator.png");

        // Duration chosen: its row moves to the result position; without a deposit it cannot be computed.
        d.Knoppen[sgLooptijd]->click();
        EXPECT_EQ(d.Labels[sgLooptijd]->y(), 114);
        // The final capital now takes the fourth input row: rows start at 12 and lie 18 apart, so
        // 12 + 3 x 18 = 66.
        EXPECT_EQ(d.Labels[sgEindkapitaal]->y(), 12 + 3 * 18);
        EXPECT_TRUE(d.Labels[sgLooptijd]->font().bold());
        // Choosing another result keeps the figures: from 1000 to 2200 with 100 each time again
        // takes 12.
        EXPECT_EQ(SpaarWaarden().Looptijd, 12);
        // Without a deposit or interest 1000 never grows to 2200, so no duration exists. The cell
        // is then emptied, so that the old 12 does not stay behind as if it were the answer.
        Typ(d.Grids[sgSpaarbedrag], QStringLiteral("0"));
        EXPECT_FALSE(d.Berekenbaar());
        EXPECT_TRUE(d.lbNietBerekenbaar->isVisible());
        EXPECT_EQ(Cel(d.Grids[sgLooptijd]), "");
        EXPECT_FALSE(d.Labels[sgLooptijd]->isEnabled());
        Typ(d.Grids[sgSpaarbedrag], QStringLiteral("100"));
        EXPECT_TRUE(d.Berekenbaar());
        EXPECT_FALSE(d.lbNietBerekenbaar->isVisible());
        // The final capital of 2200 was kept as input, so the duration returns by itself: (2200 -
        // 1000) / 100 = 12.
        EXPECT_EQ(Cel(d.Grids[sgLooptijd]), "12");
        d.ZetModalResult(mrCancel);
    }});
    EXPECT_EQ(resultaat, mrCancel);
    // Calculating may not mark the open return as changed.
    EXPECT_FALSE(Gewijzigd);
}

} // namespace
} // namespace halvorin::testing
