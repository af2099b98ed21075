#pragma once

// The behaviour of the house draw grid without a window: the total and shown counts, the fixed rows and
// columns, the current cell, the top-left cell and the anchor, column widths, row heights and tab stops,
// the key algorithm with its run-on across row ends, the hand-over of the focus at the grid's ends, and the
// one-time fitting of the columns and rows to a screen other than 96 pixels per inch.
//
// Coordinates count from 0 and include the fixed columns and rows. A data row is a grid row minus FixedRows;
// a data column is the column itself.
//
// The model reaches the grid that owns it through THlvGridHaken: the hooks that the column grid fills
// (VerlaatCel, KolomAlleenLezen, ...) and the requests to hand the focus on, scroll or repaint. Without a
// hook object the model answers as a bare draw grid does (every cell accepted, no column read-only).

#include <Qt>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvorin {

// Raised by grid operations, with the system's own text.
class EInvalidGridOperation : public std::runtime_error {
public:
    explicit EInvalidGridOperation(const std::string& tekst) : std::runtime_error(tekst) {}
};

enum TGridOption : std::uint16_t {
    goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected,
    goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs, goRowSelect, goAlwaysShowEditor,
    goThumbTracking,
};
using TGridOptions = std::uint16_t;
constexpr TGridOptions GridOptie(TGridOption o) { return static_cast<TGridOptions>(1u << o); }
constexpr TGridOptions StandaardGridOpties = GridOptie(goFixedVertLine) | GridOptie(goFixedHorzLine)
                                             | GridOptie(goVertLine) | GridOptie(goHorzLine)
                                             | GridOptie(goRangeSelect);

struct TGridCoord {
    int X = 0;   // column
    int Y = 0;   // row
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// Directions of ZoekVolgendeCel, VerlaatGrid and TabRichting.
constexpr int RichtingVooruit = 1;
constexpr int RichtingAchteruit = 2;

// What the model asks of the grid that owns it. The defaults are a bare draw grid's answers.
class THlvGridHaken {
public:
    virtual ~THlvGridHaken() = default;

    // Checks and stores the cell VorigeKolom, VorigeRij before the cursor moves to (kolom, rij); -1, -1
    // means there is no target. 0 lets the cursor go.
    virtual int VerlaatCel(int /*kolom*/, int /*rij*/) { return 0; }
    virtual bool KolomAlleenLezen(int /*kolom*/) { return false; }
    virtual bool SelectCell(int /*kolom*/, int /*rij*/) { return true; }
    // Shift+Up and Shift+Down.
    virtual void MeerdereCellenToets() {}
    // The Delete key without editor.
    virtual void BewaarOngedaan() {}
    // Called first inside every change of the counts.
    virtual void PasKolommenAan() {}
    // Hands the focus over at an end of the grid; the owner's override may replace the base decision.
    // Answers whether the focus left (or the cell was refused); nullptr-model owners never see this.
    virtual bool VerlaatGrid(int richting);
    // Moves the cursor to a data cell through the grid's own WM_NAARCEL.
    virtual void StuurNaarCel(int dataKolom, int dataRij);

    // Requests to the widget.
    virtual void GeefFocusDoor(int /*richting*/) {}   // post "next dialog control" (1) or previous (2)
    virtual void CelVerplaatst(TGridCoord /*oud*/, TGridCoord /*nieuw*/) {}
    // FocusCell moved the cursor (the platform's Click).
    virtual void Click() {}
    virtual void TopLeftVerplaatst(TGridCoord /*oud*/) {}
    virtual void AfmetingenGewijzigd() {}   // counts or sizes changed: scroll range and repaint
    virtual void Herteken() {}

    class THlvGridModel* Model = nullptr;
};

class THlvGridModel {
public:
    THlvGridModel();
    THlvGridModel(const THlvGridModel&) = delete;
    THlvGridModel& operator=(const THlvGridModel&) = delete;

    void ZetHaken(THlvGridHaken* haken);
    THlvGridHaken& Haken() { return *haken_; }

    // ---- counts ----
    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    int KolomCount() const { return colCount_; }
    int KolomCountShow() const { return shownCols_; }
    int RijCount() const { return rowCount_ - fixedRows_; }
    int RijCountShow() const { return shownRows_ - fixedRows_; }
    // All shown rows, fixed ones included.
    int ShownRowCount() const { return shownRows_; }

