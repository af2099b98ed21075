#pragma once

// The grid's in-place editor: the line edit that the grid lays over the current cell. Arithmetic keys in a
// number column open the calculator, Shift+F10 opens the grid's menu, the moving keys go to the grid, and
// clipboard and undo are offered to the grid first.

#include "forms/edit_commands.h"

#include <QLineEdit>
#include <QPointer>

namespace halvorin {

class THlvCustomGrid;

// Where the caret stands, with the selection as start and end (both the caret's position without one).
struct TKarsPositie {
    int kars = 0;
    int selStart = 0;
    int selEind = 0;
    int lengte = 0;
};
// At the right end: the caret at the end, the selection starting at 0 or empty, and ending at the end.
bool KarsAanRechterEinde(const TKarsPositie& p);
// At the left end: the caret at 0, the selection starting at 0 and ending at 0 or at the end.
bool KarsAanLinkerEinde(const TKarsPositie& p);
// Whether a typed arithmetic character in a number column opens the calculator: every one of "*/+-Xx:\"
// does, except "-" typed with the selection starting at 0 while the trimmed text holds no "-" or some text
// is selected (then it is a sign).
bool OpentRekenmachine(QChar teken, const QString& tekst, int selStart, bool tekstGeselecteerd);

// Where the caret at `kars` in the shown text stands in its edit form: at the same character, when the edit form
// is the shown text without some of its separators or padding; -1 when it is another text.
int KarsInEditVorm(const QString& getoond, int kars, const QString& editVorm);

// The control the user works in when the widget has the focus: a grid's in-place editor stands for its grid;
// any other widget for itself.
QWidget* ControlVanFocus(QWidget* widget);

// The main window's edit commands reach the editor as a TBewerkDoel, so they too pass the grid first.
class THlvInplaceEdit : public QLineEdit, public TBewerkDoel {
public:
    explicit THlvInplaceEdit(THlvCustomGrid* grid);

    THlvCustomGrid* Grid() const { return grid_; }
    TKarsPositie KarsPositie() const;

    // The clipboard and undo commands, offered to the grid first.
    void Knip();
    void Kopieer();
    void Plak();
    void Wis();
    void Ongedaan();
    // Whether an undo is possible: the grid answers.
    bool KanOngedaanMaken() const override;

    bool KnipSelectie() override { Knip(); return true; }
    bool KopieerSelectie() override { Kopieer(); return true; }
    bool PlakKlembord() override { Plak(); return true; }
    bool MaakOngedaan() override { Ongedaan(); return true; }

    // Opens the calculator with the sign and the text as its first operand; OK empties the text.
    void OpenRekenmachine(char teken, const QString& tekst);

    // Fresh: in overwrite mode the editor has just opened on a cell and nothing is typed yet; its text is drawn
    // selected. The first typed character (and Backspace or Delete) then replaces the whole value. A click that
    // brings the keys into the cell keeps it fresh, as Tab does; a click in the editor that has the keys already
    // puts the caret where it was clicked, End and Home move it, a double click or F2 puts it at the end: from
    // then on the value is edited and typing inserts at the caret. Without overwrite mode a cell is never fresh:
    // it opens with the caret at the end of its value.
    bool Vers() const { return vers_; }
    // Loads the cell's edit text: in overwrite mode fresh, the whole text selected, as the first key replaces it;
    // otherwise with the caret at its end, as the first key adds to it.
    void LaadCel(const QString& tekst, bool overschrijven);
    // The program changed the cell: a fresh editor shows the new text fresh, an edit in progress takes it.
    void NieuweCelTekst(const QString& tekst, bool overschrijven);
    // Esc: the cell's own text again, fresh.
    void Herstel(bool overschrijven) { LaadCel(celTekst_, overschrijven); }
    // Whether the text differs from the cell's own (an edit in progress that Esc would cancel).
    bool Gewijzigd() const { return text() != celTekst_; }
    // The grid has written the editor's text into the cell (also a text it then refused): that text is the cell's
    // own from now on, so that a correction of it (emptying it among them) counts as a change.
    void TekstIsCelTekst() { celTekst_ = text(); }
    // Starts editing the value: no selection, the caret at the end.
    void BewerkWaarde();
    // A window of the grid's own (the multi-cell dialog) has stood over the cell: the cell counts as left, so the
    // next click into it enters it as the user's preference says (a value not changed is fresh: selected, and the
    // first key replaces it), as the first key does. The click that would otherwise put the caret is that entry.
    void KomTerugInCel();
    // Set by the grid when it hands its focus to the editor; a focus that comes otherwise (a click straight
    // into the editor) enters the grid as well.
    void ZetFocusVanGrid(bool waarde) { focusVanGrid_ = waarde; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // A text dropped from outside and a middle-click paste of the selection go the grid's paste road.
    void dropEvent(QDropEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Draws the line edit and, while its grid or the editor has the keyboard, the cell's focus frame over it.
    void paintEvent(QPaintEvent* e) override;

private:
    // The key table; true when the key went to the grid.
    bool KeyDown(QKeyEvent* e);
    // The character steps; false when the character is dropped.
    bool KeyPress(QKeyEvent* e);
    void NaarGrid(QKeyEvent* e);
    // A text from outside (a drop, the selection) at a point of the editor through the column grid's paste; false
    // when the editor's grid is no column grid.
    bool PlakVanBuiten(const QString& tekst, const QPoint& plek);

    QPointer<THlvCustomGrid> grid_;
    bool vers_ = false;
    // The last click ended the fresh state, at this time: a double click that it starts still counts as a
    // double click on a fresh cell.
    bool klikOpVers_ = false;
    quint64 klikOpVersTijd_ = 0;
    // The focus came with a mouse press (which Qt delivers right after it): that click entered the cell.
    bool klikBijBinnenkomst_ = false;
    // The button of that click is still down: it neither moves the caret nor selects.
    bool drukBijBinnenkomst_ = false;
    // Set by KomTerugInCel: the next click into the editor enters the cell.
    bool terugInCel_ = false;
    bool focusVanGrid_ = false;
    QString celTekst_;
};

} // namespace halvorin
