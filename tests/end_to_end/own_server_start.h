#pragma once

// The program's test start with a PostgreSQL server of the test's own, for the tests that stop and start the
// server while the program runs.

#include "program_start.h"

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

} // namespace halvorin::testing
