// The grid's in-place editor on a shown draw grid with one number column and one text column: its keys,
// the calculator keys, the grid's menu, clipboard offered to the grid, and the focus rule.

#include "forms/calculator.h"
#include "forms/form_control_utilities.h"
#include "forms/form_messages.h"
#include "forms/hlv_grid.h"
#include "forms/inplace_edit.h"
#include "foundation/ui/value_cell_drawing.h"
#include "test_form.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace halvorin::test {
namespace {

// The tests put a text in the grid's map, open the editor on row 1 of one of these columns, send
// it keys, and then compare the editor's text, the map and the grid's counters. On kGetal the grid
// reports a number column, which lets the arithmetic keys open the calculator; on kTekst the same
// keys are plain text. Column 0 and row 0 are fixed.
constexpr int kGetal = 1, kTekst = 2;

// Column 1 holds numbers, column 2 text; the cells keep their texts in a map.
class EditGrid : public THlvDrawGrid {
public:
    explicit EditGrid(QWidget* ouder) : THlvDrawGrid(ouder)
    {
        // The editor fetches its text here and hands it back through OnSetEditText. Indexing the
        // map adds an empty text for a cell that was not filled yet.
        OnGetEditText = [this](int kolom, int rij, QString& waarde) { waarde = cellen[{kolom, rij}]; };
        OnSetEditText = [this](int kolom, int rij, const QString& waarde) { cellen[{kolom, rij}] = waarde; };
        OnDrawCell = [this](int kolom, int rij, const QRect& rect, TGridDrawState, QPainter& canvas) {
            if (rij == 0)
                TekenWaardeInCel(kolom == kGetal ? "Bedrag" : kolom == kTekst ? "Omschrijving" : "", rect, canvas,
                                 2, 2, valTekst, vdGeen, "");
            else
                TekenWaardeInCel(cellen[{kolom, rij}].toStdString(), rect, canvas, 2, 2,
                                 kolom == kGetal ? valExt : valTekst, vdGeen, "");
        };
    }
    bool IsGetalKolom(std::uint8_t& soort) override
    {
        // soort is filled in for both columns; whether it applies is told by the result, which
        // follows the focused column.
        soort = valExt;
        return Model().Col() == kGetal;
    }
    bool CanEditModify() override { return magWijzigen; }
    // The result says whether the grid has dealt with the paste itself. The counter shows that it
    // was asked, also when it declines.
    bool PlakKlembord() override
    {
        ++plakVragen;
        return plakZelf;
    }
    bool KanOngedaanMaken() override { return true; }

    std::map<std::pair<int, int>, QString> cellen;
    bool magWijzigen = true;
    bool plakZelf = false;
    int plakVragen = 0;
    int rekenResultaten = 0;
    std::vector<int> gridToetsen;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Recorded before the base class acts on it, so the list holds the keys that reached the
        // grid, including those the editor passed on.
        gridToetsen.push_back(e->key());
        THlvDrawGrid::keyPressEvent(e);
    }
    bool event(QEvent* e) override
    {
        // The calculator reports its result with this message. It is counted and goes no further,
        // so no cell is filled by it.
        if (e->type() == VensterBerichtType(WM_REKENRESULTAAT)) {
            ++rekenResultaten;
            return true;
        }
        return THlvDrawGrid::event(e);
    }
};

class EditorScherm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the first widget is made.
        StartFormsEenheid();
        form = std::make_unique<QWidget>();
        form->resize(360, 160);
        grid = new EditGrid(form.get());
        grid->Model().ZetKolomCount(3);
        grid->Model().ZetFixedCols(1);
        grid->Model().ZetFixedRows(1);
        grid->Model().ZetRijCount(6);
        grid->Model().ZetColWidth(0, 12);
        grid->Model().ZetColWidth(kGetal, 110);
        grid->Model().ZetColWidth(kTekst, 180);
        grid->Model().ZetOptions(grid->Model().Options() | GridOptie(goEditing) | GridOptie(goTabs));
        grid->setGeometry(10, 10, 330, 6 * 19 + 10);
        // The form must be shown and active before the grid can take the focus, and the editor
        // relies on that focus.
        ToonActief(form.get());
        grid->setFocus(Qt::TabFocusReason);
        Verwerk();
    }
    // The grid is a child of the form and goes with it; the grid pointer is not valid after this.
    void TearDown() override { form.reset(); }

    // Opens the editor on the cell with the text; alles selects the whole text, else the caret stands at pos.
    THlvInplaceEdit* Open(int kolom, const QString& tekst, bool alles = false, int pos = -1)
    {
        // A closed calculator may leave the form inactive: the form and the grid get the focus again.
        ToonActief(form.get());
        grid->setFocus(Qt::OtherFocusReason);
        // The editor is closed before the cell gets its text, so that ShowEditor reads the new
        // text and nothing from an earlier case is left in it.
        grid->HideEditor();
        grid->cellen[{kolom, 1}] = tekst;
        grid->Model().FocusCell(kolom, 1, true);
        grid->ShowEditor();
        auto* editor = dynamic_cast<THlvInplaceEdit*>(grid->Editor());
        // A null editor is reported here and returned; callers that go on to use the editor check
        // for it first.
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        EXPECT_TRUE(editor->hasFocus());
        // The user edits the value (F2), then places the caret or selects the text.
        QTest::keyClick(editor, Qt::Key_F2);
        // A negative pos puts the caret at the end. Position 0 is a real choice: before the first
        // character.
        if (alles)
            editor->selectAll();
        else
            editor->setCursorPosition(pos < 0 ? static_cast<int>(tekst.size()) : pos);
        return editor;
    }

    std::unique_ptr<QWidget> form;
    EditGrid* grid = nullptr;
};

