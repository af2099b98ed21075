#pragma once

// "Investeringen": the seventh page form of the return. Page 0 holds the co-operations and three questions;
// pages 1 to 3 list this year's investments, the disinvestments and the investments of earlier years in
// numbered list boxes, each line opening its row in the investment dialog (TSp1Dlg), with the computed
// totals under them. The form keeps no data of its own besides the four percentages it shows.

#include "screens/ui/table_page_form.h"

#include <array>

class QListWidget;

namespace halvorin {

class TCalcLabel;
class TKolomGrid;

class TsubFrmInvest : public TTabelPaginaForm {
    Q_OBJECT
public:
    static constexpr int kPaginas = 4;

    explicit TsubFrmInvest(QWidget* ouder = nullptr);
    ~TsubFrmInvest() override;

    void CalcPagina() override;
    void CalcForm() override;
    void BuildArray() override;

    // The list box of a page (1 to 3), or nullptr.
    QListWidget* LijstBox(int pagina) const;
    // The row of the page's list that a line opens.
    int RijVanRegel(int pagina, int regel) const;
    // Double-click, Enter or "Bewerken" on a page's list box: opens the selected line.
    void Bewerken(int pagina);

    // The percentages shown on page 1: small-scale and energy, Netherlands and the Caribbean part.
    std::array<long double, 4> Percentages{};

    TKolomGrid* kgOndernemingen = nullptr;
    std::array<TCalcLabel*, 2> clTotaleAftrek{};

protected:
    void VoorKoppelen() override;
    QListWidget* KlaarLijst() override;
    void OpenRijDialoog(int regel) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

private:
    void BouwPagina0();
    void BouwPagina1();
    void BouwLijstPagina(int pagina, int y);
    void VulLijstBox(int pagina);

    std::array<QListWidget*, 3> lijstBoxen_{};
    std::array<int, 3> onthouden_{};
    std::array<std::vector<int>, 3> rijen_;
};

// The maker for the main form's slot 7.
THlvSubForm* MaakInvesteringenForm(QWidget* ouder);

} // namespace halvorin
