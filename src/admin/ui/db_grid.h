#pragma once

// THlvDbGrid, the data grid under every database list: the rows of a row set of the database layer in a
// table view, with alternating row colours, a highlighted sort column, titles drawn by the grid itself (button
// or flat style, pressed state, sort triangle, captions over two lines at "_", shortened with "..."), one
// record per wheel step, the column dialog (Ctrl+K) and a column layout kept as two texts in a settings
// section.
//
// The rows stay in the row set as read (in the database's order); a cell's text becomes a QString only when
// it is painted. The columns are the grid's own list in display order: a hidden column has width 0 (never a
// hidden flag), so that layouts written and read back keep every column. The selected rows are the
// bookmarks; their IDs survive a re-query.

#include "admin/db_grid_layout.h"
#include "admin/db_grid_sorting.h"
#include "forms/scheme_colours.h"
#include "foundation/screen_routines.h"

#include <QFont>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

class QStyleOptionViewItem;

namespace halvorin {

namespace ado {
class Value;
}
class THlvRijenSet;
class TIniFile;
class THlvDbGridModel;
class THlvDbGridKop;

enum THeaderStyle { hsCustom, hsButtons, hsFlat };
enum TGridStyle { gsCustom, gsUsePropertys };

// The platform's system colours the grid starts with (resolved through the installed palette).
inline constexpr TColor clWindow = 0xFF000005u;
inline constexpr TColor clWindowText = 0xFF000008u;
inline constexpr TColor clHighlight = 0xFF00000Du;
inline constexpr TColor clHighlightText = 0xFF00000Eu;
inline constexpr TColor clCream = RGBKleur(0xFF, 0xFB, 0xF0);

class THlvDbGrid : public QTableView {
    Q_OBJECT
public:
    explicit THlvDbGrid(QWidget* ouder = nullptr);
    ~THlvDbGrid() override;

    // ---- Colours (platform colour values) and styles.
    TColor OddRowColor = clWhite;
    TColor EvenRowColor = clCream;
    TColor SortedColumnColor = RGBKleur(0xF8, 0xF6, 0xE8);
    TColor SelectedColor = clHighlight;
    TColor SelectedTextColor = clHighlightText;
    TColor FixedColor = clBtnFace;
    TColor Color = clWindow;
    TColor TekstKleur = clWindowText;
    TColor TitleFontColor = clWindowText;
    // The title font; its point size decides two-line captions (from 16).
    QFont TitleFont;
    THeaderStyle HeaderStyle = hsCustom;
    TGridStyle GridStyle = gsCustom;

    // Draws a title cell in style hsCustom (the rectangle shrunk by one pixel); without it nothing is drawn.
    std::function<void(int kolom, QPainter& painter, const QRect& rect)> OnDrawHeader;
    // Changes the font and text colour of a data cell before it is drawn.
    std::function<void(int kolom, bool geselecteerd, QFont& font, QColor& kleur)> OnTextColoring;
    // Maps a column name to the field text sorted on (one or more fields separated by ",").
    std::function<void(THlvDbGrid* sender, std::string& veldNaam)> OnSetVeldNaam;
    std::function<void(int kolom)> OnTitleClick;
    std::function<void()> OnDblClick;

    // ---- The rows.
    // The row set shown (not owned); DataVernieuwd after it was opened, closed or re-run.
    void ZetDataSet(THlvRijenSet* set);
    THlvRijenSet* DataSet() const { return set_; }
    void DataVernieuwd();
    int RijAantal() const;
    // The current row (0-based), -1 when there is none; the row set stands on it too.
    int HuidigeRij() const;
    // Makes the row current; the marks are cleared unless behoudMarkeringen (in multi-select mode).
    void ZetHuidigeRij(int rij, bool behoudMarkeringen = false);
    // A field of a row; nullptr when the field or row does not exist.
    const ado::Value* Veld(int rij, const std::string& naam) const;
    // A cell's text as the grid shows it.
    std::string CelTekst(int rij, int kolom) const;
    bool MultiSelect() const { return multiSelect_; }
    void ZetMultiSelect(bool aan);
    std::vector<int> GeselecteerdeRijen() const;
    bool IsRijGeselecteerd(int rij) const;
    // The first row on screen and the number of whole rows the view shows.
    int BovensteRij() const;
    int ZichtbareRijen() const;
    // Scrolls so that the row stands at the screen row (1 = top) as far as the rows allow.
    void ZetSchermRij(int rij, int schermRij);

