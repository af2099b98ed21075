// Page forms on a small main window: set-up, pages and page keys, moves between page forms, the table of
// contents, refused leaves, notes and the read-only switch.

#include "forms/form_control_utilities.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/deferred_work.h"
#include "test_form.h"
#include "test_main_window.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace halvorin::test {
namespace {

// Page moves are tested on a main window with two page forms: a with three pages, of which page 1
// counts as invalid, and b with two. Each page holds one memo that is bound to a string while that
// page is current, so tests can follow an edit into its variable. The overrides below let a test
// forbid a page or a leave and count the calls it gets. Keys go to whichever widget has the focus,
// pending work is then run, and the page form and page number shown are compared with the expected
// pair.
class TestPaginaForm : public THlvSubForm {
public:
    TestPaginaForm(QWidget* ouder, const std::vector<std::string>& paginas) : THlvSubForm(ouder)
    {
        // With no page names the form gets neither a notebook nor memos; the form made at the end
        // of the first test relies on this.
        if (paginas.empty())
            return;
        auto* nb = new THlvNb(this);
        nb->setGeometry(0, 0, 600, 380);
        // Page, memo and string are added in the same pass, so one page number indexes the
        // notebook, memos and waarden alike.
        for (const auto& naam : paginas) {
            TPage* pagina = nb->VoegPaginaToe(naam);
            auto* memo = new TestMemo(pagina);
            memo->setGeometry(10, 10, 200, 24);
            memos.push_back(memo);
            waarden.push_back(naam);
        }
    }
    void InitVarList() override
    {
        THlvSubForm::InitVarList();
        // PaginaNr can be outside memos, as on a form without pages; the size is cast to int so
        // that a negative number compares as negative. KoppelMemo gets the address of a string
        // inside waarden, so that vector must not grow once a page is bound.
        if (PaginaNr >= 0 && PaginaNr < static_cast<int>(memos.size()))
            KoppelMemo(memos[static_cast<std::size_t>(PaginaNr)], &waarden[static_cast<std::size_t>(PaginaNr)]);
    }
    // The base check comes first, so ongeldig can forbid a page but can't make an out-of-range one
    // valid.
    bool PaginaGeldig(int index) override { return THlvSubForm::PaginaGeldig(index) && !ongeldig.count(index); }
    bool MagVerlaten() override { return magVerlaten; }
    void BovenaanBereikt() override { ++bovenaan; }
    void BepaalTocItem() override { ++tocItem; }
    void CalcPagina() override { ++berekend; }

    std::vector<TestMemo*> memos;
    std::vector<std::string> waarden;
    std::set<int> ongeldig;
    bool magVerlaten = true;
    int bovenaan = 0;
    int tocItem = 0;
    int berekend = 0;
};

class PageForms : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The flags set here are shared by all tests in the program, so they get known values
        // before the main window is built.
        StartFormsEenheid();
        HerstelVarList();
        Gewijzigd = false;
        HerberekenAan = true;
        VeldVerlatenOk = true;
        hoofd = std::make_unique<TestHoofdForm>();
        a = hoofd->MaakSubForm("Algemeen", [](QWidget* o) {
            return new TestPaginaForm(o, {"Gegevens", "Winst_en_verlies", "Balans"});
        });
        // Page 1 is forbidden before the first activation, so PgDn from page 0 of a lands on page
        // 2. Tests that need three pages in a row clear this set.
        a->ongeldig = {1};
        b = hoofd->MaakSubForm("Vennootschap", [](QWidget* o) {
            return new TestPaginaForm(o, {"Aandeelhouders", "Deelnemingen"});
        });
        ToonActief(hoofd.get());
        // Page -1 asks for the first valid page, which is page 0 here.
        hoofd->ActiveerSubForm(0, -1);
        Verwerk();
    }
    // The main window goes before the fixture's other members. From here on a and b must not be
    // used, as they don't own the page forms.
    void TearDown() override { hoofd.reset(); }

    // The page form and page shown now.
    std::pair<THlvSubForm*, int> Waar() const { return {hoofd->huidig, hoofd->huidig->PaginaNr}; }
    // The focus widget is looked up at each key because a page move changes it. Verwerk() comes
    // before the return, so a caller can read Waar() straight away.
    void Toets(int sleutel, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(sleutel), mods);
        Verwerk();
    }

    ScopedRecordingInteraction meldingen;
    std::unique_ptr<TestHoofdForm> hoofd;
    TestPaginaForm* a = nullptr;
    TestPaginaForm* b = nullptr;
};

