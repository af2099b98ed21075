#pragma once

// "Corvane Spaarcalculator": relates starting capital, monthly deposit, effective yearly interest, duration
// in months and final capital. The user marks the quantity to compute (its button or its label); the other
// four are entered in one-cell column grids and the chosen one is computed after every edit, with the final
// capital corrected for inflation. The arithmetic is in shell/savings_solver.

#include "forms/dialog_forms.h"
#include "shell/savings_solver.h"

#include <array>

class QLabel;
class QToolButton;

namespace halvorin {

class TCalcLabel;
class TKolomGrid;
class TNewLabel;
class THlvHoofdForm;

// The calculator's values, program-wide as the grids bind them.
TSpaarWaarden& SpaarWaarden();

class TfrmSparen : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TfrmSparen(QWidget* eigenaar = nullptr);
    ~TfrmSparen() override;

    void InitVarList() override;
    void CalcPagina() override;
    void SetHelpContext() override;

    // Makes the quantity the one to compute, moves its row to the result position and recalculates.
    void KiesTeBerekenen(TSpaarGrootheid grootheid);
    TSpaarGrootheid TeBerekenen() const { return teBerekenen_; }
    bool Berekenbaar() const { return uitkomst_.Berekenbaar; }

    // The rows in the calculator's numbering (TSpaarGrootheid).
    std::array<TKolomGrid*, 5> Grids{};
    std::array<QLabel*, 5> Labels{};
    std::array<QToolButton*, 5> Knoppen{};
    TKolomGrid* kgInflatie = nullptr;
    TCalcLabel* clEindKapCorr = nullptr;
    QLabel* lbEindKapCorr = nullptr;
    QLabel* lbNietBerekenbaar = nullptr;

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;

private:
    void PlaatsRijen();

    TSpaarGrootheid teBerekenen_ = sgEindkapitaal;
    TSpaarUitkomst uitkomst_;
    bool rekent_ = false;
    bool bewaardGewijzigd_ = false;
};

// The frame's savings calculator (Ctrl+Shift+F5): the window owned by the main window, run modally.
void ToonSpaarcalculator(THlvHoofdForm& hoofd);

} // namespace halvorin
