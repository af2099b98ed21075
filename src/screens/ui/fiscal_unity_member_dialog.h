#pragma once

// "Gegevens": the name and fiscal number of one member of a fiscal unity. The starter hands it a pointer to
// the member's package index (0 the parent, 1 and up the subsidiaries); the cells are bound to that package.

#include "forms/dialog_forms.h"

namespace halvorin {

class TKolomGrid;
class TNewLabel;
class THlvBitBtn;

class TFE_NAWDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TFE_NAWDlg(QWidget* eigenaar = nullptr);
    ~TFE_NAWDlg() override;

    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void UpdateTekst() override;
    void CalcPagina() override;
    int PakketIndex() const { return index_; }

    TNewLabel* lbSoort = nullptr;
    TKolomGrid* kgCompanyName = nullptr;
    TKolomGrid* kgVgFiscNr = nullptr;
    TNewLabel* lbFiscNrFout = nullptr;
    THlvBitBtn* ebClose = nullptr;

private:
    void ToonWaarschuwing();

    int index_ = -1;
};

} // namespace halvorin