TEST_F(EditorScherm, RekenTekensOpenenDeRekenmachineInEenGetalKolom)
{
    // A minus is typed only where it can start a number: in an empty cell, or over a wholly
    // selected text. After "12" it opens the calculator, and also at the start of "-12", which
    // already has its sign. The last field is the editor's text after the calculator was left with
    // Escape, so there it is unchanged.
    const struct {
        int kolom;
        const char* tekst;
        bool alles;
        int pos;
        char teken;
        bool opent;
        const char* daarna;
    } gevallen[] = {
        {kGetal, "12", false, -1, '*', true, "12"},
        {kTekst, "12", false, -1, '*', false, "12*"},
        {kGetal, "", false, -1, '-', false, "-"},
        {kGetal, "12", false, -1, '-', true, "12"},
        {kGetal, "-12", false, 0, '-', true, "-12"},
        {kGetal, "12", true, -1, '-', false, "-"},
        {kGetal, "7", false, -1, ':', true, "7"},
        {kGetal, "7", false, -1, 'x', true, "7"},
        {kTekst, "", false, -1, 'x', false, "x"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.tekst) + " " + g.teken + " kolom " + std::to_string(g.kolom));
        THlvInplaceEdit* editor = Open(g.kolom, QString::fromLatin1(g.tekst), g.alles, g.pos);
        ASSERT_NE(editor, nullptr);
        bool geopend = false;
        std::string register0;
        // The timer is set before the key, because the calculator is modal: keyClicks does not
        // return until it is closed, and only its own event loop can run this. In rows where it
        // stays shut there is no calculator to find. The lambda uses locals of this pass by
        // reference, so it has to run before the pass ends.
        QTimer::singleShot(0, [&] {
            if (auto* r = dynamic_cast<TRekenMachine*>(QApplication::activeModalWidget())) {
                geopend = true;
                // Register 0 shows what the calculator took over from the cell, for instance "-12"
                // with its sign.
                register0 = r->Kern().Register(0);
                QTest::keyClick(r, Qt::Key_Escape);
            }
        });
        QTest::keyClicks(editor, QString(QLatin1Char(g.teken)));
        Verwerk();
        EXPECT_EQ(geopend, g.opent);
        if (g.opent) {
            EXPECT_EQ(register0, std::string(g.tekst).empty() ? "0" : g.tekst);
        }
        EXPECT_EQ(editor->text(), QString::fromLatin1(g.daarna));
    }
}

TEST_F(EditorScherm, PlakVanuitDeRekenmachineLeegtDeCelEnMeldtHetResultaatAanHetGrid)
{
    THlvInplaceEdit* editor = Open(kGetal, QStringLiteral("12"));
    ASSERT_NE(editor, nullptr);
    // Set before the key for the same reason as above: the calculator holds up keyClicks until it
    // closes.
    QTimer::singleShot(0, [&] {
        if (auto* r = dynamic_cast<TRekenMachine*>(QApplication::activeModalWidget())) {
            EXPECT_TRUE(r->Knop(QStringLiteral("Plak"))->isEnabled());
            // The star opened the calculator with 12 and is already taken as the operation, so 3
            // and then P paste 12 x 3 = 36.
            QTest::keyClicks(r, QStringLiteral("3P"));
        }
    });
    QTest::keyClicks(editor, QStringLiteral("*"));
    Verwerk();
    // The result does not go into the editor. The cell is emptied, the grid gets one message, and
    // the value waits as text in the global RekenResultaat.
    EXPECT_EQ(editor->text(), QString());
    EXPECT_EQ(grid->rekenResultaten, 1);
    EXPECT_EQ(RekenResultaat, "36");
}

