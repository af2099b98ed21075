// A connection to the office server outlives a restart of the server: the next statement after the server is
// back makes the connection again by itself, with the session's marks; while the server is down a statement
// fails with a Dutch message that says what to do. The test restarts a throwaway server of its own, never the
// shared one that the other tests use.

#include "common/pg_test_database.h"

#include "database/connection_messages.h"
#include "platform/ado/ado_connection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <glob.h>
#include <string>
#include <unistd.h>

namespace halvorin::testing {
namespace {

// A PostgreSQL server of this test alone, made by the project's own test-server script, that the test can
// stop and start again on the same port.
class EigenServer {
public:
    bool Start()
    {
        if (!map_.isValid())
            return false;
        map_.setAutoRemove(false);  // the script removes the folder at stop
        // The server runs as an unprivileged user, who must reach its data folder inside.
        QFile::setPermissions(map_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther |
                                               QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        dir_ = map_.path().toStdString() + "/pg";
        if (!Script("start"))
            return false;
        std::ifstream env(dir_ + "/env");
        std::string regel;
        while (std::getline(env, regel)) {
            const std::string sleutel = "export HALVORIN_TEST_PGPORT=";
            if (regel.rfind(sleutel, 0) == 0)
                port_ = regel.substr(sleutel.size());
        }
        return !port_.empty();
    }
    ~EigenServer()
    {
        if (!dir_.empty())
            Script("stop");
        QDir(map_.path()).removeRecursively();
    }

    ado::ConnectParams Parameters() const
    {
        ado::ConnectParams p;
        p.engine = ado::Engine::Postgres;
        p.host = "127.0.0.1";
        p.port = port_;
        p.database = "halvorin_test";
        p.user = "halvorin_test";
        p.password = "halvorin_test";
        p.connectTimeoutSeconds = 10;
        return p;
    }

    bool Stop() { return PgCtl({"-m", "fast", "-w", "stop"}); }
    bool StartOpnieuw()
    {
        return PgCtl({"-l", QString::fromStdString(dir_ + "/data/server.log"), "-w", "-t", "30", "start", "-o",
                      QString::fromStdString("-p " + port_ + " -k " + dir_ + "/socket -c listen_addresses=127.0.0.1 "
                                             "-c fsync=off")});
    }

private:
    bool Script(const char* opdracht)
    {
        QProcess p;
        p.start("bash", {QString(SOURCE_ROOT) + "/scripts/pg-test-server", opdracht, QString::fromStdString(dir_)});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // pg_ctl of the installed server, as the unprivileged user the script runs the server as.
    bool PgCtl(QStringList argumenten)
    {
        glob_t g{};
        std::string pgCtl;
        if (::glob("/usr/lib/postgresql/*/bin/pg_ctl", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
            pgCtl = g.gl_pathv[g.gl_pathc - 1];
        ::globfree(&g);
        if (pgCtl.empty())
            return false;
        argumenten.prepend(QString::fromStdString(dir_ + "/data"));
        argumenten.prepend("-D");
        QProcess p;
        p.setWorkingDirectory("/");
        if (::getuid() == 0) {
            argumenten.prepend(QString::fromStdString(pgCtl));
            argumenten.prepend("--");
            argumenten.prepend("nobody");
            argumenten.prepend("-u");
            p.start("runuser", argumenten);
        } else {
            p.start(QString::fromStdString(pgCtl), argumenten);
        }
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir map_{"/tmp/halvorin-herstart-XXXXXX"};
    std::string dir_;
    std::string port_;
};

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

} // namespace
} // namespace halvorin::testing
