// The house draw grid on a shown form: real key, mouse and focus events, and pixels of the painted grid and
// its frame.

#include "forms/form_control_utilities.h"
#include "forms/hlv_grid.h"
#include "forms/house_fonts.h"
#include "forms/variable_binding.h"
#include "foundation/ui/value_cell_drawing.h"
#include "test_controls.h"
#include "test_form.h"

#include <QDir>
#include <QFontInfo>
#include <QLineEdit>
#include <QWheelEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace halvorin::test {
namespace {

// Form background that the grid's palette does not share. Pixel tests look for exactly this colour
// to tell that a spot shows the form's colour instead of a cell or a line, so it must differ from
// the cell greys 0xE0, 0xF6 and 0xC0 used further down.
const QColor FormKleur(90, 140, 200);

// A draw grid that counts its cell checks and draws each cell's text with TekenWaardeInCel.
class TestGrid : public THlvDrawGrid {
public:
    explicit TestGrid(QWidget* ouder) : THlvDrawGrid(ouder)
    {
        // The fixed row count is read at each draw, so a test that changes it also changes which
        // rows get header text. With one fixed row, cell (2, 0) shows "Kop 2" and cell (2, 3)
        // shows "R3K2": the row comes first in the text, although the column comes first in the
        // arguments. A fixed column in a data row gets the R..K.. text as well.
        OnDrawCell = [this](int kolom, int rij, const QRect& rect, TGridDrawState, QPainter& canvas) {
            const std::string tekst = rij < Model().FixedRows() ? "Kop " + std::to_string(kolom)
                                                                : "R" + std::to_string(rij) + "K" + std::to_string(kolom);
            TekenWaardeInCel(tekst, rect, canvas, 2, 2, valTekst, vdGeen, "");
        };
    }
    // Counts the check and returns 0, which lets the cursor or the focus move on. The tests read
    // the counter to see how often a cell was checked, not whether the check could stop a move.
    int VerlaatCel(int, int) override
    {
        ++verlaten;
        return 0;
    }
    bool KolomAlleenLezen(int kolom) override { return kolom == alleenLezen; }
    bool WeigerMuisCel(int, int) override { return weigerMuis; }

    int verlaten = 0;
    // Column the grid treats as read-only. The default -1 matches no column, so a test has to pick
    // one itself.
    int alleenLezen = -1;
    bool weigerMuis = false;
};

// A form with a memo, a grid of 4 columns (one fixed) and 5 data rows (one fixed row), and a memo after it.
class GridScherm : public ::testing::Test {
protected:
    // The widgets are created in the order voor, grid, na, and Qt's default tab order follows
    // creation. The focus tests depend on this: na is the next control after the grid and voor the
    // previous one.
    void SetUp() override
    {
        StartFormsEenheid();
        // This is shared state that outlives a form, so a direction left by the previous test
        // would otherwise steer the first focus change of this one.
        TabRichting = 0;
        form = std::make_unique<QWidget>();
        QPalette p = form->palette();
        p.setColor(QPalette::Window, FormKleur);
        form->setPalette(p);
        // Without this a child-level palette colour need not be painted by the widget itself; the
        // pixel tests need FormKleur to really be there.
        form->setAutoFillBackground(true);
        form->resize(640, 260);
        voor = new TestMemo(form.get());
        voor->setGeometry(10, 10, 100, 22);
        grid = MaakGrid(20, 50);
        na = new TestMemo(form.get());
        na->setGeometry(10, 230, 100, 22);
        ToonActief(form.get());
    }
    void TearDown() override { form.reset(); }

