#pragma once

// The one road from core code to the user: message dialogs, the busy note, progress, a choice among texts and
// the results list. Core code calls the free functions below; they hand the request to the installed
// UserInteraction. The screen layer installs its Qt implementation at start-up; until then (and in tests) a
// RecordingUserInteraction is installed, which shows nothing, records what would have been shown and answers
// a preset reply.
//
// All texts are Windows-1252 byte strings. Everything here runs on the GUI thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvorin {

// Dialog types of the message dialog.
enum TMsgDlgType : std::uint8_t {
    mtWarning = 0,
    mtError = 1,
    mtInformation = 2,
    mtConfirmation = 3,
    mtCustom = 4,
};

// Buttons of the message dialog, as bit numbers of the button set TMsgDlgButtons.
enum TMsgDlgBtn : std::uint8_t {
    mbYes = 0,
    mbNo = 1,
    mbOK = 2,
    mbCancel = 3,
    mbAbort = 4,
    mbRetry = 5,
    mbIgnore = 6,
    mbAll = 7,
    mbNoToAll = 8,
    mbYesToAll = 9,
    mbHelp = 10,
};
constexpr int kAantalMsgDlgKnoppen = 11;

// A set of buttons: bit n stands for button n, so 4 is OK alone, 3 Yes and No, 68 OK and Ignore.
using TMsgDlgButtons = std::uint16_t;
constexpr TMsgDlgButtons Knop(TMsgDlgBtn knop) { return static_cast<TMsgDlgButtons>(1u << knop); }
constexpr TMsgDlgButtons mbOKAlleen = 1u << mbOK;
constexpr TMsgDlgButtons mbJaNee = (1u << mbYes) | (1u << mbNo);
constexpr TMsgDlgButtons mbJaNeeAnnuleren = (1u << mbYes) | (1u << mbNo) | (1u << mbCancel);
constexpr TMsgDlgButtons mbOKAnnuleren = (1u << mbOK) | (1u << mbCancel);

// Modal results: the answer of a dialog, by the button that closed it.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// The modal result that a button gives (Help gives mrNone: it does not close the dialog).
TModalResult ModalResultVanKnop(TMsgDlgBtn knop);

class UserInteraction {
public:
    virtual ~UserInteraction() = default;

    // A modal message dialog centred on the screen; returns the modal result of the button pressed.
    virtual int ToonMelding(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen,
                            int helpContext) = 0;

    // The busy note: a short text shown above the main window while work runs; not shown while a modal form
    // is open.
    virtual void ToonBezigMet(const std::string& tekst) = 0;
    virtual void VerbergBezigMet() = 0;

    // Progress: start with a text, a maximum number of steps and an optional Stop button; a position of 0
    // means one step further; the stop action runs when the user presses Stop.
    virtual void InitVoortgang(const std::string& tekst, int maximum, bool toonStop) = 0;
    virtual void ZetVoortgang(int positie) = 0;
    virtual void ZetStopActie(std::function<void()> actie) = 0;
    virtual void EindeVoortgang() = 0;

    // A modal choice among texts ("Maak keuze"). Returns the chosen index and puts its text into gekozen, or
    // returns -1 and leaves gekozen unchanged when cancelled. A mandatory choice cannot be cancelled.
    virtual int MaakKeuze(const std::optional<std::string>& melding, const std::string& kop,
                          const std::vector<std::string>& keuzes, bool verplicht, int standaardIndex,
                          std::string& gekozen) = 0;

    // The modal results window: header lines (when given) and the lines, under a caption.
    virtual void ToonResultaten(const std::vector<std::string>& regels, const std::string& kop,
                                const std::optional<std::string>& kop1,
                                const std::optional<std::string>& kop2) = 0;
};

// What a RecordingUserInteraction saw.
struct VastgelegdeInteractie {
    enum class Soort {
        Melding,
        BezigMetGetoond,
        BezigMetVerborgen,
        VoortgangGestart,
        VoortgangGezet,
        VoortgangBeeindigd,
        Keuze,
        Resultaten,
    };
    Soort soort = Soort::Melding;
    std::string tekst;                 // message, busy text, progress text, choice caption, results caption
    TMsgDlgType dialoogSoort = mtInformation;
    TMsgDlgButtons knoppen = 0;
    int helpContext = 0;
    int getal = 0;                     // progress maximum or position, default index of a choice
    bool vlag = false;                 // Stop button shown, mandatory choice
    std::vector<std::string> regels;   // choices, results lines (header lines first)
    int antwoord = 0;                  // what was answered (messages and choices)
};

