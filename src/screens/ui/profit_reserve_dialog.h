#pragma once

// "Winstreserves berekend": the profit-reserve figures of the active package, end and begin of the book year,
// as the profit component's reserve calculation left them. The dialog only shows a copy.

#include "forms/dialog_forms.h"
#include "profit/profit_packages.h"

#include <string>

namespace halvorin {

class TCalcLabel;
class TNewLabel;

class TWinstResDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TWinstResDlg(QWidget* eigenaar = nullptr);
    ~TWinstResDlg() override;

    // What the opener hands over: the record and the heading.
    struct TInhoud {
        TWinstReserveBlok Reserve;
        std::string Kop;
    };
    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override {}
    void SetHelpContext() override;

    const TWinstReserveBlok& Reserve() const { return inhoud_.Reserve; }
    TNewLabel* lbNaam = nullptr;
    // The bound values by their names (clWinstIncRes_DJ ...), for the tests.
    TCalcLabel* Waarde(const std::string& naam) const;

private:
    TInhoud inhoud_;
};

// Recalculates, copies the active package's record and shows the dialog modally through the main window.
void ToonWinstReserves();

} // namespace halvorin
