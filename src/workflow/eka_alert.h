#pragma once

// The EKA alert: a background check of the electronic assessment copies (HlvEKA) for unread new ones
// (condition N) and for ones whose 42-day objection term is about to run out (condition T), its settings, and
// what the main frame's one-second tick reads of it.
//
// Threads: the check runs on a thread of its own, on a connection of its own that is opened on the GUI
// thread and handed over; the thread never touches the data module, a widget or the settings (it gets a copy).
// The running flag and the error text sit under one mutex; the two found flags are atomics; the reported
// lists are touched by the thread only while it runs, and by the GUI thread only while none runs. The
// buttons change only on the GUI thread, at a tick.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace halvorin {

namespace ado {
class Connection;
}

struct TEkaAlertInstellingen {
    bool NieuweEKAs = false;
    bool Termijnbewaking = false;
    bool ShowEKAbijStart = true;
    std::int32_t DagenTermijn = 10;
    std::int32_t WelkeEKAs = 0; // 0 personal client list, 1 the office's BECON number, 2 all
    bool HeeftRechten = false;
    std::string KantoorBECONnr;
    bool Geladen = false;
};

// The settings of the process; loaded on the GUI thread by the first getter.
TEkaAlertInstellingen& EkaAlertInstellingen();
// Loads the settings (section "EkaAlert", the central file first); a failure is reported and leaves them
// unloaded, so the next getter tries again.
void HaalEkaAlertInstellingen();
void ResetEkaAlertInstellingen();
// The getters load the settings first when needed.
bool GetEkaAlertRechten();
std::string GetEkaAlertBECONnr();
std::int32_t GetWelkeEKAs();
bool GetNieuweEKAs();
bool GetTermijnbewaking();
bool GetShowEKAbijStart();
std::int32_t GetDagenTermijn();
// Whether the user may use the office's EKA document group (only a secured database tests anything).
bool GetEKArechten();
// Whether the sibling client-administration program is present; without it the alert never runs. Installed
// by the main form; the default answers false.
std::function<bool()>& ZokWinAanwezigBron();

// The EKAs reported in this run: ID -> "Aanslagnummer Trefnaam".
using TGemeldeEkas = std::map<std::int32_t, std::string>;

// What a check needs, copied on the GUI thread.
struct TEkaControleInvoer {
    TEkaAlertInstellingen Instellingen;
    double Vandaag = 0;  // a date value; only the date counts
    std::int32_t GebruikerID = 0;
};

class TEkaAlertStaat {
public:
    TEkaAlertStaat() = default;
    ~TEkaAlertStaat();
    TEkaAlertStaat(const TEkaAlertStaat&) = delete;
    TEkaAlertStaat& operator=(const TEkaAlertStaat&) = delete;

    bool Loopt() const;
    // The last error of a check; true (once) when one was left for reporting.
    bool GetFout(std::string& tekst);
    // Starts a check on the connection unless one runs; a connection that cannot be opened is left as the
    // check's error. The source runs here, on the calling (GUI) thread.
    bool Start(const TEkaControleInvoer& invoer,
               const std::function<std::unique_ptr<ado::Connection>()>& verbindingBron);
    // Waits at most the given time for a running check; true when none runs any more.
    bool WachtOpEinde(std::chrono::milliseconds maximaal);

    std::atomic<bool> NieuweEKAsGevonden{false};
    std::atomic<bool> TermijnEKAsGevonden{false};
    TGemeldeEkas GemeldeNieuweEKAs;
    TGemeldeEkas GemeldeTermijnEKAs;

private:
    void ZetFout(const std::string& tekst);

    mutable std::mutex sectie_;
    bool loopt_ = false;
    bool foutGemeld_ = false;
    std::string foutTekst_;
    std::thread draad_;
};

// The one alert of the process. Never released while a check may still run (see StopEkaAlert).
TEkaAlertStaat& EkaAlert();
// Close-down: waits (bounded) for a running check.
void StopEkaAlert();

// One check on the connection: conditions N and T as the settings ask, adding newly found EKAs to the lists.
// Raises what the database raises.
void ControleerEkas(ado::Connection& verbinding, const TEkaControleInvoer& invoer, TEkaAlertStaat& staat);

// Where a check's connection comes from; the default is the data module's OpenEigenVerbinding.
std::function<std::unique_ptr<ado::Connection>()>& EkaAlertVerbindingBron();
// Starts a check with the loaded settings, today and the current user (GUI thread).
bool StartEKAwarning(double vandaag);

// The main frame keeps the two found flags and the once-at-start flag as plain booleans that it reads and
// clears at its one-second tick (the frame's own rule decides what a tick does). The mirror holds them for the
// frame and is synchronised with the alert on the GUI thread at every tick: a flag the frame cleared since the
// last synchronisation is cleared in the alert; otherwise the mirror takes the alert's. The speed buttons then
// follow the mirror (the term button wins).
class TEkaAlertSpiegel {
public:
    void Synchroniseer(TEkaAlertStaat& staat);
    bool ToonNieuw() const { return !VerlopendeKopieen && NieuweKopieen; }
    bool ToonTermijn() const { return VerlopendeKopieen; }

    bool NieuweKopieen = false;
    bool VerlopendeKopieen = false;
    bool EenmaligBijStart = true;

private:
    bool gezienNieuw_ = false;
    bool gezienTermijn_ = false;
};

// The error of the last check for the frame: the text once, then empty.
std::string NeemEKAwarningFout(TEkaAlertStaat& staat);

// Opening the alert list: the found flags are cleared (the buttons go).
void WisEkaVondsten(TEkaAlertStaat& staat);

} // namespace halvorin
