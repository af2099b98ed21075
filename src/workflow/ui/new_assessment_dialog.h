#pragma once

// "Nieuwe aanslag toevoegen (niet uit SBA/EKA)": a paper assessment entered as a new row. What the dialog
// decides is TNieuweAanslag's (workflow/new_assessment.h); the dialog shows it. The parameter points to the
// caller's record (its client set), which receives the stored row on OK.

#include "forms/dialog_forms.h"
#include "workflow/new_assessment.h"

class QCloseEvent;

namespace halvorin {

class TCalcLabel;
class THlvBitBtn;
class THlvComboBox;
class TKolomGrid;
class TNewLabel;

class TdlgNieuweAanslag : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgNieuweAanslag(QWidget* eigenaar = nullptr);
    ~TdlgNieuweAanslag() override;

    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;

    void bbOkClick();
    void bbCancelClick();
    void cmbSoortAanslagDropDown();

    const TNieuweAanslag& Gegevens() const { return n_; }

    TNewLabel* LnaamKlant = nullptr;
    TKolomGrid* kgJaarAanslag = nullptr;
    THlvComboBox* cmbMiddel = nullptr;
    THlvComboBox* cmbSoortAanslag = nullptr;
    TNewLabel* Lperiode = nullptr;
    THlvComboBox* cmbPeriode = nullptr;
    TNewLabel* LSubnummer = nullptr;
    TKolomGrid* kgSubNummer = nullptr;
    TKolomGrid* kgDatum = nullptr;
    TCalcLabel* clAanslagnummer = nullptr;
    TKolomGrid* kgAanslagNrVolgNr = nullptr;
    THlvBitBtn* bbOk = nullptr;
    THlvBitBtn* bbCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    TNieuweAanslag n_;
    THlvAanslagRec* doel_ = nullptr;
    bool bewaardGewijzigd_ = false;
    bool eersteDropDown_ = true;
};

// Runs the dialog modally over the main window on the record; mrOk when stored (the record then holds the
// stored row).
int VoerNieuweAanslagIn(THlvAanslagRec& rec);

} // namespace halvorin