    // Builds a grid of 264 pixels wide: 4 columns of 60 plus a line of 1 make 244, and 20 pixels
    // stay free on the right. Those free pixels are what the form colour and fitting tests work
    // with. The form owns the grid through the Qt parent, so TearDown deletes it. A grid made
    // after the form is on screen stays hidden until the caller shows it.
    TestGrid* MaakGrid(int x, int y)
    {
        auto* g = new TestGrid(form.get());
        g->Model().ZetKolomCount(4);
        g->Model().ZetFixedCols(1);
        g->Model().ZetFixedRows(1);
        g->Model().ZetRijCount(5);
        g->Model().ZetDefaultColWidth(60);
        g->setGeometry(x, y, 4 * 61 + 20, 6 * 18 + 20);
        return g;
    }
    QPoint Midden(TestGrid* g, int kolom, int rij) const { return g->CellRect(kolom, rij).center(); }
    // Renders the widgets anew into an image, so it shows what a full paint gives and not what is
    // on the screen at that moment. Form coordinates can index the image directly only at a device
    // pixel ratio of 1.
    QImage Beeld() const { return form->grab().toImage(); }
    // A point of the grid's viewport on the form.
    QPoint OpForm(TestGrid* g, QPoint punt) const { return g->viewport()->mapTo(form.get(), punt); }

    std::unique_ptr<QWidget> form;
    TestMemo* voor = nullptr;
    TestGrid* grid = nullptr;
    TestMemo* na = nullptr;
};

TEST_F(GridScherm, KeysMoveTheCursorAndHandTheFocusOnAtTheEnds)
{
    grid->setFocus(Qt::TabFocusReason);
    Verwerk();
    EXPECT_EQ(grid->Model().Current(), (TGridCoord{1, 1}));
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    // PageDown leaves the cursor at (2, 2) here and adds no cell check, so the two counted checks
    // below belong to Right and Down.
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_EQ(grid->Model().Current(), (TGridCoord{2, 2}));
    EXPECT_EQ(grid->verlaten, 2);
    // Jumps to the last data row. Row 0 is fixed and there are 5 data rows, so row 5 is the last
    // one and the next Down has nowhere to go inside the grid.
    grid->Model().FocusCell(2, 5, true);
    QTest::keyClick(grid, Qt::Key_Down);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), na);
    // Leaving past the end also puts the cursor back on the first data cell. The Up further down
    // relies on this: from row 1 it leaves the grid at once.
    EXPECT_EQ(grid->Model().Current(), (TGridCoord{1, 1}));
    EXPECT_EQ(TabRichting, 1);

    grid->setFocus(Qt::TabFocusReason);
    Verwerk();
    QTest::keyClick(grid, Qt::Key_Up);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), voor);
    // Direction 2 stands for going back and 1 for going forward; the two halves of this test pin
    // both values.
    EXPECT_EQ(TabRichting, 2);
}

TEST_F(GridScherm, AnInactiveGridPassesTheFocusOnInTheTabDirection)
{
    // The inactive grid lies between the two memos in the tab order, so each Tab or Shift+Tab
    // below has to pass it. Where the focus ends up depends on TabRichting, which is why the test
    // sets it before each key.
    grid->ZetActief(false);
    na->setFocus(Qt::TabFocusReason);
    Verwerk();
    TabRichting = 2;   // as the house controls record Shift+Tab
    QTest::keyClick(na, Qt::Key_Backtab, Qt::ShiftModifier);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), voor);
    TabRichting = 1;
    QTest::keyClick(voor, Qt::Key_Tab);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), na);
    EXPECT_FALSE(grid->KanFocusKrijgen());
}

TEST_F(GridScherm, TabIsTheGridsOnlyWithGoTabs)
{
    grid->setFocus(Qt::TabFocusReason);
    Verwerk();
    // Starts the count after the focus has come in, so that the 1 expected below is the check made
    // by the Tab press alone.
    grid->verlaten = 0;
    QTest::keyClick(grid, Qt::Key_Tab);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), na);   // the form's Tab; leaving checks the cell
    EXPECT_EQ(grid->verlaten, 1);
    EXPECT_EQ(grid->Model().Current(), (TGridCoord{1, 1}));

    // Adds the option to those already set; passing goTabs alone would replace the rest of the
    // set.
    grid->Model().ZetOptions(grid->Model().Options() | GridOptie(goTabs));
    grid->setFocus(Qt::TabFocusReason);
    Verwerk();
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Model().Current(), (TGridCoord{2, 1}));
}

