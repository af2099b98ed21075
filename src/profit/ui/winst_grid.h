#pragma once

// The profit grid: a column grid of profit rows with two value columns (fiscal value this year and last
// year) and, in front of each line, a small button that opens the row's detail dialog. At the end of its
// set-up (Laden) the grid registers each line as a profit row with the profit component; it shows the
// rows' fiscal values through the binding list and, after the detail dialog, pushes the new values through
// the binding and asks its page to update.
//
// The row sync (cell texts into Value0 and Value1, and Gewijzigd) runs in the update step, after a cell is
// confirmed and at the end of each update cycle of the grid's form; painting only draws.

#include "forms/column_grid.h"
#include "profit/profit_rows.h"

#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace halvorin {

class THlvWinstData;
class TWinstGrid;

enum class TUsageState { usEmpty, usUnused, usUsed, usDisable };

// The button in front of a line: "=" normally, "#" when the row's entered specification is not sent, "="
// again for a row of the consolidated master.
class TInplaceButton : public QToolButton {
public:
    TInplaceButton(TWinstGrid* grid, int regel);

    TLRowData* Row = nullptr; // not owned
    int Line = 0;
    int Column = 0;

    // The side of the square button at 9 points.
    static constexpr int kKnopMaat = 14;

    // Sets the caption from the row's state (only when it differs).
    void ZetDetailModus();
    // The button square with the given side, its caption's size in proportion.
    void PasMaatAan(int zijde);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

class TWinstGrid : public TKolomGrid, public TWinstGridLink {
public:
    static constexpr int kCelKnopMaat = 15;

    explicit TWinstGrid(QWidget* ouder = nullptr);
    // The rows that point at this grid forget it.
    ~TWinstGrid() override;

    // ---- the designer's lists ----
    int RegelAantal() const { return regelAantal_; }
    void SetRegelAantal(int aantal);
    // Padded with empty lines up to the line count.
    const std::vector<std::string>& RijTeksten();
    void SetRijTeksten(const std::vector<std::string>& teksten);
    // Normalised at every read and write: one key per line, fresh keys for missing ones.
    const std::vector<std::string>& GridVarIdx();
    void SetGridVarIdx(const std::vector<std::string>& sleutels);
    const std::vector<std::string>& Orderings() const override { return orderings_; }
    void SetOrderings(const std::vector<std::string>& orderings) { orderings_ = orderings; }
    const std::vector<std::string>& Codes() const override { return codes_; }
    void SetCodes(const std::vector<std::string>& codes) { codes_ = codes; }

    TRekeningType RekeningType = TRekeningType::rtNone;
    bool AlleenFiscaal() const override { return alleenFiscaal_; }
    void SetAlleenFiscaal(bool waarde) { alleenFiscaal_ = waarde; }
    bool HasDetail() const { return hasDetail_; }
    void SetHasDetail(bool waarde);
    std::uint8_t MaxRecord = 0;
    // The designer's label that lists every line's key and Dutch label (optional, not owned).
    QLabel* Etiket = nullptr;
    // When set, the line's button (and Ctrl+Enter) runs this instead of the detail dialog: a page that
    // shows the row's details itself opens them there.
    std::function<void(TWinstGrid& grid, int regel)> OnKnopKlik;
    // The name of the page where a line's figures are entered (its row page); empty when the button opens the
    // row's detail instead. Named in the note of a key typed on a figure that is not typed in the cell.
    std::function<std::string(TWinstGrid& grid, int regel)> OnRegelPagina;
    // After the detail dialog: (grid, line, usage state, modified).
    std::function<void(TWinstGrid& grid, int regel, TUsageState gebruik, bool gewijzigd)> OnAfterSet;

    // The explicit end of the page's set-up: columns, buttons, registration of the rows, layout. Without a
    // profit component the grid stays empty and inert. Errors of the registration stop the load.
    void Laden();
    bool Geregistreerd() const { return geregistreerd_; }

    // Binds both cells of every line to the cached fiscal values of its row (for the page's InitVarList).
    void KoppelRijen();

    // ---- buttons and rows ----
    TInplaceButton* RetreiveButton(int kolom, int regel);
    TInplaceButton* GetButton(int regel) const;
    TLRowData* GetRowData(int regel) const;
    void fButtonClick(TInplaceButton* knop);
    void SetColumnReadOnly(int kolom, bool alleenLezen) override;
    bool IsColumnReadOnly(int kolom) const override;
    // Lets every button point to the row with the same number in the package of that index.
    void BindToPackage(int pakketIndex);

    // The row sync of the update step, and the refresh of one row's cells through their bindings.
    void SynchroniseerRijen();
    void VernieuwCellen(TLRowData& rij);
    // The text painted in a cell: an empty text or one that starts with a blank as it is, any other text
    // reformatted with the column's display settings (remembered per cell, so painting parses nothing).
    std::string TekenTekst(int kolom, int rij);
    const std::string& TekenTekstRef(int kolom, int rij);

    // ---- the column grid's hooks ----
    bool HeeftCelKnop(int kolom, int rij) override;
    bool WeigerMuisCel(int x, int y) override;
    int CelKnopMaat() override { return hasDetail_ ? KnopRuimte() : 0; }
    bool CanEditShow() const override;
    void DrawCell(QPainter& canvas, int kolom, int rij, const QRect& rect, TGridDrawState staat) override;
    // The figures stand on the colour of the page the grid is on.
    QColor CelAchtergrond(int kolom, int rij, const QColor& celKleur) const override;
    int BevestigCel() override;
    void CmdOngedaanMaken() override;
    void CmdPlak() override;
    void CmdKnip() override;
    void CmdInvoegenRegel() override;
    void CmdLeegmakenRegel() override;
    void CmdEuroNaarGulden() override;
    void CmdGuldenNaarEuro() override;
    void CmdRekenmachine() override;
    void CmdMeerdereCellen() override;
    void TopLeftChanged() override;

    // The room a line's button takes in front of the first column: kCelKnopMaat at 9 points, growing above.
    static int KnopRuimte();
    // The first column's rectangle, moved right by the button's width.
    QRect CelRechthoek(int kolom, int rij) const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    void PlaatsKnoppen();
    bool MagEditorTonen() const;
    // The note (with a beep when asked) for a key or click on a figure of the line that is entered where its
    // button leads.
    void NoemWaarIngevoerd(int regel, bool piep = true);

    int regelAantal_ = 0;
    std::vector<std::string> rijTeksten_;
    std::vector<std::string> gridVarIdx_;
    std::vector<std::string> orderings_;
    std::vector<std::string> codes_;
    bool alleenFiscaal_ = false;
    bool hasDetail_ = true;
    bool geregistreerd_ = false;
    // The line of a figure whose click the grid refused (it is entered where the line's button leads); the keys
    // typed next, which reach the page, are told so as well. -1: none.
    int geweigerdeRegel_ = -1;
    THlvWinstData* component_ = nullptr;
    std::vector<TInplaceButton*> knoppen_;
    struct TTekenCache {
        std::string bron;
        std::string weergave;
    };
    std::vector<TTekenCache> tekenCache_;
    std::string tekenBron_;
};

} // namespace halvorin