TEST_F(EditorScherm, ToetsenGaanNaarHetGridOfBlijvenInDeEditor)
{
    // Escape goes to the grid: the editor closes and the typed text is not kept.
    THlvInplaceEdit* editor = Open(kTekst, QStringLiteral("abc"));
    QTest::keyClicks(editor, QStringLiteral("d"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    // The d was only in the editor; the map still holds the text from before.
    EXPECT_EQ(grid->cellen[std::make_pair(kTekst, 1)], QStringLiteral("abc"));

    // Page Down goes to the grid.
    editor = Open(kTekst, QStringLiteral("abc"));
    // Emptied after opening, so that only the keys sent from here on count. The d that follows
    // must stay in the editor and not appear in the list.
    grid->gridToetsen.clear();
    QTest::keyClick(editor, Qt::Key_PageDown);
    QTest::keyClicks(editor, QStringLiteral("d"));
    EXPECT_EQ(grid->gridToetsen, std::vector<int>{Qt::Key_PageDown});

    // Left in the middle moves the caret; at 0 it stays without, and goes to the grid with, the
    // always-show-editor option.
    editor = Open(kTekst, QStringLiteral("abc"), false, 2);
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(editor->cursorPosition(), 1);
    // The caret goes from 1 to 0; the next Left finds it at 0 and must not change the column.
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(grid->Model().Col(), kTekst);
    // The editor is still open with its caret at 0, so the same key now moves the grid from column
    // 2 to column 1. The option stays on for the rest of this test.
    grid->Model().ZetOptions(grid->Model().Options() | GridOptie(goAlwaysShowEditor));
    QTest::keyClick(editor, Qt::Key_Left);
    EXPECT_EQ(grid->Model().Col(), kGetal);

    // With the whole text selected Left and Right stay in the editor.
    for (Qt::Key toets : {Qt::Key_Left, Qt::Key_Right}) {
        editor = Open(kGetal, QStringLiteral("123"), true);
        QTest::keyClick(editor, toets);
        EXPECT_EQ(grid->Model().Col(), kGetal);
        // The key was used up by dropping the selection, which is why the column did not change.
        EXPECT_FALSE(editor->hasSelectedText());
    }
    // Right at the end goes on to the next column.
    editor = Open(kGetal, QStringLiteral("123"));
    // Open leaves the caret behind the last character, so this key has nowhere to go inside the
    // text.
    QTest::keyClick(editor, Qt::Key_Right);
    EXPECT_EQ(grid->Model().Col(), kTekst);
}

TEST(KarsPositie, LinkerEnRechterEinde)
{
    // The four numbers are caret, selection start, selection end and text length. The caret is at
    // an end when it stands there with nothing selected or with everything selected; a partial
    // selection never counts.
    const struct {
        TKarsPositie p;
        bool links, rechts;
    } gevallen[] = {
        {{0, 0, 0, 0}, true, true},     // empty text
        {{0, 0, 0, 3}, true, false},
        {{3, 3, 3, 3}, false, true},
        {{1, 1, 1, 3}, false, false},
        {{3, 0, 3, 3}, false, true},    // wholly selected, caret at the end
        {{0, 0, 3, 3}, true, false},    // wholly selected, caret at the start
        {{3, 1, 3, 3}, false, false},   // partly selected up to the end
        {{0, 0, 2, 3}, false, false},   // partly selected from the start
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.p.kars) + " " + std::to_string(g.p.selStart) + "-" + std::to_string(g.p.selEind));
        EXPECT_EQ(KarsAanLinkerEinde(g.p), g.links);
        EXPECT_EQ(KarsAanRechterEinde(g.p), g.rechts);
    }
}

