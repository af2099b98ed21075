#pragma once

// "Engelse teksten": the English versions of the fixed-data texts that the English printouts use instead of
// the Dutch ones. Each line shows the Dutch text with the English entry beside it; a block's heading leads
// to the page that holds the Dutch text.

#include "forms/dialog_forms.h"

#include <vector>

namespace halvorin {

class THlvCustomLabel;
class THlvNb;
class TKolomGrid;
class TNewLabel;

class TEngTekstDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TEngTekstDlg(QWidget* eigenaar = nullptr);
    ~TEngTekstDlg() override;

    void InitVarList() override;
    void SetHelpContext() override;

    THlvNb* Notebook = nullptr;
    std::vector<THlvCustomLabel*> Koppen;   // the block headings (links)
    std::vector<TNewLabel*> Nederlands;     // the Dutch texts, one a line
    TKolomGrid *kgAdres = nullptr, *kgPlaats = nullptr, *kgAfwijk1 = nullptr, *kgAfwijk2 = nullptr,
               *kgValuta = nullptr;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
};

// The maker for the main form's dialog start.
THlvDlgForm* MaakEngTekstDlg(QWidget* eigenaar);

} // namespace halvorin
