#pragma once

// A database of its own on the PostgreSQL test server, for one test: its connection data, a unique name, and
// its removal once the sessions of other logins have ended.

#include "common/test_environment.h"
#include "platform/ado/ado_connection.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>

namespace halvorin::testing {

inline ado::ConnectParams PgServerParameters(const PgTestServer& pg, const std::string& database)
{
    ado::ConnectParams p;
    p.engine = ado::Engine::Postgres;
    p.host = pg.host;
    p.port = pg.port;
    p.database = database;
    p.user = pg.user;
    p.password = pg.password;
    return p;
}

// A name no other test process uses at the same time.
inline std::string NieuweTestDatabaseNaam(const std::string& voorvoegsel)
{
    static std::atomic<int> teller{0};
    const auto nu = std::chrono::steady_clock::now().time_since_epoch().count();
    return voorvoegsel + std::to_string(getpid()) + "_" + std::to_string(++teller) + "_" +
           std::to_string(nu % 1000000000);
}

// Drops the test database once the sessions of other logins have ended. Not WITH (FORCE): that would try to
// end the server's own background workers too, which the test account may not.
inline void VerwijderTestDatabase(ado::Connection& beheer, const std::string& database)
{
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < grens) {
        if (beheer.Query("SELECT 1 FROM pg_stat_activity WHERE datname = ? AND usename <> current_user", {database})
                .rows.empty())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    beheer.Execute("DROP DATABASE IF EXISTS " + database, {});
}

} // namespace halvorin::testing