TEST_F(GridScherm, SwitchingActiefOffMovesTheFocusOn)
{
    grid->setFocus(Qt::TabFocusReason);
    Verwerk();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    grid->ZetActief(false);
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), na);
}

TEST_F(GridScherm, MousePresses)
{
    // A right click on another cell moves the cursor there first.
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, Midden(grid, 3, 4));
    Verwerk();
    EXPECT_EQ(grid->Model().Current(), (TGridCoord{3, 4}));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // The right click also records which grid was clicked, by its component index.
    EXPECT_EQ(MuisGridIndex, ComponentIndex(grid));

    // A press that WeigerMuisCel refuses moves no cursor and checks no cell, but the keys the user types
    // next belong to the grid he clicked.
    na->setFocus(Qt::TabFocusReason);
    Verwerk();
    grid->verlaten = 0;
    // Set to a value other than 0 on purpose, so that the 0 expected after the click proves that
    // the press cleared it.
    TabRichting = 1;
    grid->weigerMuis = true;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Midden(grid, 2, 2));
    Verwerk();
    EXPECT_EQ(grid->Model().Current(), (TGridCoord{3, 4}));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->verlaten, 0);
    EXPECT_EQ(TabRichting, 0);

    // A fixed cell takes no cursor.
    grid->weigerMuis = false;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Midden(grid, 0, 2));
    EXPECT_EQ(grid->Model().Current(), (TGridCoord{3, 4}));
}

TEST_F(GridScherm, APressThatTakesTheFocusFromAnotherGridChecksTheCellOnce)
{
    // The first grid runs from x = 20 to 284, so a second one at 340 does not cover it and each
    // receives its own clicks.
    TestGrid* tweede = MaakGrid(340, 50);
    tweede->show();
    Verwerk();
    grid->setFocus(Qt::TabFocusReason);
    Verwerk();
    grid->verlaten = 0;
    QTest::mouseClick(tweede->viewport(), Qt::LeftButton, {}, Midden(tweede, 2, 3));
    Verwerk();
    EXPECT_EQ(QApplication::focusWidget(), tweede);
    EXPECT_EQ(tweede->Model().Current(), (TGridCoord{2, 3}));
    // The sum is tested because either grid could make the check: the one losing the focus or the
    // one being clicked. What matters is that the two together make it once.
    EXPECT_EQ(grid->verlaten + tweede->verlaten, 1);

    // A press inside the focused grid checks the cell on release.
    QTest::mouseClick(tweede->viewport(), Qt::LeftButton, {}, Midden(tweede, 3, 3));
    // The counter is not reset after the previous click. Since this click makes a check of its
    // own, a total of 1 means the earlier check was counted on the first grid.
    EXPECT_EQ(tweede->verlaten, 1);
}

TEST_F(GridScherm, NoEntryCursorOverReadOnlyColumnsFixedCellsAndAnInactiveGrid)
{
    grid->alleenLezen = 2;
    struct Geval {
        int kolom, rij;
        bool actief;
        Qt::CursorShape vorm;
    };
    // The first and last case use the same cell and differ only in whether the grid is active. The
    // others change one thing each: a read-only column, a fixed column, a fixed row.
    const Geval gevallen[] = {
        {1, 2, true, Qt::ArrowCursor},     {2, 2, true, Qt::ForbiddenCursor},
        {0, 2, true, Qt::ForbiddenCursor}, {1, 0, true, Qt::ForbiddenCursor},
        {1, 2, false, Qt::ForbiddenCursor},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << g.kolom << "," << g.rij << " " << g.actief);
        grid->ZetActief(g.actief);
        QTest::mouseMove(grid->viewport(), Midden(grid, g.kolom, g.rij));
        Verwerk();
        // The shape is read from the viewport, because that is the widget the mouse moves over.
        EXPECT_EQ(grid->viewport()->cursor().shape(), g.vorm);
    }
}

