#pragma once

// TdlgComboKeuze: a small dialog in which the user picks one line of a list of texts with ids, under a
// title and an explanation. The caller fills the id list, may preselect an id, runs it modally and reads
// the chosen id (0 when none).

#include "forms/dialog_forms.h"
#include "foundation/house_lists.h"

#include <cstdint>
#include <string>

class QComboBox;

namespace halvorin {

class THlvBitBtn;
class THlvCustomLabel;
class THlvEtiket;

class TdlgComboKeuze : public THlvDlgForm {
public:
    explicit TdlgComboKeuze(QWidget* eigenaar = nullptr);
    ~TdlgComboKeuze() override;

    void SetTitel(const std::string& tekst);
    // The explanation's lines (separated by CR LF); the form grows or shrinks by the label's change in height.
    void SetToelichting(const std::string& tekst);
    // Copies the id list's texts into the combo and marks it filled.
    void VulCombo();
    // Fills the combo (when not filled yet) and selects the line with the id.
    void SetGekozenID(std::int32_t id);
    // The id of the selected line; 0 when none.
    std::int32_t GetGekozenID() const;

    TIDstringlist& IDlijst() { return idLijst_; }

    THlvCustomLabel* LTitel = nullptr;
    THlvEtiket* eeToelichting = nullptr;
    QComboBox* ComboBox1 = nullptr;
    THlvBitBtn* bbOk = nullptr;
    THlvBitBtn* bbCancel = nullptr;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;

private:
    TIDstringlist idLijst_;
    bool gevuld_ = false;
};

} // namespace halvorin
