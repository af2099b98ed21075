#pragma once

// The program's test start with a PostgreSQL server of the test's own, for the tests that stop and start the
// server while the program runs.

#include "program_start.h"

#include "common/office_settings_file.h"
#include "common/own_pg_server.h"
#include "common/test_environment.h"

namespace halvorin::testing {

// The server is started after the program's start has set up the test's home; without the test server's
// programs the test fails in CI and is skipped elsewhere.
class TProgrammaMetEigenServer : public TProgrammaStart<> {
protected:
    explicit TProgrammaMetEigenServer(TStartWijze wijze) : TProgrammaStart<>(wijze) {}

    void SetUp() override
    {
        TProgrammaStart<>::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        HALVORIN_REQUIRE_PG(pg);
        (void)pg;
        ASSERT_TRUE(server_.Start());
    }

    EigenServer server_;
};

// The program on its own server, whose central settings file names the server with login kind 1 and the login
// to use.
class TEigenServerMetLoginSoortEen : public TProgrammaMetEigenServer {
protected:
    TEigenServerMetLoginSoortEen() : TProgrammaMetEigenServer(TStartWijze{true, false}) {}

    void SetUp() override
    {
        TProgrammaMetEigenServer::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        SchrijfCentraalPgBestand("127.0.0.1:" + server_.Port(), "halvorin_test", "1", "halvorin_test",
                                 "halvorin_test");
    }
};

} // namespace halvorin::testing
