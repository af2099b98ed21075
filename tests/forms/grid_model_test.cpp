// The grid's behaviour without a window: the count model, the key algorithm with its hand-over at the ends,
// and the screen fitting at 96, 120 and 144 pixels per inch.

#include "forms/grid_model.h"
#include "forms/variable_binding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvorin::test {
namespace {

// Records what the model asks of its grid; VerlaatCel answers `weiger` (0 accepts).
class OpnameHaken : public THlvGridHaken {
public:
    int VerlaatCel(int kolom, int rij) override
    {
        verlaten.push_back({kolom, rij});
        return weiger;
    }
    bool KolomAlleenLezen(int kolom) override { return kolom == alleenLezen; }
    void MeerdereCellenToets() override { ++meerdereCellen; }
    void BewaarOngedaan() override { ++ongedaan; }
    void GeefFocusDoor(int richting) override { focusDoor.push_back(richting); }

    int weiger = 0;
    int alleenLezen = -1;
    int meerdereCellen = 0;
    int ongedaan = 0;
    std::vector<TGridCoord> verlaten;
    std::vector<int> focusDoor;
};

TEST(GridCounts, RowAndColumnCountsKeepDataCountsWhenFixedRowsChange)
{
    THlvGridModel m;
    m.ZetKolomCount(5);
    m.ZetFixedRows(1);
    m.ZetRijCount(5);
    EXPECT_EQ(m.RowCount(), 6);
    EXPECT_EQ(m.RijCountShow(), 5);
    m.ZetFixedRows(2);
    EXPECT_EQ(m.RijCount(), 5);
    EXPECT_EQ(m.RowCount(), 7);
    EXPECT_EQ(m.Current(), (TGridCoord{0, 2}));   // Initialize: the first non-fixed cell

    m.ZetKolomCountShow(8);
    EXPECT_EQ(m.KolomCountShow(), 5);
    m.ZetKolomCountShow(0);   // zero and negative shown column counts stay
    EXPECT_EQ(m.KolomCountShow(), 0);

    m.ZetRijCountShow(9);
    EXPECT_EQ(m.RijCountShow(), 5);
    m.ZetShownRowCount(0);
    EXPECT_EQ(m.ShownRowCount(), 1);

    m.ZetFixedCols(3);
    m.ZetKolomCount(2);   // fixed columns shrink to one less than the count
    EXPECT_EQ(m.FixedCols(), 1);
    EXPECT_EQ(m.KolomCountShow(), 2);

    m.ZetRijen(0, -4);
    EXPECT_EQ(m.RijCount(), 1);
    EXPECT_EQ(m.RijCountShow(), 1);
}

TEST(GridCounts, ZetAfmetingenChecksInOrderAndChangesNothingOnFailure)
{
    struct Geval {
        int fixedCols, fixedRows;
        int kolommen, rijen, kolommenShow, rijenShow;
        const char* melding;   // nullptr: accepted
    };
    const Geval gevallen[] = {
        {0, 0, 3, 0, 3, 0, "Aantal rijen moet minstens 1 zijn"},
        {2, 0, 2, 4, 2, 4, "Aantal fixed kolommen moet kleiner zijn dan het aantal kolommen"},
        {0, 0, 0, 4, 0, 4, "Aantal kolommen moet minstens 1 zijn"},
        {0, 2, 3, 0, 3, 0, "Aantal fixed rijen moet kleiner zijn dan het aantal rijen"},
        {0, 2, 3, -5, 3, 0, "Aantal rijen moet minstens 1 zijn"},
        {0, 0, 2, 200000000, 2, 5, "Grid too large for operation"},
        {1, 1, 4, 10, 9, 0, nullptr},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.melding ? g.melding : "accepted");
        THlvGridModel m;
        m.ZetKolomCount(6);
        m.ZetRijCount(7);
        m.ZetFixedCols(g.fixedCols);
        m.ZetFixedRows(g.fixedRows);
        const int kolommen = m.ColCount(), rijen = m.RowCount();
        if (!g.melding) {
            m.ZetAfmetingen(g.kolommen, g.rijen, g.kolommenShow, g.rijenShow);
            EXPECT_EQ(m.KolomCount(), 4);
            EXPECT_EQ(m.RijCount(), 10);
            EXPECT_EQ(m.KolomCountShow(), 4);   // above the total: the total
            EXPECT_EQ(m.RijCountShow(), 10);    // below 1: the total
            continue;
        }
        try {
            m.ZetAfmetingen(g.kolommen, g.rijen, g.kolommenShow, g.rijenShow);
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidGridOperation& fout) {
            EXPECT_EQ(std::string(fout.what()), g.melding);
        }
        EXPECT_EQ(m.ColCount(), kolommen);
        EXPECT_EQ(m.RowCount(), rijen);
    }
}

