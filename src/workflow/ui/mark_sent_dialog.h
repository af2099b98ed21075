#pragma once

// "Aangifte markeren als verzonden": the user confirms how and when the open return was filed outside the
// program's own filing hand-off. What is recorded is TAfmeldenUitstel's; the dialog draws it.

#include "forms/dialog_forms.h"
#include "workflow/sent_marking.h"

#include <cstdint>

namespace halvorin {

class THlvBitBtn;
class THlvComboBox;
class TKolomGrid;
class TNewLabel;

class TdlgAfmeldenUitstel : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgAfmeldenUitstel(QWidget* eigenaar = nullptr);

    // The parameter is the client ID (std::int32_t).
    void Initialiseer(void* parameter) override;
    void InitVarList() override;

    void bbOkClick();

    const TAfmeldenUitstel& Afmelden() const { return afmelden_; }

    THlvComboBox* cmbMedium = nullptr;
    TKolomGrid* kgVerzonden = nullptr;
    TNewLabel* LAleerderVerzonden = nullptr;
    THlvBitBtn* bbOk = nullptr;
    THlvBitBtn* bbCancel = nullptr;
    THlvBitBtn* bbHelp = nullptr;

private:
    TAfmeldenUitstel afmelden_;
};

// The main form's "Uitstel: Aangifte verzonden": the dialog run modally over the main window for the client.
void ToonAfmeldenUitstel(QWidget* eigenaar, std::int32_t klantID);

} // namespace halvorin