TEST_F(PageForms, SetUpBuildsPagesAndTableOfContents)
{
    EXPECT_EQ(a->PaginaNamen(), (std::vector<std::string>{"Gegevens", "Winst_en_verlies", "Balans"}));
    // One heading for the page form plus its three pages makes 4 entries, so the entry of page n
    // stands at n + 1. The heading has page -1.
    ASSERT_EQ(a->Toc().Count(), 4);
    EXPECT_EQ(a->Toc().GetTocRec(0)->Naam, "Algemeen");
    EXPECT_EQ(a->Toc().GetTocRec(0)->Pagina, -1);
    // Underscores turn into spaces in the table of contents, while PaginaNamen() keeps them for a
    // page of a notebook.
    EXPECT_EQ(a->Toc().GetTocRec(2)->Naam, "Winst en verlies");
    EXPECT_EQ(a->Toc().GetTocRec(2)->Niveau, 2);
    EXPECT_EQ(a->Toc().GetTocRec(2)->Pagina, 1);
    EXPECT_EQ(b->SubFormIndex(), 1);
    // The count runs over both page forms: 1 + 3 for a and 1 + 2 for b.
    EXPECT_EQ(hoofd->TocAantal(), 7);

    // A page form without a notebook acts as one page that bears the form's own name, with
    // underscores as spaces and an empty text.
    auto* los = hoofd->MaakSubForm("Vaste_gegevens", [](QWidget* o) { return new TestPaginaForm(o, {}); });
    EXPECT_EQ(los->PaginaNamen(), std::vector<std::string>{"Vaste gegevens"});
    EXPECT_EQ(los->PaginaTeksten(), std::vector<std::string>{""});
    EXPECT_EQ(los->TabNaam(), "Vaste gegevens");
}

TEST_F(PageForms, PageDownAndUpWalkTheValidPagesAcrossPageForms)
{
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 0));
    EXPECT_EQ(QApplication::focusWidget(), a->memos[0]);
    EXPECT_EQ(HuidigForm.data(), hoofd.get());

    // Starting from page 0 of a, PgDn passes over invalid page 1 to 2, enters b at 0, goes to 1
    // and then has nowhere further to go.
    const std::pair<THlvSubForm*, int> stappen[] = {{a, 2}, {b, 0}, {b, 1}, {b, 1}};
    for (const auto& verwacht : stappen) {
        Toets(Qt::Key_PageDown);
        EXPECT_EQ(Waar(), verwacht);
    }
    // On the last page of the last page form PgDn only resets the status.
    EXPECT_EQ(b->UpdateStatus, 0);
    EXPECT_EQ(QApplication::focusWidget(), b->memos[1]);

    Toets(Qt::Key_PageUp);
    Toets(Qt::Key_PageUp);
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 2));   // the previous page form opens on its last page
    EXPECT_FALSE(b->isVisible());
    Toets(Qt::Key_PageUp);
    // The press before this one went from page 2 to 0 over invalid page 1; this one finds no
    // earlier page and stays.
    Toets(Qt::Key_PageUp);
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 0));
}

TEST_F(PageForms, AHeldPageDownMovesOnePage)
{
    QWidget* veld = QApplication::focusWidget();
    QTest::keyPress(veld, Qt::Key_PageDown);
    // The last argument marks the event as an auto-repeat, as a keyboard sends while a key is
    // held.
    QKeyEvent herhaald(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &herhaald);
    // This press is not marked as a repeat, but no release came before it, so it must not move
    // either. A second move would end on page 0 of b.
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_PageDown);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_PageDown);
    Verwerk();
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 2));
}

// A key whose press moved the page and whose release came while work ran (refused there, as all input outside the
// work) does not leave the page waiting for that release: the next key works.
TEST_F(PageForms, AKeyLetGoWhileWorkRanDoesNotHoldUpTheNextKey)
{
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_PageDown);
    Verwerk();
    ASSERT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 2));
    {
        // The object lives just for this block, so the release falls inside the work and the work
        // has ended before the next key.
        TWerkWachtOpActie werk;
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_PageDown);
    }
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(b, 0));
}

