// A statement on the office server that waits behind a lock another session holds: once the wait lasts as long as
// the waiting note takes to come, the waiter is told who holds it (login, program, since when where the server
// shows it), asked on a second connection made with the waiting one's settings and password.

#include "common/held_commit.h"
#include "common/pg_test_database.h"
#include "common/test_environment.h"

#include "platform/ado/ado_connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace halvorin::testing {
namespace {

TEST(SlotHouders, AStatementThatWaitsOnAnotherSessionsLockTellsTheWaiterWhoHoldsIt)
{
    HALVORIN_REQUIRE_PG(pg);
    auto beheer = ado::OpenConnection(PgServerParameters(pg, pg.database));
    const std::string database = NieuweTestDatabaseNaam("houder_");
    const std::string houder = "h" + database, kijker = "k" + database;
    beheer->Execute("CREATE DATABASE " + database, {});
    beheer->Execute("CREATE ROLE " + houder + " LOGIN PASSWORD 'wachtwoord-houder'", {});
    beheer->Execute("CREATE ROLE " + kijker + " LOGIN PASSWORD 'wachtwoord-kijker'", {});
    struct Opruimen {
        ado::Connection& beheer;
        const std::string& database;
        std::vector<std::string> rollen;
        ~Opruimen()
        {
            VerwijderTestDatabase(beheer, database);
            for (const std::string& rol : rollen)
                beheer.Execute("DROP ROLE IF EXISTS " + rol, {});
        }
    } opruimen{*beheer, database, {houder, kijker}};
    {
        auto eigenaar = ado::OpenConnection(PgServerParameters(pg, database));
        eigenaar->Execute("CREATE TABLE werk (id integer)", {});
        eigenaar->Execute("INSERT INTO werk VALUES (0)", {});
        eigenaar->Execute("GRANT SELECT, UPDATE ON werk TO " + houder + ", " + kijker, {});
    }
    // Where this login may give the right to read every session's times (a server before version 16), a member
    // of it sees since when another login's transaction runs.
    bool magStatistiek = true;
    try {
        beheer->Execute("GRANT pg_read_all_stats TO " + kijker, {});
    } catch (const ado::AdoError&) {
        magStatistiek = false;
    }
    const auto als = [&](const std::string& login, const std::string& wachtwoord) {
        ado::ConnectParams p = PgServerParameters(pg, database);
        p.user = login;
        p.password = wachtwoord;
        return p;
    };

    struct Geval {
        const char* naam;
        ado::ConnectParams wachtend;
        ado::ConnectParams houdend;
        const char* programma; // the name the holding session gives itself; nullptr: the program's own
        std::string verwachtProgramma;
        bool sindsBekend;
    };
    std::vector<Geval> gevallen = {
        {"another login's session, its times hidden from the waiting login", als(pg.user, pg.password),
         als(houder, "wachtwoord-houder"), "psql", "psql", false},
        {"a session of the waiting login's own in this program", als(pg.user, pg.password),
         als(pg.user, pg.password), nullptr, "Halvorin", true},
    };
    if (magStatistiek)
        gevallen.push_back({"another login's session, to a member of pg_read_all_stats",
                            als(kijker, "wachtwoord-kijker"), als(houder, "wachtwoord-houder"), "psql", "psql", true});

    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        auto vasthouder = ado::OpenConnection(geval.houdend);
        if (geval.programma)
            vasthouder->Execute(std::string("SET application_name = '") + geval.programma + "'", {});
        const std::int64_t begin = std::time(nullptr);
        vasthouder->BeginTrans();
        vasthouder->Execute("LOCK TABLE werk", {});
        auto wachtend = ado::OpenConnection(geval.wachtend);

        // The waiter looks until the holders are named (twenty seconds at most), then the holder lets go.
        std::vector<ado::TSlotHouder> gezien;
        int wachten = 0;
        ProefWachter wachter([&](const std::function<bool()>& klaar, const std::function<void()>&) {
            if (++wachten == 1) {
                const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                while (!klaar() && gezien.empty() && std::chrono::steady_clock::now() < grens) {
                    gezien = ado::HuidigeSlotHouders();
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                vasthouder->CommitTrans();
            }
            while (!klaar())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        EXPECT_EQ(1, wachtend->Execute("UPDATE werk SET id = 1", {}));
        EXPECT_EQ(1, wachten);
        ASSERT_EQ(1u, gezien.size());
        EXPECT_EQ(geval.houdend.user, gezien[0].login);
        EXPECT_EQ(geval.verwachtProgramma, gezien[0].programma);
        ASSERT_EQ(geval.sindsBekend, gezien[0].sinds.has_value());
        if (gezien[0].sinds) {
            EXPECT_LE(begin - 1, *gezien[0].sinds);
            EXPECT_GE(std::time(nullptr), *gezien[0].sinds);
        }
        // After the wait nobody is named any more.
        EXPECT_TRUE(ado::HuidigeSlotHouders().empty());
    }
}

} // namespace
} // namespace halvorin::testing
