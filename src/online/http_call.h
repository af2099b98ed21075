#pragma once

// One HTTP(S) request through libcurl: a fresh easy handle per call, peer and host verification always on,
// connect, total and low-speed time-outs so that a dead or crawling server cannot hang the caller, only http
// and https. The answer is capped (its body after inflating, and its header lines): a larger one ends the
// transfer from libcurl's callbacks, which never let an exception through libcurl's C code.
// The transfer runs on a thread of its own; the caller waits through the installed waiter, which on the
// screen keeps the window's events going behind a note that the user can cancel.
// The CA file can be replaced through the environment variable HALVORIN_CA_FILE (tests point it at their own
// certificate); otherwise the system's store is used.

#include "foundation/house_base.h"

#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace halvorin {

// No answer could be had: no connection, a refused certificate, a time-out. The message says in Dutch what went
// wrong and what to do; the network library's own (English) text, where there is one, is kept apart for the log.
class EHttpVerbinding : public EHlvFouten {
public:
    explicit EHttpVerbinding(const std::string& melding, std::string detail = {}, bool doorGebruiker = false)
        : EHlvFouten(melding), detail_(std::move(detail)), doorGebruiker_(doorGebruiker)
    {
    }
    const std::string& Detail() const { return detail_; }
    // The user ended the wait himself (Annuleren on the waiting note): what he chose needs no message.
    bool DoorGebruiker() const { return doorGebruiker_; }

private:
    std::string detail_;
    bool doorGebruiker_ = false;
};

struct THttpVerzoek {
    std::string Methode = "GET";
    std::string Url;
    std::vector<std::string> Kopregels;   // further request header lines
    std::string ContentType;              // empty: none
    std::string Body;
    // "deflate" or "identity": the Accept-Encoding line; a deflate body is inflated on receipt.
    std::string AcceptEncoding;
    // Multipart: one binary part of this name holding these bytes (Body is not used then).
    bool Multipart = false;
    std::string DeelNaam;
    std::string DeelInhoud;
};

struct THttpAntwoord {
    int Status = 0;                // the numeric status code
    std::string StatusTekst;       // "500 Internal Server Error": the reason phrase, or the standard one
    std::string Kopregels;         // the header lines of the final response, each ended by CR LF
    std::string Body;
};

// Runs the request; raises EHttpVerbinding when no response was received.
THttpAntwoord VoerHttpUit(const THttpVerzoek& verzoek);

// The standard reason phrase of a status code ("OK", "Unauthorized" ...), empty for an unknown one.
std::string StandaardReden(int status);

// Whether the URL's host is a loopback address (127.0.0.1, ::1, localhost).
bool IsLoopbackUrl(const std::string& url);

// Time-outs in seconds; a transfer slower than kHttpMinSnelheid bytes a second for kHttpTrageTijd seconds
// ends as well.
constexpr long kHttpVerbindTijd = 10;
constexpr long kHttpTotaleTijd = 120;
constexpr long kHttpMinSnelheid = 16;
constexpr long kHttpTrageTijd = 30;
// The largest answer body taken (after inflating), and the most header bytes: the service answers with
// tokens and short JSON or XML texts.
constexpr std::size_t kHttpMaxBody = 8u * 1024 * 1024;
constexpr std::size_t kHttpMaxKop = 256u * 1024;

// How the calling thread waits while the transfer runs: returns once klaar() is true; calls annuleer() when
// the user cancels (the transfer's wait is woken, it ends at once and VoerHttpUit raises EHttpVerbinding).
// Without an installed waiter the caller's thread simply blocks until the transfer ends.
using THttpWachter = std::function<void(const std::function<bool()>& klaar, const std::function<void()>& annuleer)>;
// Installs the waiter (an empty one for the plain block); returns the one installed before.
THttpWachter InstalleerHttpWachter(THttpWachter wachter);

} // namespace halvorin
