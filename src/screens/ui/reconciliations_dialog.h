#pragma once

// "Aansluitingen": the reconciliations of the annual accounts with the return and the specifications, on three
// tabs (comparisons, receivables and debts, commercial figures). It takes the corrections and the external
// commercial figures, which are return values; the computed commercial figures live in the dialog only and are
// computed again at every calculation. The main window creates it once and starts it modeless.

#include "forms/dialog_forms.h"
#include "screens/reconciliation_figures.h"
#include "screens/ui/return_screen_parts.h"

#include <vector>

namespace halvorin {

class THlvNb;
class TNbTabset;
class TNewLabel;

class TAansluitDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TAansluitDlg(QWidget* eigenaar = nullptr);
    ~TAansluitDlg() override;

    void InitVarList() override;
    void CalcPagina() override;
    void CalcForm() override;
    void SetHelpContext() override;
    void SetAlmanakContext() override;

    // PgUp and PgDn: the previous or next tab, with wrap-around.
    void VorigeTab();
    void VolgendeTab();
    int Tab() const;
    // Shows a tab and its page from the program (PgUp, PgDn).
    void ZetTab(int tab);
    // The label that goes to a table-of-contents entry, by its caption and tab (nullptr when none).
    TNewLabel* Link(const std::string& tekst, int tab, int nummer = 0) const;

    const TCommercieleCijfers& Commercieel() const { return commercieel_; }

    THlvNb* Nb = nullptr;
    TNbTabset* Tabs = nullptr;

protected:
    bool ToetsVooraf(QKeyEvent* toets) override;

private:
    void BouwVergelijkingen();
    void BouwVorderingen();
    void BouwCommercieel();
    TNewLabel* MaakLink(TPaginaOpbouw& o, const std::string& tekst, const std::string& doel, int x, int y);
    void BerekenCommercieel();

    TKoppelingen koppelingen_;
    TCommercieleCijfers commercieel_;
    std::vector<std::pair<int, TNewLabel*>> links_;
};

// The maker the main window keeps the dialog with (AansluitingenDialoogMaker).
THlvDlgForm* MaakAansluitDlg(QWidget* eigenaar);

} // namespace halvorin
