// Session marks of a database file: one-byte locks in the file beside it ("<database>-sessies"). What stands
// at that path after a connection took its marks is checked before every use: a file deleted or replaced
// under running connections must not let a connection that starts now see no marks where others are held.

#include "common/unwritable_path.h"
#include "platform/ado/ado_connection.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

class SessieMerken : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(map_.isValid());
        bestand_ = map_.filePath("kantoor.db").toStdString();
        ado::ConnectParams p;
        p.databaseFile = bestand_;
        p.createIfMissing = true;
        ado::OpenConnection(p);
    }
    std::unique_ptr<ado::Connection> Verbinding() const
    {
        ado::ConnectParams p;
        p.databaseFile = bestand_;
        return ado::OpenConnection(p);
    }
    std::string Sessies() const { return bestand_ + "-sessies"; }

    QTemporaryDir map_;
    std::string bestand_;
};

TEST_F(SessieMerken, ANewDatabaseKnowsEveryMarkAndSeesTheHighestHolder)
{
    auto een = Verbinding();
    auto twee = Verbinding();
    EXPECT_FALSE(twee->HighestSessionMark(7).held);
    EXPECT_FALSE(twee->HighestSessionMark(7).uncertain);
    ASSERT_TRUE(een->TakeSessionMark(7, 1));
    ASSERT_TRUE(twee->TakeSessionMark(7, 4));
    ASSERT_TRUE(een->TakeSessionMark(7, 2));
    ASSERT_TRUE(een->TakeSessionMark(8, 9));
    const auto gezien = een->HighestSessionMark(7);
    EXPECT_TRUE(gezien.held);
    EXPECT_EQ(4, gezien.b);
    EXPECT_FALSE(gezien.own);
    const auto eigen = twee->HighestSessionMark(7);
    EXPECT_EQ(4, eigen.b);
    EXPECT_TRUE(eigen.own);
    twee->ReleaseSessionMark(7, 4);
    EXPECT_EQ(2, twee->HighestSessionMark(7).b);
    EXPECT_TRUE(een->HighestSessionMark(7).own);
    // The other first numbers are apart.
    EXPECT_EQ(9, twee->HighestSessionMark(8).b);
    EXPECT_FALSE(twee->HighestSessionMark(6).held);
}

TEST_F(SessieMerken, ADeletedMarksFileIsNoticedAndTheHoldersMarksAreTakenAgain)
{
    auto houder = Verbinding();
    ASSERT_TRUE(houder->TakeSessionMark(7, 1));
    ASSERT_TRUE(fs::remove(Sessies()));

    // A connection made now makes a new file: it cannot see the holder's mark, and says that it cannot.
    auto later = Verbinding();
    const auto voor = later->HighestSessionMark(7);
    EXPECT_FALSE(voor.held);
    EXPECT_TRUE(voor.uncertain);
    // The holder notices at its next step and takes its mark again in the file at the path, where the later
    // connection sees it.
    EXPECT_TRUE(houder->HighestSessionMark(7).own);
    EXPECT_TRUE(later->HighestSessionMark(7).held);
    EXPECT_FALSE(later->TakeSessionMark(7, 1));
    // Any connection that opens the file made in place of the old one counts the marks of others as not
    // known.
    EXPECT_TRUE(Verbinding()->HighestSessionMark(3).uncertain);

    // A mark that another connection took in the new file before the holder noticed is lost to the holder.
    ASSERT_TRUE(fs::remove(Sessies()));
    auto derde = Verbinding();
    ASSERT_TRUE(derde->TakeSessionMark(7, 1));
    const auto na = houder->HighestSessionMark(7);
    EXPECT_TRUE(na.held);
    EXPECT_FALSE(na.own);
    EXPECT_TRUE(houder->HeldSessionMarks().empty());
}

