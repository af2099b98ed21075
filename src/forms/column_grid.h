#pragma once

// The column grid: the house draw grid with a cell store, typed columns (TColObject), a key filter, the check
// of a cell when the cursor leaves it, and the exchange of typed values with the return's variables through
// the binding list. Cells are numbered into item numbers, by which the binding knows them.
//
// A screen builds its grid in code: it sets the counts and the columns and ends with NaLaden, which matches
// the columns to the column count, applies the read-only state, puts the cursor on the first editable
// column, writes the headings and sizes the grid.

#include "forms/column_definition.h"
#include "forms/column_tie.h"
#include "forms/grid_cells.h"
#include "forms/hlv_grid.h"
#include "forms/pasted_values.h"
#include "forms/theme_applier.h"
#include "forms/undo_list.h"

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace halvorin {

enum TNummerStyle { nsHorz, nsVert };

// A value of the wrong kind brought to a column by the program.
class EGridFout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A cell of a grid as a refused value names it: full-width numbers, so any cell of any grid is reachable.
struct TCelPositie {
    int ComponentIndex = INT_MAX;   // INT_MAX: no valid current cell
    int Kolom = 0;
    int Rij = 0;
    int ItemNummer = 0;
};

class TKolomPopUp;

class TKolomGrid : public THlvDrawGrid, public TKolomGridBand, public TGridCelBron, public TThemaControl {
public:
    // The scheme: the grid treatment of the theme applier.
    void PasThemaToe(const TThema& thema) override;
    explicit TKolomGrid(QWidget* ouder = nullptr);
    // Unties the total labels and lines placed under its columns.
    ~TKolomGrid() override;

    // ---- columns ----
    TColData& ColData() { return colData_; }
    const TColData& ColData() const { return colData_; }
    // The definition of a column (the list is first matched to the column count).
    TColObject& Kolom(int kolom);
    TvalType KolomValidatie(int kolom) { return Kolom(kolom).Validatie(); }
    void SetKolomReadonly(int kolom, bool waarde) { Kolom(kolom).SetReadonly(waarde); }
    void SetKolomDisplayNul(int kolom, bool waarde) { Kolom(kolom).DisplayNul = waarde; }

    // The set-up steps after a screen has built its grid.
    void NaLaden();
    // The headings (KopRegel of each column) into the first fixed row.
    void ZetKopRegels();

    int TextMarge() const { return textMarge_; }
    void ZetTextMarge(int marge);
    TNummerStyle NummerStyle = nsHorz;
    // Obsolete: decimals are a property of a column. Setting it stores the value and says so.
    std::uint8_t Decimalen() const { return decimalen_; }
    void ZetDecimalen(std::uint8_t waarde);

    // ---- cells ----
    int KolomCount() const override { return Model().KolomCount(); }
    int RijCount() const override { return Model().RowCount(); }
    std::string GetCells(int kolom, int rij) const override { return cellen_.Tekst(kolom, rij); }
    void SetCells(int kolom, int rij, const std::string& tekst) override;
    void* GetObjects(int kolom, int rij) const override { return cellen_.Object(kolom, rij); }
    void SetObjects(int kolom, int rij, void* object) override;
    void ZetUpdateState(bool aan) override;
    // The view of a row (fixed rows included) or of a column; made on first use and kept.
    TKolomGridStrings& Rows(int rij);
    TKolomGridStrings& Cols(int kolom);

    // ---- values (data coordinates) ----
    int ItemNummer(int kolom, int rij) const override;
    void ZetWaarde(const TTypeRec& waarde, int kolom, int rij) override;
    void ZetWaarde(int kolom, int rij, std::int32_t waarde);
    void ZetWaarde(int kolom, int rij, char waarde);
    void ZetWaarde(int kolom, int rij, const std::string& waarde);
    bool HaalWaarde(TTypeRec& waarde, int kolom, int rij) override;
    TvalType HetType(int kolom) const override;
    void HuidigeCel(int& kolom, int& rij) const override;

    // ---- checks ----
    const std::string& Foutmelding() const { return foutmelding_; }
    // The beep of a refused key or click (tests count it).
    static std::function<void()> Piep;
    // Extra validation when a cell is left: the stripped text and the may-leave flag.
    std::function<void(TKolomGrid& grid, const std::string& tekst, bool& magVerlaten)> OnExitField;
    // The insert-row command's text, which the hook may change.
    std::function<void(TKolomGrid& grid, std::string& tekst)> BijInvoegenRegel;

    // ---- read-only ----
    bool NegeerAlleenLezen() const { return negeerAlleenLezen_; }
    void ZetNegeerAlleenLezen(bool waarde);
    void ZetAlleenLezen(bool waarde) override;
    bool AlleenLezenSlot() const { return alleenLezen_; }
    void ControleerAlleenLezen() override;
    void NaarEersteBewerkbareKolom();

    // ---- the commands of the context menu (column_grid_commands.cpp) ----
    virtual void CmdOngedaanMaken();
    virtual void CmdKopieer();
    virtual void CmdPlak();
    virtual void CmdKnip();
    virtual void CmdInvoegenRegel();
    virtual void CmdLeegmakenRegel();
    virtual void CmdEuroNaarGulden();
    virtual void CmdGuldenNaarEuro();
    virtual void CmdRekenmachine();
    virtual void CmdKalender();
    virtual void CmdDatumVandaag();
    virtual void CmdLandcode();
    virtual void CmdNaarIBAN() {}
    virtual void CmdMeerdereCellen();
    virtual void CmdDoorkopieren();
    TKolomPopUp* KolomPopUp() const { return popup_; }

    // ---- block paste and undo (grid coordinates) ----
    // Takes the undo snapshot of a cell that is about to be edited (not of an empty cell).
    void OnthoudCel(int kolom, int rij);
    // Pushes the pending snapshot when it belongs to the current cell.
    void BewaarOngedaan() override;
    bool CelIsLeeg(int kolom, int rij);
    bool RegelIsLeeg(int rij);
    // Pushes the present texts of the block that the text will cover.
    void BewaarBlokOngedaan(int kolom, int rij, const std::string& tekst);
    // Pastes a block (cells separated by tabs, rows ended by CR LF) at a cell: each piece is read as its cell reads
    // it (a value cell through LeesWaarde, so a piece holding another control character is no value; a text cell
    // takes such a character as a blank) and transferred as a typed one would be; refused pieces keep their cells
    // and give one warning at the end; one update request follows. Returns the characters that text columns did
    // not take (each once), for the paste's note; a paste from outside also notes the text pieces cut to their
    // column and the lines that found no row.
    std::string PlakTekst(int kolom, int rij, const std::string& tekst);
    // Pastes at the current cell, with an undo entry first when asked; returns what PlakTekst returns.
    std::string PlakBlok(const std::string& tekst, bool metOngedaan);
    // One piece into the current cell, then the cell is left; returns what PlakTekst returns. A value cell the user
    // has not typed in takes the piece's value in place of its own; after typing, or over a selection, the piece goes
    // in at the caret and the whole text is read as one value (a text that is not one leaves the cell as it was).
    std::string PlakInEditor(const std::string& tekst);
    // Empties the rectangle (grid coordinates) with one undo entry; the cursor goes to its first cell.
    void WisBlok(int eersteKolom, int laatsteKolom, int eersteRij, int laatsteRij);
    bool IsBewerkbareCel(int kolom, int rij);
    // One column and one row: the grid is a field of one line.
    bool IsEenCel();
    int InvoegenRegel() override;
    void Valutaconversie(bool naarGulden);
    void Doorkopieren();
    bool KopieerSelectie() override;
    bool KnipSelectie() override;
    bool PlakKlembord() override;
    // A text from outside (the clipboard, a drop, the selection) pasted at the current cell as the clipboard is.
    bool PlakVanBuiten(const QString& tekst);
    bool MaakOngedaan() override;
    bool KanOngedaanMaken() const override;
    bool KanOngedaanMaken() override { return std::as_const(*this).KanOngedaanMaken(); }

    // A paste or an inserted row needs the row after the last; a subclass may add one.
    virtual void RegelTekort() {}
    // A subclass with a button in its cells answers true and the button's width.
    virtual bool HeeftCelKnop(int /*kolom*/, int /*rij*/) { return false; }
    virtual int CelKnopMaat() { return 0; }

    // ---- the grid's hooks ----
    bool WeigerMuisCel(int x, int y) override;
    void DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect, TGridDrawState staat) override;
    bool SelectCell(int kolom, int rij) override;
    void MeerdereCellenToets() override { CmdMeerdereCellen(); }
    int VerlaatCel(int kolom, int rij) override;
    int BevestigCel() override;
    void PasKolommenAan() override;
    // Column widths, the grid's bounds and the tied controls from the columns (column_grid_sizing.cpp).
    void SetSizeGridGoed() override;
    // Places the controls tied to a column: left edge in the parent's coordinates and the column's width.
    void AlignCalcLabels(int kolom, int links, int breedte);
    bool IsGetalKolom(std::uint8_t& kolomSoort) override;
    bool KolomAlleenLezen(int kolom) override;
    QString GetEditText(int kolom, int rij) override;
    void SetEditText(int kolom, int rij, const QString& tekst) override;
    // A text column's editor takes at most what may be typed in the column (its MaxInvoerLengte), also when
    // a text comes in at once (an input method, a paste of the line edit itself); other kinds have no limit.
    int GetEditLimit() override;
    void KeyPress(char& teken) override;
    void DoEnter() override;

    // ---- tie with the controls under its columns ----
    QWidget* GridWidget() override { return this; }
    void ZetKolomTabStop(int kolom, bool waarde) override { Model().ZetTabStop(kolom, waarde); }
    void Herteken() override { viewport()->update(); }

    // ---- house control ----
    THuisRol Rol() const override { return THuisRol::KolomGrid; }
    void VerlaatControl() override { BevestigCel(); }
    void VervangTeksten(const std::function<std::string(const std::string&)>& vervang) override;

    // The display text of an edit text of the column.
    std::string Weergave(const std::string& waarde, int kolom);

protected:
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // A text dropped on a cell that is not open: the cursor moves to the cell as a click moves it, and the text is
    // pasted there as Ctrl+V on the cell pastes it.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void CelGewijzigd(int kolom, int rij);
    void Weigeren(int kolom, int rij);
    void HervormCel();
    void RekenResultaat();
    // Runs a transfer with an overflow of its calculation reported once in our own words; true when one
    // happened.
    bool MetOverloopMelding(const std::function<void()>& overdracht);
    // The current cell's text: the editor's while it shows.
    std::string HuidigeCelTekst();
    // The clipboard's text as a system text with CR LF line ends.
    static std::string KlembordTekst();
    // What a cell of the column takes of a pasted piece. From outside a value cell takes a piece only when it
    // reads as one value of its kind (LeesWaarde); otherwise none, and the piece is named in the paste's note.
    // afgerond: the value was rounded to the column's decimals.
    std::optional<std::string> KlembordStuk(const std::string& stuk, const TColObject& def, bool& afgerond);

    TColData colData_;
    TGridCellen cellen_;
    std::map<int, std::unique_ptr<TKolomGridStrings>> views_;
    int textMarge_ = 2;
    std::uint8_t decimalen_ = 0;
    bool updateState_ = false;
    bool tekenenOpen_ = false;
    int bewerkDiepte_ = 0;
    bool bezigMetMaat_ = false;
    bool overloop_ = false;
    bool alleenLezen_ = false;
    bool negeerAlleenLezen_ = false;
    std::string foutmelding_;
    bool plakAfgekapt_ = false;  // the last paste into the editor was cut off at the field's length
    // A paste from the clipboard is running: a value cell takes a piece only when it reads as one value.
    bool klembordPlak_ = false;
    // The pieces that paste left out because they did not read as their cell's kind, for its note.
    std::vector<TGeweigerdStuk> geweigerdeStukken_;
    // The pieces it took rounded.
    std::vector<TAfgerondStuk> afgerondeStukken_;
    // The text pieces it cut to their column's length, with that length.
    std::vector<std::pair<std::string, int>> ingekorteStukken_;
    // The lines of its block that found no row.
    std::size_t regelsZonderRij_ = 0;
    // The cell and text last refused with a warning, and whether that warning is up now.
    struct TGeweigerd {
        int kolom = -1;
        int rij = -1;
        std::string tekst;
        bool operator==(const TGeweigerd&) const = default;
    };
    std::optional<TGeweigerd> geweigerd_;
    // The text that refused cell then held (as typed).
    std::string geweigerdeCelTekst_;
    bool waarschuwingOpen_ = false;
    // What ZetWaarde last showed in each cell, so that an update cycle that brings the same value to an
    // unchanged cell formats and paints nothing.
    struct TGetoond {
        bool geldig = false;
        TTypeRec waarde;
        std::string tekst;
        std::uint32_t formaat = 0;
        std::string valuta;
    };
    std::vector<TGetoond> getoond_;
    // The edit form of a cell's text (StripString). A text the cell shows unchanged from its variable stays
    // whole, also when it is longer than the column takes (stored so before): entering and leaving the cell
    // never cuts it. What came into the cell otherwise is cut to the column.
    std::string StripCel(int kolom, int gridRij);
    // What ZetWaarde showed in a text cell whose text is still the one it showed, or its edit form: the user has
    // not changed it. Null otherwise (another kind of column, a text typed or pasted, a cell filled otherwise).
    const TGetoond* OngewijzigdeTekst(int kolom, int gridRij);
    TUndoInfo snapshot_;
    bool snapshotOpen_ = false;
    TKolomPopUp* popup_ = nullptr;
};

} // namespace halvorin
