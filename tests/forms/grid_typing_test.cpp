// Typing figures into a column grid as a user does, with real mouse and key events at the widgets: a typed
// figure replaces the value of a cell the user comes to, a click in the cell's shown editor puts the caret where
// it was clicked, a double click or F2 edits the value, Enter and Tab commit, Esc cancels; the
// editor holds the figure without display padding, and shows it grouped while the user is elsewhere; and a
// click on any cell of the page, also a read-only one, takes the keys into the page.

#include "grid_page.h"
#include "grid_typing.h"
#include "modal_helpers.h"
#include "test_form.h"

#include "forms/form_control_utilities.h"
#include "forms/inplace_edit.h"
#include "forms/variable_binding.h"
#include "foundation/user_interaction.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace halvorin::test {
namespace {

using halvorin::testing::CelMidden;
using halvorin::testing::DrukToets;
using halvorin::testing::KlikCel;
using halvorin::testing::KlikInEditor;
using halvorin::testing::TypToetsen;

class GridTypen : public ::testing::Test {
public:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        HerberekenAan = true;
        pagina = std::make_unique<GridPagina>(staat);
        grid = pagina->grid;
        // These cases type over a cell entered fresh: the user's preference "Selecteer inhoud veld bij
        // binnenkomst" is on.
        grid->ZetOverwriteMode(true);
        // Another control of the window with a type-ahead of its own, as the page tree has: it holds the
        // focus until the user clicks into the grid.
        lijst = new QListWidget(pagina.get());
        for (const char* tekst : {"1. Algemeen", "2. Vaste activa", "4. Voorraden"})
            lijst->addItem(QString::fromLatin1(tekst));
        pagina->layout()->addWidget(lijst);
        pagina->resize(pagina->width(), pagina->height() + 120);
        ToonActief(pagina.get());
        lijst->setFocus();
        lijst->setCurrentRow(0);
        Verwerk();
    }
    QLineEdit* Editor() const { return grid->Editor(); }
    bool FocusInGrid() const
    {
        QWidget* f = QApplication::focusWidget();
        return f == grid || (f && f == Editor());
    }

    ScopedRecordingInteraction meldingen;
    GridStaat staat;
    std::unique_ptr<GridPagina> pagina;
    TKolomGrid* grid = nullptr;
    QListWidget* lijst = nullptr;
};

