#pragma once

// "Specificatie" of one participation of the return: TSpDeelDlg with its identity, figures and the seven
// events of the book year, opened modeless from the participations page; TPersonenSpecDlg with the details of
// a disguised dividend, opened modally from TSpDeelDlg with "Specificeer". Both edit the participation list's
// current row and keep no data of their own.

#include "screens/ui/row_dialog_base.h"
#include "screens/ui/return_screen_parts.h"

#include <QPointer>

#include <array>
#include <stdexcept>
#include <vector>

class QPushButton;

namespace halvorin {

class TNewLabel;
class THlvNb;
class THlvRadioGroup;

// The participation dialog asked for its row on a page other than its one page.
class EDeelnemingPagina : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TSpDeelDlg : public TRegelDlg {
    Q_OBJECT
public:
    explicit TSpDeelDlg(QWidget* eigenaar = nullptr);
    ~TSpDeelDlg() override;

    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;
    void SetHelpContext() override;

    // "<" and ">" (PgUp and PgDn): the previous or next participation.
    void VorigeRegel();
    void VolgendeRegel();
    // "Specificeer": the disguised dividend, modally.
    void Specificeer();
    // The index of the row shown.
    int GetoondeRegel() const;

    THlvNb* Nb = nullptr;
    TNewLabel* lbVolgnummer = nullptr;
    TNewLabel* lbFinumFout = nullptr;
    TNewLabel* lbLandFout = nullptr;
    TNewLabel* lbPlaatsFout = nullptr;
    TKolomGrid* kgAandeel = nullptr;   // "Aandelenbezit", a percentage
    // The six group boxes of the events, in the order of their questions.
    std::array<QWidget*, 6> Groepen{};
    std::array<QWidget*, 4> LaagVragen{};   // Laag_IsBrutering, Laag_IsAfwijk and the two tax amounts
    QPushButton* pbSpecificeer = nullptr;
    QPushButton* btVorige = nullptr;
    QPushButton* btVolgende = nullptr;

protected:
    bool ToetsVooraf(QKeyEvent* toets) override;

private:
    void Stap(bool vooruit);
    TKoppelingen koppelingen_;
};

class TPersonenSpecDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TPersonenSpecDlg(QWidget* eigenaar = nullptr);
    ~TPersonenSpecDlg() override;

    void InitVarList() override;
    void UpdateTekst() override;
    void SetHelpContext() override;

    // The two headings, labels and grids of the entities, enabled only with the answer "Nee".
    std::vector<QWidget*> Entiteiten;
    THlvRadioGroup* RgVoordeelOntgaan = nullptr;

private:
    TKoppelingen koppelingen_;
};

// Opens TSpDeelDlg on the list's current row for the page form behind it: releases the previous instance and
// starts a new one modeless through the main window.
TSpDeelDlg* OpenDeelnemingDialoog(THlvBasisForm* achter);
// The instance that is open now, or nullptr.
TSpDeelDlg* DeelnemingDialoog();

} // namespace halvorin
