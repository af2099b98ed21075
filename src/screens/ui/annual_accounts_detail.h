#pragma once

// The row pages of the annual accounts: the value items of one profit row on one of five notebook pages
// (single package, consolidated view, member package, reserve row, consolidated reserve row). The page edits
// a working copy of the row's items, keeps one empty line below them, adds them up (with the members' items
// in the consolidated view) and writes them back into the row.

#include "profit/profit_rows.h"
#include "profit/saldo_tree.h"
#include "profit/winst_data.h"

#include <QObject>

#include <array>
#include <utility>
#include <functional>
#include <vector>

class QLabel;

namespace halvorin {

class TCalcLabel;
class THlvCheckBox;
class THlvNb;
class TKolomGrid;
class TNewLabel;

class TJaarstukDetail : public QObject {
    Q_OBJECT
public:
    TJaarstukDetail(QObject* eigenaar, THlvNb* nb);

    // The kind of page: 0 single, 1 consolidated view, 2 member package, 3 reserve row, 4 consolidated reserve.
    static int DetailSoort(const THlvWinstData& data, int pakketIndex, const TLRowData& rij);

    // Binds the page of the row in the package (-1 the consolidated or only one); returns the notebook page,
    // -1 when the row does not exist. The working items are taken from the row when asked or when the row
    // changed.
    int InitDetail(int rijNr, int pakketIndex, const std::string& titel);
    // The page's calculation: tidy the items, add them up, write them back.
    void BerekenDetailTotalen();
    // Writes changed working items into the row and refreshes its cached values.
    void SchrijfDetailTerug();
    void Herlaad() { herlaad_ = true; }
    // The return the row belongs to was closed: the page lets go of the row and its working copy, so nothing
    // of that return is written into the next one read (its rows are reset and read in place).
    void Vergeet();
    // Runs the form's binding of the page again (after the calculation changed the lines).
    std::function<void()> OpnieuwKoppelen;
    void Verlaat() { actief_ = false; }
    // Lays the shown row page out again after a change of font or colour scheme, as when it was shown.
    void Herschik();

    int Soort() const { return soort_; }
    TLRowData* Rij() const { return rij_; }
    TWinstItemList& Items() { return items_; }
    const std::vector<TSimpleData>& Leden() const { return leden_; }
    const TSaldoData& Totaal() const { return totaal_; }

    // The item grid of each kind, the member lists and totals.
    std::array<TKolomGrid*, 5> ItemGrid{};
    TKolomGrid *kgOthers = nullptr, *kgReserveOthers = nullptr;
    TKolomGrid *kgSingleTotal = nullptr, *kgOthersTotal = nullptr, *kgReserveTotal = nullptr,
               *kgReserveOthersTotal = nullptr;
    TNewLabel* lbTitelDetail = nullptr;
    TCalcLabel *lbDetailTotal1 = nullptr, *lbDetailTotal2 = nullptr, *clEindeTotal = nullptr;
    TNewLabel *lbCorrectieVPB = nullptr, *lbRestantBoekwinst = nullptr;
    TCalcLabel *clCorrectieVPB = nullptr, *clRestantBoekwinstHIR = nullptr;
    THlvCheckBox* cbHoldBapi = nullptr;

private:
    // Tidies the lines; true when lines were dropped or added.
    bool Ververs();
    void Totalen();
    void Koppel();
    void PlaatsGedeeld(QWidget* pagina);
    // One blank item more at the end of the kind's grid, for a paste that runs past the last line (up to the
    // maximum).
    void RegelErbij(TKolomGrid& grid);
    // The item grid keeps the room of its design rows however many lines the row holds.
    void ZetItemGridHoogte(TKolomGrid* grid);

    THlvNb* nb_;
    TWinstItemList items_;
    TSaldoData totaal_, ledenTotaal_;
    std::vector<TSimpleData> leden_;
    TLRowData* rij_ = nullptr;
    int pakketIndex_ = -1;
    int soort_ = 0;
    long double correctie_ = 0, restant_ = 0;
    long double fiscaal_ = 0, fiscaalVJ_ = 0, einde_ = 0, toonCorrectie_ = 0;
    std::string totaalTekst_ = "Totaal";
    bool correctieZichtbaar_ = false;
    bool actief_ = false, gewijzigd_ = false, herlaad_ = true, bezig_ = false;
    std::vector<std::pair<TNewLabel*, int>> vorigJaar_;   // column captions over a grid column
};

} // namespace halvorin
