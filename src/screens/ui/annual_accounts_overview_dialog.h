#pragma once

// "Overzicht": the balance-sheet and profit-and-loss totals of one package on one screen, commercial and
// fiscal, this year and last year. The user may switch packages (F6, Alt+F6) and jump to a section of the
// annual accounts by a line's link or its letter A to V; the caller then shows that page.

#include "forms/dialog_forms.h"

#include <array>
#include <string>
#include <vector>

class QAction;
class QComboBox;

namespace halvorin {

class TKolomGrid;
class TNewLabel;
class THlvBitBtn;

// In: the chooser position to open on (0 the fiscal unity, k member k - 1). Out: the package index of the
// chooser (-1 the fiscal unity), the page name and whether the user chose a section.
struct TBalansOverzicht {
    int Positie = -1;
    std::string PaginaNaam;
    bool Gesprongen = false;
};

class TBalansDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TBalansDlg(QWidget* eigenaar = nullptr);
    ~TBalansDlg() override;

    void Initialiseer(void* parameter) override;
    void InitVarList() override;

    // A line's link or letter: the section's page and the chooser position go to the caller.
    void Spring(int nummer);
    // Switches to the package of the chooser position.
    void KiesPakket(int positie);
    void VolgendPakket(bool volgende);

    const TBalansOverzicht& Resultaat() const { return resultaat_; }
    // The difference line as bound: total assets minus total liabilities per column.
    const std::array<long double, 4>& Verschil() const { return verschil_; }

    QComboBox* cbActivePack = nullptr;
    TKolomGrid *kgPassiva = nullptr, *kgTotAct = nullptr, *kgActiva = nullptr, *kgTotPas = nullptr,
               *kgVerschil = nullptr, *kgWinst = nullptr, *kgTotWinst = nullptr;
    std::vector<TNewLabel*> Links;
    THlvBitBtn* ebPrinter = nullptr;
    THlvBitBtn* ebSluiten = nullptr;
    QAction* kqVolgJaarstuk = nullptr;
    QAction* kqVorgJaarstuk = nullptr;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void BindGrid(TKolomGrid* grid, int eersteSleutel, int aantal);

    TBalansOverzicht resultaat_;
    TBalansOverzicht* doel_ = nullptr;
    std::array<long double, 4> verschil_{};
    std::array<long double, 4> nul_{};
    bool getoond_ = false;
};

// Runs the overview modally through the main window, opening on the chooser position.
TBalansOverzicht ToonBalansOverzicht(int positie);

} // namespace halvorin
