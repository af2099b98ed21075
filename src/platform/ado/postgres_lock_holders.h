#pragma once

// Who holds what a statement of the program waits for, on the PostgreSQL server (the driver's own part; see
// postgres_driver.cpp). While its connection waits for the answer it cannot ask anything itself, so a second
// connection asks: made with the settings of the waiting one (the password among them, as the client library
// keeps it in memory; it is never written anywhere), it asks the server which sessions block the waiting one's
// process, and with which login, program and since when. Everything goes without blocking, one step at each look
// of the wait, and the connection ends with the look.

#include "platform/ado/ado_connection.h"

#include <libpq-fe.h>

#include <chrono>
#include <vector>

namespace halvorin::ado::postgres {

class THouderBlik {
public:
    // Begins the connection for the session of `werk`, whose statement waits.
    explicit THouderBlik(PGconn* werk);
    ~THouderBlik();
    THouderBlik(const THouderBlik&) = delete;
    THouderBlik& operator=(const THouderBlik&) = delete;

    // One step without waiting: the connection a step further, the question sent, or its answer read. The
    // question is asked again a while after each answer, for as long as the look runs.
    void Stap();

    // The holders as the last answer named them; empty before the first answer and when the look failed.
    const std::vector<TSlotHouder>& Houders() const { return houders_; }

private:
    enum class Stand { Verbinden, Rust, Vragen, Mislukt };

    // Whether the connection's socket is ready for what `wat` (POLLIN, POLLOUT) asks, without waiting.
    bool Gereed(short wat) const;
    void LeesAntwoord();
    void GeefOp();

    PGconn* conn_ = nullptr;
    int proces_ = 0; // the server process of the waiting session
    Stand stand_ = Stand::Mislukt;
    PostgresPollingStatusType verbindStand_ = PGRES_POLLING_WRITING;
    bool teVersturen_ = false;
    std::chrono::steady_clock::time_point grens_;    // the end of the time the step under way may take
    std::chrono::steady_clock::time_point volgende_; // when the question is asked again
    std::vector<TSlotHouder> houders_;
};

} // namespace halvorin::ado::postgres
