#pragma once

// What the annual accounts add to their section and specification pages: the extra columns of some rows
// (acquisition cost, residual and floor value, sacrificed and nominal value), the corporate-tax correction
// lines, the equity section's reserve entries, the consolidation and change notes, the reinvestment-reserve
// list, the VAT debt specification and the four agriculture pages.

#include "screens/ui/return_screen_parts.h"

#include <QObject>

#include <array>
#include <string>
#include <utility>
#include <vector>

class QPushButton;
class QTreeWidget;
class QWidget;

namespace halvorin {

class TCalcLabel;
class THlvNb;
class THlvRadioGroup;
class THlvSpecBitBtn;
class TKolomGrid;
class TLRowData;
class TNewLabel;
class TSubFrmJaarstuk;

class TJaarstukExtra : public QObject {
    Q_OBJECT
public:
    TJaarstukExtra(TSubFrmJaarstuk* form, THlvNb* nb);

    // The page's share of the form's InitVarList, CalcPagina (before the forced recalculation and after it)
    // and UpdateTekst.
    void Koppel(int pagina, int pakketIndex);
    void Calc(int pagina);
    void NaCalc(int pagina);
    void UpdateTekst(int pagina);

    // ---- section pages ----
    struct TExtraCel {
        TKolomGrid* Grid;
        int Sectie;
        int RijNr;
        std::vector<long double TLRowData::*> Velden;
        int Verschuiving = 0;             // the columns of the same row that stand before this one
        std::vector<QWidget*> Koppen;     // the caption lines over the column (first row only)
    };
    std::vector<TExtraCel> ExtraCellen;
    std::vector<TNewLabel*> FeNoten;                 // the notes of sections 1, 2, 3 and 5, and the one-off notes
    std::array<std::vector<QWidget*>, 3> Correcties; // sections 5, 10 and 11
    TKolomGrid *kgOntWinst = nullptr, *kgCorrWinst = nullptr;
    TCalcLabel *clP1CorrBer = nullptr, *clP1CorrIngev = nullptr;
    TNewLabel *egherwaard = nullptr, *egWettelijk = nullptr, *lbCompartiment = nullptr;
    QPushButton* ebBerekening = nullptr;
    TNewLabel* lbHerinvestLink = nullptr;
    TNewLabel *NlConsolid1 = nullptr, *NlConsolid2 = nullptr;
    // The join and leave notes of the sections, by kind: begin, end, profit.
    std::array<std::vector<TNewLabel*>, 3> VoegNoten;

    // ---- "Spec. herinvesteringsreserve" ----
    QTreeWidget* lvHIR = nullptr;
    QPushButton *sbBewerken = nullptr, *sbToevoegen = nullptr, *sbInvoegen = nullptr, *sbVerwijderen = nullptr,
                *sbNaarBoven = nullptr, *sbNaarBeneden = nullptr;
    TNewLabel *lbHerInvWinst = nullptr, *lbHerInvBoek = nullptr, *lbHerInvLid = nullptr;
    void HirBewerken();
    void HirToevoegen();
    void HirInvoegen();
    void HirVerwijderen();
    void HirVerplaats(bool omhoog);
    int HirGekozen() const;

    // ---- "Spec. schuld omzetbelasting" ----
    TCalcLabel *clSchuldEindjaar = nullptr, *clVorderingEndJaar = nullptr, *clBTWDitJaar = nullptr;
    TKolomGrid* kgBTWDiff = nullptr;
    THlvRadioGroup* ErgSpecOBGezien = nullptr;
    TNewLabel *lbSpecOBGezien = nullptr, *lbBtwLid = nullptr;

    // ---- agriculture ----
    THlvRadioGroup* ErgBoer2 = nullptr;
    TKolomGrid *kgAgrNaamOndr = nullptr, *KgSrtAgra = nullptr, *kgsrtagrb = nullptr;
    TNewLabel *NLsoortOnderneming = nullptr, *lbNaamInvullen = nullptr;
    TNewLabel *lbAgriAfwijkJN = nullptr, *lbAgriVervreemdJN = nullptr;
    THlvSpecBitBtn* ebSpecOndergrond = nullptr;
    QWidget* elSpecOndergrond = nullptr;
    TKolomGrid* kgALT = nullptr;
    TCalcLabel* clTotaalALL = nullptr;
    TKolomGrid *KgJaarstukGrond1 = nullptr, *KgJaarstukGrond2 = nullptr, *KgjaarstukGrond3 = nullptr;
    TNewLabel *clPerceelNr = nullptr, *NlDoetmee = nullptr;
    QPushButton *sbVorigPerceel = nullptr, *sbVolgendPerceel = nullptr;
    int PerceelNr() const { return perceelNr_; }
    void sbVorigPerceelClick(bool volgende);

private:
    void BouwSecties(THlvNb* nb);
    void BouwSectie8(QWidget* pagina);
    void BouwCorrecties(THlvNb* nb);
    void BouwHir(QWidget* pagina);
    void BouwBtw(QWidget* pagina);
    void BouwAgrarisch(THlvNb* nb);
    void KoppelSectie(int pagina);
    void PlaatsExtra(TExtraCel& cel);
    void ToonHir();

    TSubFrmJaarstuk* form_;
    std::array<TKoppelingen, 6> spec_;   // pages 168 to 173
    TKoppelingen sectie8_;
    std::vector<std::pair<QWidget*, int>> naastRijen_;   // section 8's labels beside a row's line
    std::array<TKoppelingen, 3> correctie_;
    int pakketIndex_ = -1;
    int perceelNr_ = 1;
    bool leden_ = false;   // a member package is shown
};

} // namespace halvorin