TEST(GridCounts, IndexChecksDeleteAndMove)
{
    THlvGridModel m;
    m.ZetKolomCount(4);
    m.ZetRijCount(3);
    EXPECT_THROW(m.FocusCell(4, 0, true), EInvalidGridOperation);
    EXPECT_THROW(m.ZetColWidth(-1, 10), EInvalidGridOperation);
    EXPECT_THROW(m.ZetTabStop(9, false), EInvalidGridOperation);
    m.ZetColWidth(1, 40);
    m.ZetTabStop(1, false);
    m.FocusCell(3, 2, true);
    m.DeleteColumn(1);
    EXPECT_EQ(m.ColCount(), 3);
    EXPECT_EQ(m.ColWidth(1), 92);
    EXPECT_TRUE(m.TabStop(1));
    EXPECT_EQ(m.Col(), 2);   // the column moved one to the left
    m.DeleteRow(0);
    EXPECT_EQ(m.RowCount(), 2);
    EXPECT_EQ(m.Row(), 1);
}

// A 4 x 3 data grid with one fixed row and one fixed column, its cursor on the first data cell.
class GridToetsen : public ::testing::Test {
protected:
    // The tab direction is the program's own: the keys set it, and the tests after these find it as it was.
    void SetUp() override
    {
        tabRichting_ = TabRichting;
        TabRichting = 0;
        m.ZetHaken(&haken);
        m.ZetKolomCount(5);
        m.ZetFixedCols(1);
        m.ZetFixedRows(1);
        m.ZetRijCount(3);
        m.ZetClientGrootte(2000, 2000);
    }
    void TearDown() override { TabRichting = tabRichting_; }
    void Druk(int toets, Qt::KeyboardModifiers shift = Qt::NoModifier) { m.KeyDown(toets, shift); }

    OpnameHaken haken;
    THlvGridModel m;
    int tabRichting_ = 0;
};

TEST_F(GridToetsen, UpAndDownLeaveTheGridAtItsEnds)
{
    struct Geval {
        TGridCoord start;
        int toets;
        int weiger;
        TGridCoord eind;
        std::vector<int> focusDoor;
        int tabRichting;
    };
    const Geval gevallen[] = {
        {{2, 3}, Qt::Key_Down, 0, {1, 1}, {1}, 1},   // last row: first data cell, next control
        {{2, 1}, Qt::Key_Up, 0, {1, 1}, {2}, 2},     // first data row: previous control
        {{2, 3}, Qt::Key_Down, 1, {2, 3}, {}, 0},    // the cell is refused: the focus stays
        {{2, 1}, Qt::Key_Up, -1, {2, 1}, {}, 0},
        {{2, 2}, Qt::Key_Down, 0, {2, 3}, {}, 5},    // inside: one row down, TabRichting untouched
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << "start " << g.start.X << "," << g.start.Y << " weiger " << g.weiger);
        m.FocusCell(g.start.X, g.start.Y, true);
        haken.focusDoor.clear();
        haken.verlaten.clear();
        haken.weiger = g.weiger;
        TabRichting = 5;
        Druk(g.toets);
        EXPECT_EQ(m.Current(), g.eind);
        EXPECT_EQ(haken.focusDoor, g.focusDoor);
        EXPECT_EQ(TabRichting, g.tabRichting);
        ASSERT_FALSE(haken.verlaten.empty());
        if (g.tabRichting == 5)
            EXPECT_EQ(haken.verlaten.front(), g.eind);   // VerlaatCel is told the target cell
        else
            EXPECT_EQ(haken.verlaten.front(), (TGridCoord{-1, -1}));
    }
}