// A marks file that cannot show every mark (none, as for a database put back without it, or one made in place of
// a lost one) is known complete again by a connection that starts while no other connection uses the database,
// and from then on by every connection; while another one does, it stays not known.
TEST_F(SessieMerken, AMarksFileOfUnknownMarksIsKnownCompleteAgainOnlyByAConnectionThatHasTheDatabaseAlone)
{
    struct Geval {
        const char* naam;
        std::function<void(const std::string& pad)> zet;
    };
    const std::vector<Geval> gevallen = {
        {"no marks file", [](const std::string& pad) { fs::remove(pad); }},
        {"a marks file made in place of a lost one",
         [](const std::string& pad) { std::ofstream(pad, std::ios::trunc) << '?'; }},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        {
            auto ander = Verbinding();
            geval.zet(Sessies());
            EXPECT_TRUE(Verbinding()->HighestSessionMark(3).uncertain);
        }
        geval.zet(Sessies());
        auto alleen = Verbinding();
        EXPECT_FALSE(alleen->HighestSessionMark(3).uncertain);
        EXPECT_FALSE(Verbinding()->HighestSessionMark(3).uncertain);
        EXPECT_EQ(0u, fs::file_size(Sessies()));
    }
}

// The database put back from a back-up while a connection has it open, as the README's restore does (the logs
// removed, the copy written over the file) or by moving the copy into its place: the connection writes nothing
// more, neither into the file put back nor, when it closes, from its old log into it.
TEST_F(SessieMerken, ADatabaseReplacedUnderAConnectionIsNeverWrittenAgain)
{
    struct Geval {
        const char* naam;
        bool verplaatst;
        bool inTransactie;
    };
    const Geval gevallen[] = {
        {"copied over the file", false, false},
        {"moved into its place", true, false},
        {"copied over the file during a transaction", false, true},
    };
    const std::string kopie = map_.filePath("kopie.db").toStdString();
    {
        auto c = Verbinding();
        c->Execute("CREATE TABLE T (X TEXT)", {});
        c->Execute("INSERT INTO T VALUES ('terug')", {});
    }
    fs::copy_file(bestand_, kopie);
    const auto inhoud = [](const std::string& pad) {
        std::ifstream in(pad, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string terug = inhoud(kopie);
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        auto c = Verbinding();
        c->Execute("INSERT INTO T VALUES ('voor')", {});
        if (geval.inTransactie) {
            c->BeginTrans();
            c->Execute("INSERT INTO T VALUES ('in de transactie')", {});
        }
        fs::remove(bestand_ + "-wal");
        fs::remove(bestand_ + "-shm");
        if (geval.verplaatst) {
            fs::copy_file(kopie, bestand_ + ".nieuw");
            fs::rename(bestand_ + ".nieuw", bestand_);
        } else {
            fs::copy_file(kopie, bestand_, fs::copy_options::overwrite_existing);
        }
        try {
            if (geval.inTransactie)
                c->CommitTrans();
            else
                c->Execute("INSERT INTO T VALUES ('na')", {});
            ADD_FAILURE() << "written into a replaced database";
        } catch (const ado::AdoError& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find("is vervangen terwijl het programma haar open "
                                                                    "had"))
                << e.what();
            EXPECT_NE(std::string::npos, std::string(e.what()).find("start het opnieuw")) << e.what();
        }
        EXPECT_THROW(c->BeginTrans(), ado::AdoError);
        EXPECT_FALSE(c->InTrans());
        EXPECT_EQ(terug, inhoud(bestand_));
        c.reset();
        EXPECT_EQ(terug, inhoud(bestand_));
        EXPECT_EQ(terug, inhoud(kopie));
        // The file put back holds what the copy held, and takes new work from a connection made now.
        auto nieuw = Verbinding();
        const auto r = nieuw->Query("SELECT X FROM T", {});
        ASSERT_EQ(1u, r.rows.size());
        EXPECT_EQ("terug", r.rows[0][0].AsText());
    }

    // A database made by the connection itself gets its log at the first write, and is watched as well.
    const std::string nieuwPad = map_.filePath("nieuw.db").toStdString();
    ado::ConnectParams p;
    p.databaseFile = nieuwPad;
    p.createIfMissing = true;
    auto eigen = ado::OpenConnection(p);
    eigen->Execute("CREATE TABLE T (X TEXT)", {});
    fs::remove(nieuwPad + "-wal");
    fs::remove(nieuwPad + "-shm");
    fs::copy_file(kopie, nieuwPad, fs::copy_options::overwrite_existing);
    EXPECT_THROW(eigen->Execute("INSERT INTO T VALUES ('na')", {}), ado::AdoError);
    eigen.reset();
    EXPECT_EQ(terug, inhoud(nieuwPad));
}