TEST_F(GridScherm, ARefusedCellFarDownGetsTheCursorBack)
{
    HerstelVarList();
    HuidigeVarList->Reset();
    // Makes row 300 exist and lie far below the few rows that fit, so the grid has to bring the
    // cell back from outside the visible part.
    grid->Model().ZetRijCount(1000);
    TTransClass* binding = KoppelControl(grid);
    grid->setFocus(Qt::TabFocusReason);
    Verwerk();
    // The refusal names a data cell, counted from 0 after the fixed rows. Data row 300 is
    // therefore grid row 300 + 1 fixed row = 301, as the two checks below show.
    WaardeGeweigerd(grid, ComponentIndex(grid), 2, 300, binding->ItemNr);
    Verwerk();
    EXPECT_EQ(grid->Model().HuidigeDataCel(), (TGridCoord{2, 300}));
    EXPECT_EQ(grid->Model().Row(), 301);
    // A message for another component index is not this grid's.
    TNaarCelBericht ander(ComponentIndex(grid) + 1, 1, 5);
    QCoreApplication::sendEvent(grid, &ander);
    EXPECT_EQ(grid->Model().Row(), 301);
    // The variable list is shared between tests, so it is reset while the grid bound to it still
    // exists; TearDown deletes that grid.
    HuidigeVarList->Reset();
}

// ---- painting ----

QColor Donkerste(const QImage& beeld, const QRect& rect)
{
    QColor donker(255, 255, 255);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (beeld.pixelColor(x, y).lightness() < donker.lightness())
                donker = beeld.pixelColor(x, y);
    return donker;
}

// Mirror of Donkerste for light text on a dark cell: it starts at black, so an entirely black or
// empty rectangle gives black.
QColor Lichtste(const QImage& beeld, const QRect& rect)
{
    QColor licht(0, 0, 0);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (beeld.pixelColor(x, y).lightness() > licht.lightness())
                licht = beeld.pixelColor(x, y);
    return licht;
}