TEST(KarsPositie, InDeEditVormBijHetzelfdeTeken)
{
    // A caret position in the shown text is carried over to the edit form by the characters before
    // it that both forms share. In "  -1.250" position 3 has two spaces and the minus before it,
    // which gives 1. In "31-05-2021" position 6 has four digits before it, since the dashes are
    // not in the edit form. When the values differ the answer is -1.
    const struct {
        const char* getoond;
        int kars;
        const char* editVorm;
        int verwacht;
    } gevallen[] = {
        {"1.000,00", 0, "1000,00", 0},
        {"1.000,00", 2, "1000,00", 1},     // after the separator: after the "1"
        {"1.000,00", 4, "1000,00", 3},
        {"1.000,00", 8, "1000,00", 7},     // at the end
        {"  -1.250", 3, "-1250", 1},       // padding and separator gone
        {"31-05-2021", 6, "31052021", 4},
        {"1.000,00", 3, "2500", -1},       // another value
        {"1000", 2, "100", -1},            // a digit gone is another value
        {"Jansen", 3, "Jansen", 3},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.getoond) + " " + std::to_string(g.kars));
        EXPECT_EQ(KarsInEditVorm(QString::fromLatin1(g.getoond), g.kars, QString::fromLatin1(g.editVorm)), g.verwacht);
    }
}

TEST_F(EditorScherm, ShiftF10OpentHetMenuVanHetGridRechtsVanDeTekst)
{
    // The menu lives in this test and the grid only points to it, so it is hidden before the test
    // ends.
    QMenu menu;
    menu.addAction(QStringLiteral("Kalender"));
    grid->PopupMenu = &menu;
    THlvInplaceEdit* editor = Open(kTekst, QStringLiteral("abcd"));
    QTest::keyClick(editor, Qt::Key_F10, Qt::ShiftModifier);
    Verwerk();
    EXPECT_TRUE(menu.isVisible());
    const QPoint oorsprong = editor->mapToGlobal(QPoint(0, 0));
    // For "abcd" the menu opens 35 pixels to the right of the editor's corner and two thirds of
    // the way down, rounded to whole pixels: a height of 18 would give 12.
    EXPECT_EQ(menu.pos(), QPoint(oorsprong.x() + 5 * 7, oorsprong.y() + editor->height() * 2 / 3));
    menu.hide();
}

TEST_F(EditorScherm, KlembordEerstAanHetGridAangeboden)
{
    QApplication::clipboard()->setText(QStringLiteral("99"));
    THlvInplaceEdit* editor = Open(kTekst, QStringLiteral("ab"));
    // When the cell may not be changed the paste stops before the grid is asked, so the counter
    // stays 0.
    grid->magWijzigen = false;
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    TBewerkDoel& commando = *editor;   // the main window's edit command
    // The command answers true although nothing was pasted: true means that it was dealt with.
    EXPECT_TRUE(commando.PlakKlembord());
    EXPECT_EQ(editor->text(), QStringLiteral("ab"));
    EXPECT_EQ(grid->plakVragen, 0);

    grid->magWijzigen = true;
    // The grid now says it did the paste itself, so the editor must leave its own text alone.
    grid->plakZelf = true;
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("ab"));
    EXPECT_EQ(grid->plakVragen, 1);

    // The grid is asked again but declines, and the editor pastes at the caret, which Open put
    // behind "ab".
    grid->plakZelf = false;
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("ab99"));
    EXPECT_EQ(grid->plakVragen, 2);
    EXPECT_TRUE(editor->KanOngedaanMaken());   // the grid answers

    // A read-only cell takes no typed character either.
    grid->magWijzigen = false;
    QTest::keyClicks(editor, QStringLiteral("x"));
    EXPECT_EQ(editor->text(), QStringLiteral("ab99"));
}

TEST_F(EditorScherm, GeenFocusZolangHetGridNietActiefIs)
{
    THlvInplaceEdit* editor = Open(kTekst, QStringLiteral("ab"));
    // The focus is first moved away from the editor; otherwise the check below would see the focus
    // it already had.
    grid->setFocus();
    Verwerk();
    grid->Model().ZetActief(false);
    editor->setFocus();
    // Pending events are handled before the check, so that a focus change that comes later is seen
    // too.
    Verwerk();
    EXPECT_FALSE(editor->hasFocus());
    // The counterpart: with the grid active again the same call does give the editor the focus, so
    // the refusal came from the grid's state.
    grid->Model().ZetActief(true);
    editor = Open(kTekst, QStringLiteral("ab"));
    editor->setFocus();
    Verwerk();
    EXPECT_TRUE(editor->hasFocus());
}

TEST_F(EditorScherm, Schermafdruk)
{
    // Row 2 shows cells as the grid draws them, beside the open editor in row 1.
    grid->cellen[{kGetal, 2}] = QStringLiteral("1250,50");
    grid->cellen[{kTekst, 2}] = QStringLiteral("Huur kantoor");
    Open(kGetal, QStringLiteral("4375"));
    Verwerk();
    const QImage beeld = form->grab().toImage();
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("grideditor.png"))));
}

} // namespace
} // namespace halvorin::test
