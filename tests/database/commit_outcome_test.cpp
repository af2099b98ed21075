// What became of a COMMIT whose answer the user gave up waiting for, read from the mark the transaction
// wrote, on a PostgreSQL server of the test's own: a mark in a row of its own outlives later saves where a
// mark in a shared column cannot tell, the old session is known whatever the server's time zone, a
// transaction without a mark is told so at once, an old session that waits idle inside its transaction is
// ended, and the rows of marks whose outcome is known go.

#include "common/held_commit.h"
#include "common/own_pg_server.h"
#include "common/pg_test_database.h"

#include "platform/ado/ado_connection.h"
#include "platform/ado/postgres_commit_outcome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace halvorin::testing {
namespace {

using Uitkomst = ado::Connection::CommitOutcome;

// Waits (a minute at most) until `klaar` holds.
bool WachtTot(const std::function<bool()>& klaar)
{
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!klaar()) {
        if (std::chrono::steady_clock::now() >= grens)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class VerlorenCommit : public ::testing::Test {
protected:
    void SetUp() override
    {
        HALVORIN_REQUIRE_PG(pg);
        (void)pg;
        ASSERT_TRUE(server_.Start());
        beheer_ = Verbind();
        MaakVastgehoudenWerk(*beheer_);
    }
    std::unique_ptr<ado::Connection> Verbind() { return ado::OpenConnection(server_.Parameters()); }
    std::int64_t Aantal(const std::string& sql) { return beheer_->Query(sql, {}).rows[0][0].AsInteger(); }

    // A transaction on `verbinding` that stores row 2 of `werk` with the mark `schrijfMerk` writes, and whose
    // COMMIT the server holds until `commit` lets it go; the user gives up the wait. The connection's number
    // of the COMMIT, whose outcome is then not known.
    std::int64_t OnbekendeCommit(ado::Connection& verbinding, TVastgehoudenCommit& commit,
                                 const std::function<void()>& schrijfMerk)
    {
        ProefWachter wachter(commit.Wachter());
        verbinding.BeginTrans();
        verbinding.Execute("INSERT INTO werk (id, tekst) VALUES (2, 'goed')", {});
        schrijfMerk();
        EXPECT_THROW(verbinding.CommitTrans(), ado::AdoError);
        commit.Klaar();
        EXPECT_EQ(Uitkomst::Unknown, verbinding.LastCommitOutcome());
        return verbinding.UnknownCommitTransaction();
    }

    EigenServer server_;
    std::unique_ptr<ado::Connection> beheer_;
};

// The user's COMMIT lands after he gave up waiting; then a colleague saves the same row, with his own mark. A
// mark in a row of its own still says stored; a mark in the row's shared column can no longer tell, and says
// so rather than "not stored". Without the colleague, a COMMIT the server broke off is not stored either way.
TEST_F(VerlorenCommit, AColleaguesLaterSaveNeverMakesALandedSaveNotStored)
{
    struct Geval {
        const char* naam;
        bool eigenRij;  // the mark in a row of its own, or in the row's column
        bool beeindigd; // the old session is ended before its COMMIT lands
        Uitkomst uitkomst;
    };
    const Geval gevallen[] = {
        {"own row, a colleague saved since", true, false, Uitkomst::StoredAfterLostAnswer},
        {"column, a colleague saved since", false, false, Uitkomst::NotKnowable},
        {"own row, broken off", true, true, Uitkomst::NotStored},
        {"column, broken off", false, true, Uitkomst::NotStored},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        beheer_->Execute("DELETE FROM werk", {});
        beheer_->Execute("DELETE FROM werk_merken", {});
        beheer_->Execute("INSERT INTO werk (id, tekst) VALUES (1, 'begin')", {});
        auto verbinding = Verbind();
        TVastgehoudenCommit commit([&] { return Verbind(); }, false);
        auto merk = [&](ado::Connection& c) {
            if (g.eigenRij)
                c.MarkCommitInOwnRow("werk_merken", "merk", {{"werk", ado::Value(1)}});
            else
                c.MarkCommitIn("werk", "id", 1, "merk");
        };
        const std::int64_t transactie = OnbekendeCommit(*verbinding, commit, [&] { merk(*verbinding); });
        ASSERT_NE(0, transactie);
        if (g.beeindigd) {
            const ado::Value proces =
                beheer_
                    ->Query("SELECT pid FROM pg_stat_activity WHERE query = 'COMMIT' AND"
                            " state = 'active'",
                            {})
                    .rows[0][0];
            beheer_->Query("SELECT pg_terminate_backend(CAST(? AS integer))", {proces});
            ASSERT_TRUE(WachtTot([&] {
                return beheer_
                           ->Query("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS integer)",
                                   {proces})
                           .rows[0][0]
                           .AsInteger() == 0;
            }));
        }
        commit.LaatLos();
        ASSERT_EQ(g.beeindigd ? 1 : 2, RijenNaOudeCommit(*beheer_));
        if (!g.beeindigd) {
            // The colleague's save of the same row.
            auto collega = Verbind();
            collega->BeginTrans();
            collega->Execute("UPDATE werk SET tekst = 'collega' WHERE id = 1", {});
            merk(*collega);
            collega->CommitTrans();
        }
        EXPECT_EQ(g.uitkomst, verbinding->CommitOutcomeOf(transactie, true));
    }
}

// An administrator changes the time zone and date style that the database's sessions get while the user's
// COMMIT is held: the look, on a session made after the change, still knows the old session (the outcome
// stays not known, not "not stored"), and finds the COMMIT stored once it lands. A connection made after the
// change still reads times as times.
TEST_F(VerlorenCommit, ATimeZoneChangedWhileACommitIsHeldLeavesItsSessionKnown)
{
    beheer_->Execute("INSERT INTO werk (id, tekst) VALUES (1, 'begin')", {});
    auto verbinding = Verbind();
    TVastgehoudenCommit commit([&] { return Verbind(); }, false);
    const std::int64_t transactie =
        OnbekendeCommit(*verbinding, commit, [&] { verbinding->MarkCommitIn("werk", "id", 1, "merk"); });
    ASSERT_NE(0, transactie);

    beheer_->Execute("ALTER DATABASE halvorin_test SET TimeZone = 'Pacific/Kiritimati'", {});
    beheer_->Execute("ALTER DATABASE halvorin_test SET DateStyle = 'SQL, DMY'", {});
    // The connection is made again, so that the look runs on a session that started after the change.
    beheer_->Query("SELECT pg_terminate_backend(CAST(? AS integer))",
                   {verbinding->Query("SELECT pg_backend_pid()", {}).rows[0][0]});
    const std::uint64_t voor = verbinding->Reconnections();
    ASSERT_TRUE(WachtTot([&] {
        try {
            verbinding->Query("SELECT 1", {});
        } catch (const ado::AdoError&) {
        }
        return verbinding->Reconnections() != voor;
    }));
    EXPECT_EQ(Uitkomst::Unknown, verbinding->CommitOutcomeOf(transactie, false));
    const ado::Value tijd =
        Verbind()->Query("SELECT CAST('2021-03-01 09:00:00' AS timestamp)", {}).rows[0][0];
    EXPECT_EQ(ado::Value::Kind::DateTime, tijd.kind()) << tijd.AsText();

    commit.LaatLos();
    EXPECT_EQ(2, RijenNaOudeCommit(*beheer_));
    EXPECT_EQ(Uitkomst::StoredAfterLostAnswer, verbinding->CommitOutcomeOf(transactie, false));
    beheer_->Execute("ALTER DATABASE halvorin_test RESET ALL", {});
}

// A transaction that wrote no mark (a database without a place for it): the user who gives up waiting for its
// COMMIT is told at once that the outcome cannot be found out and that he may save again, and nothing is left
// to wait for.
TEST_F(VerlorenCommit, ACommitWithoutAMarkIsToldNotKnowableAtOnceAndLeavesNothingToWaitFor)
{
    auto verbinding = Verbind();
    TVastgehoudenCommit commit([&] { return Verbind(); }, false);
    std::string melding;
    {
        ProefWachter wachter(commit.Wachter());
        verbinding->BeginTrans();
        verbinding->Execute("INSERT INTO werk (id, tekst) VALUES (1, 'goed')", {});
        try {
            verbinding->CommitTrans();
        } catch (const ado::AdoError& e) {
            melding = e.what();
        }
        commit.Klaar();
    }
    EXPECT_EQ(Uitkomst::NotKnowable, verbinding->LastCommitOutcome());
    EXPECT_EQ(0, verbinding->UnknownCommitTransaction());
    EXPECT_NE(std::string::npos, melding.find("kan het programma niet nagaan")) << melding;
    EXPECT_NE(std::string::npos, melding.find("sla ze opnieuw op")) << melding;
    commit.LaatLos();
    EXPECT_EQ(1, RijenNaOudeCommit(*beheer_));
}

// The old session of an unanswered COMMIT waits idle inside its transaction: the COMMIT never reached it. The
// look tells it to end rather than wait for it for ever, and once it has, finds the COMMIT not stored.
TEST_F(VerlorenCommit, AnOldSessionIdleInItsTransactionIsEndedAndItsCommitFoundNotStored)
{
    auto oud = Verbind();
    oud->BeginTrans();
    oud->Execute("INSERT INTO werk (id, tekst) VALUES (1, 'goed')", {});
    oud->MarkCommitIn("werk", "id", 1, "merk");
    ado::TOnbeantwoordeCommit commit;
    commit.proces = static_cast<int>(oud->Query("SELECT pg_backend_pid()", {}).rows[0][0].AsInteger());
    commit.sessieStart =
        oud->Query("SELECT extract(epoch FROM backend_start)::text FROM pg_stat_activity WHERE"
                   " pid = pg_backend_pid()",
                   {})
            .rows[0][0]
            .AsText();
    commit.merk = {"werk", "id",  "merk",
                   1,      false, oud->Query("SELECT merk FROM werk WHERE id = 1", {}).rows[0][0].AsText(),
                   ""};
    const std::string regel = ado::CommitRegel(commit);
    auto ander = Verbind();
    const auto uitkomst = [&] { return ander->OutcomeOfRecordedCommit(regel); };
    ASSERT_TRUE(WachtTot([&] { return uitkomst() != Uitkomst::Unknown; }));
    EXPECT_EQ(Uitkomst::NotStored, uitkomst());
    EXPECT_EQ(0,
              Aantal("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = " + std::to_string(commit.proces)));
    EXPECT_EQ(0, Aantal("SELECT COUNT(*) FROM werk"));
}

// A line read back from a file becomes part of a statement only as names and marks: anything else is refused.
TEST_F(VerlorenCommit, ACommitLineWithAnythingButNamesAndMarksIsRefused)
{
    ado::TOnbeantwoordeCommit goed;
    goed.proces = 12;
    goed.sessieStart = "1734393600.123456";
    goed.merk = {"HlvOpslagMerken", "", "Merk", 0, true, "0123456789abcdef", ""};
    ado::TOnbeantwoordeCommit terug;
    ASSERT_TRUE(ado::LeesCommitRegel(ado::CommitRegel(goed), terug));
    EXPECT_EQ(ado::CommitRegel(goed), ado::CommitRegel(terug));
    const std::string regels[] = {
        "12\t1734393600.1\tHlvOpslagMerken; DROP TABLE werk\t\tMerk\t0\t1\tabc\t",
        "12\t1734393600.1\tHlvOpslagMerken\t\tMerk\t0\t1\tab'c\t",
        "12\t1734393600.1 OR 1=1\tHlvOpslagMerken\t\tMerk\t0\t1\tabc\t",
        "12\t1734393600.1\twerk\tid = id OR true\tmerk\t1\t0\tabc\t",
        "12\t1734393600.1\tHlvOpslagMerken\t\tMerk\t0\t1\t\t",
        "12\t1734393600.1\tHlvOpslagMerken\tMerk\t0\t1\tabc",
    };
    auto verbinding = Verbind();
    for (const std::string& regel : regels) {
        SCOPED_TRACE(regel);
        EXPECT_FALSE(ado::LeesCommitRegel(regel, terug));
        EXPECT_EQ(Uitkomst::NotKnowable, verbinding->OutcomeOfRecordedCommit(regel));
    }
    EXPECT_EQ(1, Aantal("SELECT COUNT(*) FROM pg_tables WHERE tablename = 'werk'"));
}

// The row of a mark whose COMMIT was answered goes with the connection's next transaction that writes a mark,
// and the last one when the connection closes.
TEST_F(VerlorenCommit, TheRowOfAMarkWhoseOutcomeIsKnownIsDeleted)
{
    auto verbinding = Verbind();
    auto merken = [&] { return Aantal("SELECT COUNT(*) FROM werk_merken"); };
    for (int id = 1; id <= 3; ++id) {
        verbinding->BeginTrans();
        verbinding->Execute("UPDATE werk SET tekst = 'x' WHERE id = 0", {});
        verbinding->MarkCommitInOwnRow("werk_merken", "merk", {{"werk", ado::Value(id)}});
        verbinding->CommitTrans();
        EXPECT_EQ(1, merken()) << id;
    }
    verbinding->Close();
    EXPECT_TRUE(WachtTot([&] { return merken() == 0; }));
}

} // namespace
} // namespace halvorin::testing