TEST_F(GridToetsen, LeftAndRightRunOnOnlyWithDoorgaandeCursor)
{
    m.ZetTabStop(1, false);   // the first data column takes no cursor
    struct Geval {
        bool doorgaand;
        TGridCoord start;
        int toets;
        TGridCoord eind;
        std::vector<int> focusDoor;
    };
    const Geval gevallen[] = {
        {false, {4, 1}, Qt::Key_Right, {4, 1}, {}},
        // Onto the column without tab stop: the backward search runs past the first row and out.
        {false, {2, 1}, Qt::Key_Left, {2, 1}, {2}},
        {true, {4, 1}, Qt::Key_Right, {2, 2}, {}},    // the first tab-stop column of the next row
        {true, {4, 3}, Qt::Key_Right, {2, 1}, {1}},   // past the last row: out, cursor on the first data cell
        {true, {2, 2}, Qt::Key_Left, {4, 1}, {}},     // back over the column without tab stop
        {true, {2, 1}, Qt::Key_Left, {2, 1}, {2}},
        {false, {3, 2}, Qt::Key_Left, {2, 2}, {}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << g.doorgaand << " " << g.start.X << "," << g.start.Y << " "
                                        << g.toets);
        m.ZetDoorgaandeCursor(g.doorgaand);
        m.FocusCell(g.start.X, g.start.Y, true);
        haken.focusDoor.clear();
        Druk(g.toets);
        EXPECT_EQ(m.Current(), g.eind);
        EXPECT_EQ(haken.focusDoor, g.focusDoor);
    }
}

TEST_F(GridToetsen, TabSkipsColumnsWithoutTabStop)
{
    m.ZetTabStop(2, false);
    m.ZetTabStop(3, false);
    struct Geval {
        TGridCoord start;
        Qt::KeyboardModifiers shift;
        int toets;
        TGridCoord eind;
        std::vector<int> focusDoor;
    };
    const Geval gevallen[] = {
        {{1, 1}, Qt::NoModifier, Qt::Key_Tab, {4, 1}, {}},
        {{4, 1}, Qt::NoModifier, Qt::Key_Tab, {1, 2}, {}},
        {{4, 1}, Qt::NoModifier, Qt::Key_Return, {1, 2}, {}},
        {{4, 3}, Qt::NoModifier, Qt::Key_Tab, {1, 1}, {1}},
        {{4, 2}, Qt::ShiftModifier, Qt::Key_Backtab, {1, 2}, {}},
        {{1, 2}, Qt::ShiftModifier, Qt::Key_Tab, {4, 1}, {}},
        {{1, 1}, Qt::ShiftModifier, Qt::Key_Backtab, {1, 1}, {2}},
        {{1, 1}, Qt::AltModifier, Qt::Key_Tab, {1, 1}, {}},   // Alt+Tab is not the grid's
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << g.start.X << "," << g.start.Y << " " << g.toets);
        m.FocusCell(g.start.X, g.start.Y, true);
        haken.focusDoor.clear();
        Druk(g.toets, g.shift);
        EXPECT_EQ(m.Current(), g.eind);
        EXPECT_EQ(haken.focusDoor, g.focusDoor);
    }
}

TEST_F(GridToetsen, AGridWithoutTabStopsHandsTheFocusOnAtTheFirstTab)
{
    for (int c = 0; c < m.ColCount(); ++c)
        m.ZetTabStop(c, false);
    Druk(Qt::Key_Tab);
    EXPECT_EQ(haken.focusDoor, std::vector<int>{1});
    EXPECT_EQ(TabRichting, 1);
    EXPECT_EQ(m.Current(), (TGridCoord{1, 1}));

    // Even with the cursor elsewhere, the return to the first data cell does not hand over again.
    m.FocusCell(3, 2, true);
    haken.focusDoor.clear();
    Druk(Qt::Key_Tab);
    EXPECT_EQ(haken.focusDoor, std::vector<int>{1});
}