TEST_F(GridScherm, CellColoursActiveInactiveAndDark)
{
    grid->alleenLezen = 3;
    QImage beeld = Beeld();
    // CellRect is relative to the viewport while the image is of the whole form, so the rectangle
    // is shifted by the place of the viewport's origin on the form.
    const auto cel = [&](int kolom, int rij) { return grid->CellRect(kolom, rij).translated(OpForm(grid, {})); };
    // One pixel in from the corner is inside the cell but clear of the text, so it gives the
    // background colour.
    EXPECT_EQ(beeld.pixelColor(cel(1, 2).topLeft() + QPoint(1, 1)), grid->Color());
    EXPECT_EQ(beeld.pixelColor(cel(3, 2).topLeft() + QPoint(1, 1)), QColor(0xF6, 0xF6, 0xF6));
    EXPECT_EQ(beeld.pixelColor(cel(0, 2).topLeft() + QPoint(1, 1)), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_LT(Donkerste(beeld, cel(1, 2)).lightness(), 60);

    grid->ZetActief(false);
    beeld = Beeld();
    // All data columns turn the read-only grey when the grid is inactive, not just column 3.
    for (int kolom = 1; kolom < 4; ++kolom)
        EXPECT_EQ(beeld.pixelColor(cel(kolom, 3).topLeft() + QPoint(1, 1)), QColor(0xF6, 0xF6, 0xF6)) << kolom;
    const QColor grijs = Donkerste(beeld, cel(1, 2));
    // The text of an inactive grid must be a middle grey: clearly lighter than the active text,
    // which stayed below 60, yet still readable against 0xF6.
    EXPECT_GT(grijs.lightness(), 80);
    EXPECT_LT(grijs.lightness(), 160);

    grid->ZetActief(true);
    grid->ZetColor(Qt::black);
    beeld = Beeld();
    EXPECT_EQ(beeld.pixelColor(cel(1, 2).topLeft() + QPoint(1, 1)), QColor(Qt::black));
    // On a black background the text has to turn light by itself, since the test changes nothing
    // but the grid colour.
    EXPECT_GT(Lichtste(beeld, cel(1, 2)).lightness(), 200);   // white text
}

TEST_F(GridScherm, SelectionIsNotHighlightedAndTheRestTakesTheFormColour)
{
    grid->setFocus(Qt::TabFocusReason);
    Verwerk();
    grid->Model().MoveCurrent(3, 4, false, true);   // a range from (1, 1) to (3, 4)
    ASSERT_EQ(grid->Model().Selection(), (TGridRect{1, 1, 3, 4}));
    const QImage beeld = Beeld();
    // Cell (2, 3) lies inside the range but is not the current cell (3, 4), so a selection
    // highlight would show exactly here.
    const QPoint cel = OpForm(grid, grid->CellRect(2, 3).topLeft() + QPoint(2, 2));
    EXPECT_EQ(beeld.pixelColor(cel), grid->Color());
    // The grid is 20 pixels wider and higher than its cells.
    EXPECT_EQ(beeld.pixelColor(OpForm(grid, {grid->viewport()->width() - 3, 5})), FormKleur);
    EXPECT_EQ(beeld.pixelColor(OpForm(grid, {5, grid->viewport()->height() - 3})), FormKleur);
}

TEST_F(GridScherm, FrameLines)
{
    grid->alleenLezen = 2;
    // Gives a point one pixel above the viewport, in the middle of the column. That y of -1 falls
    // on the surrounding frame and not on a cell; row 1 only serves to find the x position.
    const auto boven = [&](int kolom) {
        return OpForm(grid, {grid->CellRect(kolom, 1).center().x(), -1});
    };
    QImage beeld = Beeld();
    // Column 2 is read-only, yet its frame line has the fixed colour: as long as there is a fixed
    // row on top, that row decides.
    EXPECT_EQ(beeld.pixelColor(boven(2)), QColor(0xE0, 0xE0, 0xE0));   // fixed rows: FixedColor
    EXPECT_EQ(beeld.pixelColor(OpForm(grid, {-1, grid->CellRect(1, 3).center().y()})), QColor(0xE0, 0xE0, 0xE0));

    // Without fixed cells the frame touches data cells, and each piece of the top line follows the
    // column below it.
    grid->Model().ZetFixedRows(0);
    grid->Model().ZetFixedCols(0);
    beeld = Beeld();
    EXPECT_EQ(beeld.pixelColor(boven(2)), QColor(0xF6, 0xF6, 0xF6));   // read-only column
    EXPECT_EQ(beeld.pixelColor(boven(1)), QColor(0xC0, 0xC0, 0xC0));   // editable: the line colour
    EXPECT_EQ(beeld.pixelColor(OpForm(grid, {-1, grid->CellRect(0, 3).center().y()})), QColor(0xC0, 0xC0, 0xC0));
    // The line under a data row in an editable column.
    const QRect cel = grid->CellRect(1, 2);
    EXPECT_EQ(beeld.pixelColor(OpForm(grid, {cel.center().x(), cel.bottom() + 1})), QColor(0xC0, 0xC0, 0xC0));

    // BorderVisible off without a border style: the lines take the form's colour.
    grid->ZetBorderVisible(false);
    beeld = Beeld();
    // Reuses the rectangle taken before the border went off, so the test also counts on the cells
    // keeping their place.
    EXPECT_EQ(beeld.pixelColor(OpForm(grid, {cel.center().x(), cel.bottom() + 1})), FormKleur);
    EXPECT_EQ(beeld.pixelColor(boven(1)), FormKleur);
    EXPECT_FALSE(grid->Rand()->isVisible());

    // Hiding the grid hides its frame; showing it shows the frame only with BorderVisible on.
    grid->hide();
    grid->show();
    EXPECT_FALSE(grid->Rand()->isVisible());
    grid->ZetBorderVisible(true);
    EXPECT_TRUE(grid->Rand()->isVisible());
    grid->hide();
    EXPECT_FALSE(grid->Rand()->isVisible());
    grid->show();
    EXPECT_TRUE(grid->Rand()->isVisible());
}

TEST_F(GridScherm, ScrollingByMovingPixelsShowsWhatAFullPaintShows)
{
    grid->Model().ZetRijCount(40);
    grid->Model().ZetKolomCount(8);
    // One column gets a different width, so a sideways scroll cannot be right by assuming that all
    // columns are equally wide.
    grid->Model().ZetColWidth(2, 35);
    grid->setFocus(Qt::TabFocusReason);
    Verwerk();
    // Reads the pixels from the screen. Beeld would not do here, because grabbing the widget
    // paints it anew and would wipe out exactly the leftovers of a scroll that this test looks
    // for.
    const auto scherm = [&] {
        Verwerk();
        return form->screen()->grabWindow(form->winId()).toImage();
    };
    // Forces a full paint of the grid and its frame and takes the same kind of screen image, as
    // the standard to compare with. It has to run after the scrolled image was taken, since it
    // replaces what is on the screen.
    const auto volledig = [&] {
        grid->viewport()->repaint();
        grid->Rand()->repaint();
        return scherm();
    };
    for (int stap = 0; stap < 8; ++stap)
        QTest::keyClick(grid, Qt::Key_Down);
    // Three steps bring the cursor from column 1 to 4. Columns 0 to 4 need 61 + 61 + 36 + 61 + 61
    // = 280 pixels and the grid has 264, so it must scroll sideways.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Right);
    // If nothing had scrolled, the image comparison would pass without testing anything, so the
    // test stops here in that case.
    ASSERT_GT(grid->Model().TopRow(), 1);
    ASSERT_GT(grid->Model().LeftCol(), 1);
    const QImage geschoven = scherm();
    EXPECT_EQ(geschoven, volledig());
    QTest::keyClick(grid, Qt::Key_Up);
    // The cursor stood on row 9 after eight Downs. Ten Ups in all are more than the eight needed
    // to reach row 1, so the grid is scrolled back to the top.
    for (int stap = 0; stap < 9; ++stap)
        QTest::keyClick(grid, Qt::Key_Up);
    const QImage terug = scherm();
    EXPECT_EQ(terug, volledig());
}

TEST_F(GridScherm, TheEditorOpensOnTypingAndWritesBackWhenTheCursorMoves)
{
    // Stands in for the data behind the grid. Looking up a cell that is not stored yet adds it
    // with an empty value, so every cell can be opened.
    std::map<std::pair<int, int>, QString> waarden{{{1, 1}, QStringLiteral("oud")}};
    grid->OnGetEditText = [&](int kolom, int rij, QString& waarde) { waarde = waarden[{kolom, rij}]; };
    grid->OnSetEditText = [&](int kolom, int rij, const QString& waarde) { waarden[{kolom, rij}] = waarde; };
    grid->Model().ZetOptions(grid->Model().Options() | GridOptie(goEditing) | GridOptie(goTabs));
    grid->setFocus(Qt::TabFocusReason);
    Verwerk();
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_NE(grid->Editor(), nullptr);
    EXPECT_TRUE(grid->Editor()->isVisible());
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("oud"));
    EXPECT_FALSE(grid->Editor()->hasSelectedText());   // OverwriteMode off: the caret at the end
    QTest::keyClicks(grid->Editor(), QStringLiteral("je"));
    // With goTabs on, Tab in the editor moves the grid's cursor instead of the form's focus, and
    // that move writes the edited text back.
    QTest::keyClick(grid->Editor(), Qt::Key_Tab);
    EXPECT_EQ(waarden[std::make_pair(1, 1)], QStringLiteral("oudje"));
    EXPECT_EQ(grid->Model().Current(), (TGridCoord{2, 1}));

    // Left at the editor's left end goes to the grid when the grid always shows its editor.
    grid->Model().ZetOverwriteMode(true);
    // The cursor is on (2, 1), whose value is empty. The caret is therefore at the left end at
    // once, and a single Left is enough to go to the grid.
    grid->Model().ZetOptions(grid->Model().Options() | GridOptie(goAlwaysShowEditor));
    ASSERT_TRUE(grid->Editor()->isVisible());
    QTest::keyClick(grid->Editor(), Qt::Key_Left);
    EXPECT_EQ(grid->Model().Current(), (TGridCoord{1, 1}));
    EXPECT_TRUE(grid->Editor()->isVisible());
    // With OverwriteMode on the whole value is selected when the editor opens, the opposite of the
    // F2 case above.
    EXPECT_EQ(grid->Editor()->selectedText(), QStringLiteral("oudje"));

    // Typing on a grid without editor opens it with the typed character in place of the value; Esc cancels
    // that edit: the editor, which this grid always shows, holds the cell's value again.
    grid->HideEditor();
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("x"));
    QTest::keyClick(grid->Editor(), Qt::Key_Escape);
    EXPECT_TRUE(grid->Editor()->isVisible());
    EXPECT_EQ(grid->Editor()->text(), QStringLiteral("oudje"));
    EXPECT_EQ(waarden[std::make_pair(1, 1)], QStringLiteral("oudje"));

    // Without that option Esc hides the editor and the cell keeps its value.
    grid->Model().ZetOptions(static_cast<TGridOptions>(grid->Model().Options() & ~GridOptie(goAlwaysShowEditor)));
    QTest::keyClick(grid->Editor(), Qt::Key_Y);
    QTest::keyClick(grid->Editor(), Qt::Key_Escape);
    EXPECT_FALSE(grid->Editor()->isVisible());
    EXPECT_EQ(waarden[std::make_pair(1, 1)], QStringLiteral("oudje"));
}