    void ZetKolomCount(int n);
    void ZetKolomCountShow(int n);
    void ZetRijCount(int n);
    void ZetRijCountShow(int n);
    void ZetRowCount(int n);            // all rows, fixed ones included
    void ZetShownRowCount(int n);
    void ZetFixedCols(int n);
    void ZetFixedRows(int n);
    void ZetAfmetingen(int kolomCount, int rijCount, int kolomCountShow, int rijCountShow);
    void ZetRijen(int rijCount, int rijCountShow);
    // Moves the column or row to the end, then lowers the count by one.
    void DeleteColumn(int kolom);
    void DeleteRow(int rij);
    void MoveColumn(int van, int naar);
    void MoveRow(int van, int naar);

    int DataKolom(int kolom) const { return kolom; }
    int GridKolom(int kolom) const { return kolom; }
    int DataRij(int rij) const { return rij - fixedRows_; }
    int GridRij(int rij) const { return rij + fixedRows_; }
    TGridCoord HuidigeDataCel() const { return {DataKolom(current_.X), DataRij(current_.Y)}; }

    // ---- sizes ----
    int DefaultColWidth() const { return defaultColWidth_; }
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void ZetDefaultColWidth(int w);
    // Drops the individual row heights, as the platform's setter does.
    void ZetDefaultRowHeight(int h);
    int ColWidth(int kolom) const;
    int RowHeight(int rij) const;
    void ZetColWidth(int kolom, int breedte);
    void ZetRowHeight(int rij, int hoogte);
    bool TabStop(int kolom) const;
    void ZetTabStop(int kolom, bool waarde);
    int GridLineWidth() const { return gridLineWidth_; }
    void ZetGridLineWidth(int w);
    // The line width that spaces the cells: GridLineWidth when a line option of the axis is on, else 0.
    int EffectieveLijnBreedteKolom() const;
    int EffectieveLijnBreedteRij() const;

    // The client area the grid shows its cells in; decides the fully visible cells and the scroll limits.
    void ZetClientGrootte(int breedte, int hoogte);
    int ClientBreedte() const { return clientBreedte_; }
    int ClientHoogte() const { return clientHoogte_; }

    // ---- switches ----
    TGridOptions Options() const { return options_; }
    bool HeeftOptie(TGridOption o) const { return (options_ & GridOptie(o)) != 0; }
    void ZetOptions(TGridOptions opties);
    bool Actief() const { return actief_; }
    void ZetActief(bool v) { actief_ = v; }
    bool AllesAlleenLezen() const { return allesAlleenLezen_; }
    void ZetAllesAlleenLezen(bool v) { allesAlleenLezen_ = v; }
    bool DoorgaandeCursor() const { return doorgaandeCursor_; }
    void ZetDoorgaandeCursor(bool v) { doorgaandeCursor_ = v; }
    bool OverwriteMode() const { return overwriteMode_; }
    void ZetOverwriteMode(bool v) { overwriteMode_ = v; }

    // ---- cursor ----
    int Col() const { return current_.X; }
    int Row() const { return current_.Y; }
    int Rij() const { return current_.Y; }   // the published read-only current row, fixed rows included
    TGridCoord Current() const { return current_; }
    TGridCoord Anchor() const { return anchor_; }
    int LeftCol() const { return topLeft_.X; }
    int TopRow() const { return topLeft_.Y; }
    TGridRect Selection() const;
    void ZetCol(int kolom);
    void ZetRow(int rij);
    void ZetTopRow(int rij);
    void ZetLeftCol(int kolom);
    // WM_NAARCEL: Col := the larger of the column and FixedCols, then Row := GridRij(row).
    void NaarCel(int dataKolom, int dataRij);
    // Moves the cursor (range checked: "Grid index out of range"); the anchor follows unless an extended
    // selection keeps it.
    void FocusCell(int kolom, int rij, bool verplaatsAnker);
    void MoveCurrent(int kolom, int rij, bool verplaatsAnker, bool toon);
    // Moves the top-left cell, limited to the valid range.
    void MoveTopLeft(int kolom, int rij);
    // Top-left, current cell and anchor to the first non-fixed cell.
    void Initialize();

    int VorigeKolom() const { return vorigeKolom_; }
    int VorigeRij() const { return vorigeRij_; }
    void ZetVorigeCel(int kolom, int rij) { vorigeKolom_ = kolom; vorigeRij_ = rij; }
    void OnthoudVorigeCel() { ZetVorigeCel(current_.X, current_.Y); }