// The database file moved away while a connection has it open, and moved back: while it is away a write is
// refused as into a replaced database; once the same file is back, the next write goes in, without a restart.
// Where the file system keeps no birth time, "the same file" cannot be known and the database stays refused.
TEST_F(SessieMerken, ADatabaseMovedAwayAndBackTakesWorkAgain)
{
    auto c = Verbinding();
    c->Execute("CREATE TABLE T (X TEXT)", {});
    c->Execute("INSERT INTO T VALUES ('voor')", {});
    const std::string weg = bestand_ + ".weg";
    fs::rename(bestand_, weg);
    try {
        c->Execute("INSERT INTO T VALUES ('weg')", {});
        ADD_FAILURE() << "written while the database was away";
    } catch (const ado::AdoError& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("is vervangen terwijl")) << e.what();
    }
    fs::rename(weg, bestand_);
    struct statx st {};
    const bool geboorte = ::statx(AT_FDCWD, bestand_.c_str(), 0, STATX_BTIME, &st) == 0 &&
                          (st.stx_mask & STATX_BTIME) != 0;
    if (!geboorte) {
        EXPECT_THROW(c->Execute("INSERT INTO T VALUES ('terug')", {}), ado::AdoError);
        return;
    }
    c->Execute("INSERT INTO T VALUES ('terug')", {});
    c.reset();
    auto nieuw = Verbinding();
    const auto r = nieuw->Query("SELECT X FROM T ORDER BY X", {});
    ASSERT_EQ(2u, r.rows.size());
    EXPECT_EQ("terug", r.rows[0][0].AsText());
    EXPECT_EQ("voor", r.rows[1][0].AsText());
}

// Users of one machine who share the database through a group share its marks too: the marks file gets the
// database file's group and read and write bits, also under a narrow umask, and never more than the database
// has; both when the file is made for a connection that has the database alone and when it is made anew under
// another session.
TEST_F(SessieMerken, TheMarksFileGetsTheDatabaseFilesGroupAndMode)
{
    // Another group than the process's own, where the account may give files one (the super-user may).
    gid_t groep = ::getegid();
    if (::geteuid() == 0)
        if (const group* g = ::getgrnam("nogroup"))
            groep = g->gr_gid;
    struct Geval {
        mode_t database;
        mode_t sessies;
    };
    const Geval gevallen[] = {{0660, 0660}, {0600, 0600}, {0640, 0640}, {0664, 0664}, {0770, 0660}};
    const mode_t umask = ::umask(077);
    for (const bool alleen : {true, false}) {
        for (const Geval& geval : gevallen) {
            SCOPED_TRACE(std::to_string(geval.database) + (alleen ? " alone" : " beside another session"));
            ASSERT_EQ(0, ::chown(bestand_.c_str(), static_cast<uid_t>(-1), groep));
            ASSERT_EQ(0, ::chmod(bestand_.c_str(), geval.database));
            std::unique_ptr<ado::Connection> ander;
            if (!alleen) {
                ander = Verbinding();
                ASSERT_TRUE(ander->TakeSessionMark(7, 1));
            }
            fs::remove(Sessies());
            auto verbinding = Verbinding();
            ASSERT_TRUE(verbinding->TakeSessionMark(7, 2));
            struct stat st {};
            ASSERT_EQ(0, ::lstat(Sessies().c_str(), &st));
            EXPECT_EQ(geval.sessies, st.st_mode & 07777);
            EXPECT_EQ(groep, st.st_gid);
            EXPECT_EQ(alleen, !verbinding->HighestSessionMark(7).uncertain);
        }
    }
    ::umask(umask);
}

