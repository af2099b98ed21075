// What became of a COMMIT whose answer the user gave up waiting for, read from the mark the transaction
// wrote, on a PostgreSQL server of the test's own: a mark in a row of its own outlives later saves where a
// mark in a shared column cannot tell, the old session is known whatever the server's time zone, a
// transaction without a mark is told so at once, an old session that waits idle inside its transaction is
// ended, the rows of marks whose outcome is known go, and a missing row of a session older than rows are kept
// is not taken for "not stored".

#include "common/held_commit.h"
#include "common/loop_wait.h"
#include "common/own_pg_server.h"
#include "common/pg_test_database.h"

#include "platform/ado/ado_connection.h"
#include "platform/ado/commit_mark_place.h"
#include "platform/ado/postgres_commit_outcome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace halvorin::testing {
namespace {

using Uitkomst = ado::Connection::CommitOutcome;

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
                c.MarkCommitInOwnRow(kWerkMerkRij, {{"werk", ado::Value(1)}});
            else
                c.MarkCommitIn(kWerkMerkKolom, 1);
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
        OnbekendeCommit(*verbinding, commit, [&] { verbinding->MarkCommitIn(kWerkMerkKolom, 1); });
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

// A session of an earlier run of the program, as its connection named it (see postgres_commit_outcome.h), that
// waits idle inside its transaction with the mark of row 1 of `werk` written: the record of its COMMIT.
std::string OudeSessieInTransactie(ado::Connection& oud, const std::string& geheim)
{
    oud.Query("SELECT set_config('application_name', " + ado::SessieNaamUit("CAST(? AS text)") + ", false)",
              {ado::Value(geheim)});
    oud.BeginTrans();
    oud.Execute("INSERT INTO werk (id, tekst) VALUES (1, 'goed')", {});
    oud.MarkCommitIn(kWerkMerkKolom, 1);
    ado::TOnbeantwoordeCommit commit;
    commit.sessie.proces = static_cast<int>(oud.Query("SELECT pg_backend_pid()", {}).rows[0][0].AsInteger());
    commit.sessie.start = oud.Query("SELECT extract(epoch FROM backend_start)::text FROM pg_stat_activity WHERE"
                                    " pid = pg_backend_pid()",
                                    {})
                              .rows[0][0]
                              .AsText();
    commit.sessie.geheim = geheim;
    commit.merk.plaats = &kWerkMerkKolom;
    commit.merk.sleutel = 1;
    commit.merk.merk = oud.Query("SELECT merk FROM werk WHERE id = 1", {}).rows[0][0].AsText();
    return ado::CommitRegel(commit);
}

// The old session of an unanswered COMMIT waits idle inside its transaction: the COMMIT never reached it. The
// look tells it to end rather than wait for it for ever, and once it has, finds the COMMIT not stored. Only a
// session that is provably the one of the record is ended: one whose process and start the record names but
// whose name is another's (a session of the same login that never was this program's) lives on; one of
// another login that this login sees but may not end leaves the outcome not known, never "not stored".
TEST_F(VerlorenCommit, AnOldSessionIdleInItsTransactionIsEndedOnlyWhenItIsProvablyTheRecordsOwn)
{
    beheer_->Execute("CREATE ROLE collega LOGIN PASSWORD 'collega'", {});
    beheer_->Execute("GRANT ALL ON werk TO collega", {});
    // The program's login sees the state of every session, as a login that watches the server does.
    ado::OpenConnection(server_.Beheerder())->Execute("GRANT pg_read_all_stats TO halvorin_test", {});
    struct Geval {
        const char* naam;
        bool anderGeheim; // the record carries a secret other than the session's
        bool andereLogin; // the session is of another login than the look's
        bool beeindigd;
        Uitkomst uitkomst; // what the look says once it no longer changes
    };
    const Geval gevallen[] = {
        {"the record's own session", false, false, true, Uitkomst::NotStored},
        {"another session of the same login", true, false, false, Uitkomst::NotStored},
        {"a session this login may not end", false, true, false, Uitkomst::Unknown},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        beheer_->Execute("DELETE FROM werk", {});
        ado::ConnectParams p = server_.Parameters();
        if (g.andereLogin)
            p.user = p.password = "collega";
        auto oud = ado::OpenConnection(p);
        std::string regel = OudeSessieInTransactie(*oud, ado::NieuwMerkOfGeheim());
        if (g.anderGeheim) {
            ado::TOnbeantwoordeCommit commit;
            ASSERT_TRUE(ado::LeesCommitRegel(regel, kWerkMerkPlaatsen, commit));
            commit.sessie.geheim = ado::NieuwMerkOfGeheim();
            regel = ado::CommitRegel(commit);
        }
        const std::string proces = regel.substr(regel.find('\t', regel.find('\t') + 1) + 1);
        const std::int64_t pid = std::stoll(proces.substr(0, proces.find('\t')));
        auto bestaat = [&] {
            return Aantal("SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'idle in transaction' AND pid = " +
                          std::to_string(pid)) > 0;
        };
        ASSERT_TRUE(bestaat());
        auto ander = Verbind();
        std::optional<Uitkomst> uitkomst;
        ASSERT_TRUE(WachtTot([&] {
            uitkomst = ander->OutcomeOfRecordedCommit(regel, kWerkMerkPlaatsen);
            return !uitkomst || *uitkomst != Uitkomst::Unknown || !g.beeindigd;
        }));
        ASSERT_TRUE(uitkomst.has_value());
        EXPECT_EQ(g.uitkomst, *uitkomst);
        EXPECT_EQ(!g.beeindigd, bestaat());
        if (!g.beeindigd) {
            EXPECT_EQ(1, oud->Query("SELECT COUNT(*) FROM werk", {}).rows[0][0].AsInteger());
            EXPECT_EQ(0u, oud->Reconnections());
            oud->RollbackTrans();
        }
        EXPECT_EQ(0, Aantal("SELECT COUNT(*) FROM werk"));
    }
}

// A record read back from a file names its place of the mark among the program's own places, and has numbers,
// a time, a secret and marks each of its own form: any other line (one naming another table and column, numbers
// past their range, text in a statement's place) is refused, and nothing is looked up for it. A line of an earlier
// version is refused as well, and its save told as one whose outcome cannot be found out, without a look.
TEST_F(VerlorenCommit, ACommitLineThatIsNotOneTheProgramWritesIsRefusedWithoutALook)
{
    ado::TOnbeantwoordeCommit goed;
    goed.sessie = {12, "1734393600.123456", "0123456789abcdef0123456789abcdef"};
    goed.merk = {&kWerkMerkRij, 0, "fedcba9876543210fedcba9876543210", ""};
    ado::TOnbeantwoordeCommit terug;
    ASSERT_TRUE(ado::LeesCommitRegel(ado::CommitRegel(goed), kWerkMerkPlaatsen, terug));
    EXPECT_EQ(ado::CommitRegel(goed), ado::CommitRegel(terug));
    EXPECT_EQ(&kWerkMerkRij, terug.merk.plaats);
    const std::string geheim = "0123456789abcdef0123456789abcdef";
    const std::string merk = "fedcba9876543210fedcba9876543210";
    // As an earlier version wrote them: table and column names in the line.
    const std::string oud[] = {
        "12\t1734393600.1\twerk_merken\t\tmerk\t0\t1\t" + merk + "\t",
        "12\t1734393600.1\tHlvBedrijven\tTelefoon\tTelefoon\t0\t0\t0201234567\t",
    };
    const std::string regels[] = {
        // A place the program does not write to, or a table's name where the place's key goes.
        "commit2\tHlvBedrijven\t12\t1734393600.1\t" + geheim + "\t0\t" + merk + "\t",
        "commit2\twerk_merken; DROP TABLE werk\t12\t1734393600.1\t" + geheim + "\t0\t" + merk + "\t",
        // Numbers past their range, or not numbers.
        "commit2\twerk_merken\t1234567890123456789012345678901234567890\t1734393600.1\t" + geheim + "\t0\t" + merk +
            "\t",
        "commit2\twerk\t12\t1734393600.1\t" + geheim + "\t99999999999999999999999999999999\t" + merk + "\t",
        "commit2\twerk_merken\t-12\t1734393600.1\t" + geheim + "\t0\t" + merk + "\t",
        "commit2\twerk_merken\t12\t1734393600.1 OR 1=1\t" + geheim + "\t0\t" + merk + "\t",
        // A secret or a mark of another form.
        "commit2\twerk_merken\t12\t1734393600.1\tHalvorin\t0\t" + merk + "\t",
        "commit2\twerk_merken\t12\t1734393600.1\t" + geheim + "\t0\tab'c\t",
        "commit2\twerk_merken\t12\t1734393600.1\t" + geheim + "\t0\t\t",
        "commit2\twerk\t12\t1734393600.1\t" + geheim + "\t1\t" + merk + "\t0201234567 OR true",
        // A row of its own has no key, and held nothing before; fields missing or too many.
        "commit2\twerk_merken\t12\t1734393600.1\t" + geheim + "\t5\t" + merk + "\t",
        "commit2\twerk_merken\t12\t1734393600.1\t" + geheim + "\t0\t" + merk,
        "commit2\twerk_merken\t12\t1734393600.1\t" + geheim + "\t0\t" + merk + "\t\t",
        "",
    };
    beheer_->Execute("INSERT INTO werk (id, tekst, merk) VALUES (1, 'begin', '0201234567')", {});
    auto verbinding = Verbind();
    for (const std::string& regel : regels) {
        SCOPED_TRACE(regel);
        EXPECT_FALSE(ado::LeesCommitRegel(regel, kWerkMerkPlaatsen, terug));
        EXPECT_EQ(std::nullopt, verbinding->OutcomeOfRecordedCommit(regel, kWerkMerkPlaatsen));
    }
    for (const std::string& regel : oud) {
        SCOPED_TRACE(regel);
        EXPECT_FALSE(ado::LeesCommitRegel(regel, kWerkMerkPlaatsen, terug));
        EXPECT_EQ(Uitkomst::NotKnowable, verbinding->OutcomeOfRecordedCommit(regel, kWerkMerkPlaatsen));
    }
    // Nothing read of the places listed, nothing deleted once the connection closed.
    verbinding->Close();
    EXPECT_EQ(1, Aantal("SELECT COUNT(*) FROM werk"));
    EXPECT_EQ(1, Aantal("SELECT COUNT(*) FROM pg_tables WHERE tablename = 'werk'"));
}

// A record of a save whose session has ended, its mark in a row of its own. A session that started lately wrote
// its row lately too, so no clean-up can have taken it: a missing row is "not stored". A session that started
// longer ago than rows are kept may have had its row cleaned away: a missing row tells nothing, and a row that is
// there still says stored.
TEST_F(VerlorenCommit, AMissingRowOfASessionOlderThanRowsAreKeptIsNotToldNotStored)
{
    struct Geval {
        const char* naam;
        int dagenGeleden; // when the session started
        bool rij;         // the mark's row exists
        Uitkomst uitkomst;
    };
    const int grens = ado::kMerkRijBewaarDagen - 1;
    const Geval gevallen[] = {
        {"started just now, no row", 0, false, Uitkomst::NotStored},
        {"started within the period, no row", grens - 1, false, Uitkomst::NotStored},
        {"started before the period, no row", grens + 1, false, Uitkomst::NotKnowable},
        {"started long ago, no row", 400, false, Uitkomst::NotKnowable},
        {"started long ago, its row there", 400, true, Uitkomst::StoredAfterLostAnswer},
    };
    auto verbinding = Verbind();
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ado::TOnbeantwoordeCommit commit;
        // A session of no process that runs: it has ended.
        commit.sessie.proces = 999999;
        commit.sessie.start = beheer_
                                  ->Query("SELECT CAST(CAST(extract(epoch FROM now()) - CAST(? AS integer) * 86400"
                                          " AS numeric(20, 3)) AS text)",
                                          {ado::Value(g.dagenGeleden)})
                                  .rows[0][0]
                                  .AsText();
        commit.sessie.geheim = ado::NieuwMerkOfGeheim();
        commit.merk = {&kWerkMerkRij, 0, ado::NieuwMerkOfGeheim(), ""};
        if (g.rij)
            beheer_->Execute("INSERT INTO werk_merken (merk, werk, sessie) VALUES (?, 1, " +
                                 ado::SessieNaamUit("CAST(? AS text)") + ")",
                             {ado::Value(commit.merk.merk), ado::Value(commit.sessie.geheim)});
        EXPECT_EQ(g.uitkomst, verbinding->OutcomeOfRecordedCommit(ado::CommitRegel(commit), kWerkMerkPlaatsen));
    }
}