TEST_F(GridToetsen, KeysThatMoveNothingOrCallHooks)
{
    m.FocusCell(2, 2, true);
    for (int toets : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_F2, Qt::Key_A}) {
        Druk(toets);
        EXPECT_EQ(m.Current(), (TGridCoord{2, 2})) << toets;
    }
    Druk(Qt::Key_Up, Qt::ShiftModifier);
    Druk(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(haken.meerdereCellen, 2);
    EXPECT_EQ(m.Current(), (TGridCoord{2, 2}));
    Druk(Qt::Key_Delete);
    EXPECT_EQ(haken.ongedaan, 1);
    EXPECT_TRUE(haken.verlaten.empty());
    EXPECT_EQ(m.VorigeKolom(), 2);   // every key records the cell being left
    EXPECT_EQ(m.VorigeRij(), 2);
}

TEST_F(GridToetsen, CtrlKeysAndHomeEnd)
{
    // A client area of three data columns of 92 beside the fixed one, and three data rows.
    m.ZetKolomCount(12);
    m.ZetRijCount(20);
    m.ZetClientGrootte(4 * 93, 4 * 18);
    struct Geval {
        TGridCoord start;
        Qt::KeyboardModifiers shift;
        int toets;
        TGridCoord eind;
        TGridCoord topLeft;
    };
    const Geval gevallen[] = {
        {{1, 1}, Qt::ControlModifier, Qt::Key_End, {11, 20}, {9, 18}},
        {{5, 9}, Qt::ControlModifier, Qt::Key_Home, {1, 1}, {1, 1}},
        {{1, 1}, Qt::ControlModifier, Qt::Key_Right, {3, 1}, {3, 1}},   // one page width (2 columns)
        {{7, 5}, Qt::ControlModifier, Qt::Key_Left, {5, 5}, {3, 3}},
        {{1, 1}, Qt::ControlModifier, Qt::Key_Down, {1, 1}, {1, 2}},    // only the top row moves
        {{1, 1}, Qt::ControlModifier, Qt::Key_PageDown, {1, 1}, {1, 1}},
        {{5, 5}, Qt::NoModifier, Qt::Key_Home, {1, 5}, {1, 3}},
        {{5, 5}, Qt::NoModifier, Qt::Key_End, {11, 5}, {9, 3}},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(testing::Message() << g.start.X << "," << g.start.Y << " " << g.toets);
        m.MoveTopLeft(1, 1);
        m.FocusCell(g.start.X, g.start.Y, true);
        Druk(g.toets, g.shift);
        EXPECT_EQ(m.Current(), g.eind);
        EXPECT_EQ((TGridCoord{m.LeftCol(), m.TopRow()}), g.topLeft);
    }
}

TEST_F(GridToetsen, ColSetterSearchesTheNextTabStopUnlessInactive)
{
    m.ZetTabStop(2, false);
    m.ZetCol(2);
    EXPECT_EQ(m.Col(), 3);
    m.ZetCol(1);
    m.ZetActief(false);
    m.ZetCol(2);
    EXPECT_EQ(m.Col(), 2);
    m.ZetRow(99);
    EXPECT_EQ(m.Row(), 3);   // limited to the last row
    m.NaarCel(0, 0);         // column below FixedCols becomes FixedCols
    EXPECT_EQ(m.Current(), (TGridCoord{1, 1}));
}

