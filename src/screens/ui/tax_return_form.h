#pragma once

// "Aangifte": the page form with the computation of the return from the fiscal profit down to the tax
// payable, in the order of the tax form's questions 1 to 17, the provisional assessments and the profit of a
// foreign taxpayer (C-biljet). Nearly every figure is computed by the return model and shown in calculated
// labels; the user types only the amounts that no detail list supplies.

#include "screens/ui/table_page_form.h"

#include <array>
#include <string>

class QLabel;
class QPushButton;

namespace halvorin {

class TCalcLabel;
class TKolomGrid;
class TNewLabel;

class TsubFrmAangifte : public TTabelPaginaForm {
    Q_OBJECT
public:
    static constexpr int kPaginas = 12;
    static constexpr int kReserveRijen = 8;

    explicit TsubFrmAangifte(QWidget* ouder = nullptr);
    ~TsubFrmAangifte() override;

    void CalcPagina() override;
    void UpdateTekst() override;

    // The reserve button of row 1 to 8 of question 7: opens the annual-accounts form on the profit row of
    // code "89" + the row number, when that row exists.
    void ReserveKnopClick(int rij);

    // Controls that the tests and the currency presentation reach.
    TNewLabel* lbVorigJaar = nullptr;          // the line under the question on the starting capital
    TNewLabel* lbCbiljetWinst = nullptr;       // page 1: the C-biljet profit line and its cell
    TKolomGrid* kgCbiljetWinst = nullptr;
    TNewLabel* lbCbiljetOnd = nullptr;         // page 7: the two C-biljet lines
    TCalcLabel* clCbiljetOnd = nullptr;
    TNewLabel* lbCbiljetAB = nullptr;
    TCalcLabel* clCbiljetAB = nullptr;
    TNewLabel* lbValuta = nullptr;             // page 0: the currency code
    QLabel* imEuro = nullptr;                  // page 0: the euro picture
    QLabel* imEuro2 = nullptr;                 // page 8: the euro picture beside the amounts in euros
    TNewLabel* lbBelastbaar0 = nullptr;        // the "Belastbaar bedrag" labels of pages 0, 7 and 8
    TNewLabel* lbBelastbaar7 = nullptr;
    TNewLabel* lbBelastbaar8 = nullptr;
    std::array<QPushButton*, kReserveRijen> ReserveKnoppen{};
    std::array<TNewLabel*, kReserveRijen> lbToevoeging{};
    std::array<TNewLabel*, kReserveRijen> lbOnttrekking{};

private:
    void BouwPagina0();
    void BouwPagina1();
    void BouwPagina2();
    void BouwPagina3();
    void BouwPagina4();
    void BouwPagina5();
    void BouwPagina6();
    void BouwPagina7();
    void BouwPagina8();
    void BouwPagina9();
    void BouwPagina10();
    void BouwPagina11();
    void ValutaPresentatie();
    void ToonReserves();
};

// The maker for the main form's slot 6.
THlvSubForm* MaakAangifteForm(QWidget* ouder);

} // namespace halvorin