TEST_F(GridScherm, ScrollBarsEindAndWheel)
{
    struct Geval {
        int kolommenShow, rijenShow;
        TScrollStyle stijl;
    };
    // A bar appears in a direction when fewer columns or rows are to be shown than there are. The
    // column number includes the fixed column (4 in all), while the row number counts data rows
    // only (5).
    const Geval gevallen[] = {
        {4, 5, TScrollStyle::ssNone},
        {3, 5, TScrollStyle::ssHorizontal},
        {4, 2, TScrollStyle::ssVertical},
        {2, 2, TScrollStyle::ssBoth},
    };
    for (const Geval& g : gevallen) {
        grid->Model().ZetKolomCountShow(g.kolommenShow);
        grid->Model().ZetRijCountShow(g.rijenShow);
        grid->PasScrollBarsAan();
        EXPECT_EQ(grid->ScrollBars(), g.stijl) << g.kolommenShow << " " << g.rijenShow;
    }

    const int eind = grid->Eind();
    EXPECT_EQ(eind, grid->x() + grid->width());
    grid->ZetEind(eind + 15);
    EXPECT_EQ(grid->x() + grid->width(), eind + 15);
    grid->resize(grid->width() - 10, grid->height());
    // Eind follows the actual geometry and does not keep the value that was set: eind + 15 less
    // the 10 pixels of the resize is eind + 5.
    EXPECT_EQ(grid->Eind(), eind + 5);

    // The wheel moves the cursor one row per notch, within the data rows.
    QWheelEvent neer(QPointF(30, 30), grid->mapToGlobal(QPointF(30, 30)), {}, QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &neer);
    EXPECT_EQ(grid->Model().Row(), 3);
    QWheelEvent op(QPointF(30, 30), grid->mapToGlobal(QPointF(30, 30)), {}, QPoint(0, 720), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid->viewport(), &op);
    EXPECT_EQ(grid->Model().Row(), 1);
}

