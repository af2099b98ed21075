#pragma once

// The guard that keeps a second copy of the program from starting, and the one framing of every message
// between copies of the program.
//
// The first copy listens on a local socket in a folder of the user alone (mode 0700): "halvorin" in
// $XDG_RUNTIME_DIR when that folder is set, owned by the user and 0700, else under the user's local data
// folder. A lock file in the same folder serialises the test "connect, else listen", so two copies started
// at the same moment leave one running. A second copy connects, sends the framed request "activate" and ends;
// the first copy checks that the peer runs under the same user id, reads exactly one frame and acts only on
// that request; a peer that has not sent one whole frame within two seconds is dropped. A socket left by a copy that crashed is removed only after a failed connect under the lock.
//
// A frame is a 4-byte big-endian length followed by that many bytes, at most kMaxBerichtLengte.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

#include <QtGlobal>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace halvorin {

inline constexpr std::uint32_t kMaxBerichtLengte = 4096;
inline constexpr const char* kActiveerBericht = "activate";

// The frame of a message; empty when the message is longer than kMaxBerichtLengte.
std::string MaakBerichtFrame(const std::string& bericht);

// Reads one frame from the front of the bytes received so far. nullopt while the frame is incomplete;
// sets fout when the length is above the cap (the connection is then dropped).
std::optional<std::string> LeesBerichtFrame(std::string& ontvangen, bool& fout);

// The folder of the guard (with "/" at the end); made 0700 when missing. Empty when it cannot be made safe
// (an existing folder owned by another user or open to others).
std::string EnkeleInstantieMap();

// The socket's file name for the block name: letters and digits kept, anything else becomes "_".
std::string VeiligeSocketNaam(const std::string& blokNaam);

// Whether the peer of the connected socket runs under the user id (SO_PEERCRED).
bool PeerIsGebruiker(qintptr socket, uid_t gebruiker);

class TEnkeleInstantie {
public:
    // The user id that a peer must have: the process's own unless a test sets another.
    explicit TEnkeleInstantie(std::optional<uid_t> verwachteGebruiker = std::nullopt);
    ~TEnkeleInstantie();
    TEnkeleInstantie(const TEnkeleInstantie&) = delete;
    TEnkeleInstantie& operator=(const TEnkeleInstantie&) = delete;

    // True when the caller may go on (the first copy, or the guard failed and the program runs unguarded);
    // false when another copy runs and was asked to come to the front: the caller then ends.
    bool ControleerEnkeleInstantie(const std::string& blokNaam);

    // Called on the GUI thread for each accepted activation request. An activation that arrives before it
    // is set is kept and delivered when it is set.
    void ZetOpActiveer(std::function<void()> actie);

    // The folder used; empty before the check or when the guard failed.
    const std::string& Map() const { return map_; }
    bool Luistert() const;
    // Requests dropped because the peer or the frame was wrong.
    int Geweigerd() const { return geweigerd_; }

private:
    void NieuweVerbinding();
    void Verwerk(QLocalSocket* socket);
    void Activeer();

    std::optional<uid_t> verwacht_;
    std::string map_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> opActiveer_;
    bool wachtendeActivering_ = false;
    int geweigerd_ = 0;
};

} // namespace halvorin