// A double click on the cell as the window system sends it: press, release, a second press within the
// double-click time of the first, the double click, release; each event goes to the widget under the point then.
void DubbelKlikZoalsHetVenstersysteem(TKolomGrid* grid, int kolom, int rij)
{
    QApplication::processEvents();
    const QPoint punt = CelMidden(grid, kolom, rij);
    ASSERT_GE(punt.x(), 0);
    static quint64 tijd = 1u << 30;
    tijd += 100000;
    const std::pair<QEvent::Type, quint64> stappen[] = {{QEvent::MouseButtonPress, 0},
                                                        {QEvent::MouseButtonRelease, 60},
                                                        {QEvent::MouseButtonPress, 150},
                                                        {QEvent::MouseButtonDblClick, 150},
                                                        {QEvent::MouseButtonRelease, 210}};
    for (const auto& [soort, na] : stappen) {
        QWidget* doel = grid->viewport()->childAt(punt);
        doel = doel ? doel : grid->viewport();
        const QPoint p = doel->mapFrom(grid->viewport(), punt);
        QMouseEvent e(soort, p, doel->mapToGlobal(p), Qt::LeftButton,
                      soort == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(tijd + na);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(doel, &e);
        QApplication::processEvents();
    }
}

TEST_F(GridTypen, AClickedCellTakesTheTypedFigureInPlaceOfItsValue)
{
    KlikCel(grid, kBedrag, 0);
    ASSERT_TRUE(FocusInGrid());
    ASSERT_TRUE(Editor()->isVisible());
    // The figure without padding or separators, placed by the editor's own alignment, the caret at its end.
    EXPECT_EQ(Editor()->text(), QStringLiteral("1000,00"));
    EXPECT_TRUE(Editor()->alignment() & Qt::AlignRight);
    EXPECT_EQ(Editor()->cursorPosition(), 7);
    TypToetsen(QStringLiteral("1000000"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("1000000"));
    EXPECT_TRUE(BewaarBeeld(pagina.get(), QStringLiteral("grid_typing_editing.png")));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ(staat.bedrag[0], 1000000.0L);
    EXPECT_EQ(lijst->currentRow(), 0) << "the keys reached the other control";
    // A text column takes the typed text in place of the old one as well.
    halvorin::testing::TypInCel(grid, kNaam, 1, QStringLiteral("Smit"));
    EXPECT_EQ(staat.naam[1], "Smit");
    EXPECT_TRUE(meldingen->Meldingen().empty()) << ::testing::PrintToString(meldingen->Meldingen());
}

// How the user starts and ends an edit of the number 1000 in the first row.
TEST_F(GridTypen, DoubleClickAndF2EditTheValueEnterCommitsEscCancels)
{
    struct Geval {
        const char* naam;
        std::function<void(GridTypen&)> begin;
        const char* getypt;
        Qt::Key einde;
        std::int32_t aantal;       // the row's number afterwards
        bool geannuleerd;          // the cursor stays and the editor shows the old value
    };
    // The user comes to the cell from another one: the click enters it fresh.
    const auto klikVanElders = [](GridTypen& t) {
        KlikCel(t.grid, kNaam, 0);
        KlikCel(t.grid, kAantal, 0);
    };
    const Geval gevallen[] = {
        {"click and type", klikVanElders, "25", Qt::Key_Return, 25, false},
        {"double click", [](GridTypen& t) { KlikCel(t.grid, kAantal, 0, true); }, "5", Qt::Key_Return, 10005, false},
        {"double click with its second press on the editor",
         [klikVanElders](GridTypen& t) {
             // The cursor on the cell, the user elsewhere: the editor stands over the cell, both presses land on it.
             klikVanElders(t);
             t.lijst->setFocus();
             Verwerk();
             ASSERT_EQ(t.grid->viewport()->childAt(CelMidden(t.grid, kAantal, 0)), t.Editor());
             DubbelKlikZoalsHetVenstersysteem(t.grid, kAantal, 0);
         },
         "5", Qt::Key_Return, 10005, false},
        {"F2",
         [](GridTypen& t) {
             KlikCel(t.grid, kAantal, 0);
             DrukToets(Qt::Key_F2);
         },
         "5", Qt::Key_Tab, 10005, false},
        {"Esc", [](GridTypen& t) { KlikCel(t.grid, kAantal, 0); }, "77", Qt::Key_Escape, 1000, true},
        {"minus sign", klikVanElders, "-40", Qt::Key_Tab, -40, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        staat.aantal[0] = 1000;
        VraagHerberekening(0);
        lijst->setFocus();
        Verwerk();
        g.begin(*this);
        ASSERT_TRUE(FocusInGrid());
        TypToetsen(QString::fromLatin1(g.getypt));
        DrukToets(g.einde);
        EXPECT_EQ(staat.aantal[0], g.aantal);
        EXPECT_TRUE(FocusInGrid()) << "the focus stays on the page";
        if (g.geannuleerd) {
            EXPECT_EQ(grid->Model().HuidigeDataCel().X, kAantal);
            EXPECT_EQ(Editor()->text(), QStringLiteral("1000"));
            // After the cancel a typed figure replaces the value again.
            TypToetsen(QStringLiteral("3"));
            DrukToets(Qt::Key_Tab);
            EXPECT_EQ(staat.aantal[0], 3);
        }
    }
    EXPECT_EQ(lijst->currentRow(), 0);
    EXPECT_TRUE(meldingen->Meldingen().empty()) << ::testing::PrintToString(meldingen->Meldingen());
}

// The editor of a grid without the focus shows its cell's new value. The click on it that takes the keys into the
// grid enters the cell fresh, as Tab does (the value drawn selected); a second click in the value puts the caret
// where it was clicked, and what is typed goes in there.
TEST_F(GridTypen, TheEditorOfAGridWithoutFocusShowsTheFigureUnpaddedAClickEntersItASecondPutsTheCaretThere)
{
    // The current cell's value changes by a calculation while the other control has the focus.
    KlikCel(grid, kAantal, 0);
    lijst->setFocus();
    staat.aantal[0] = 5000;
    VraagHerberekening(0);
    Verwerk();
    ASSERT_TRUE(Editor()->isVisible());
    EXPECT_EQ(Editor()->text(), QStringLiteral("5000"));
    // Both clicks land on the editor itself, between "50" and "00".
    ASSERT_EQ(grid->viewport()->childAt(CelMidden(grid, kAantal, 0)), Editor());
    KlikInEditor(grid, 2);
    ASSERT_TRUE(FocusInGrid());
    Verwerk();
    EXPECT_EQ(Editor()->selectedText(), QStringLiteral("5000"));
    KlikInEditor(grid, 2);
    Verwerk();
    EXPECT_FALSE(Editor()->hasSelectedText());
    EXPECT_EQ(Editor()->cursorPosition(), 2);
    TypToetsen(QStringLiteral("4"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("50400"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ(staat.aantal[0], 50400);
    EXPECT_EQ(lijst->currentRow(), 0);
}

// In a grid of several cells a click on another cell moves there fresh: the typed figure replaces its value. A
// click on the current cell's editor (the grid has the focus) puts the caret at the clicked character, and a
// second click elsewhere in the value moves it there; the typed figure goes in at the caret.
TEST_F(GridTypen, AClickOnAnotherCellEntersItFreshAClickOnTheCurrentCellsEditorPutsTheCaretThere)
{
    KlikCel(grid, kNaam, 0);
    ASSERT_TRUE(FocusInGrid());
    ASSERT_EQ(grid->Model().HuidigeDataCel().X, kNaam);
    KlikCel(grid, kAantal, 1);
    ASSERT_EQ(grid->Model().HuidigeDataCel().X, kAantal);
    TypToetsen(QStringLiteral("7"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("7"));
    DrukToets(Qt::Key_Return);
    EXPECT_EQ(staat.aantal[1], 7);

    KlikCel(grid, kNaam, 1);
    ASSERT_EQ(grid->Model().HuidigeDataCel().X, kNaam);
    ASSERT_EQ(Editor()->text(), QStringLiteral("de Vries"));
    KlikInEditor(grid, 3);
    EXPECT_FALSE(Editor()->hasSelectedText());
    EXPECT_EQ(Editor()->cursorPosition(), 3);
    KlikInEditor(grid, 1);
    EXPECT_EQ(Editor()->cursorPosition(), 1);
    TypToetsen(QStringLiteral("X"));
    EXPECT_EQ(Editor()->text(), QStringLiteral("dXe Vries"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ(staat.naam[1], "dXe Vries");
    EXPECT_EQ(lijst->currentRow(), 0);
    EXPECT_TRUE(meldingen->Meldingen().empty()) << ::testing::PrintToString(meldingen->Meldingen());
}

// The editor of the current cell shows an amount as the cell shows it (thousands separators, decimals) while the
// user is elsewhere, and in its edit form while he is in the cell; what he typed shows grouped once he left. Without
// "Selecteer inhoud veld bij binnenkomst" the click on the grouped amount puts the caret at the character clicked,
// which it keeps in the edit form.
TEST_F(GridTypen, AnAmountShowsGroupedWhileTheUserIsElsewhereAndAsAFigureInTheCell)
{
    grid->ZetOverwriteMode(false);
    const auto klikLijst = [this] {
        const QRect item = lijst->visualItemRect(lijst->item(1));
        QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, item.center());
        Verwerk();
        ASSERT_FALSE(FocusInGrid());
    };
    KlikCel(grid, kBedrag, 0);
    // The user looks up: what the click started (entering the grid) has run.
    Verwerk();
    klikLijst();
    ASSERT_TRUE(Editor()->isVisible());
    EXPECT_EQ(Editor()->text(), QStringLiteral("1.000,00"));
    // A click between "1." and "000": in the figure the caret stands at the same character, after the "1".
    KlikInEditor(grid, 2);
    ASSERT_TRUE(FocusInGrid());
    EXPECT_EQ(Editor()->text(), QStringLiteral("1000,00"));
    Verwerk();
    EXPECT_FALSE(Editor()->hasSelectedText());
    EXPECT_EQ(Editor()->cursorPosition(), 1);
    // The user selects the figure to type a new one.
    halvorin::testing::SelecteerWaardeNaKlik();
    TypToetsen(QStringLiteral("2500000,5"));
    klikLijst();
    EXPECT_EQ(staat.bedrag[0], 2500000.5L);
    EXPECT_EQ(Editor()->text(), QStringLiteral("2.500.000,50"));
    EXPECT_TRUE(BewaarBeeld(pagina.get(), QStringLiteral("grid_typing_left_amount.png")));
    KlikCel(grid, kBedrag, 0);
    Verwerk();
    EXPECT_EQ(Editor()->text(), QStringLiteral("2500000,50"));
    EXPECT_TRUE(meldingen->Meldingen().empty()) << ::testing::PrintToString(meldingen->Meldingen());
}

// With "Selecteer inhoud veld bij binnenkomst", a click on a cell's shown editor from another control and Tab from
// the cell before it enter every kind of cell in the same state: its value drawn selected, and the first key
// replaces it. (A date clicked this way kept the caret where it was clicked in a full field and refused every
// digit.)
TEST_F(GridTypen, AClickFromElsewhereAndTabEnterEveryKindOfCellWithItsValueSelected)
{
    const struct {
        const char* soort;
        GridKol kolom;
        GridKol voor;   // the cell Tab comes from
        const char* perKlik;
        const char* perTab;
        std::function<std::string()> waarde;
        const char* naKlik;
        const char* naTab;
    } gevallen[] = {
        {"text", kLand, kNaam, "BEL", "FRA", [this] { return staat.land[0]; }, "BEL", "FRA"},
        {"date", kDatum, kLand, "01072021", "02082021", [this] { return staat.datum[0]; }, "01072021", "02082021"},
        {"period", kPeriode, kDatum, "01043006", "01073009", [this] { return staat.periode[0]; }, "0104-3006",
         "0107-3009"},
        {"amount", kBedrag, kAantal, "7", "5",
         [this] { return std::to_string(static_cast<int>(staat.bedrag[0])); }, "7", "5"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.soort);
        const struct {
            const char* weg;
            std::function<void()> binnen;
            const char* getypt;
            const char* verwacht;
        } wegen[] = {
            {"click",
             [&] {
                 // The cell is the current one, the keys on the other control: the click lands on its editor.
                 KlikCel(grid, g.kolom, 0);
                 lijst->setFocus();
                 Verwerk();
                 ASSERT_EQ(grid->viewport()->childAt(CelMidden(grid, g.kolom, 0)), Editor());
                 KlikCel(grid, g.kolom, 0);
             },
             g.perKlik, g.naKlik},
            {"Tab",
             [&] {
                 KlikCel(grid, g.voor, 0);
                 DrukToets(Qt::Key_Tab);
             },
             g.perTab, g.naTab},
        };
        for (const auto& w : wegen) {
            SCOPED_TRACE(w.weg);
            w.binnen();
            if (HasFatalFailure())
                return;
            Verwerk();
            auto* editor = dynamic_cast<THlvInplaceEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(grid->Model().HuidigeDataCel().X, g.kolom);
            EXPECT_TRUE(editor->Vers());
            EXPECT_FALSE(editor->text().isEmpty());
            EXPECT_EQ(editor->selectedText().toStdString(), editor->text().toStdString());
            TypToetsen(QString::fromLatin1(w.getypt));
            DrukToets(Qt::Key_Tab);
            EXPECT_EQ(w.verwacht, g.waarde());
        }
    }
    EXPECT_EQ(lijst->currentRow(), 0);
    EXPECT_TRUE(meldingen->Meldingen().empty()) << ::testing::PrintToString(meldingen->Meldingen());
}

TEST_F(GridTypen, AClickOnAReadOnlyCellTakesTheKeysIntoThePage)
{
    // A read-only column: the grid takes the focus, its cursor stays on an editable cell.
    KlikCel(grid, kTotaal, 2);
    EXPECT_TRUE(FocusInGrid());
    EXPECT_NE(grid->Model().HuidigeDataCel().X, kTotaal);
    TypToetsen(QStringLiteral("400000"));
    EXPECT_EQ(lijst->currentRow(), 0);

    // A grid that takes no input at all: the page takes the focus, and the keys go nowhere else.
    DrukToets(Qt::Key_Escape);
    lijst->setFocus();
    ZetAlleenLezenControls(pagina.get(), true);
    Verwerk();
    ASSERT_TRUE(grid->AllesAlleenLezen());
    KlikCel(grid, kBedrag, 1);
    EXPECT_EQ(QApplication::focusWidget(), pagina.get());
    TypToetsen(QStringLiteral("400000"));
    EXPECT_EQ(lijst->currentRow(), 0);
}

// A grid that was wholly read-only for a while (as a page's fields are for the consolidated figures) and then
// takes input again: the cell changed meanwhile. When the program puts the focus in it, its editor shows the
// cell's value, and leaving it untouched (Tab, Enter) leaves that value as it is.
TEST_F(GridTypen, AGridThatTakesInputAgainShowsItsCellAndLeavesItUntouched)
{
    KlikCel(grid, kNaam, 0);
    ASSERT_TRUE(FocusInGrid());
    ASSERT_EQ(Editor()->text(), QStringLiteral("Jansen"));
    lijst->setFocus();
    ZetAlleenLezenControls(pagina.get(), true);
    Verwerk();
    ASSERT_TRUE(grid->AllesAlleenLezen());
    staat.naam[0] = "Pietersen";
    VraagHerberekening(0);
    Verwerk();
    ZetAlleenLezenControls(pagina.get(), false);
    Verwerk();
    ASSERT_FALSE(grid->AllesAlleenLezen());
    grid->setFocus(Qt::OtherFocusReason);
    Verwerk();
    ASSERT_TRUE(FocusInGrid());
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), QStringLiteral("Pietersen"));
    for (Qt::Key toets : {Qt::Key_Return, Qt::Key_Tab}) {
        DrukToets(toets);
        EXPECT_EQ(staat.naam[0], "Pietersen") << toets;
    }
}

// A text cell the user visits without typing gives its variable back as it was, and the return is not changed:
// a plain-text column shows a text with accents (stored before, or by another column of the same data) in its
// plain letters, and clicking into it and pressing Tab stored that plain form. A text typed there still takes
// the column's plain letters.
TEST_F(GridTypen, AVisitedPlainTextCellKeepsItsAccentsAndLeavesTheReturnUnchanged)
{
    const std::string metAccenten = "Caf\xE9 Zo\xEB \x80";
    staat.naam[0] = metAccenten;
    VraagHerberekening(0);
    Verwerk();
    Gewijzigd = false;
    KlikCel(grid, kNaam, 0);
    ASSERT_TRUE(FocusInGrid());
    EXPECT_EQ(Editor()->text(), QStringLiteral("Cafe Zoe \u20AC"));
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ(staat.naam[0], metAccenten);
    EXPECT_FALSE(Gewijzigd);
    // Back into the cell with Shift+Tab and out with Enter: still as it was.
    DrukToets(Qt::Key_Backtab);
    DrukToets(Qt::Key_Return);
    EXPECT_EQ(staat.naam[0], metAccenten);
    EXPECT_FALSE(Gewijzigd);
    KlikCel(grid, kNaam, 0);
    halvorin::testing::SelecteerWaardeNaKlik();
    TypToetsen(QStringLiteral("Zo"));
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("\u00EB"),
                        Qt::NoModifier);
    DrukToets(Qt::Key_Tab);
    EXPECT_EQ(staat.naam[0], "Zoe");
    EXPECT_TRUE(Gewijzigd);
    Gewijzigd = false;
}

} // namespace
} // namespace halvorin::test
