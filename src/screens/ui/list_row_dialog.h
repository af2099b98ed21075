#pragma once

// "Specificatie": the dialog in which one row of a specification list of the return is edited, one page per
// list. The opener sets the page; the dialog always edits the current row of its list (the row index that
// the list keeps and that the page's list view shares) and steps through the list with "<" and ">" or PgUp
// and PgDn. Every accepted cell is stored at once; the return is recalculated when the dialog loses the
// focus, and the page behind it then shows the new figures.

#include "screens/ui/row_dialog_base.h"
#include "screens/ui/return_screen_parts.h"

#include <QPointer>

#include <array>
#include <functional>
#include <stdexcept>

class QPushButton;

namespace halvorin {

class THlvNb;
class TNewLabel;
class TObject;

// A page index outside 0 to 13.
class ESpecPagina : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TSpOthersDlg : public TRegelDlg {
    Q_OBJECT
public:
    static constexpr int kPaginas = 14;
    enum TSpecPagina {
        spModelC, spOctrooiBox, spBuitVrij, spBuitVerdrag, spBuitBesluit, spBuitPassive, spBuitControlled,
        spObjVrij, spWillAf, spDividTax, spHIR, spBoetes, spNietAfKosten, spAPV,
    };

    explicit TSpOthersDlg(QWidget* eigenaar = nullptr);
    ~TSpOthersDlg() override;

    THlvNb* nbSpecPagina = nullptr;
    // The page shown; an index outside 0 to 13 is kept, and the dialog's operations then raise.
    int PageIndex() const { return pagina_; }
    void ZetPageIndex(int pagina);

    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;
    void SetHelpContext() override;

    // "<" and ">" (PgUp and PgDn).
    void VorigeRegel();
    void VolgendeRegel();

    // The number of rows of the page's list and the row shown (the list's index, clamped).
    int AantalRegels() const;
    int GetoondeRegel() const;

    // Controls the tests look at.
    std::array<TNewLabel*, kPaginas> lbNummer{};
    std::array<TNewLabel*, kPaginas> lbLandFout{};
    TNewLabel* lbPercVerdrag3 = nullptr;
    TNewLabel* lbPercVerdrag4 = nullptr;
    QWidget* kgPerc3 = nullptr;
    QWidget* kgPerc4 = nullptr;
    TNewLabel* lbInEuro5 = nullptr;
    TNewLabel* lbInEuro6 = nullptr;
    TNewLabel* lbApvActiviteiten = nullptr;
    TNewLabel* lbApvWinstbelasting = nullptr;
    TNewLabel* lbApvMelding = nullptr;
    QPushButton* btVorige = nullptr;
    QPushButton* btVolgende = nullptr;

protected:
    bool ToetsVooraf(QKeyEvent* toets) override;

private:
    // What the dialog asks of a page's list: its rows, a row's emptiness, appending an empty row and the
    // current index.
    struct TLijstToegang {
        std::function<int()> Aantal;
        std::function<bool(int)> Leeg;
        std::function<void()> Nieuw;
        std::function<int*()> Index;
        std::function<TObject*(int)> Regel;
    };
    template <class Lijst>
    static TLijstToegang Toegang(std::function<Lijst*()> lijst);
    template <class Rij, class T>
    std::function<T*()> Veld(int pagina, T Rij::*veld);
    TObject* HuidigeRegel(int pagina) const;
    void ControleerPagina(const char* tekst) const;
    void Stap(bool vooruit);
    TPaginaOpbouw Opbouw(int pagina);

    void BouwPaginas();
    void BouwVerrekening(int pagina, bool innovatie);

    int pagina_ = 0;
    std::array<TLijstToegang, kPaginas> lijsten_;
    std::array<TKoppelingen, kPaginas> koppelingen_;
};

template <class Rij, class T>
std::function<T*()> TSpOthersDlg::Veld(int pagina, T Rij::*veld)
{
    return [this, pagina, veld]() -> T* { return &(static_cast<Rij*>(HuidigeRegel(pagina))->*veld); };
}

// Opens the dialog on a page for the page form behind it: releases the previous instance, creates the dialog
// anew with the main window as owner and starts it modeless through the main window.
TSpOthersDlg* OpenSpecificatieDialoog(int pagina, THlvBasisForm* achter);
// The instance that is open now, or nullptr.
TSpOthersDlg* SpecificatieDialoog();

} // namespace halvorin