TEST_F(PageForms, ValidPageForARequest)
{
    struct Geval {
        int vraag;
        std::set<int> ongeldig;
        int huidig;
        int antwoord;
    };
    // A request of -1 gives the first valid page and INT_MAX the last: with page 2 invalid that is
    // 1. A request of -2 keeps the current page, or gives 0 when the current page 2 is invalid.
    // The invalid page 1 and the unknown page 7 also give 0, and -1 is the answer when no page is
    // valid.
    const Geval gevallen[] = {
        {-1, {0}, 0, 1},       {INT_MAX, {2}, 0, 1}, {-2, {}, 2, 2},      {-2, {2}, 2, 0},
        {1, {1}, 0, 0},        {7, {}, 0, 0},        {INT_MAX, {0, 1, 2}, 0, -1}, {-1, {0, 1, 2}, 0, -1},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.vraag);
        a->ongeldig = g.ongeldig;
        // The number is written directly, so no leave check or page switch runs between the cases.
        a->PaginaNr = g.huidig;
        EXPECT_EQ(a->GeldigePagina(g.vraag), g.antwoord);
    }
}

TEST_F(PageForms, StartingOnAnInvalidPageIsRefusedWithItsMessage)
{
    // Both pages are forbidden, so no other page can stand in for page 5. The message must name
    // the page asked for.
    b->ongeldig = {0, 1};
    try {
        b->StartSubForm(5);
        FAIL() << "no exception";
    } catch (const EOngeldigePagina& fout) {
        EXPECT_STREQ(fout.what(), "Kon SubForm niet starten.. geen geldige pagina (PagNr = 5) gevonden");
    }
}

TEST_F(PageForms, EscOnTheFirstPageReachesTheTopAndCtrlTabNeverReachesTheControl)
{
    Toets(Qt::Key_Escape);
    EXPECT_EQ(a->bovenaan, 1);
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 0));

    // With page 1 valid again, the next entry in the table of contents is a page that can be
    // shown.
    a->ongeldig.clear();
    // The count of the memo that has the focus at the key press is kept, as the focus moves on
    // with the page.
    const int toetsen = a->memos[0]->toetsen;
    Toets(Qt::Key_Tab, Qt::ControlModifier);   // next entry of the table of contents
    EXPECT_EQ(a->memos[0]->toetsen, toetsen);
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 1));
    Toets(Qt::Key_Escape);   // back up to the first page of the page form
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 0));
    // The two presses go from page 0 to 1 and from 1 to 2, one entry each.
    Toets(Qt::Key_PageDown, Qt::ControlModifier);
    Toets(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 2));
    Toets(Qt::Key_PageDown, Qt::ControlModifier);   // the heading of the next page form is skipped
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(b, 0));
}

TEST_F(PageForms, CtrlPageDownSkipsDeeperEntries)
{
    // A deeper entry (a part of page 2) between the first and the second page of the page form.
    a->ongeldig.clear();
    TTocRec diep;
    diep.Niveau = 3;
    diep.Pagina = 2;
    diep.SubFormIndex = 0;
    // Index 2 lies between the entries of page 0 and page 1. If the deeper entry weren't skipped,
    // the key would land on its page 2 instead of 1.
    hoofd->toc.insert(hoofd->toc.begin() + 2, &diep);
    Toets(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 1));
    Toets(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 0));
    // The table holds the address of a local variable, so the entry must go before the test
    // returns. The checks above are EXPECTs, which let the test run on to this line after a
    // failure.
    hoofd->toc.erase(hoofd->toc.begin() + 2);
}

TEST_F(PageForms, ARefusedLeaveKeepsThePageAndRefocusesItsControl)
{
    a->magVerlaten = false;
    // Set-up has already run calculations, so the test compares with a count taken here rather
    // than with zero.
    const int berekend = a->berekend;
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 0));
    EXPECT_EQ(a->UpdateStatus, 0);
    EXPECT_EQ(a->berekend, berekend + 1);   // one cycle with status 3
    EXPECT_EQ(QApplication::focusWidget(), a->memos[0]);

    // A page change while idle does nothing; after the leave check it switches and derives the TOC sub-item.
    a->GaNaarPagina(2);
    EXPECT_EQ(a->PaginaNr, 0);
    a->magVerlaten = true;
    const int tocItem = a->tocItem;
    // The leave check has to come before GaNaarPagina(): it sets UpdateStatus to 2, and with
    // status 0 the same call just above left the page at 0.
    ASSERT_TRUE(a->VerlaatPagOk());
    EXPECT_EQ(a->UpdateStatus, 2);
    a->GaNaarPagina(2);
    EXPECT_EQ(a->PaginaNr, 2);
    EXPECT_EQ(a->tocItem, tocItem + 1);
}

