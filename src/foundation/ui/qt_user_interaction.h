#pragma once

// The screen implementation of the user interaction: the house message dialog on Qt Widgets, the busy
// note, the progress window, the choice dialog and the results window. InstalleerSchermInteractie installs
// it for the whole program at start-up (after the QApplication exists).

#include "foundation/user_interaction.h"

#include <QPointer>

#include <functional>

#include <memory>

class QLabel;
class QMessageBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace halvorin {

// The message dialog, built and not yet shown: caption by dialog type, the message, the buttons of the set
// in the order of the set. Each button carries its modal result in the property "modalResult".
std::unique_ptr<QMessageBox> MaakBerichtVenster(const std::string& melding, TMsgDlgType soort,
                                                TMsgDlgButtons knoppen);

// The caption of a dialog type and the caption of a button.
QString BerichtKop(TMsgDlgType soort);
QString KnopTekst(TMsgDlgBtn knop);

class QtUserInteraction final : public UserInteraction {
public:
    QtUserInteraction();
    ~QtUserInteraction() override;

    int ToonMelding(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen,
                    int helpContext) override;
    void ToonBezigMet(const std::string& tekst) override;
    void VerbergBezigMet() override;
    void InitVoortgang(const std::string& tekst, int maximum, bool toonStop) override;
    void ZetVoortgang(int positie) override;
    void ZetStopActie(std::function<void()> actie) override;
    void EindeVoortgang() override;
    int MaakKeuze(const std::optional<std::string>& melding, const std::string& kop,
                  const std::vector<std::string>& keuzes, bool verplicht, int standaardIndex,
                  std::string& gekozen) override;
    void ToonResultaten(const std::vector<std::string>& regels, const std::string& kop,
                        const std::optional<std::string>& kop1,
                        const std::optional<std::string>& kop2) override;

    // The windows while they exist (for tests).
    QWidget* BezigMetVenster() const;
    QWidget* VoortgangVenster() const;
    QProgressBar* VoortgangBalk() const;

private:
    struct Voortgang;
    // Puts the lines into the results window's text; false when the user stopped it.
    bool VulResultaten(QPlainTextEdit& memo, const std::vector<std::string>& regels, const std::string& kop);
    static void PlaatsVoortgang(Voortgang& v);
    QPointer<QWidget> bezigMet_;
    QLabel* bezigMetLabel_ = nullptr;
    std::unique_ptr<Voortgang> voortgang_;
    std::function<void()> stopActie_;
    // The progress display before the last InitVoortgang, restored by ZetVoortgang when the window is gone.
    std::string bewaardeTekst_;
    int bewaardMaximum_ = 1;
    int bewaardePositie_ = 0;
    bool bewaardStop_ = false;
};

// Registers a progress bar, a label and one extra control (typically a Stop button) on the caller's own
// window: while a bar is registered, progress shows there instead of in the progress window, also while a
// modal dialog is open. Any of them may be nullptr. OntkoppelVoortgangBalk forgets them.
void KoppelVoortgangBalk(QProgressBar* balk, QLabel* label, QWidget* control);
void OntkoppelVoortgangBalk();

// How the results window prints its lines; PrintStrings on the default printer unless replaced (tests print
// to a PDF file). Returns the one set before.
using ResultatenPrinter = std::function<bool(const std::vector<std::string>&)>;
ResultatenPrinter ZetResultatenPrinter(ResultatenPrinter printer);

// What the Help button of a message does: the help of the message's help context, installed by the program
// (the help the rest of the program gives). The message stays on screen meanwhile.
void ZetMeldingHelp(std::function<void(int helpContext)> help);

// Installs one QtUserInteraction for the whole program (and SchermKlasse and the system colours).
void InstalleerSchermInteractie();

// Loads Qt's own Dutch texts (standard buttons, the file, colour and font dialogs) from Qt's translations
// folder, once; false when they are not installed (the dialogs then stay in English).
bool LaadQtVertalingen();

// The system colour of the platform's index (window text 8, button face 15 ...) from the application's
// palette, as the installed resolver of system colours answers it (0x00BBGGRR).
std::uint32_t SysteemKleurUitPalet(int index);

} // namespace halvorin
