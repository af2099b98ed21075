#pragma once

// The fiscal-unity dialog "Specificatie voor fiscale eenheid": for a row of the consolidated
// package, one line per member with the member row's commercial value and fiscal adjustment for this year
// and last year, and a totals line. It only shows; nothing is entered.

#include "forms/dialog_forms.h"
#include "profit/winst_data.h"

#include <vector>

class QLabel;

namespace halvorin {

class TKolomGrid;
class THlvBitBtn;

class TCommDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TCommDlg(QWidget* eigenaar = nullptr);

    // The row (also taken from the start parameter).
    void SetRow(TLRowData* rij) { rij_ = rij; }
    void Initialiseer(void* parameter) override;
    void InitVarList() override;

    const std::vector<TSimpleData>& Leden() const { return leden_; }
    long double Totalen[4] = {0, 0, 0, 0};

    TKolomGrid* KG1 = nullptr;
    TKolomGrid* kgTotalen = nullptr;
    THlvBitBtn* btnHelp = nullptr;
    THlvBitBtn* OKButton = nullptr;

private:
    void Plaats();

    TLRowData* rij_ = nullptr;
    QLabel* totaal_ = nullptr;
    std::vector<TSimpleData> leden_;
};

} // namespace halvorin