TEST_F(GridScherm, FittingAtAnotherResolutionFillsTheGridOnce)
{
    // Measured before the fit, because this is the width that the scaled columns together have to
    // fill.
    const int breedte = grid->viewport()->width();   // 264 for columns of 4 x 61
    // Fitting at 96 leaves the widths as they are and does not use up the single fit: the call
    // with 120 after it still takes effect.
    grid->PasAanScherm(96);
    EXPECT_EQ(grid->Model().ColWidth(1), 60);
    grid->PasAanScherm(120);
    int som = 0;
    for (int c = 0; c < 4; ++c)
        som += grid->Model().ColWidth(c) + 1;
    EXPECT_EQ(som, breedte);
    int hoogte = 0;
    for (int r = 0; r < grid->Model().RowCount(); ++r)
        hoogte += grid->Model().RowHeight(r) + 1;
    EXPECT_EQ(grid->height(), hoogte + 2);   // the extent after the last line, and one line more
    EXPECT_GT(grid->Model().RowHeight(1), 18);
    const int eerste = grid->Model().ColWidth(1);
    // Offers 50 extra pixels. A second fit would spread them over the columns, so an unchanged
    // width shows that the fit is not repeated.
    grid->resize(grid->width() + 50, grid->height());
    grid->PasAanScherm(120);
    EXPECT_EQ(grid->Model().ColWidth(1), eerste);   // once only
}

