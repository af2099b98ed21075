#pragma once

// "Cijfer verplaatsing binnen een jaarstuk": moves the annual-account figures of every package between the
// year columns, towards this year (end of year) or towards last year (start of year), optionally clearing
// the source. The parameter is the profit component.

#include "forms/dialog_forms.h"

#include <functional>

class QCheckBox;
class QPushButton;

namespace halvorin {

class THlvRadioGroup;
class THlvWinstData;

class TDlgJaarstukVerplaats : public THlvDlgForm {
public:
    explicit TDlgJaarstukVerplaats(QWidget* eigenaar = nullptr);
    ~TDlgJaarstukVerplaats() override;

    void Initialiseer(void* parameter) override;
    void SetHelpContext() override;
    // Moves the figures as chosen; false when a package refused.
    bool OKBtnClick();

    // Shows the main window's default page, so that the values of the current page are stored first.
    std::function<void()> ToonStandaardPagina;

    THlvRadioGroup* rgRichting = nullptr;
    QCheckBox* cbNullify = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    THlvWinstData* winst_ = nullptr;
};

} // namespace halvorin