TEST(GridFitting, NothingAt96AndOneTimeScalingOtherwise)
{
    // Three shown columns of 99 with their lines make 300 pixels; a fourth column lies beyond.
    for (int ppi : {96, 120, 144}) {
        SCOPED_TRACE(ppi);
        THlvGridModel m;
        m.ZetKolomCount(4);
        m.ZetKolomCountShow(3);
        m.ZetDefaultColWidth(99);
        m.ZetRijCount(4);
        m.ZetDefaultRowHeight(17);
        m.ZetClientGrootte(375, 90);
        const int hoogte = m.PasAanScherm(ppi, 17, 17);
        if (ppi == 96) {
            EXPECT_EQ(hoogte, -1);
            EXPECT_EQ(m.ColWidth(0), 99);
            EXPECT_TRUE(m.KolommenPassingOpen());
            continue;
        }
        // 99 x 1.25 = 123.75, truncated to 123: 372 with lines, the rest of 3 goes one pixel each to the
        // two columns before the last, the last shown column takes the remaining pixel.
        EXPECT_EQ(m.ColWidth(0), 124);
        EXPECT_EQ(m.ColWidth(1), 124);
        EXPECT_EQ(m.ColWidth(2), 124);
        EXPECT_EQ(m.ColWidth(3), 123);   // beyond the shown count: scaled only
        // Rows: 4 x 18 = 72 in 90 gives 1.25; 17 x 1.25 = 21.25 rounds to 21. The horizontal scroll bar
        // counts because a column lies beyond the shown count.
        EXPECT_EQ(m.RowHeight(0), 21);
        EXPECT_EQ(hoogte, 4 * 22 + 1 + 17 + 1);
        EXPECT_FALSE(m.KolommenPassingOpen());
        EXPECT_EQ(m.PasAanScherm(ppi, 17, 17), -1);   // once only
    }
}

TEST(GridFitting, AxisFunctions)
{
    {
        // A vertical scroll bar is counted in the total and kept free of columns.
        std::vector<int> breedtes{50, 100, 100};
        const TAsPassing p = PasKolommenAanClient(breedtes, 1, 3, 1, 400, 17);   // 253 + 17 = 270
        // x 400 / 270: 74 and 148; the rest of 10 gives one pixel each to the columns at 1 and 0 and the
        // remaining 8 to the last.
        EXPECT_EQ(breedtes, (std::vector<int>{75, 149, 156}));
        EXPECT_EQ(p.grens, 400 - 17);
        EXPECT_EQ(p.laatsteVolZichtbaar, 2);
    }
    {
        std::vector<int> breedtes{99, 99, 99, 99};
        PasKolommenAanClient(breedtes, 0, 4, 1, 420, 0);   // factor 1.05: 103 each, rest 4
        EXPECT_EQ(breedtes, (std::vector<int>{103, 104, 104, 105}));
        std::vector<int> klein{99, 99, 99, 99};
        PasKolommenAanClient(klein, 0, 4, 1, 410, 0);   // rest 2: all to the last column
        EXPECT_EQ(klein, (std::vector<int>{101, 101, 101, 103}));
    }
    {
        std::vector<int> hoogtes{18, 17, 17};
        const TAsPassing p = PasRijenAanClient(hoogtes, 1, 3, 1, 68);   // 55 -> 68: factor 1.236
        EXPECT_EQ(hoogtes, (std::vector<int>{22, 21, 21}));   // 22.25 -> 22, 21.02 -> 21
        EXPECT_EQ(p.grens, 67);
        std::vector<int> half{2, 6};
        PasRijenAanClient(half, 0, 2, 0, 10);   // factor 1.25: 2.5 rounds up to 3, 7.5 to 8
        EXPECT_EQ(half, (std::vector<int>{3, 8}));
    }
}

TEST(GridFitting, ScaleChangeRowHeightAndFont)
{
    EXPECT_EQ(GeschaaldeRijHoogte(17, 120, 96), 22);   // 18 x 1.25 = 22.5 -> 23, minus 1
    THlvGridModel m;
    m.ZetRowHeight(0, 40);
    EXPECT_EQ(m.ChangeScale(96, 96), "");
    EXPECT_EQ(m.DefaultRowHeight(), 17);
    EXPECT_EQ(m.ChangeScale(120, 96), "Courier New");
    EXPECT_EQ(m.DefaultRowHeight(), 22);
    EXPECT_EQ(m.RowHeight(0), 22);   // individual heights are dropped
    m.ZetDefaultRowHeight(23);
    EXPECT_EQ(m.ChangeScale(2, 3), "MS Sans Serif");   // 24 x 2 / 3 - 1
    EXPECT_EQ(m.DefaultRowHeight(), 15);
}

} // namespace
} // namespace halvorin::test
