#pragma once

// "Heffings-/Invorderingsrente": the screen of the levy-interest calculator. The user enters the amount and
// the two dates, may correct the last built-in period and add periods in the spare rows, and sees days and
// interest per period and the total. Every edit recomputes and writes "Hefr2022"; the computation is printed
// through the RTF editor window, which lives as long as the dialog.

#include "forms/dialog_forms.h"

#include <memory>

class QLabel;
class QToolButton;

namespace halvorin {

class TKolomGrid;
class TNewLabel;
class TRenteEditor;

class THeffDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit THeffDlg(QWidget* eigenaar = nullptr);
    ~THeffDlg() override;

    void InitVarList() override;
    void CalcPagina() override;
    void SetHelpContext() override;

    void sbEditorClick();
    TRenteEditor* Editor() const { return editor_.get(); }

    TKolomGrid* HefGrid = nullptr;
    TKolomGrid* kgPartVarGrid = nullptr;
    TKolomGrid* kgVarGrid = nullptr;
    TKolomGrid* kgAanslag = nullptr;
    TKolomGrid* kgVanDat = nullptr;
    TKolomGrid* kgTotDat = nullptr;
    TKolomGrid* kgTotaal = nullptr;
    // Says which part of the range has no rate, and that a period can be added; hidden when all has one.
    TNewLabel* LGeenTarief = nullptr;
    QToolButton* sbEditor = nullptr;
    QToolButton* sbHelp = nullptr;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;

private:
    std::unique_ptr<TRenteEditor> editor_;
    bool bewaardGewijzigd_ = false;
};

// The main form's "Heffings-/Invorderingsrente": the dialog created, run modally over the main window and
// released.
void OpenHeffingsrenteDialoog();

} // namespace halvorin
