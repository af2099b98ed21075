#pragma once

// The topics of the installed almanacs that are relevant to the page the user is on, as a non-modal dialog
// of the main window; and the main window's reference-work link that opens it.

#include "forms/dialog_forms.h"
#include "online/almanac.h"

#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace halvorin {

class THlvBitBtn;
class THlvListBox;
class THlvPanel;
class TNewLabel;

class TAlmanakSelectDlg : public THlvDlgForm {
public:
    explicit TAlmanakSelectDlg(QWidget* eigenaar = nullptr);

    // The component and the current page's keyword, handed over before each activation.
    void ZetAlmanak(THlvAlmanak* almanak, const std::string& trefwoord);
    void VulLijst();
    void WisLijsten();
    void ZetKnoppen();
    void lbWyrClick();
    void bbWyrOkClick();
    bool MeerdereAlmanakken() const { return lijst_.MeerdereAlmanakken; }
    const TAlmanakLijst& Lijst() const { return lijst_; }

    THlvListBox* lbWyr = nullptr;
    THlvPanel* HlvPanel1 = nullptr;
    QCheckBox* cbAlles = nullptr;
    QCheckBox* cbKleuren = nullptr;
    QLabel* lbKeyString = nullptr;
    THlvPanel* HlvPanel2 = nullptr;
    TNewLabel* lbAlmanakName = nullptr;
    QPushButton* bbWyrOk = nullptr;
    QCheckBox* cbOpCdRom = nullptr;
    THlvBitBtn* bbTerug = nullptr;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;

private:
    void FormShow();
    void ZetKleuren(bool aan);

    THlvAlmanak* almanak_ = nullptr;
    std::string trefwoord_;
    std::string gevuldTrefwoord_;
    std::string gevuldCode_;
    bool gevuld_ = false;
    TAlmanakLijst lijst_;
};

// Installs the reference-work link in the main window's slot: the main window makes it on first use (the
// inventory of the link files runs then) and "Almanak" shows the dialog for the current page.
void InstalleerAlmanak(TAlmanakOmgeving omgeving = {});

} // namespace halvorin
