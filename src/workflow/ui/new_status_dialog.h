#pragma once

// "Status wijzigen": the user completes or breaks off the return's current task by choosing the next status.
// The offered statuses, the questions and the setting are TNieuweStatus's; the dialog draws them.

#include "forms/dialog_forms.h"
#include "workflow/new_status.h"

#include <cstdint>

class QGroupBox;

namespace halvorin {

class THlvBitBtn;
class THlvCheckBox;
class THlvMemo;
class THlvRadioGroup;
class TKolomGrid;
class TNewLabel;

// What the status page hands the dialog: the return and whether its task is completed (true) or broken off.
struct TNieuweStatusParameter {
    std::int32_t AangifteID = 0;
    bool Afronden = true;
};

class TfrmNieuweStatus : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TfrmNieuweStatus(QWidget* eigenaar = nullptr);

    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void UpdateTekst() override;

    void btnWijzigDatumClick();
    void rgNieuweStatusClick();
    void bbZetStatusClick();

    const TNieuweStatus& Status() const { return status_; }

    TKolomGrid* clDatum = nullptr;
    THlvBitBtn* btnWijzigDatum = nullptr;
    TNewLabel* LDatNok = nullptr;
    TNewLabel* LMedewerker = nullptr;
    QGroupBox* gbNieuweStatus = nullptr;
    THlvRadioGroup* rgNieuweStatus = nullptr;
    TNewLabel* LremNieuweStatus = nullptr;
    TNewLabel* LNieuweStatus = nullptr;
    TNewLabel* LremVolgendeTaak = nullptr;
    TNewLabel* LVolgendeTaak = nullptr;
    THlvMemo* mOpmerking = nullptr;
    THlvCheckBox* cbxAlleenLezen = nullptr;
    TNewLabel* LOOkVoorEcht = nullptr;
    THlvBitBtn* bbZetStatus = nullptr;
    THlvBitBtn* bbAnnuleren = nullptr;
    THlvBitBtn* bbHelp = nullptr;

private:
    TNieuweStatus status_;
};

// Runs the dialog modally over the main window for the return; true when a status was set.
bool ToonNieuweStatus(std::int32_t aangifteID, bool afronden);

} // namespace halvorin
