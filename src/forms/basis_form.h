#pragma once

// The base of every window that binds controls to variables, with the update protocol.
//
// The protocol's state is UpdateStatus:
//   0 idle                     between events
//   1 leaving the control      VerlaatControlOk while the active control's exit runs
//   2 control left, accepted   VerlaatControlOk (refused: 0); a page's leave check
//   3 leave refused            a page's leave check: refocus the last focus target
//   4 refocus                  initzelfstandig, a page change, HerInit(true): focus the first bound control
//   5 keep the active control  a page whose value was accepted while the page stays valid
//   6 no focus step            an update request from 0 or 2, HerInit(false), a page started from the tree
//   7 new                      construction; update requests are ignored until the first full init
//   8 page start without focus a page chosen in the table-of-contents tree (turned into 6 by the page switch)
//
// What moves between them:
//   update request (UpdateNaarStatus): 0 or 2 -> 6 and an update cycle; 1 -> only CalcPagina (the leaving
//     action's own update follows); 7 -> nothing; any other -> 0.
//   update cycle (UpdateCyclus): the status picks the focus target (3, 6 keep it, 5 takes the active control,
//     others clear it), the page is calculated and redisplayed, and a focus step (WM_ZETFOCUS) is posted
//     unless the status is 6. The cycle always ends in 0, then posts WM_NAUPDATE when every step ran.
//   focus step (WM_ZETFOCUS): a target that is missing, the dummy button or unfocusable becomes the first
//     bound control that can take the focus, else the dummy button; the dummy button is enabled exactly while
//     it is the target.
// Requests never nest: one that arrives while another is handled is posted again (THlvForm).

#include "forms/hlv_form.h"

#include <QPushButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QDialog;
class QKeyEvent;

namespace halvorin {

class THlvBasisForm;

// A zero-size button that catches the focus when no bound control can take it, and wraps the tab order:
// entered by Tab it passes the focus to the first bound control (Shift+Tab: the last).
class TDummyButton : public QPushButton {
    Q_OBJECT
public:
    explicit TDummyButton(THlvBasisForm* form);

protected:
    void focusInEvent(QFocusEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* gebeurtenis) override;
};

// A request for help: a page of the help file (its address "helpfile::/topic.htm#anchor"), a keyword, or a
// help context number.
struct THelpAanvraag {
    enum class Soort { Onderwerp, Trefwoord, Context };
    Soort soort = Soort::Onderwerp;
    std::string tekst;
    int context = 0;
    QWidget* eigenaar = nullptr;
};
// The application's help file.
extern std::string HelpBestand;
// The help viewer; without one installed the default opens a topic page from the help folder named by
// HelpBestand with the system's viewer and ignores keywords and context numbers.
void ZetHelpToner(std::function<void(const THelpAanvraag&)> toner);
// Hands the request to the installed help viewer (or the default).
void VraagHelp(const THelpAanvraag& aanvraag);

// The calculator's maker, installed by the calculator: a calculator owned by the form, with the grid that
// receives its result (or nullptr) and the help context. ToonRekenmachine runs it modally.
using TRekenmachineMaker =
    std::function<std::unique_ptr<QDialog>(QWidget* eigenaar, QWidget* doelGrid, int helpContext)>;
void ZetRekenmachineMaker(TRekenmachineMaker maker);
// Runs the installed calculator modally over the owner; when the active control is a column grid, the
// calculator's result goes to that grid.
void ToonRekenmachine(QWidget* eigenaar, QWidget* actiefControl);

class THlvBasisForm : public THlvForm {
    Q_OBJECT
public:
    explicit THlvBasisForm(QWidget* ouder = nullptr, bool zelfstandig = true, Qt::WindowFlags vlaggen = {});
    ~THlvBasisForm() override;

    // Ends the construction: BijAanmaken, then for a standalone form initzelfstandig. Runs once; the form
    // posts it to itself when constructed and runs it at the latest at its first show, so that a derived
    // class has built its controls first.
    void VoltooiAanmaken();

