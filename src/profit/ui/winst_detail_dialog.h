#pragma once

// The row detail dialog "Winstaangiftespecificatie": the row's value items in a column grid, their totals,
// the row's fiscal balance and, for a row of the consolidated package, what each member contributes. It
// works on a copy of the items and writes the copy back when it closes (not after the ignore result).

#include "forms/dialog_forms.h"
#include "profit/saldo_tree.h"
#include "profit/winst_data.h"

#include <string>
#include <vector>

class QLabel;

namespace halvorin {

class TKolomGrid;
class THlvCheckBox;
class THlvBitBtn;
class THlvSpeedButton;
class TCalcLabel;

// The message to the main window that opens the annual-accounts overview of a package (wParam: the
// member's index + 1, 0 for the master).
constexpr int WM_TOONJAARSTUKOVERZICHT = 5345;

// What the opener hands the dialog (its parameter) and what the dialog hands back when it closes.
struct TDetailOpdracht {
    TLRowData* Rij = nullptr;
    int Modus = 0;
    int MaxRegels = 0;
    std::string Titel;
    bool ItemsGewijzigd = false;
};

class TKolWinstDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TKolWinstDlg(QWidget* eigenaar = nullptr);
    ~TKolWinstDlg() override;

    // Remembers the row and copies its items into the working copy.
    void SetRow(TLRowData* rij);
    TLRowData* Row() const { return rij_; }
    void ZetTitel(const std::string& titel);

    int Modus = 0;        // 2 use the entered values, 1 entered but not used, 0 no items
    int MaxRegels = 0;
    long double SaldoFiscaal = 0;
    long double SaldoFiscaalVJ = 0;
    bool ItemsGewijzigd() const { return itemsGewijzigd_; }
    bool HeeftItems() const { return heeftItems_; }
    TWinstItemList& Werkkopie() { return werkkopie_; }
    const TSaldoData& ItemTotaal() const { return itemTotaal_; }
    const TSaldoData& LedenTotaal() const { return ledenTotaal_; }
    const std::vector<TSimpleData>& Leden() const { return leden_; }

    // The steps of the form cycle.
    void Opschonen();
    void InitVarList() override;
    void CalcPagina() override;
    void SetHelpContext() override;
    void EscapeToets() override;

    void Initialiseer(void* parameter) override;
    void ShowCommSpecificatie();
    // Prints the detail list through the line report.
    void Afdrukken();

    // Controls (tests drive them).
    QLabel* lbTitle = nullptr;
    QLabel* lbValuta = nullptr;
    THlvCheckBox* cbUseValue = nullptr;
    THlvCheckBox* cbHoldBAPI = nullptr;
    THlvBitBtn* OKButton = nullptr;
    THlvBitBtn* HlvBitBtn1 = nullptr;
    THlvBitBtn* bbAfdukken = nullptr;
    THlvSpeedButton* sbDropDown = nullptr;
    TKolomGrid* KGNormaal = nullptr;
    TKolomGrid* kgTotalen = nullptr;
    TKolomGrid* kgFE = nullptr;
    TKolomGrid* kgChildTotal = nullptr;
    TCalcLabel* clSaldoFisc1 = nullptr;
    TCalcLabel* clSaldoFisc2 = nullptr;
    std::vector<QWidget*> FELabels;     // "Uit moeder/dochtermijen" and its head
    std::vector<QWidget*> ExclLabels;   // the three exclusion labels

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool ToetsVooraf(QKeyEvent* toets) override;

private:
    void FormShow();
    void FormHide();
    bool TestItemsGewijzigd() const;
    void PlaatsNormaal(bool opFEPlek);
    void Alt7();

    TLRowData* rij_ = nullptr;
    TWinstItemList werkkopie_;
    TSaldoData itemTotaal_;
    TSaldoData ledenTotaal_;
    std::vector<TSimpleData> leden_;
    std::vector<const TWinstItem*> gebonden_;
    bool heeftItems_ = false;
    bool eersteKeer_ = true;
    bool gebruikBijTonen_ = false;
    bool bewaardGewijzigd_ = false;
    bool itemsGewijzigd_ = false;
    int ontwerpTop_ = 0;
    QWidget* groep_ = nullptr;
    QLabel* totaalLabel_ = nullptr;
    QLabel* saldoLabel_ = nullptr;
};

} // namespace halvorin
