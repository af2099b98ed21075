#pragma once

// "Verzendinstellingen": shown before every sending. It edits the signer of the return, the channel, the
// client-approval settings, the lock after sending and the language and format of the sending report, all
// bound to the return's variables (the format to the main form's), and opens the sending-report
// preferences.

#include "forms/dialog_forms.h"

#include <string>

class QGroupBox;
class QLabel;
class QPushButton;

namespace halvorin {

class THlvRadioGroup;
class TKolomGrid;
class TNewLabel;

class TkxDlgBapiTeken : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TkxDlgBapiTeken(QWidget* eigenaar = nullptr);
    ~TkxDlgBapiTeken() override;

    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void UpdateTekst() override;
    void SetHelpContext() override;

    void bbVerzendVerslagClick();
    void ergFormaatClick();

    TKolomGrid* kgNaam_ond = nullptr;
    TKolomGrid* kgFunctie_ond = nullptr;
    TKolomGrid* kgTelp = nullptr;
    THlvRadioGroup* ergECM = nullptr;
    THlvRadioGroup* ergAkkoord = nullptr;
    TNewLabel* LHoeAkkoord = nullptr;
    THlvRadioGroup* ergHoeAkkoord = nullptr;
    THlvRadioGroup* rgVergrendel = nullptr;
    THlvRadioGroup* ergEngels = nullptr;
    THlvRadioGroup* ergFormaat = nullptr;
    QPushButton* bbDoorgaan = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbVerzendVerslag = nullptr;
    QPushButton* bbHelp = nullptr;

protected:
    bool ToetsVooraf(QKeyEvent* toets) override;

private:
    std::string* Formaat();

    std::string eigenFormaat_ = "r";  // without a main form
};

} // namespace halvorin
