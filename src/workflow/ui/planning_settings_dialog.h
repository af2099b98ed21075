#pragma once

// "Instellingen planning aangifte": the office-wide planning settings. The seven radio groups write the
// process-wide settings directly; OK stores them in the settings files, any other way out reads them back
// from the files (after asking when something was changed). Without write rights on the central settings
// file the dialog only shows them.

#include "forms/dialog_forms.h"

#include <array>

namespace halvorin {

class THlvBitBtn;
class THlvRadioGroup;
class TNewLabel;

class TdlgInstellingenPlanning : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgInstellingenPlanning(QWidget* eigenaar = nullptr);

    void Initialiseer(void* parameter) override;
    void bbOkClick();
    void bbAnnulerenClick();

    std::array<THlvRadioGroup*, 5> ergAssAcc{}; // Voorbereiden ... Verzenden
    THlvRadioGroup* ergControleren = nullptr;
    THlvRadioGroup* ergAkkoordKlant = nullptr;
    TNewLabel* LGeenRechten = nullptr;
    THlvBitBtn* bbOk = nullptr;
    THlvBitBtn* bbAnnuleren = nullptr;
    THlvBitBtn* bbHelp = nullptr;

protected:
    bool CloseQuery() override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void ToonInstellingen();

    bool laden_ = false;
    bool bewaardGewijzigd_ = false;
    bool gestart_ = false;
};

} // namespace halvorin
