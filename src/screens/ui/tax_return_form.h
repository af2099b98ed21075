#pragma once

// "Aangifte": the page form with the computation of the return from the fiscal profit down to the tax
// payable, in the order of the tax form's questions 1 to 17, the provisional assessments and the profit of a
// foreign taxpayer (C-biljet). Nearly every figure is computed by the return model and shown in calculated
// labels; the user types only the amounts that no specification supplies.

#include "screens/ui/return_page_form.h"
#include "screens/ui/return_screen_parts.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace halvorin {

class TCalcLabel;
class TKolomGrid;
class THlvNb;
class TNewLabel;

class TsubFrmAangifte : public TXqSubForm {
    Q_OBJECT
public:
    static constexpr int kPaginas = 12;
    static constexpr int kReserveRijen = 8;

    explicit TsubFrmAangifte(QWidget* ouder = nullptr);
    ~TsubFrmAangifte() override;

    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;
    void SetAlmanakContext() override;
    void CalcForm() override;
    void BouwTocRecs() override;
    void KiesTocFocus() override;
    void BepaalTocItem() override;

    // The reserve button of row 1 to 8 of question 7: opens the annual-accounts form on the profit row of
    // code "89" + the row number, when that row exists.
    void ReserveKnopClick(int rij);

    // Controls that the tests and the currency presentation reach.
    THlvNb* Nb = nullptr;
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
    TNewLabel* FindLabel(const std::string& tekst, int pagina) const;

protected:
    std::string KiesHelpContext() override;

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
    TPaginaOpbouw Opbouw(int pagina);
    void Bewaar(int pagina, TPaginaOpbouw& opbouw);
    void ValutaPresentatie();
    void ToonReserves();
    QWidget* FocusDoelVoor(int pagina, int subItem) const;

    struct TSpecKnopInfo {
        THlvSpecBitBtn* Knop = nullptr;
        QWidget* Label = nullptr;
        int BedragIndex = 0;
        int TekstNummer = 0;
    };
    std::array<TKoppelingen, kPaginas> koppelingen_;
    std::array<std::map<const QWidget*, int>, kPaginas> volgorde_;
    std::array<std::vector<TSpecKnopInfo>, kPaginas> specKnoppen_;
    // Controls that the table of contents focuses, by page and sub-item.
    std::map<std::pair<int, int>, QWidget*> tocFocus_;
    // From this control on, the focus lies in sub-item 1 of the page.
    std::array<QWidget*, kPaginas> subItemGrens_{};
};

// The maker for the main form's slot 6.
THlvSubForm* MaakAangifteForm(QWidget* ouder);

} // namespace halvorin
