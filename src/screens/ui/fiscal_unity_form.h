#pragma once

// "Fiscale eenheid": the page form on which the return becomes a fiscal unity (a parent with subsidiaries,
// each a package of the profit component), the automatic consolidation is switched off or on and the
// subsidiaries are kept; pages 1 to 3 hold the questions 2a to 2l. The form changes the profit component only
// through its operations and recalculates after every change; the main window copies the consolidated
// figures into the return.

#include "screens/ui/table_page_form.h"

#include <array>

class QListWidget;
class QPushButton;
class QToolButton;

namespace halvorin {

class THlvCheckBox;
class THlvRadioGroup;
class TKolomGrid;
class TNewLabel;

class TsubFrmFiscEen : public TTabelPaginaForm {
    Q_OBJECT
public:
    explicit TsubFrmFiscEen(QWidget* ouder = nullptr);
    ~TsubFrmFiscEen() override;

    void BouwTocRecs() override;
    void UpdateTekst() override;
    void CalcPagina() override;
    bool PaginaGeldig(int index) override;

    // The handlers of page 0.
    void cbIsFiscaleEenheidClick();
    void cbManualFEClick();
    void ebHoldingAddClick();
    void ebHoldingDelClick();
    void ebModifyHoldingClick();
    void sbUpClick(bool omhoog);

    // Page 0.
    THlvCheckBox* cbIsFiscaleEenheid = nullptr;
    THlvCheckBox* cbManualFE = nullptr;
    TKolomGrid* kgMoederNaam = nullptr;
    TKolomGrid* kgMoederFiscNr = nullptr;
    QListWidget* ibHolding = nullptr;
    QPushButton* ebHoldingAdd = nullptr;
    QPushButton* ebHoldingDel = nullptr;
    QPushButton* ebModifyHolding = nullptr;
    QToolButton* sbUp = nullptr;
    QToolButton* sbDown = nullptr;
    // Pages 1 to 3: the twelve questions 2a to 2l, and the six explanation buttons.
    std::array<THlvRadioGroup*, 12> Vragen{};
    std::array<THlvSpecBitBtn*, 6> Knoppen{};

protected:
    void VoorKoppelen() override;

private:
    void BouwPagina0();
    void BouwVragen();
    void VulDochterLijst();
    void ZetKnoppen();
    void VernieuwValuta();

    bool bezig_ = false;
    std::string leeg_;   // what the parent's cells show without a fiscal unity
};

// The maker for the main form's slot 3.
THlvSubForm* MaakFiscaleEenheidForm(QWidget* ouder);

} // namespace halvorin
