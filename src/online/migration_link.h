#pragma once

// The link with the bulk migration tool. The tool starts the program with a migration parameter on the
// command line and then drives it with numbered commands: is the program ready, build the migration file for
// these documents, how far is it, cancel, hide, end.
//
// The commands arrive on a local socket in the user's private folder of the single-instance guard, named
// after the process id, so the tool that started the program finds it. Only a valid parameter opens the
// socket, and a peer that runs under another user id is dropped. One command per connection, in the one
// framing of messages between programs: the command's frame holds its code (4 bytes, big-endian) and its
// payload (Windows-1252 lines, read by the frame's byte count); the answer's frame holds a signed 32-bit
// number. Ready, progress and cancel are answered on the socket's own thread from atomics; build, hide and
// end run on the GUI thread, so progress and cancel are answered while a build runs.
//
// The database password does not travel on the command line: it comes from the environment variable
// kMigratieWachtwoordVariabele, read once at start-up and removed from the environment.

#include "forms/main_window_links.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class QObject;
class QThread;

namespace halvorin {

// The protocol's signature, shared with the migration tool.
inline constexpr const char* kMigratieSignatuur = "{5D2C8E71-3A4F-4B96-9E1D-7C0A2F8B6E43}";
inline constexpr const char* kMigratieVersie = "002";
inline constexpr const char* kMigratieWachtwoordVariabele = "HALVORIN_MIGRATIE_WACHTWOORD";

inline constexpr std::int32_t kMigratieKlaar = 1010;
inline constexpr std::int32_t kMigratieBouw = 1020;
inline constexpr std::int32_t kMigratieVoortgang = 1030;
inline constexpr std::int32_t kMigratieAnnuleer = 1040;
inline constexpr std::int32_t kMigratieVerberg = 1050;
inline constexpr std::int32_t kMigratieEinde = 1100;

struct TMigratieParameter {
    bool Valid = false;
    std::string ErrorText;   // why it was refused
    std::string ZipFile;     // field 3: the file to build
    std::string Param4;
    std::string Param5;
    std::string UserName;    // field 6, optional
    std::string Password;    // field 7, optional
};

// The parameter: the program's arguments joined by line breaks and trimmed.
std::string MigratieParameterUitArgumenten(const std::vector<std::string>& argumenten);
// Whether the parameter starts with the signature, without regard to case.
bool BegintMetMigratieSignatuur(const std::string& parameter);
// Checks and splits the parameter: "~" stands for a blank, every field ends with ";", at least five fields,
// the exact signature and a version not above "002".
TMigratieParameter ParseerMigratieParameter(const std::string& parameter);

// The frames of a command and of its answer (empty when too long).
std::string MaakMigratieCommando(std::int32_t code, const std::string& payload);
std::string MaakMigratieAntwoord(std::int32_t antwoord);

// What the commands do in the program; each runs on the GUI thread.
struct TMigratieActies {
    // Builds the migration file; false with the reason.
    std::function<bool(const std::string& zipBestand, const std::string& documentIDs, std::string& fout,
                       std::atomic<std::uint16_t>& voortgang, std::atomic<bool>& annuleren)>
        Bouw;
    // Brings the window back and shows the failure of a build.
    std::function<void(const std::string& melding)> ToonFout;
    std::function<void()> Verberg;
    std::function<void()> Beeindig;
    // Lets pending window messages through while hide waits for the program to be ready.
    std::function<void()> VerwerkBerichten;
    // The wait of hide between its looks at the ready flag (300 ms; tests shorten it).
    int WachtMs = 300;
};

class TMigrationSlaveLink final : public TMigrationSlave {
public:
    // The user id a peer must have: the process's own unless a test sets another.
    TMigrationSlaveLink(TMigratieParameter parameter, TMigratieActies acties,
                        std::optional<uid_t> verwachteGebruiker = std::nullopt);
    ~TMigrationSlaveLink() override;
    TMigrationSlaveLink(const TMigrationSlaveLink&) = delete;
    TMigrationSlaveLink& operator=(const TMigrationSlaveLink&) = delete;

    // Listens on map + "migratie-" + the process id; false (and no socket) for an invalid parameter or when
    // the socket cannot be opened.
    bool Luister(const std::string& map);
    const std::string& SocketPad() const { return socketPad_; }
    // The socket name for a process id.
    static std::string SocketNaam(long pid);

    bool Klaar() const override { return ready_.load(); }
    void ZetKlaar() override { ready_.store(true); }

    // A command on the GUI thread; the answer. daarna, when set, must run after the answer was sent.
    std::int32_t Received(std::int32_t code, const std::vector<std::string>& regels, std::function<void()>& daarna);
    // A command that is answered off the GUI thread; nullopt for the others.
    std::optional<std::int32_t> DirectAntwoord(std::int32_t code);

    const TMigratieParameter& Parameter() const { return parameter_; }
    std::uint16_t Progress() const { return progress_.load(); }
    bool Cancelled() const { return cancelled_.load(); }
    int Geweigerd() const { return geweigerd_.load(); }

private:
    class TWerker;
    friend class TWerker;

    TMigratieParameter parameter_;
    TMigratieActies acties_;
    uid_t verwacht_;
    std::atomic<bool> ready_{false};
    std::atomic<bool> cancelled_{false};
    std::atomic<std::uint16_t> progress_{0};
    std::atomic<int> geweigerd_{0};
    std::string socketPad_;
    // The receiver of the calls to the GUI thread: calls still waiting when the link goes are dropped with it.
    QObject* gui_ = nullptr;
    std::unique_ptr<QThread> draad_;
    TWerker* werker_ = nullptr;
};

} // namespace halvorin