TEST_F(SessieMerken, WhatCannotHoldMarksInPlaceOfTheFileIsRefused)
{
    struct Geval {
        const char* naam;
        std::function<void(const std::string& pad)> zet;
        const char* reden;   // what the refusal says, where it names why
    };
    const std::vector<Geval> gevallen = {
        {"a link to another file",
         [this](const std::string& pad) {
             const std::string doel = map_.filePath("elders").toStdString();
             std::ofstream(doel) << "x";
             fs::create_symlink(doel, pad);
         },
         "Sessiebestand is een symbolische koppeling en wordt daarom niet gebruikt: "},
        {"another account's file this account may not write",
         [](const std::string& pad) { std::ofstream(pad) << "x"; },
         ""},
        {"a folder", [](const std::string& pad) { fs::create_directory(pad); }, ""},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        // A file of this account's own that it may not write is given the database's mode again (see below);
        // only the super-user can give the file to another account.
        const bool vanAnder = std::string(geval.naam) == "another account's file this account may not write";
        if (vanAnder && ::geteuid() != 0)
            continue;
        auto houder = Verbinding();
        ASSERT_TRUE(houder->TakeSessionMark(7, 1));
        fs::remove(Sessies());
        geval.zet(Sessies());
        std::optional<TOnbeschrijfbaar> slot;
        if (vanAnder) {
            slot.emplace(Sessies());
            ASSERT_TRUE(slot->Gelukt());
            ASSERT_EQ(0, ::chown(Sessies().c_str(), 65534, static_cast<gid_t>(-1)));
        }
        // Both the holder's own check of the file and a connection that starts now refuse it.
        for (const auto& stap : std::vector<std::function<void()>>{
                 [&] { houder->HighestSessionMark(7); }, [&] { Verbinding()->TakeSessionMark(7, 2); }}) {
            try {
                stap();
                ADD_FAILURE() << "not refused";
            } catch (const ado::AdoError& fout) {
                EXPECT_NE(std::string::npos, std::string(fout.what()).find(std::string(geval.reden) + Sessies()))
                    << fout.what();
            }
        }
        slot.reset();
        fs::remove(Sessies());
    }
}

// A database that could not be written (chmod 0444) when a program used it leaves the engine's index and the
// marks file beside it read-only (they are made with the database's mode); once the database may be written
// again, a connection of the same account writes as before: it gives its own files the database's bits again.
// The account is kept from writing by the permission bits alone, also as the super-user.
TEST_F(SessieMerken, FilesLeftReadOnlyBesideADatabaseThatWasReadOnlyAreWritableAgainWithIt)
{
    {
        auto verbinding = Verbinding();
        verbinding->Execute("CREATE TABLE t (x INTEGER)", {});
    }
    // As a database copied in without the marks file of the programs that used it.
    fs::remove(Sessies());
    const std::vector<std::string> bijbestanden = {bestand_ + "-shm", Sessies()};
    {
        TOnbeschrijfbaar alleenLezen(bestand_);
        ASSERT_TRUE(alleenLezen.Gelukt());
        auto verbinding = Verbinding();
        EXPECT_EQ(0, verbinding->Query("SELECT COUNT(*) FROM t", {}).rows[0][0].AsInteger());
        EXPECT_THROW(verbinding->Execute("INSERT INTO t VALUES (1)", {}), ado::AdoError);
        ASSERT_TRUE(verbinding->TakeSessionMark(7, 1));
        verbinding.reset();
        for (const std::string& pad : bijbestanden) {
            struct stat st {};
            ASSERT_EQ(0, ::lstat(pad.c_str(), &st)) << pad;
            EXPECT_EQ(0400u, st.st_mode & 07777) << pad;
        }
    }
    // The database writable again (its mode back); the account still kept to the permission bits.
    const std::string ander = map_.filePath("ander").toStdString();
    std::ofstream(ander) << "x";
    TOnbeschrijfbaar zonderVoorrecht(ander);
    ASSERT_TRUE(zonderVoorrecht.Gelukt());
    struct stat database {};
    ASSERT_EQ(0, ::stat(bestand_.c_str(), &database));
    auto verbinding = Verbinding();
    EXPECT_NO_THROW(verbinding->Execute("INSERT INTO t VALUES (1)", {}));
    EXPECT_TRUE(verbinding->TakeSessionMark(7, 2));
    for (const std::string& pad : bijbestanden) {
        struct stat st {};
        ASSERT_EQ(0, ::lstat(pad.c_str(), &st)) << pad;
        EXPECT_EQ(database.st_mode & 0666, st.st_mode & 07777) << pad;
    }
}

