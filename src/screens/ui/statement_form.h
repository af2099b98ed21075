#pragma once

// "Opgaaf": the page form with the statement part of the return: the general questions a to x with their own
// texts, the loss set-off (carry back and carry forward, with the fiscal-unity rows), the list of profit
// distributions subject to dividend tax, and the non-deductible amounts 4 to 14.

#include "screens/ui/table_page_form.h"

#include <array>
#include <string>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace halvorin {

class TKolomGrid;
class THlvRadioGroup;
class TNewLabel;

class TsubFrmOpgaaf : public TTabelPaginaForm {
    Q_OBJECT
public:
    static constexpr int kPaginas = 12;

    explicit TsubFrmOpgaaf(QWidget* ouder = nullptr);
    ~TsubFrmOpgaaf() override;

    void CalcPagina() override;
    void UpdateTekst() override;

    // The operations of the dividend list (page 7).
    // Normalises the list (every empty row removed, one appended) and shows it; ToonDividendLijst only shows.
    void BouwDividendLijst();
    void ToonDividendLijst();
    void DividendKlik(int regel);
    void DividendBewerken(int regel);
    void DividendToevoegen();
    void DividendInvoegen();
    void DividendVerwijderen();
    void DividendOmhoog();
    void DividendOmlaag();

    QTreeWidget* lvDividend = nullptr;
    TNewLabel* lbVorigJaar = nullptr;           // "Belastbaar bedrag 2020"
    // Answers shown from data kept elsewhere.
    TNewLabel* lbInnovatie = nullptr;           // b
    TNewLabel* lbHoudster = nullptr;            // c
    TNewLabel* lbBelangenwijziging = nullptr;   // p
    std::array<TNewLabel*, 3> lbApv{};          // w
    TNewLabel* lbAgrarisch = nullptr;           // x
    TNewLabel* lbFiscaleEenheid = nullptr;      // 2
    TNewLabel* lnkWillekeurig = nullptr;        // h
    TNewLabel* lbBetaald = nullptr;             // k
    TKolomGrid* kgBetaald = nullptr;
    TNewLabel* lbArt10Verbonden = nullptr;      // u, follow-ups
    THlvRadioGroup* rgArt10Verbonden = nullptr;
    TNewLabel* lbCompenserend = nullptr;
    THlvRadioGroup* rgCompenserend = nullptr;
    TKolomGrid* kgCarryBackFe = nullptr;        // page 5: the fiscal-unity grid
    std::vector<TNewLabel*> lbCarryBackFe;
    TKolomGrid* kgDochtersCF = nullptr;         // page 6: the subsidiaries' grid
    std::vector<QWidget*> feCarryForward;

protected:
    void VoorKoppelen() override;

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
    // A question: its text lines, then its answer and its explanation button (own text number, 0 for none).
    THlvRadioGroup* Vraag(TPaginaOpbouw& o, int pagina, const std::vector<std::string>& regels, TTekstRef antwoord,
                          int tekstNummer, const std::vector<std::string>& items = {"Ja", "Nee"});
    TNewLabel* GetoondAntwoord(TPaginaOpbouw& o, const std::vector<std::string>& regels);
    int GeselecteerdeRegel() const;
    void OpenDividendDialoog();
};

// The maker for the main form's slot 5.
THlvSubForm* MaakOpgaafForm(QWidget* ouder);

} // namespace halvorin
