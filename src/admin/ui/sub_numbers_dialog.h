#pragma once

// "Subnummers" (TdlgNAWsubnummers): the modal dialog in which the user browses, adds and removes the
// sub-number companies of a company (one tab each). It starts in new mode when the company has none or no
// current sub-number is remembered, else in browse mode on the remembered one. The storing lives in
// admin/sub_companies.h.

#include "admin/sub_companies.h"
#include "forms/dialog_forms.h"

class QPushButton;
class QTabBar;

namespace halvorin {

class TKolomGrid;
class THlvRadioGroup;
class TNewLabel;

// The exchange record: the company dialog's company, client and postal-address records.
struct TNAWSubnummersParameter {
    HlvBedrijvenRec* Bedrijf = nullptr;
    HlvKlantenRec* Klant = nullptr;
    HlvAdressenRec* PostAdres = nullptr;
};

class TdlgNAWsubnummers : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgNAWsubnummers(QWidget* eigenaar = nullptr);
    ~TdlgNAWsubnummers() override;

    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void UpdateTekst() override;
    bool CloseQuery() override;

    TSubBedrijvenGegevens& Gegevens() { return g_; }
    void SetIsNieuw(bool nieuw);
    void ToonSubBedrijf(int index);

    void bbToevoegenClick();
    void bbCancelClick();
    void bbNieuwClick();
    void bbPrullenbakClick();
    void btnAdresvastkoppelenClick();
    void btnNieuwBezoekAdresClick();

    QTabBar* TabControl1 = nullptr;
    TKolomGrid* kgbedrijfsnaam = nullptr;
    TKolomGrid* kgTel1 = nullptr;
    TKolomGrid* kgAdres = nullptr;
    TKolomGrid* kgPCWoonpl = nullptr;
    TKolomGrid* kgLandLocBezoek = nullptr;
    THlvRadioGroup* ergBtwOfLb = nullptr;
    TNewLabel* LBelastingPlichtig = nullptr;
    TNewLabel* LBelastingnummer = nullptr;
    TNewLabel* LSubnummer = nullptr;
    TKolomGrid* kgSubNummer = nullptr;
    TNewLabel* LGEenSubNr = nullptr;
    QPushButton* btnAdresvastkoppelen = nullptr;
    QPushButton* btnNieuwBezoekAdres = nullptr;
    TNewLabel* lblAdresHelp = nullptr;
    QPushButton* bbToevoegen = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbNieuw = nullptr;
    QPushButton* bbClose = nullptr;
    QPushButton* bbPrullenbak = nullptr;

protected:
    void hideEvent(QHideEvent* gebeurtenis) override;

private:
    void TabGewisseld(int index);
    void ZetAdresAlleenLezen(bool alleenLezen);

    TSubBedrijvenGegevens g_;
    int huidigeTab_ = -1;
    bool wisselBezig_ = false;
    bool gesloten_ = false;
    std::int32_t middelIndex_ = 1;  // the radio item of the tax kind: 0 payroll tax, 1 VAT
};

// Runs "Subnummers" modally for the company dialog's records.
void ToonSubnummers(QWidget* eigenaar, HlvBedrijvenRec& bedrijf, HlvKlantenRec& klant, HlvAdressenRec& postAdres);

} // namespace halvorin
