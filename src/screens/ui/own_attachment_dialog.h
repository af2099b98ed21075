#pragma once

// "Eigen bijlage": the return's own attachment, a free text of at most 60 lines of 70 characters that is
// printed with the return. The main form starts it from its menu and keeps it; hiding it stores the text
// and asks the main form for an update.

#include "forms/dialog_forms.h"

#include <memory>

namespace halvorin {

class THlvMemo;
class TRegelBewaker;

class TEigenBijlageDlg : public THlvDlgForm {
    Q_OBJECT
public:
    static constexpr int kMaxRegels = 60;

    explicit TEigenBijlageDlg(QWidget* eigenaar = nullptr);
    ~TEigenBijlageDlg() override;

    void InitVarList() override;
    void SetHelpContext() override;
    // The memo into the return's attachment.
    void BewaarTekst();

    THlvMemo* Memo = nullptr;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;

private:
    std::unique_ptr<TRegelBewaker> bewaker_;
    bool gevuld_ = false;
};

// The maker for the main form's dialog start.
THlvDlgForm* MaakEigenBijlageDlg(QWidget* eigenaar);

} // namespace halvorin
