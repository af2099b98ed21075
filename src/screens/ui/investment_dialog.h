#pragma once

// "Specificatie": one row of an investment list of the return, with a page per list (this year's
// investments, disinvestments, investments of earlier years). The investments page form sets it up with the
// list, the line of its list box and the row that line opens; PgUp and PgDn hand the neighbouring line back
// to the page form, which opens the dialog again there. While the dialog is shown the main form knows it, so
// that a save first takes over the cell being edited.

#include "screens/ui/row_dialog_base.h"
#include "screens/ui/return_screen_parts.h"

#include <QPointer>

#include <array>
#include <functional>
#include <vector>

class QPushButton;

namespace halvorin {

class THlvNb;
class TInvBaseRec;
class TNewLabel;
class TKolomGrid;

// The three investment lists by number: 0 investments, 1 disinvestments, 2 earlier years.
int InvesteringsAantal(int lijst);
TInvBaseRec* InvesteringsRij(int lijst, int index);
// Appends empty rows until the list holds index.
void ZorgVoorInvesteringsRij(int lijst, int index);
std::vector<const TInvBaseRec*> InvesteringsRijen(int lijst);

// Tells the main form that the investment dialog is shown (with the step that commits its active cell) or
// hidden (with an empty step). The program installs it; without one nothing is told.
using TInvesteringsDialoogMelder = std::function<void(bool getoond, std::function<void()> vastleggen)>;
void ZetInvesteringsDialoogMelder(TInvesteringsDialoogMelder melder);

class TSp1Dlg : public TRegelDlg {
    Q_OBJECT
public:
    explicit TSp1Dlg(QWidget* eigenaar = nullptr);
    ~TSp1Dlg() override;

    // The list (0 to 2), the list box's line, the row that line opens and the page form behind.
    void Setup(int lijst, int regel, int rij, QWidget* paginaForm);
    int Lijst() const { return lijst_; }
    int Regel() const { return regel_; }
    int Rij() const { return rij_; }

    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;
    void SetHelpContext() override;

    // Takes over the cell being edited (as leaving it does).
    void Vastleggen();
    // "<" and ">": the previous or next line of the page form's list box.
    void Stap(int stap);
    // The dialog lost the focus: take over the cell, recalculate and refresh the page behind.
    void Gedeactiveerd() override;

    THlvNb* Nb = nullptr;
    std::array<TNewLabel*, 3> lbVolgnummer{};
    TNewLabel* lbMinimum = nullptr;
    TNewLabel* lbInvestBuiten = nullptr;
    TNewLabel* lbIngebruikBuiten = nullptr;
    TNewLabel* lbGeenEnergie = nullptr;
    TNewLabel* lbGeenFilm = nullptr;
    TNewLabel* lbTeLaag = nullptr;
    TNewLabel* lbMelding = nullptr;
    TNewLabel* lbNietNodig = nullptr;
    std::vector<QWidget*> betaaldTeksten;
    TNewLabel* lbOndernemingNaam = nullptr;
    TNewLabel* lbOndernemingAandeel = nullptr;
    TNewLabel* lbJaarFormaat = nullptr;
    TNewLabel* lbVolgnummerInvullen = nullptr;
    TNewLabel* lbBetaaldVJ = nullptr;
    TNewLabel* lbOndernemingVJ = nullptr;
    TKolomGrid* kgInvestBedrag = nullptr;
    QPushButton* btVorige = nullptr;
    QPushButton* btVolgende = nullptr;

protected:
    bool ToetsVooraf(QKeyEvent* toets) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;

private:
    template <class T>
    std::function<T*()> Veld(T TInvBaseRec::*veld);
    TInvBaseRec* HuidigeRij() const;
    void BouwInvesteringen();
    void BouwDesinvesteringen();
    void BouwVorigeJaren();

    int lijst_ = -1;
    int regel_ = 0;
    int rij_ = 0;
    bool opgezet_ = false;
    QPointer<QWidget> paginaForm_;
    std::array<TKoppelingen, 3> koppelingen_;
};

// Opens the dialog for a line of a list for the page form: releases the previous instance and starts a new
// one modeless through the main window.
TSp1Dlg* OpenInvesteringsDialoog(int lijst, int regel, int rij, QWidget* paginaForm);
// The instance that is open now, or nullptr.
TSp1Dlg* InvesteringsDialoog();

} // namespace halvorin