    // The last column or row that the client area shows in full (at least the first scrolled one).
    int LaatsteVolZichtbareKolom() const;
    int LaatsteVolZichtbareRij() const;
    int VisibleColCount() const { return LaatsteVolZichtbareKolom() - topLeft_.X + 1; }
    int VisibleRowCount() const { return LaatsteVolZichtbareRij() - topLeft_.Y + 1; }
    // The greatest top-left that still shows the last cell.
    TGridCoord MaxTopLeft() const;

    // ---- keys ----
    // The key algorithm of the grid. Shift+Tab may come as Key_Backtab.
    void KeyDown(int toets, Qt::KeyboardModifiers shift);
    // From cell, forward (1) or backward (2), to the next cell whose column is a tab stop; false when the
    // focus left the grid on the way.
    bool ZoekVolgendeCel(int richting, TGridCoord& cel);
    // The base decision at an end of the grid: VerlaatCel(-1, -1); when refused TabRichting := 0 and the
    // focus stays; else the cursor goes to the first data cell, the focus is handed on in the direction and
    // TabRichting := direction. Always true.
    bool VerlaatGridBasis(int richting);

    // ---- screen fitting ----
    bool KolommenPassingOpen() const { return fitKolommen_; }
    bool RijenPassingOpen() const { return fitRijen_; }
    // Fits each axis once when pixelsPerInch is not 96 (nothing at 96). Answers the new height of the
    // grid's window when the rows were fitted, else -1.
    int PasAanScherm(int pixelsPerInch, int vScrollBarBreedte, int hScrollBarHoogte);

    // ---- scale change ----
    // A form is scaled by m / d: DefaultRowHeight := MulDiv(DefaultRowHeight + 1, m, d) - 1. Answers the
    // font name the grid takes ("MS Sans Serif" for a row height of 15, "Courier New" otherwise), or an
    // empty text when m equals d.
    std::string ChangeScale(int m, int d);

private:
    void ChangeSize(int nieuweColCount, int nieuweRowCount);
    void ZetCountsZonderCheck(int colCount, int rowCount);
    void BeperkCursor();
    void ClampInView(TGridCoord cel);
    bool IsTabStopKolom(int kolom) const { return TabStop(kolom); }

    THlvGridHaken standaardHaken_;
    THlvGridHaken* haken_ = &standaardHaken_;

    int colCount_ = 1;
    int rowCount_ = 1;
    int shownCols_ = 1;
    int shownRows_ = 1;
    int fixedCols_ = 0;
    int fixedRows_ = 0;
    int defaultColWidth_ = 92;
    int defaultRowHeight_ = 17;
    int gridLineWidth_ = 1;
    std::vector<int> colWidths_;    // empty: all DefaultColWidth
    std::vector<int> rowHeights_;   // empty: all DefaultRowHeight
    std::vector<char> tabStops_;    // empty: all true
    TGridOptions options_ = StandaardGridOpties;
    bool actief_ = true;
    bool allesAlleenLezen_ = false;
    bool doorgaandeCursor_ = false;
    bool overwriteMode_ = false;
    TGridCoord current_;
    TGridCoord anchor_;
    TGridCoord topLeft_;
    int vorigeKolom_ = -1;
    int vorigeRij_ = -1;
    int clientBreedte_ = 0;
    int clientHoogte_ = 0;
    bool fitKolommen_ = true;
    bool fitRijen_ = true;
    bool verlatend_ = false;   // inside VerlaatGrid
};

// The fitting of one axis to the client size (pure, for tests at any pixels per inch):
//   maten       the sizes of every cell of the axis (changed in place);
//   fixed       the number of fixed cells, shown the shown count (fixed ones included);
//   lijn        the effective line width;
//   client      the client width or height;
//   scrollBar   columns: the width of the vertical scroll bar when there is one, else 0; rows: 0.
// Columns are truncated and the last shown column takes the rest; rows are rounded half up.
struct TAsPassing {
    int grens = 0;                 // boundary of the shown cells after fitting
    int laatsteVolZichtbaar = 0;   // shown count - 1
};
TAsPassing PasKolommenAanClient(std::vector<int>& maten, int fixed, int shown, int lijn, int client,
                                int scrollBar);
TAsPassing PasRijenAanClient(std::vector<int>& maten, int fixed, int shown, int lijn, int client);

// The new DefaultRowHeight after a scale change by m / d.
int GeschaaldeRijHoogte(int defaultRowHeight, int m, int d);

} // namespace halvorin