    // ---- The columns.
    const std::vector<TGridKolom>& Kolommen() const { return kolommen_; }
    void ZetKolomLijst(std::vector<TGridKolom> kolommen);
    int KolomAantal() const { return static_cast<int>(kolommen_.size()); }
    // The index of the column of a field name, -1 when none.
    int KolomIndex(const std::string& veldNaam) const;
    void ZetKolomBreedte(int kolom, int breedte);
    int KolomBreedte(int kolom) const;
    void VerplaatsKolom(int van, int naar);
    // Applies a layout; a width that is no whole number ends it there and is logged (never raised).
    void ZetKolomIndeling(const std::string& namen, const std::string& breedten);
    void GetKolomIndeling(std::string& namen, std::string& breedten) const;
    void LeesKolomInstellingen(const std::string& sectie, TIniFile& ini);
    void BewaarKolomInstellingen(const std::string& sectie, TIniFile& ini);
    void BewaarBeginIndeling();
    bool HeeftBeginIndeling() const;
    void HerstelBeginIndeling();
    std::string KolomTitel(int kolom) const;
    std::string KolomOmschrijving(int kolom) const;
    int MinimaleKolomBreedte(int kolom) const;
    // Columns whose texts (in the rows read) are cut get the room the view has to spare beside all columns, and
    // what columns wider than their longest text (and their title) can give up: each as much as its longest text
    // needs when that room holds it for all of them, else a share in proportion to what each lacks.
    void GeefVrijeRuimteAanAfgekapteKolommen();
    // Shows the column dialog "Kolominstellingen" modally for this grid.
    virtual void ZetKolommen();

    // ---- Sorting.
    void ZetSortering(const std::string& kolom, int richting);
    const std::string& SorteerKolom() const { return sortering_.SorteerKolom; }
    const std::string& OrderByTekst() const { return sortering_.OrderByTekst; }
    int SorteerRichting() const { return sortering_.SorteerRichting; }
    virtual void DoSetVeldNaam(std::string& veldNaam);

    // ---- Drawing, called by the grid's delegate and title row.
    virtual void TekenCel(QPainter& painter, const QStyleOptionViewItem& optie, int rij, int kolom);
    virtual void TextColoring(int kolom, bool geselecteerd, QFont& font, QColor& kleur);
    virtual void DrawHeader(QPainter& painter, const QRect& rect, int kolom);
    // The title row's pressed state: the mouse is down on this title.
    bool TitelIngedrukt(int kolom) const;
    // The title lines of a column as drawn in a rectangle (shortened, two lines from title size 16).
    std::vector<std::string> TitelRegels(int kolom) const;

    // The colour as Qt shows it.
    static QColor Q(TColor kleur);

protected:
    virtual void TitleClick(int kolom);
    void keyPressEvent(QKeyEvent* toets) override;
    // Letters do not move the current row here (the list's type-ahead search does that).
    void keyboardSearch(const QString& zoek) override;
    void wheelEvent(QWheelEvent* wiel) override;
    void mouseDoubleClickEvent(QMouseEvent* muis) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;
    void currentChanged(const QModelIndex& huidig, const QModelIndex& vorig) override;

    // The keys' modifiers of the last key press.
    Qt::KeyboardModifiers LaatsteShift() const { return shift_; }
    // Re-reads the columns into the view, keeping the current row and the marks.
    void KolommenGewijzigd();

private:
    friend class THlvDbGridKop;
    void PasBreedtesToe();
    void WerkHoogtesBij();
    void ToonHorizontaleBalk();

    THlvRijenSet* set_ = nullptr;
    THlvDbGridModel* model_ = nullptr;
    THlvDbGridKop* kop_ = nullptr;
    std::vector<TGridKolom> kolommen_;
    TKolomIndeling beginIndeling_;
    TGridSortering sortering_;
    bool multiSelect_ = false;
    bool breedtesZetten_ = false;
    Qt::KeyboardModifiers shift_;
};

// The grid's branch of the colour scheme: window colour, text colour, fixed colour and the selection colours.
// The even rows get the window colour with 20 added to each component when no component exceeds 128 (a dark
// window), else 10 taken off; the sorted column likewise 33 added, else 20 taken off.
void ZetSchemaKleuren(THlvDbGrid& grid, TColor venster, TColor tekst, TColor vast, TColor selectie,
                      TColor selectieTekst);
// For the program's theme applier: when the control is a database grid, gives it the current scheme's colours
// (scheme_colours.h) and answers true; any other control answers false.
bool ZetKleurEnFontDbGrid(QWidget* control);

} // namespace halvorin