    std::uint8_t UpdateStatus = 7;

    QWidget* FocusDoel() const { return focusDoel_.data(); }
    void ZetFocusDoel(QWidget* doel) { focusDoel_ = doel; }
    bool FocusPending() const { return focusPending_; }
    void ZetFocusPending(bool waarde) { focusPending_ = waarde; }
    // Set by the main window's close-down: no update cycle and no focus step run any more.
    bool Sluitend() const { return sluitend_; }
    void ZetSluitend(bool waarde) { sluitend_ = waarde; }
    TDummyButton* DummyKnop() const { return dummy_; }

    // The form's active control: the focused control when it lies on this form, else the control that last
    // had the focus on it.
    QWidget* ActiefControl() const;

    void UpdateVerzoek() override;

    // Hooks and steps of the protocol.
    virtual void BijAanmaken();
    virtual QWidget* GetIndicatorOuder();
    virtual void VolledigeInit();
    virtual void InitVarList();
    virtual std::string JaarCode(char c);
    virtual void CalcPagina();
    virtual void UpdateOmgeving();
    virtual void UpdatePaginaStatus();
    virtual void UpdateTekst();
    virtual void NaUpdateControls();
    virtual void SetHelpContext();
    virtual void SetAlmanakContext();
    virtual void NaUpdate();
    virtual void InitGegevens();
    virtual void VerlaatActiefControl();
    virtual void UpdateNaarStatus();
    virtual void CalcForm();
    virtual void ToonHelp();
    virtual void DebugToets();
    virtual void EscapeToets();

    void initzelfstandig();
    void HerInit(bool herfocus);
    void UpdateCyclus();
    void BepaalTeFocussenControl();
    void UpdateControls();
    bool VerlaatControlOk();
    void ResetUpdateStatus() { UpdateStatus = 0; }
    void ToonRekenmachine();

    // A check of the form's own (at OK, at adding a record) refused what the user entered in `control`: the
    // cursor goes there (for a column grid into the cell at `kolom`, `rij`), with the caret at the end of the
    // text and nothing selected. It stays there when the form comes back active after the refusal's message,
    // so that the keys the user types next correct that field and never replace another; it holds until the
    // focus moves to another control of the form.
    void NaarGeweigerdVeld(QWidget* control, int kolom = 0, int rij = 0);
    // The control of that refusal while it still holds the cursor; null otherwise.
    QWidget* GeweigerdVeld() const { return geweigerdVeld_.data(); }

protected:
    bool event(QEvent* gebeurtenis) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;

    // The framework's own step once the derived class has built its controls, before BijAanmaken.
    virtual void NaOntwerp() {}
    // Key preview: sees every key of the form's controls before they do; true consumes the key.
    virtual bool ToetsVooraf(QKeyEvent* toets);
    // The focus step (WM_ZETFOCUS).
    void FocusStap();

private:
    QPointer<QWidget> focusDoel_;
    bool focusPending_ = false;
    bool sluitend_ = false;
    bool aangemaakt_ = false;
    TDummyButton* dummy_ = nullptr;
    // The key event seen last by the key preview and the control it was seen at.
    const QEvent* toetsBericht_ = nullptr;
    quint64 toetsTijd_ = 0;
    QPointer<QWidget> toetsOntvanger_;
    QPointer<QWidget> geweigerdVeld_;
};

// A check of a window's own (at OK, at adding a record) refused what the user entered in `control`, and its message
// has been shown: the cursor goes into that field (for a column grid into the cell at `kolom`, `rij`), with the
// caret at the end of the text and nothing selected, so that the keys the user types next correct it. The one way
// every window does this: in a house form its NaarGeweigerdVeld, which also keeps the cursor there through the
// form's update; in any other dialog the field becomes the dialog's focus, which it takes when it is active again.
void NaarGeweigerdVeld(QWidget* control, int kolom = 0, int rij = 0);

} // namespace halvorin
