#pragma once

// A PostgreSQL server of one test alone, made by the project's own test-server script in a folder of its own,
// that the test can stop and start again on the same port without disturbing the other tests, which use the
// shared server.

#include "platform/ado/ado_connection.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <glob.h>
#include <string>
#include <unistd.h>

#ifndef SOURCE_ROOT
#error "SOURCE_ROOT must name the source tree"
#endif

namespace halvorin::testing {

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

    const std::string& Port() const { return port_; }
    // The server's administrator, over its socket (which trusts every local user).
    ado::ConnectParams Beheerder() const
    {
        ado::ConnectParams p = Parameters();
        p.host = dir_ + "/socket";
        p.user = "postgres";
        p.password.clear();
        return p;
    }

    bool Stop() { return PgCtl({"-m", "fast", "-w", "stop"}); }
    // Stops the server as a crash does: every session ends at once, with no transaction finished on the way.
    bool StopAlsNaCrash() { return PgCtl({"-m", "immediate", "-w", "stop"}); }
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

// The server process of a session, stopped (as a hung server or a pulled cable leaves it) until the guard ends.
// Only ever a process of an EigenServer: one left stopped holds up every other session of its server.
class GestopteServerSessie {
public:
    explicit GestopteServerSessie(std::int64_t pid)
        : pid_(static_cast<pid_t>(pid)), gestopt_(pid > 0 && ::kill(pid_, SIGSTOP) == 0)
    {
    }
    ~GestopteServerSessie() { Hervat(); }
    GestopteServerSessie(const GestopteServerSessie&) = delete;
    GestopteServerSessie& operator=(const GestopteServerSessie&) = delete;
    bool Gestopt() const { return gestopt_; }
    void Hervat()
    {
        if (gestopt_)
            ::kill(pid_, SIGCONT);
        gestopt_ = false;
    }

private:
    pid_t pid_;
    bool gestopt_;
};

// A listening socket on a loopback port that takes connections (the kernel completes them) and never answers,
// as a server host that hangs or a firewall that swallows the traffic leaves them.
class ZwijgendePoort {
public:
    explicit ZwijgendePoort(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int ja = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_port = htons(static_cast<std::uint16_t>(port));
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        luistert_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0 &&
                    ::listen(fd_, 64) == 0;
    }
    ~ZwijgendePoort()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ZwijgendePoort(const ZwijgendePoort&) = delete;
    ZwijgendePoort& operator=(const ZwijgendePoort&) = delete;
    bool Luistert() const { return luistert_; }

private:
    int fd_ = -1;
    bool luistert_ = false;
};

} // namespace halvorin::testing
