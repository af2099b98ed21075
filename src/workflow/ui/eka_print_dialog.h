#pragma once

// "Afdrukken EKA's": the EKAs about to be printed and whether to leave out their explanation. The choice is
// remembered per user ("ToelichtingNietPrinten").

#include "forms/dialog_forms.h"

#include <string>
#include <vector>

namespace halvorin {

class THlvBitBtn;
class THlvCheckBox;
class THlvMemo;

class TdlgVrgEKAAfdruk : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgVrgEKAAfdruk(QWidget* eigenaar = nullptr);

    // The parameter is the std::vector<std::string> of lines to show.
    void Initialiseer(void* parameter) override;
    bool ZonderToelichting() const;

    THlvMemo* HlvMemo1 = nullptr;
    THlvCheckBox* cbxGeenToelichtingJN = nullptr;
    THlvBitBtn* bbOk = nullptr;
    THlvBitBtn* bbAnnuleren = nullptr;
    THlvBitBtn* bbPrinterSetUP = nullptr;
};

// The print question of the EKA orders: the dialog run modally; true after "Afdrukken".
bool VraagEkaAfdruk(const std::vector<std::string>& regels, bool& zonderToelichting);

} // namespace halvorin
