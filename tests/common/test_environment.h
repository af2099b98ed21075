#pragma once

// Where the database tests find the throwaway PostgreSQL server that scripts/test starts.
// Without it a test skips, except in CI (CI=true), where a missing server is a failure.

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace halvorin::testing {

struct PgTestServer {
    std::string host;      // 127.0.0.1
    std::string socketDir; // Unix socket folder
    std::string port;
    std::string user;
    std::string password;
    std::string database;
};

inline std::optional<PgTestServer> FindPgTestServer()
{
    auto get = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    PgTestServer s{get("HALVORIN_TEST_PGHOST"), get("HALVORIN_TEST_PGSOCKET"), get("HALVORIN_TEST_PGPORT"),
                   get("HALVORIN_TEST_PGUSER"), get("HALVORIN_TEST_PGPASSWORD"),
                   get("HALVORIN_TEST_PGDATABASE")};
    if (s.host.empty() || s.port.empty())
        return std::nullopt;
    return s;
}

inline bool InCi()
{
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

} // namespace halvorin::testing

// Puts the server's data in `var`, or skips the test (fails it in CI) when there is no server.
#define HALVORIN_REQUIRE_PG(var)                                                              \
    auto var##_found = ::halvorin::testing::FindPgTestServer();                               \
    if (!var##_found) {                                                                       \
        if (::halvorin::testing::InCi())                                                      \
            FAIL() << "no PostgreSQL test server (run the tests through scripts/test)";       \
        GTEST_SKIP() << "no PostgreSQL test server (run the tests through scripts/test)";     \
    }                                                                                         \
    const ::halvorin::testing::PgTestServer& var = *var##_found
