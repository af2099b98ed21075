// A connection to the office server outlives a restart of the server: the next statement after the server is
// back, or the periodic look before it, makes the connection again by itself, with the session's marks; while
// the server is down a statement fails with a Dutch message that says what to do. A server process that stops
// answering puts up the waiter after a second, and its cancel or the time limit gives the connection up. The
// restart tests restart a throwaway server of their own, never the shared one that the other tests use.

#include "common/held_commit.h"
#include "common/own_pg_server.h"
#include "common/pg_test_database.h"

#include "database/connection_messages.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/postgres_commit_outcome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace halvorin::testing {
namespace {

TEST(ServerHerstart, TheNextStatementAfterARestartReconnectsWithItsMarksAndADownServerSaysWhatToDo)
{
    // Runs wherever the database tests have a server (the same installation makes this one).
    HALVORIN_REQUIRE_PG(pg);
    (void)pg;
    EigenServer server;
    ASSERT_TRUE(server.Start());
    auto verbinding = ado::OpenConnection(server.Parameters());
    verbinding->Execute("CREATE TABLE werk (tekst TEXT)", {});
    ASSERT_TRUE(verbinding->TakeSessionMark(7, 3));
    // Run twice, so that the old session kept both prepared.
    for (int i = 0; i < 2; ++i) {
        verbinding->Execute("INSERT INTO werk VALUES (?)", {ado::Value(std::string("voor herstart"))});
        EXPECT_EQ(i + 1, verbinding->Query("SELECT COUNT(*) FROM werk", {}).rows[0][0].AsInteger());
    }

    // Restarted while this session was idle: the next statement goes through without any message, also one
    // the old session had prepared.
    ASSERT_TRUE(server.Stop());
    ASSERT_TRUE(server.StartOpnieuw());
    EXPECT_NO_THROW(verbinding->Execute("INSERT INTO werk VALUES (?)", {ado::Value(std::string("na herstart"))}));
    EXPECT_EQ(3, verbinding->Query("SELECT COUNT(*) FROM werk", {}).rows[0][0].AsInteger());
    // The mark is this session's again: another session sees it held and cannot take it.
    auto ander = ado::OpenConnection(server.Parameters());
    EXPECT_TRUE(ander->SessionMarkHeld(7, 3));
    EXPECT_FALSE(ander->TakeSessionMark(7, 3));
    ander.reset();

    // While the server is down a statement fails once, in Dutch, with the server's text only as a detail.
    ASSERT_TRUE(server.Stop());
    try {
        verbinding->Query("SELECT COUNT(*) FROM werk", {});
        ADD_FAILURE() << "a statement without a server succeeded";
    } catch (const ado::AdoError& e) {
        const std::string melding = e.what();
        EXPECT_EQ(0u, melding.find("Er is geen verbinding met de databaseserver 127.0.0.1:")) << melding;
        EXPECT_NE(std::string::npos, melding.find("Controleer of de server draait")) << melding;
        // A menu action that meets it (Ctrl+O) shows this one advice, nothing stacked on it.
        const std::string box = DatabaseFoutTekst("De opdracht \"Openen\"", melding);
        EXPECT_EQ("De opdracht \"Openen\" is niet gelukt.\r\n" + melding, box);
        EXPECT_EQ(std::string::npos, box.find("Verbinding met database herstellen")) << box;
    }
    // Back again: the next statement works.
    ASSERT_TRUE(server.StartOpnieuw());
    EXPECT_EQ(3, verbinding->Query("SELECT COUNT(*) FROM werk", {}).rows[0][0].AsInteger());
}

TEST(ServerHerstart, ALookNoticesARestartByItselfAndTakesTheMarksAgainBeforeAnyStatement)
{
    HALVORIN_REQUIRE_PG(pg);
    (void)pg;
    EigenServer server;
    ASSERT_TRUE(server.Start());
    auto verbinding = ado::OpenConnection(server.Parameters());
    ASSERT_TRUE(verbinding->TakeSessionMark(7, 3));
    EXPECT_TRUE(verbinding->CheckConnection());
    EXPECT_EQ(0u, verbinding->Reconnections());

    ASSERT_TRUE(server.Stop());
    ASSERT_TRUE(server.StartOpnieuw());
    // Only looks, as the screen's timer gives them: no statement runs.
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (verbinding->Reconnections() == 0 && std::chrono::steady_clock::now() < grens) {
        verbinding->CheckConnection();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(1u, verbinding->Reconnections());
    EXPECT_TRUE(verbinding->IsOpen());
    // The mark is this session's again before anyone else could take it.
    auto ander = ado::OpenConnection(server.Parameters());
    EXPECT_TRUE(ander->SessionMarkHeld(7, 3));
    EXPECT_FALSE(ander->TakeSessionMark(7, 3));
}

int ServerProces(ado::Connection& c)
{
    return static_cast<int>(c.Query("SELECT pg_backend_pid()", {}).rows[0][0].AsInteger());
}

void VerwachtGeenAntwoord(const std::function<void()>& opdracht)
{
    try {
        opdracht();
        ADD_FAILURE() << "a statement of a stopped server process succeeded";
    } catch (const ado::AdoError& e) {
        const std::string melding = e.what();
        EXPECT_EQ(0u, melding.find("De databaseserver ")) << melding;
        EXPECT_NE(std::string::npos, melding.find("geeft geen antwoord; wat u net deed is niet opgeslagen")) << melding;
        EXPECT_NE(std::string::npos, melding.find("Uw gegevens staan nog op het scherm")) << melding;
    }
}

// The server ends a session that is inside a transaction, while it waits for the user: the next statement fails
// with the reason told by the code of the server's error (which reached the idle client as a notice), not by
// its English words.
TEST(ServerEinde, TheReasonTheServerEndedASessionIsToldByTheCodeOfItsError)
{
    HALVORIN_REQUIRE_PG(pg);
    struct Geval {
        const char* naam;
        const char* voor;      // the session's setting before the transaction
        bool beeindig;         // another session ends it (pg_terminate_backend)
        const char* reden;
    };
    const Geval gevallen[] = {
        {"ended by the administrator", nullptr, true, " is verbroken doordat de server werd gestopt; "},
        {"waited too long in its transaction", "SET idle_in_transaction_session_timeout = '50ms'", false,
         " is verbroken doordat de server een verbinding die te lang wachtte heeft be\xEBindigd; "},
    };
    auto beheer = ado::OpenConnection(PgServerParameters(pg, pg.database));
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        auto verbinding = ado::OpenConnection(PgServerParameters(pg, pg.database));
        const int proces = ServerProces(*verbinding);
        if (geval.voor)
            verbinding->Execute(geval.voor, {});
        verbinding->BeginTrans();
        verbinding->Query("SELECT 1", {});
        if (geval.beeindig)
            beheer->Query("SELECT pg_terminate_backend(?)", {ado::Value(static_cast<std::int64_t>(proces))});
        const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (beheer->Query("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?",
                             {ado::Value(static_cast<std::int64_t>(proces))})
                       .rows[0][0]
                       .AsInteger() != 0 &&
               std::chrono::steady_clock::now() < grens)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        try {
            verbinding->Query("SELECT 1", {});
            ADD_FAILURE() << "a statement of an ended session succeeded";
        } catch (const ado::AdoError& e) {
            const std::string melding = e.what();
            EXPECT_NE(std::string::npos, melding.find(geval.reden)) << melding;
            EXPECT_EQ(std::string::npos, melding.find("terminating")) << melding;
        }
    }
}

// A server process is stopped only on a server of the test's own: one left stopped by a test that crashed would
// hold up every other test on the shared server.
TEST(StilleServer, AnUnansweredStatementPutsUpTheWaiterWhoseCancelGivesTheConnectionUpAndTheNextReconnects)
{
    HALVORIN_REQUIRE_PG(pg);
    (void)pg;
    EigenServer server;
    ASSERT_TRUE(server.Start());
    auto verbinding = ado::OpenConnection(server.Parameters());
    const std::int32_t merk = 31;
    ASSERT_TRUE(verbinding->TakeSessionMark(merk, 12));
    const int proces = ServerProces(*verbinding);

    // The user gives up the first wait (the statement's); a later one (the new connection's, on a busy
    // machine) he lets end.
    int gewacht = 0;
    ProefWachter wachter([&](const std::function<bool()>& klaar, const std::function<void()>& annuleer) {
        if (++gewacht > 1) {
            while (!klaar())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return;
        }
        EXPECT_FALSE(klaar());
        annuleer();
        EXPECT_TRUE(klaar());
    });
    {
        GestopteServerSessie stil(proces);
        ASSERT_TRUE(stil.Gestopt());
        VerwachtGeenAntwoord([&] { verbinding->Query("SELECT 1", {}); });
    }
    EXPECT_EQ(1, gewacht);
    EXPECT_FALSE(verbinding->IsOpen());

    // The next statement makes a new connection; the mark that the given-up session may still hold counts as
    // this connection's, and nobody else gets it.
    EXPECT_EQ(1, verbinding->Query("SELECT 1", {}).rows[0][0].AsInteger());
    EXPECT_EQ(1u, verbinding->Reconnections());
    EXPECT_NE(proces, ServerProces(*verbinding));
    EXPECT_EQ(1u, verbinding->HeldSessionMarks().count({merk, 12}));
    auto ander = ado::OpenConnection(server.Parameters());
    EXPECT_TRUE(ander->SessionMarkHeld(merk, 12));
    EXPECT_FALSE(ander->TakeSessionMark(merk, 12));
    // Once the given-up session has ended, a look takes the mark over on the new session.
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto opOudeSessie = [&] {
        return ander->Query("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND pid = ?",
                            {ado::Value(proces)})
                   .rows[0][0]
                   .AsInteger() > 0;
    };
    while (opOudeSessie() && std::chrono::steady_clock::now() < grens) {
        verbinding->CheckConnection();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    verbinding->CheckConnection();
    EXPECT_FALSE(opOudeSessie());
    EXPECT_TRUE(ander->SessionMarkHeld(merk, 12));
    EXPECT_FALSE(ander->TakeSessionMark(merk, 12));
    verbinding->ReleaseSessionMark(merk, 12);
    EXPECT_FALSE(ander->SessionMarkHeld(merk, 12));
}

TEST(StilleServer, WithoutAWaiterTheTimeLimitGivesUpAlsoInATransaction)
{
    HALVORIN_REQUIRE_PG(pg);
    (void)pg;
    EigenServer server;
    ASSERT_TRUE(server.Start());
    ado::ConnectParams p = server.Parameters();
    p.commandTimeoutSeconds = 1;
    auto verbinding = ado::OpenConnection(p);
    const int proces = ServerProces(*verbinding);
    ProefWachter geen{ado::TDatabaseWachter()};
    verbinding->BeginTrans();
    {
        GestopteServerSessie stil(proces);
        ASSERT_TRUE(stil.Gestopt());
        VerwachtGeenAntwoord([&] { verbinding->Query("SELECT 1", {}); });
    }
    EXPECT_FALSE(verbinding->InTrans());
    EXPECT_ANY_THROW(verbinding->RollbackTrans());
    EXPECT_EQ(1, verbinding->Query("SELECT 1", {}).rows[0][0].AsInteger());
}

// A COPY that came through and whose rows do not come (a server that went silent in the middle) is waited for
// as any answer is: the waiter comes, its cancel gives the connection up, and without a waiter the time limit
// does; the next statement makes a new connection.
TEST(StilleServer, ACopyWhoseRowsDoNotComeIsWaitedForWithTheWaiterAndTheTimeLimit)
{
    HALVORIN_REQUIRE_PG(pg);
    ado::ConnectParams p = PgServerParameters(pg, pg.database);
    p.commandTimeoutSeconds = 1;
    for (const bool annuleren : {true, false}) {
        SCOPED_TRACE(annuleren ? "Annuleren" : "the time limit");
        auto verbinding = ado::OpenConnection(p);
        // The server's own statement time-out would answer; the silence here is the server's.
        verbinding->Execute("SET statement_timeout = 0", {});
        const int proces = ServerProces(*verbinding);
        int gewacht = 0;
        std::chrono::steady_clock::duration duur{};
        {
            ProefWachter wachter(annuleren ? ado::TDatabaseWachter([&](const std::function<bool()>& klaar,
                                                                       const std::function<void()>& annuleer) {
                ++gewacht;
                EXPECT_FALSE(klaar());
                annuleer();
                EXPECT_TRUE(klaar());
            })
                                           : ado::TDatabaseWachter());
            const auto begin = std::chrono::steady_clock::now();
            // Rows enough for the server to send them with the start of the COPY, then a row that does not come.
            EXPECT_THROW(verbinding->Execute("COPY (SELECT CASE WHEN i <= 200 THEN repeat('x', 1000) ELSE"
                                             " repeat('y', 1000 + (pg_sleep(600) IS NULL)::int) END"
                                             " FROM generate_series(1, 201) i) TO STDOUT",
                                             {}),
                         ado::AdoError);
            duur = std::chrono::steady_clock::now() - begin;
        }
        EXPECT_EQ(annuleren ? 1 : 0, gewacht);
        EXPECT_EQ(std::vector<int>{proces}, verbinding->GivenUpSessionProcesses());
        if (!annuleren) {
            EXPECT_GE(duur, std::chrono::seconds(p.commandTimeoutSeconds));
        }
        EXPECT_EQ(1, verbinding->Query("SELECT 1", {}).rows[0][0].AsInteger());
    }
}

TEST(StilleServer, AGivenUpSessionIsForgottenOnceItHasEndedAlsoWhenItHeldNoMarks)
{
    HALVORIN_REQUIRE_PG(pg);
    (void)pg;
    EigenServer server;
    ASSERT_TRUE(server.Start());
    auto verbinding = ado::OpenConnection(server.Parameters());
    const int proces = ServerProces(*verbinding);
    int gewacht = 0;
    ProefWachter wachter([&](const std::function<bool()>& klaar, const std::function<void()>& annuleer) {
        if (++gewacht == 1)
            annuleer();
        while (!klaar())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    {
        GestopteServerSessie stil(proces);
        ASSERT_TRUE(stil.Gestopt());
        VerwachtGeenAntwoord([&] { verbinding->Query("SELECT 1", {}); });
        // Made again while the old session still runs: it is remembered as given up.
        EXPECT_EQ(1, verbinding->Query("SELECT 1", {}).rows[0][0].AsInteger());
        EXPECT_EQ(std::vector<int>{proces}, verbinding->GivenUpSessionProcesses());
    }
    // Going on again, the old session ends (it was told to); the looks forget it.
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!verbinding->GivenUpSessionProcesses().empty() && std::chrono::steady_clock::now() < grens) {
        verbinding->CheckConnection();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(verbinding->GivenUpSessionProcesses().empty());
}

// Whether the server runs a session of that process, and that session's start.
std::string SessieStart(ado::Connection& kijker, std::int64_t proces)
{
    const auto r = kijker.Query("SELECT extract(epoch FROM backend_start)::text FROM pg_stat_activity WHERE pid = ?",
                                {ado::Value(proces)});
    return r.rows.empty() ? std::string() : r.rows[0][0].AsText();
}

// A session the program gave up is ended at the next connection, forgotten once it has ended, and the marks
// it holds count as the program's, only while it is provably the one given up: its process, its start and its
// name all alike. Another session of the same login whose process, start or name differs lives on.
TEST(StilleServer, OnlyASessionWhoseProcessStartAndNameAreAllTheGivenUpOnesCountsAsIt)
{
    HALVORIN_REQUIRE_PG(pg);
    auto kijker = ado::OpenConnection(PgServerParameters(pg, pg.database));
    auto ander = ado::OpenConnection(PgServerParameters(pg, pg.database));
    const std::string geheim = ado::NieuwMerkOfGeheim();
    ander->Query("SELECT set_config('application_name', " + ado::SessieNaamUit("CAST(? AS text)") + ", false)",
                 {ado::Value(geheim)});
    const int proces = ServerProces(*ander);
    const std::string start = SessieStart(*kijker, proces);
    ASSERT_FALSE(start.empty());
    struct Geval {
        const char* naam;
        ado::TSessie sessie;
        bool dezelfde;
    };
    const Geval gevallen[] = {
        {"another name", {proces, start, ado::NieuwMerkOfGeheim()}, false},
        {"another start", {proces, "1000000000.5", geheim}, false},
        {"process, start and name", {proces, start, geheim}, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ado::TOudeSessies oud;
        oud.Verlaten(g.sessie);
        ASSERT_EQ(std::vector<int>{proces}, oud.Processen());
        oud.VergeetBeeindigde(*kijker);
        EXPECT_EQ(g.dezelfde ? 1u : 0u, oud.Processen().size());
        oud.Verlaten(g.sessie);
        oud.BeeindigNaHerverbinden(*kijker);
        if (!g.dezelfde) {
            EXPECT_EQ(start, SessieStart(*kijker, proces));
            EXPECT_EQ(proces, ServerProces(*ander));
            EXPECT_EQ(0u, ander->Reconnections());
        }
    }
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!SessieStart(*kijker, proces).empty() && std::chrono::steady_clock::now() < grens)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ("", SessieStart(*kijker, proces));
}

// The user gives up a statement of a session that went silent; that session ends, and another session of the
// same login gets its process number (forced through the kernel's last process number). The program's next
// statement makes its connection again: the other session lives on, is no longer counted among the given-up
// ones, and the mark it holds is not the program's.
TEST(StilleServer, AGivenUpSessionsProcessNumberTakenByAnotherSessionLeavesThatSessionRunningAndItsMarkNotOurs)
{
    HALVORIN_REQUIRE_PG(pg);
    (void)pg;
    if (::access("/proc/sys/kernel/ns_last_pid", W_OK) != 0)
        GTEST_SKIP() << "the kernel's last process number cannot be set here; the identity test above shows the check";
    EigenServer server;
    ASSERT_TRUE(server.Start());
    auto beheer = ado::OpenConnection(server.Parameters());
    auto verbinding = ado::OpenConnection(server.Parameters());
    ASSERT_TRUE(verbinding->TakeSessionMark(31, 12));
    const int proces = ServerProces(*verbinding);
    int gewacht = 0;
    ProefWachter wachter([&](const std::function<bool()>& klaar, const std::function<void()>& annuleer) {
        if (++gewacht == 1)
            annuleer();
        while (!klaar())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    {
        GestopteServerSessie stil(proces);
        ASSERT_TRUE(stil.Gestopt());
        VerwachtGeenAntwoord([&] { verbinding->Query("SELECT 1", {}); });
        beheer->Query("SELECT pg_terminate_backend(?)", {ado::Value(proces)});
    }
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!SessieStart(*beheer, proces).empty() && std::chrono::steady_clock::now() < grens)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ("", SessieStart(*beheer, proces));
    // Another session of the same login (another run of the program) on the same process number: the next
    // process the kernel makes gets the number after the last one set, unless another process is made first.
    std::unique_ptr<ado::Connection> ander;
    int pogingen = 0;
    while (!ander && std::chrono::steady_clock::now() < grens) {
        ++pogingen;
        {
            std::ofstream laatste("/proc/sys/kernel/ns_last_pid");
            laatste << proces - 1;
        }
        auto sessie = ado::OpenConnection(server.Parameters());
        if (ServerProces(*sessie) == proces)
            ander = std::move(sessie);
    }
    ASSERT_NE(nullptr, ander) << pogingen << " connections, none of process " << proces;
    std::fprintf(stderr, "[ cijfer   ] process %d taken again after %d connections\n", proces, pogingen);
    const std::string start = SessieStart(*beheer, proces);
    ASSERT_TRUE(ander->TakeSessionMark(31, 20));

    // The program's next statement makes its connection again.
    EXPECT_EQ(1, verbinding->Query("SELECT 1", {}).rows[0][0].AsInteger());
    EXPECT_EQ(1u, verbinding->Reconnections());
    EXPECT_TRUE(verbinding->HeldSessionMarks().count({31, 12}));
    EXPECT_TRUE(verbinding->CheckConnection());
    EXPECT_TRUE(verbinding->GivenUpSessionProcesses().empty());
    const ado::Connection::MarkHolder hoogste = verbinding->HighestSessionMark(31);
    EXPECT_TRUE(hoogste.held);
    EXPECT_EQ(20, hoogste.b);
    EXPECT_FALSE(hoogste.own);
    // The other session goes on: its next statement runs on it, not on a connection made again.
    EXPECT_EQ(proces, ServerProces(*ander));
    EXPECT_EQ(0u, ander->Reconnections());
    EXPECT_EQ(start, SessieStart(*beheer, proces));
}

TEST(StilleServer, AServerThatTakesTheConnectionButNeverAnswersNeverHoldsUpALookAndItsWaitCanBeCancelled)
{
    HALVORIN_REQUIRE_PG(pg);
    (void)pg;
    EigenServer server;
    ASSERT_TRUE(server.Start());
    auto verbinding = ado::OpenConnection(server.Parameters());
    ASSERT_TRUE(verbinding->TakeSessionMark(41, 5));
    ASSERT_TRUE(server.Stop());
    std::chrono::steady_clock::duration langste{};
    {
        ZwijgendePoort poort(std::stoi(server.Port()));
        ASSERT_TRUE(poort.Luistert());
        // Looks, as the screen's timer gives them: none waits for the silent port.
        for (int i = 0; i < 40; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            EXPECT_FALSE(verbinding->CheckConnection());
            langste = std::max(langste, std::chrono::steady_clock::now() - begin);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(verbinding->Connecting());
        // A statement goes on with the attempt behind the waiter, whose cancel ends it with the advice.
        int gewacht = 0;
        ProefWachter wachter([&](const std::function<bool()>& klaar, const std::function<void()>& annuleer) {
            ++gewacht;
            EXPECT_FALSE(klaar());
            annuleer();
            EXPECT_TRUE(klaar());
        });
        try {
            verbinding->Query("SELECT 1", {});
            ADD_FAILURE() << "a statement on a silent server succeeded";
        } catch (const ado::AdoError& e) {
            EXPECT_EQ(0u, std::string(e.what()).find("Er is geen verbinding met de databaseserver")) << e.what();
        }
        EXPECT_EQ(1, gewacht);
        EXPECT_FALSE(verbinding->Connecting());
        // A new connection to the silent port: its wait is cancelled as well.
        gewacht = 0;
        EXPECT_THROW(ado::OpenConnection(server.Parameters()), ado::AdoError);
        EXPECT_EQ(1, gewacht);
    }
    std::fprintf(stderr, "[ cijfer   ] longest look at a silent server %lld ms\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(langste).count()));
    // A look that waited for the silent server would take the whole connection time-out (10 s); a busy machine
    // may hold a look up for seconds, never for that long.
    EXPECT_LT(langste, std::chrono::milliseconds(10000));
    // The server back: the looks make the connection again with its mark.
    ASSERT_TRUE(server.StartOpnieuw());
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!verbinding->CheckConnection() && std::chrono::steady_clock::now() < grens)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(verbinding->IsOpen());
    auto ander = ado::OpenConnection(server.Parameters());
    EXPECT_FALSE(ander->TakeSessionMark(41, 5));
}

// A COMMIT held by a deferred trigger (which then refuses the row "fout") until the test lets it go: the user
// gives up waiting for its answer, and that ends the wait. What became of it is looked up at once on a new
// connection, without a second wait: while the server still holds it, that is not known yet.
TEST(StilleServer, ACommitWhoseAnswerTheUserGaveUpIsLookedUpOnceWithoutASecondWait)
{
    HALVORIN_REQUIRE_PG(pg);
    (void)pg;
    EigenServer server;
    ASSERT_TRUE(server.Start());
    MaakVastgehoudenWerk(*ado::OpenConnection(server.Parameters()));
    using Uitkomst = ado::Connection::CommitOutcome;
    struct Geval {
        const char* tekst;
        bool wachtOpUitkomst; // the user waits for the outcome, or gives that up too
        Uitkomst uitkomst;
        const char* melding; // empty: the commit returns
        int rijen;           // rows stored once the old session is done
    };
    const Geval gevallen[] = {
        {"goed", false, Uitkomst::Unknown, "Of wat u net deed is opgeslagen, is nog niet bekend", 1},
        {"fout", false, Uitkomst::Unknown, "Of wat u net deed is opgeslagen, is nog niet bekend", 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.tekst) + (g.wachtOpUitkomst ? " waiting" : " not waiting"));
        auto beheer = ado::OpenConnection(server.Parameters());
        beheer->Execute("DELETE FROM werk", {});
        auto verbinding = ado::OpenConnection(server.Parameters());
        TVastgehoudenCommit commit([&] { return ado::OpenConnection(server.Parameters()); }, g.wachtOpUitkomst);
        ProefWachter wachter(commit.Wachter());
        verbinding->BeginTrans();
        verbinding->Execute("INSERT INTO werk (id, tekst) VALUES (1, ?)", {ado::Value(std::string(g.tekst))});
        verbinding->MarkCommitIn(kWerkMerkKolom, 1);
        std::string melding;
        try {
            verbinding->CommitTrans();
        } catch (const ado::AdoError& e) {
            melding = e.what();
        }
        commit.Klaar();
        EXPECT_EQ(g.uitkomst, verbinding->LastCommitOutcome());
        if (*g.melding == 0)
            EXPECT_EQ("", melding);
        else
            EXPECT_NE(std::string::npos, melding.find(g.melding)) << melding;
        EXPECT_EQ(1, commit.Gewacht());
        commit.LaatLos();
        // The connection works on; once the old session is done, the rows are what the user was told.
        EXPECT_EQ(1, verbinding->Query("SELECT 1", {}).rows[0][0].AsInteger());
        EXPECT_EQ(g.rijen, RijenNaOudeCommit(*beheer));
    }
}

// A COMMIT whose outcome was left not yet known (the user gave up waiting for that too) is found out later from
// the mark the transaction wrote in its row: the look waits while the server still runs it and tells it once it ended, gives up
// at once on the user's cancel, and finds a COMMIT that a server restart or crash broke off not stored. The
// given-up session that runs it is let finish, also when the connection is made again meanwhile.
TEST(StilleServer, ACommitLeftUnknownIsFoundOutLaterAsItEnded)
{
    HALVORIN_REQUIRE_PG(pg);
    (void)pg;
    EigenServer server;
    ASSERT_TRUE(server.Start());
    MaakVastgehoudenWerk(*ado::OpenConnection(server.Parameters()));
    using Uitkomst = ado::Connection::CommitOutcome;
    enum class Daarna { Landt, Annuleren, Herstart, Crash };
    struct Geval {
        const char* naam;
        Daarna daarna;
        Uitkomst uitkomst;
        int rijen; // rows stored once the old session is done
    };
    const Geval gevallen[] = {
        {"lands during the look", Daarna::Landt, Uitkomst::StoredAfterLostAnswer, 1},
        {"look cancelled", Daarna::Annuleren, Uitkomst::Unknown, 1},
        {"server restarted", Daarna::Herstart, Uitkomst::NotStored, 0},
        {"server crashed", Daarna::Crash, Uitkomst::NotStored, 0},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        auto beheer = ado::OpenConnection(server.Parameters());
        beheer->Execute("DELETE FROM werk", {});
        auto verbinding = ado::OpenConnection(server.Parameters());
        auto commit = std::make_unique<TVastgehoudenCommit>(
            [&] { return ado::OpenConnection(server.Parameters()); }, false);
        std::int64_t transactie = 0;
        int oudProces = 0;
        {
            ProefWachter wachter(commit->Wachter());
            verbinding->BeginTrans();
            verbinding->Execute("INSERT INTO werk (id, tekst) VALUES (1, 'goed')", {});
            verbinding->MarkCommitIn(kWerkMerkKolom, 1);
            oudProces = ServerProces(*verbinding);
            EXPECT_THROW(verbinding->CommitTrans(), ado::AdoError);
            commit->Klaar();
        }
        ASSERT_EQ(Uitkomst::Unknown, verbinding->LastCommitOutcome());
        transactie = verbinding->UnknownCommitTransaction();
        ASSERT_NE(0, transactie);

        // The connection is made again meanwhile: the session that runs the COMMIT is let finish it.
        beheer->Query("SELECT pg_terminate_backend(CAST(? AS integer))", {ado::Value(ServerProces(*verbinding))});
        const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const std::uint64_t voor = verbinding->Reconnections();
        while (verbinding->Reconnections() == voor && std::chrono::steady_clock::now() < grens) {
            try {
                verbinding->Query("SELECT 1", {});
            } catch (const ado::AdoError&) {
            }
        }
        EXPECT_EQ(1, beheer->Query("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS integer)",
                                   {ado::Value(oudProces)}).rows[0][0].AsInteger());
        if (g.daarna == Daarna::Herstart) {
            // The server stops as an administrator restarts it. The old session is held still meanwhile, so that
            // the lock its holder lets go when it ends cannot let the COMMIT go on before the stop reached it.
            const int houder = static_cast<int>(
                beheer->Query("SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND granted AND objid = 4711", {})
                    .rows[0][0]
                    .AsInteger());
            GestopteServerSessie stil(oudProces);
            ASSERT_TRUE(stil.Gestopt());
            bool gestopt = false;
            std::thread stop([&] { gestopt = server.Stop(); });
            while (::kill(houder, 0) == 0 && std::chrono::steady_clock::now() < grens + std::chrono::seconds(60))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            stil.Hervat();
            stop.join();
            ASSERT_TRUE(gestopt);
            ASSERT_TRUE(server.StartOpnieuw());
        }
        // A crash ends every session at once, the lock's holder with the rest.
        if (g.daarna == Daarna::Crash) {
            ASSERT_TRUE(server.StopAlsNaCrash());
            ASSERT_TRUE(server.StartOpnieuw());
        }

        // The look, with the user at its note: who waits lets the lock go while the note is up and the COMMIT
        // still held; who cancels gets the outcome not yet known at once.
        int notities = 0;
        bool nogVast = false, eigen = false;
        auto kijker = ado::OpenConnection(server.Parameters());
        ProefWachter wachter([&](const std::function<bool()>& klaar, const std::function<void()>& annuleer) {
            if (eigen) {
                while (!klaar())
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return;
            }
            ++notities;
            eigen = true;
            nogVast = CommitVastOpSlot(*kijker);
            eigen = false;
            if (g.daarna == Daarna::Annuleren)
                annuleer();
            else
                commit->LaatLos();
            while (!klaar())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(g.uitkomst, verbinding->CommitOutcomeOf(transactie, true));
        const auto duur = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
        // After the restart the server knows the outcome at once (a note there can only be that of making the
        // connection again on a busy machine).
        if (g.daarna == Daarna::Landt || g.daarna == Daarna::Annuleren) {
            EXPECT_EQ(1, notities);
            EXPECT_TRUE(nogVast);
        }
        std::fprintf(stderr, "[ cijfer   ] %s: the look took %lld ms\n", g.naam, static_cast<long long>(duur.count()));
        // The connection works on, and once the old session is done the rows are what the look said.
        EXPECT_EQ(1, verbinding->Query("SELECT 1", {}).rows[0][0].AsInteger());
        commit->LaatLos();
        EXPECT_EQ(g.rijen, RijenNaOudeCommit(*beheer));
        if (g.daarna == Daarna::Annuleren) {
            EXPECT_EQ(Uitkomst::StoredAfterLostAnswer, verbinding->CommitOutcomeOf(transactie, true));
        }
        // An outcome once known is told the same to whoever asks after it again, also in a look that does not wait.
        const Uitkomst bekend = g.daarna == Daarna::Annuleren ? Uitkomst::StoredAfterLostAnswer : g.uitkomst;
        EXPECT_EQ(bekend, verbinding->CommitOutcomeOf(transactie, false));
    }
}

} // namespace
} // namespace halvorin::testing
