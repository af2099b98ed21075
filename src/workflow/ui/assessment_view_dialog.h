#pragma once

// "Aanslag": one assessment row in the assessment frame beside its computed assessment, with the status choice
// or, while an objection runs, its summary. Changes are stored on PgUp, PgDn, the two arrow buttons and on
// closing, with the chosen status. A computed assessment shows only the computed side and no status.

#include "forms/dialog_forms.h"
#include "workflow/ui/assessment_screen_parts.h"

#include <cstdint>
#include <functional>

class QGroupBox;
class QStackedWidget;

namespace halvorin {

class TFrameAanslagen1;
class THlvBitBtn;
class THlvRadioGroup;
class TNewLabel;
struct THlvAanslagRec;

class TdlgShowAanslag : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgShowAanslag(QWidget* eigenaar = nullptr);
    ~TdlgShowAanslag() override;

    // The parameter points to the assessment ID to show (may be absent).
    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void CalcPagina() override;
    void UpdateTekst() override;
    void SetHelpContext() override;

    void ToonAanslag(std::int32_t id);
    void ToonBezwaarStatus();
    void ZetStatus(std::int32_t code);
    std::int32_t GekozenStatus() const;
    // Stores the entered assessment when the form's data changed (PgUp, PgDn, the arrow buttons, closing).
    void SlaOp();
    void bbAfdrukkenClick();

    std::int32_t AanslagID() const { return aanslagID_; }
    std::int32_t Status() const { return status_; }
    bool Klaar() const { return klaar_; }

    // Runs the assessment printout on a copy of the record; by default the program's own printout.
    std::function<void(const THlvAanslagRec&)> DrukAanslag;

    TFrameAanslagen1* FrameAanslagen11 = nullptr;
    QGroupBox* gbStatusEKA = nullptr;
    THlvBitBtn* bbBezwaar = nullptr;
    QStackedWidget* pcStatus = nullptr;
    QWidget* tsStatus = nullptr;
    QWidget* tsBezwaar = nullptr;
    THlvRadioGroup* rgStatus = nullptr;
    THlvBitBtn* sbTeBeoordelen = nullptr;
    THlvBitBtn* sbKomtOvereen = nullptr;
    THlvBitBtn* sbWijktAf = nullptr;
    THlvBitBtn* sbAfgehandeld = nullptr;
    THlvBitBtn* sbGearchiveerd = nullptr;
    TNewLabel* LIndienenVoor = nullptr;
    TNewLabel* LProFormaOp = nullptr;
    TNewLabel* LInBezwaar = nullptr;
    TNewLabel* LIngediendOp = nullptr;
    TNewLabel* LNaamGebr = nullptr;
    THlvBitBtn* sbPrior = nullptr;
    THlvBitBtn* sbNext = nullptr;
    THlvBitBtn* bbOk = nullptr;
    THlvBitBtn* bbAfdrukken = nullptr;
    THlvBitBtn* bbHelp = nullptr;

protected:
    bool ToetsVooraf(QKeyEvent* toets) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void PlaatsFrame();

    QWidget* frameHouder_ = nullptr;
    TStatusGroep statusGroep_;
    std::int32_t aanslagID_ = 0;
    std::int32_t status_ = 0;
    bool klaar_ = false;
    bool bewaardGewijzigd_ = false;
};

// Runs the view modally over the main window on the assessment; its modal result.
int ToonAanslagDialoog(std::int32_t aanslagID);

} // namespace halvorin
