#pragma once

// The base of the program's windows: which window is the current form (HuidigForm), the update request with
// its re-entrancy guard, the first show and the close query with their broadcasts to the child controls.

#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>

namespace halvorin {

// Help topic of the current page ("topic#anchor" for a page of the help file, or a keyword), and the topic of
// the reference work for the current page.
extern std::string HelpContextString;
extern std::string AlmanakContextString;
// The calculator while it is open.
extern QPointer<QWidget> HuidigeRekenmachine;

class THlvForm : public QWidget {
    Q_OBJECT
public:
    // A standalone form (zelfstandig) becomes the current form itself; pages and dialogs pass false.
    explicit THlvForm(QWidget* ouder = nullptr, bool zelfstandig = true, Qt::WindowFlags vlaggen = {});
    ~THlvForm() override;

    bool Zelfstandig() const { return zelfstandig_; }
    bool IsGetoond() const { return getoond_; }
    bool UpdateBezig() const { return updateBezig_; }

    // The object handed over by whoever started the form; not owned; given to Initialiseer at the first show.
    void* Parameter() const { return parameter_; }
    void ZetParameter(void* parameter) { parameter_ = parameter; }

    // Called once, at the first show, with the parameter.
    virtual void Initialiseer(void* parameter);
    // Handles an update request.
    virtual void UpdateVerzoek() = 0;

    // Delivers the message (both parameters 0) to the child controls in child order, depth first through
    // every windowed child that is not itself a form; stops at the first nonzero answer and returns it.
    qintptr VerspreidBericht(int bericht);

    // Whether the form may close: the platform's close query (PlatformCloseQuery), then, when closing is
    // allowed and the form was shown, the close broadcast WM_SLUITVRAAG.
    virtual bool CloseQuery();

protected:
    bool event(QEvent* gebeurtenis) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

    // The platform's part of the close query; allows closing.
    virtual bool PlatformCloseQuery() { return true; }
    // The first-show handling: Initialiseer, the WM_EERSTETOON broadcast, the shown flag.
    virtual void EersteToon();
    // The form's own activation handling: a standalone form becomes the current form.
    virtual void Activering();

private:
    void BehandelUpdateVerzoek();

    bool updateBezig_ = false;
    bool getoond_ = false;
    void* parameter_ = nullptr;
    bool zelfstandig_ = true;
};

// The stand-in for the platform's handler of an exception that leaves a message handler: shows its text in
// an error box.
void ToonUitzondering(const std::exception& fout);
void ToonOnbekendeUitzondering();

// Replaces the display of ToonUitzondering while it lives (a column grid reports an overflow of the
// calculation that a transfer starts in its own words); the previous display comes back on every path.
class TVervangUitzonderingWeergave {
public:
    explicit TVervangUitzonderingWeergave(std::function<void(const std::exception&)> weergave);
    ~TVervangUitzonderingWeergave();
    TVervangUitzonderingWeergave(const TVervangUitzonderingWeergave&) = delete;
    TVervangUitzonderingWeergave& operator=(const TVervangUitzonderingWeergave&) = delete;
    // The display that was in place before this one (the standard error box when none was).
    void ToonOud(const std::exception& fout) const;

private:
    std::function<void(const std::exception&)> oud_;
};

// Runs the action and hands an exception to ToonUitzondering: for event handlers, which must not let an
// exception pass into the event loop.
void VangUitzondering(const std::function<void()>& actie);

} // namespace halvorin
