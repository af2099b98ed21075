#pragma once

// "Specificatie" of one shareholder of the return: TSp3Dlg with the shareholder's identity, address, holdings,
// interest, claims and remarks, opened modeless from the shareholders page; TAandPersonenDlg with the
// explanation of an informal capital contribution, opened modally from TSp3Dlg with "Specificeer". Both edit
// the shareholder list's current row and keep no data of their own.

#include "screens/ui/row_dialog_base.h"
#include "screens/ui/return_screen_parts.h"

#include <QPointer>

#include <vector>

class QPushButton;

namespace halvorin {

class TNewLabel;
class THlvRadioGroup;
class TKolomGrid;

class TSp3Dlg : public TRegelDlg {
    Q_OBJECT
public:
    explicit TSp3Dlg(QWidget* eigenaar = nullptr);
    ~TSp3Dlg() override;

    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;
    void SetHelpContext() override;

    // "<" and ">" (PgUp and PgDn): the previous or next shareholder.
    void VorigeRegel();
    void VolgendeRegel();
    // "Specificeer": the explanation of an informal capital contribution, modally.
    void Specificeer();


    TNewLabel* lbVolgnummer = nullptr;
    TNewLabel* lbBsnFout = nullptr;
    TNewLabel* lbNietVanPersoon = nullptr;
    TNewLabel* lbLandFout = nullptr;
    TNewLabel* lbCooperatie = nullptr;
    TNewLabel* lbDividendEuro = nullptr;
    TKolomGrid* kgFiscNr = nullptr;
    QPushButton* pbSpecPersonen = nullptr;

protected:
    bool ToetsVooraf(QKeyEvent* toets) override;

private:
    void Stap(bool vooruit);
    TKoppelingen koppelingen_;
};

class TAandPersonenDlg : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TAandPersonenDlg(QWidget* eigenaar = nullptr);
    ~TAandPersonenDlg() override;

    void InitVarList() override;
    void UpdateTekst() override;
    void SetHelpContext() override;

    // The heading, labels and grids of the three persons, shown only with the answer "Nee".
    std::vector<QWidget*> Personen;
    THlvRadioGroup* RgVoorDeelOntgaan = nullptr;

private:
    TKoppelingen koppelingen_;
};

// Opens TSp3Dlg on the current shareholder for the page form behind it: releases the previous instance and
// starts a new one modeless through the main window.
TSp3Dlg* OpenAandeelhouderDialoog(THlvBasisForm* achter);
// The instance that is open now, or nullptr.
TSp3Dlg* AandeelhouderDialoog();

} // namespace halvorin