TEST_F(PageForms, AnEditOnAPageReachesItsVariableThroughTheMainWindow)
{
    a->memos[0]->setFocus();
    a->memos[0]->setText(QStringLiteral("Nieuw"));
    // Leaving the page is what this test uses to bring the typed text to the variable, so the
    // string is checked after the move.
    Toets(Qt::Key_PageDown);
    EXPECT_EQ(a->waarden[0], "Nieuw");
    EXPECT_TRUE(Gewijzigd);
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(a, 2));
}

TEST_F(PageForms, APageChosenInTheTreeLeavesTheFocusInTheTree)
{
    hoofd->boomVeld->setFocus();
    // The flag is on just during the activation, which marks the page as chosen from the tree. It
    // is off again before the pending work runs, and the focus must still stay in the tree.
    hoofd->boom = true;
    ASSERT_TRUE(hoofd->ActiveerSubForm(1, 1));
    hoofd->boom = false;
    Verwerk();
    EXPECT_EQ(Waar(), std::make_pair<THlvSubForm*>(b, 1));
    EXPECT_EQ(QApplication::focusWidget(), hoofd->boomVeld);
    EXPECT_EQ(b->memos[1]->text(), QStringLiteral("Deelnemingen"));   // the page was built all the same
}

TEST_F(PageForms, ReactivatingTheProgramRebuildsThePageAndRestoresTheFocus)
{
    a->memos[0]->setFocus();
    // The variable changes without the memo knowing, so the new text can show up only if the page
    // is built again from its variables.
    a->waarden[0] = "van elders";
    a->DoApplicationActivate();
    Verwerk();
    EXPECT_EQ(a->memos[0]->text(), QStringLiteral("van elders"));
    EXPECT_EQ(QApplication::focusWidget(), a->memos[0]);
    EXPECT_TRUE(meldingen->Meldingen().empty());
}

TEST_F(PageForms, PageNotes)
{
    a->ZetPaginaNotitie({"Controleren"});
    EXPECT_TRUE(Gewijzigd);
    EXPECT_TRUE(hoofd->notitieMarkering);
    Gewijzigd = false;
    // Storing the same note again must not count as a change, hence the flag is cleared first.
    a->ZetPaginaNotitie({"Controleren"});
    EXPECT_FALSE(Gewijzigd);
    ASSERT_NE(a->PaginaNotitie("Gegevens"), nullptr);
    // An empty list removes the note: the lookup by page number then gives null and the marking
    // goes off.
    a->ZetPaginaNotitie({});
    EXPECT_EQ(a->PaginaNotitie(0), nullptr);
    EXPECT_FALSE(hoofd->notitieMarkering);
}

TEST_F(PageForms, FunctionKeysReachTheMainWindowAndF1IsConsumed)
{
    TestMemo* memo = a->memos[0];
    const int toetsen = memo->toetsen;
    Toets(Qt::Key_F12);
    EXPECT_EQ(hoofd->opdrachten, std::vector<std::string>{"OpslaanAls"});
    EXPECT_EQ(memo->toetsen, toetsen + 1);   // F12 goes on to the control
    // F1 must leave the count where F12 put it, which shows that the memo never got the key.
    Toets(Qt::Key_F1);
    EXPECT_EQ(memo->toetsen, toetsen + 1);
}

TEST_F(PageForms, ReadOnlySwitchLocksTheControlsAndSetsTheScheme)
{
    // The cell sits inside a panel and the check box on a page that isn't shown, so the switch has
    // to reach nested controls and the other pages too.
    auto* paneel = new QWidget(a->Notebook()->Pagina(0));
    auto* cel = new TestBedragCel(paneel);
    auto* box = new TestCheckBox(QStringLiteral("x"), a->Notebook()->Pagina(2));
    a->ZetAlleenLezen(true);
    EXPECT_TRUE(a->IsAlleenLezen());
    EXPECT_TRUE(cel->isReadOnly());
    EXPECT_TRUE(box->alleenLezen);
    EXPECT_FALSE(a->memos[0]->isReadOnly());   // a memo is not locked by the switch
    EXPECT_EQ(hoofd->schema, 'R');
    a->ZetAlleenLezen(false);
    EXPECT_FALSE(cel->isReadOnly());
    EXPECT_EQ(hoofd->schema, 'W');
}

} // namespace
} // namespace halvorin::test