// Shows nothing. Each request is appended to Vastgelegd(). Messages take the next preset reply, or when none
// is preset the result of the first button of the set (Yes before No before OK ...). Choices take the next
// preset index, or when none is preset the default index (index 0 for a mandatory choice without one).
class RecordingUserInteraction final : public UserInteraction {
public:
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

    // Replies for the next message dialogs, in order.
    void ZetAntwoord(int modalResult) { antwoorden_.push_back(modalResult); }
    // Indexes for the next choices, in order (-1 = cancel).
    void ZetKeuze(int index) { keuzes_.push_back(index); }

    const std::vector<VastgelegdeInteractie>& Vastgelegd() const { return vastgelegd_; }
    // Only the message dialogs, in order.
    std::vector<VastgelegdeInteractie> Meldingen() const;
    void Wis() { vastgelegd_.clear(); }

    // Runs the stop action as the Stop button would.
    void DrukStop() const { if (stopActie_) stopActie_(); }

private:
    std::vector<VastgelegdeInteractie> vastgelegd_;
    std::deque<int> antwoorden_;
    std::deque<int> keuzes_;
    std::function<void()> stopActie_;
};

// The installed implementation. Never null: when nothing else is installed it is a program-wide
// RecordingUserInteraction.
UserInteraction& CurrentUserInteraction();

// Installs an implementation (the caller keeps ownership and keeps it alive while installed); nullptr puts the
// program-wide recording one back. Returns the one installed before.
UserInteraction* InstallUserInteraction(UserInteraction* interaction);

// For tests: installs a fresh recording implementation for the lifetime of this object and puts the previous
// one back afterwards.
class ScopedRecordingInteraction {
public:
    ScopedRecordingInteraction() : vorige_(InstallUserInteraction(&opname_)) {}
    ~ScopedRecordingInteraction() { InstallUserInteraction(vorige_); }
    ScopedRecordingInteraction(const ScopedRecordingInteraction&) = delete;
    ScopedRecordingInteraction& operator=(const ScopedRecordingInteraction&) = delete;

    RecordingUserInteraction& operator*() { return opname_; }
    RecordingUserInteraction* operator->() { return &opname_; }

private:
    RecordingUserInteraction opname_;
    UserInteraction* vorige_;
};

// The house message dialog: the message with its type and buttons, centred on the screen, without a help
// file; returns the modal result. It is always shown.
int MessageDialog(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int helpContext);

// Takes a diagnostic text where an unusual situation is noticed and does nothing with it: nothing is shown or
// logged.
void DebugMelding(const std::string& tekst);
// Tests may watch those texts: the watcher gets each one (an empty function: none). Returns the one before.
std::function<void(const std::string&)> ZetDebugMeldingVolger(std::function<void(const std::string&)> volger);

// The busy note, progress, choice and results list through the installed implementation.
void ToonBezigMet(const std::string& tekst);
void VerbergBezigMet();
void InitVoortgang(const std::string& tekst, int maximum, bool toonStop);
void ZetVoortgang(int positie);
void ZetStopActie(std::function<void()> actie);
void EindeVoortgang();
int MaakKeuze(const std::optional<std::string>& melding, const std::string& kop,
              const std::vector<std::string>& keuzes, bool verplicht, int standaardIndex, std::string& gekozen);
void ToonResultaten(const std::vector<std::string>& regels, const std::string& kop,
                    const std::optional<std::string>& kop1, const std::optional<std::string>& kop2);

// The choice with the choices as one text, one per line (split at carriage returns, only the characters from
// space to "~", lines trimmed, empty ones left out), without a default.
int MaakKeuzeUitTekst(const std::optional<std::string>& melding, const std::string& kop, const std::string& keuzes,
                      bool verplicht, std::string& gekozen);
// The choice over the lines of an id list; only the index is answered.
class TIDstringlist;
int MaakKeuzeIds(const std::optional<std::string>& melding, const std::string& kop, const TIDstringlist& keuzes,
                 bool verplicht, int standaardIndex);
void ToonResultatenLijst(const std::vector<std::string>& regels, const std::string& kop);
// Loads a text file into lines and shows them; a file that cannot be read raises.
void ToonResultatenBestand(const std::string& bestand, const std::string& kop);

} // namespace halvorin