TEST_F(GridScherm, FixedCellsUseArialBoldAndTheScaleChangeTakesTheFont)
{
    // The font keeps the name that was asked for, while QFontInfo below tells which installed font
    // is really used. That check needs a machine where Arial resolves to Liberation Sans.
    EXPECT_EQ(FontNaam(grid->FixedFont()), "Arial");
    EXPECT_TRUE(grid->FixedFont().bold());
    EXPECT_EQ(QFontInfo(grid->FixedFont()).family(), QStringLiteral("Liberation Sans"));
    // The scale is 120 / 96 = 1.25. The font name must survive the change, and row heights stay
    // whole pixels.
    grid->ChangeScale(120, 96);
    EXPECT_EQ(FontNaam(grid->font()), "Courier New");
    EXPECT_EQ(grid->Model().DefaultRowHeight(), 22);
    EXPECT_EQ(QFontInfo(grid->font()).family(), QStringLiteral("Liberation Mono"));
}

TEST_F(GridScherm, Screenshot)
{
    form->resize(700, 300);
    grid->alleenLezen = 2;
    grid->Model().ZetFixedCols(1);
    grid->Model().ZetRijCount(30);
    grid->Model().ZetKolomCount(6);
    grid->Model().ZetKolomCountShow(4);
    grid->Model().ZetRijCountShow(6);
    grid->Model().ZetColWidth(0, 40);
    grid->PasScrollBarsAan();
    // Sized to show exactly the set counts: column 0 of 40, three columns of 61 and one pixel for
    // the remaining line, and seven rows, being the fixed one and six data rows. The bars come on
    // top of that, so they cover no cells.
    grid->setGeometry(20, 50, 40 + 3 * 61 + 1 + grid->verticalScrollBar()->sizeHint().width(),
                      7 * 18 + 1 + grid->horizontalScrollBar()->sizeHint().height());
    TestGrid* tweeling = MaakGrid(grid->geometry().right() + 30, 50);
    tweeling->alleenLezen = 2;
    tweeling->ZetActief(false);
    // Needed because the form is already on screen, and a child added afterwards does not appear
    // by itself.
    tweeling->show();
    grid->setFocus(Qt::TabFocusReason);
    Verwerk();
    QTest::keyClick(grid, Qt::Key_Down);
    Verwerk();
    const QPixmap beeld = form->grab();
    ASSERT_FALSE(beeld.isNull());
    const QString pad = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rastergrid.png"));
    // Writes the image next to the test program for a person to look at. The test compares no
    // pixels; it fails only when grabbing or saving fails.
    EXPECT_TRUE(beeld.save(pad));
}

} // namespace
} // namespace halvorin::test
