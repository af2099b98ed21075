#pragma once

// One HTTP(S) request through libcurl, synchronous: a fresh easy handle per call, peer and host verification
// always on, connect and total time-outs so that a dead server cannot hang the caller, only http and https.
// The CA file can be replaced through the environment variable HALVORIN_CA_FILE (tests point it at their own
// certificate); otherwise the system's store is used.

#include "foundation/house_base.h"

#include <string>
#include <vector>

namespace halvorin {

// No answer could be had: no connection, a refused certificate, a time-out. The message says why.
class EHttpVerbinding : public EHlvFouten {
public:
    using EHlvFouten::EHlvFouten;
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

// Time-outs in seconds.
constexpr long kHttpVerbindTijd = 10;
constexpr long kHttpTotaleTijd = 120;

} // namespace halvorin
