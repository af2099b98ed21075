#pragma once

// Dialogs and free windows. A dialog is started from the main window or from another dialog, modally or
// modeless, always through Activeerdialoog or DoeModaleDialoog, which hand it a parameter object and tie it
// into the dialog chain: main window, first dialog, the dialog started from it, and so on. Activating a
// dialog releases (hides) the dialogs above it; a modal dialog that loses the activation hands it back to the
// dialog or main window below it; update requests go to the dialog the user works in. A dialog never loses
// the activation, closes or starts another dialog while its grid cell holds a refused value.
//
// THlvWindowForm is a free, non-modal window with a binding list of its own, current while it is active.

#include "forms/basis_form.h"
#include "forms/variable_binding.h"
#include "foundation/user_interaction.h"

#include <QApplication>

#include <functional>
#include <memory>

class QEventLoop;

namespace halvorin {

class THlvDlgForm : public THlvBasisForm {
    Q_OBJECT
public:
    // The owner is a form: the dialog stays above it.
    explicit THlvDlgForm(QWidget* eigenaar = nullptr);
    ~THlvDlgForm() override;

    THlvDlgForm* Kind() const { return kind_; }
    THlvForm* Ouder() const { return ouder_; }
    bool Modaal() const { return modaal_; }
    bool CorrectGestart() const { return correctGestart_; }
    bool VerbergBijVrijgeven = true;
    // The dialog takes its parent's colour (the main window's colour at every activation).
    bool OuderKleur = true;

    // Starts a dialog of class T from this dialog; R keeps it for the next start.
    template <class T>
    bool Activeerdialoog(T*& dialoog, void* parameter = nullptr, bool modaal = false);
    // Runs a dialog of class T modally from this dialog and frees it; answers its modal result.
    template <class T>
    int DoeModaleDialoog(T*& dialoog, void* parameter = nullptr);

    // When the active control is a column grid: confirm its cell and answer whether the value was accepted.
    bool VerlaatVeldOk();

    // The modal run: shows the dialog modally and answers its modal result when it closes.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    // A nonzero result closes a modal dialog.
    void ZetModalResult(int resultaat);

    void UpdateVerzoek() override;
    void EscapeToets() override;
    bool CloseQuery() override;

    // The chain: activation (step taken by the platform, or handed back without it) and release.
    void Activeer(bool vanPlatform);
    bool GeefVrij();

    // Used by the starters of the main window (which start a chain): mark a dialog as started by them.
    void MarkeerGestart(THlvForm* ouder, void* parameter, bool modaal);
    // Makes the dialog under the wait cursor when there is none yet (with the given owner), marks it started
    // by the parent and shows it: modally, or modeless in front. False when no dialog could be made.
    static bool MaakEnToon(THlvDlgForm*& dialoog, const std::function<THlvDlgForm*(QWidget*)>& maak, QWidget* eigenaar,
                           THlvForm* ouder, void* parameter, bool modaal);

protected:
    bool event(QEvent* gebeurtenis) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    bool ToetsVooraf(QKeyEvent* toets) override;
    void keyPressEvent(QKeyEvent* toets) override;
    void Activering() override;
    void NaOntwerp() override;

private:
    bool StartKanBeginnen();
    bool ActiveerMet(THlvDlgForm*& dialoog, const std::function<THlvDlgForm*(QWidget*)>& maak, void* parameter,
                     bool modaal);
    int ModaalMet(THlvDlgForm*& dialoog, const std::function<THlvDlgForm*(QWidget*)>& maak, void* parameter);

    QPointer<THlvDlgForm> kind_;
    QPointer<THlvForm> ouder_;
    bool modaal_ = false;
    bool correctGestart_ = false;
    // Set when a starter shows the dialog (not when the window system shows it again after a minimise): its next
    // activation is its first, which puts the cursor in the first control.
    bool eersteActivering_ = true;
    // Set while the dialog leaves its field because it loses the activation: the window system may already count
    // another window active, and what the field commits is still this dialog's to update.
    bool verlaatBijDeactivering_ = false;
    int modalResult_ = mrNone;
    QEventLoop* lus_ = nullptr;
};

template <class T>
bool THlvDlgForm::Activeerdialoog(T*& dialoog, void* parameter, bool modaal)
{
    THlvDlgForm* d = dialoog;
    const bool resultaat =
        ActiveerMet(d, [](QWidget* eigenaar) -> THlvDlgForm* { return new T(eigenaar); }, parameter, modaal);
    dialoog = static_cast<T*>(d);
    return resultaat;
}

template <class T>
int THlvDlgForm::DoeModaleDialoog(T*& dialoog, void* parameter)
{
    THlvDlgForm* d = dialoog;
    struct Terug {
        THlvDlgForm*& d;
        T*& r;
        ~Terug() { r = static_cast<T*>(d); }
    } terug{d, dialoog};
    return ModaalMet(d, [](QWidget* eigenaar) -> THlvDlgForm* { return new T(eigenaar); }, parameter);
}

class THlvWindowForm : public THlvBasisForm {
    Q_OBJECT
public:
    explicit THlvWindowForm(QWidget* ouder = nullptr);
    ~THlvWindowForm() override;

    TVarList& EigenVarList() { return *eigenLijst_; }
    void InitVarList() override;

protected:
    bool event(QEvent* gebeurtenis) override;
    void Activering() override;

private:
    std::unique_ptr<TVarList> eigenLijst_;
};

} // namespace halvorin