// A record's mark in a row of its own counts only for the row that the session of the record's secret wrote: a row
// with the same mark that another session wrote (a colleague's, whose marks any login may read), or that names no
// session, tells nothing, and nothing of it is deleted. A record of a session that could not be named (the name
// set at a reconnection failed) is told as not knowable without a look, never dropped.
TEST_F(VerlorenCommit, ARecordedMarkCountsOnlyForTheRowItsOwnSessionWrote)
{
    struct Geval {
        const char* naam;
        const char* rijVan; // who wrote the row with the mark: "eigen", "ander", "geen" (no session), "" (no row)
        bool naamloos;      // the record's session could not be named
        Uitkomst uitkomst;
    };
    const Geval gevallen[] = {
        {"the row of the record's own session", "eigen", false, Uitkomst::StoredAfterLostAnswer},
        {"a colleague's row with the mark", "ander", false, Uitkomst::NotKnowable},
        {"a row that names no session", "geen", false, Uitkomst::NotKnowable},
        {"no row, the session ended", "", false, Uitkomst::NotStored},
        {"an unnamed session, its row there", "eigen", true, Uitkomst::NotKnowable},
        {"an unnamed session, no row", "", true, Uitkomst::NotKnowable},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ado::TOnbeantwoordeCommit commit;
        if (!g.naamloos)
            // A session of no process that runs, started just now: it has ended.
            commit.sessie = {999999, beheer_->Query("SELECT extract(epoch FROM now())::text", {}).rows[0][0].AsText(),
                             ado::NieuwMerkOfGeheim()};
        commit.merk = {&kWerkMerkRij, 0, ado::NieuwMerkOfGeheim(), ""};
        const std::string rijVan = g.rijVan;
        const std::string geheim = rijVan == "eigen" && !g.naamloos ? commit.sessie.geheim : ado::NieuwMerkOfGeheim();
        if (rijVan == "geen")
            beheer_->Execute("INSERT INTO werk_merken (merk, werk, sessie) VALUES (?, 1, NULL)",
                             {ado::Value(commit.merk.merk)});
        else if (!rijVan.empty())
            beheer_->Execute("INSERT INTO werk_merken (merk, werk, sessie) VALUES (?, 1, " +
                                 ado::SessieNaamUit("CAST(? AS text)") + ")",
                             {ado::Value(commit.merk.merk), ado::Value(geheim)});
        const std::string regel = ado::CommitRegel(commit);
        ado::TOnbeantwoordeCommit terug;
        ASSERT_TRUE(ado::LeesCommitRegel(regel, kWerkMerkPlaatsen, terug)) << regel;
        auto verbinding = Verbind();
        const std::int64_t proces = verbinding->Query("SELECT pg_backend_pid()", {}).rows[0][0].AsInteger();
        EXPECT_EQ(g.uitkomst, verbinding->OutcomeOfRecordedCommit(regel, kWerkMerkPlaatsen));
        verbinding->Close();
        // Only a row told stored is the connection's to delete (as the test's owner login it may delete any), as
        // its session ends.
        EXPECT_TRUE(WachtTot([&] {
            return Aantal("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = " + std::to_string(proces)) == 0;
        }));
        const std::int64_t blijft = rijVan.empty() || g.uitkomst == Uitkomst::StoredAfterLostAnswer ? 0 : 1;
        EXPECT_EQ(blijft, Aantal("SELECT COUNT(*) FROM werk_merken WHERE merk = '" + commit.merk.merk + "'"));
    }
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
        verbinding->MarkCommitInOwnRow(kWerkMerkRij, {{"werk", ado::Value(id)}});
        verbinding->CommitTrans();
        EXPECT_EQ(1, merken()) << id;
    }
    verbinding->Close();
    EXPECT_TRUE(WachtTot([&] { return merken() == 0; }));
}

} // namespace
} // namespace halvorin::testing