// A connection made while the database could not be written (chmod 0444) reads only, as the engine opened it;
// once the database may be written again, while the connection is still open, its next transaction writes, and
// the marks it took meanwhile (the locks of the returns open in its program) are still its own: no other
// connection can take them. While the database still cannot be written, a transaction is refused as before and
// the connection reads on. The account is kept from writing by the permission bits alone, also as the super-user.
TEST_F(SessieMerken, AConnectionMadeOnAReadOnlyDatabaseWritesOnceItMayBeWrittenAndKeepsItsMarks)
{
    {
        auto verbinding = Verbinding();
        verbinding->Execute("CREATE TABLE t (x INTEGER)", {});
        verbinding->Execute("INSERT INTO t VALUES (1)", {});
    }
    std::unique_ptr<ado::Connection> verbinding;
    {
        TOnbeschrijfbaar alleenLezen(bestand_);
        ASSERT_TRUE(alleenLezen.Gelukt());
        verbinding = Verbinding();
        ASSERT_TRUE(verbinding->TakeSessionMark(7, 1));
        for (int keer = 0; keer < 2; ++keer) {
            try {
                verbinding->BeginTrans();
                verbinding->Execute("INSERT INTO t VALUES (2)", {});
                ADD_FAILURE() << "written while the database could not be written";
            } catch (const ado::AdoError& fout) {
                EXPECT_NE(std::string::npos, std::string(fout.what()).find("readonly")) << fout.what();
            }
            if (verbinding->InTrans())
                verbinding->RollbackTrans();
            EXPECT_EQ(1, verbinding->Query("SELECT COUNT(*) FROM t", {}).rows[0][0].AsInteger());
        }
    }
    // The database writable again (its mode back); the account still kept to the permission bits.
    const std::string ander = map_.filePath("ander").toStdString();
    std::ofstream(ander) << "x";
    TOnbeschrijfbaar zonderVoorrecht(ander);
    ASSERT_TRUE(zonderVoorrecht.Gelukt());
    ASSERT_TRUE(verbinding->IsOpen());
    verbinding->BeginTrans();
    verbinding->Execute("INSERT INTO t VALUES (3)", {});
    verbinding->CommitTrans();
    EXPECT_TRUE(verbinding->HeldSessionMarks().count({7, 1}));
    auto ander_ = Verbinding();
    EXPECT_EQ(2, ander_->Query("SELECT COUNT(*) FROM t", {}).rows[0][0].AsInteger());
    EXPECT_FALSE(ander_->TakeSessionMark(7, 1));
    const ado::Connection::MarkHolder merk = ander_->HighestSessionMark(7);
    EXPECT_TRUE(merk.held && !merk.own && merk.b == 1);
}

// Every connection runs in the engine's defensive mode: the schema table cannot be written directly, also not
// after the pragma that would allow it elsewhere.
TEST_F(SessieMerken, NoConnectionWritesTheSchemaTableDirectly)
{
    auto verbinding = Verbinding();
    verbinding->Execute("CREATE TABLE t (x INTEGER)", {});
    verbinding->Execute("PRAGMA writable_schema = ON", {});
    EXPECT_THROW(verbinding->Execute("UPDATE sqlite_schema SET sql = 'CREATE TABLE t (y INTEGER)' WHERE name = 't'",
                                     {}),
                 ado::AdoError);
    EXPECT_EQ(1u, verbinding->Columns("t").size());
    EXPECT_EQ("x", verbinding->Columns("t")[0].name);
}

} // namespace
} // namespace halvorin::testing
