// links: database_ui platform_ado foundation Qt6::Widgets
// The office server named by a host name that the name service answers after 3 seconds, with figures printed:
// - the first connection: its time, and the longest time the window's thread went without a turn of its event
//   loop (a timer of 5 ms stands for the window);
// - a connection the server ended, made again by the looks the screen's timer gives (here every 100 ms): the
//   time until it is back, the longest look, and the longest time without a turn.
// Needs the super-user (a name server of its own on a loopback address, the resolver pointed at it) and a
// server: `bash scripts/pg-test-server start DIR; source DIR/env`.

#include "../tests/common/slow_name_server.h"

#include "database/ui/database_wait_note.h"
#include "platform/ado/ado_connection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string Env(const char* naam)
{
    const char* v = std::getenv(naam);
    return v ? v : "";
}

halvorin::ado::ConnectParams Parameters(const std::string& host)
{
    halvorin::ado::ConnectParams p;
    p.engine = halvorin::ado::Engine::Postgres;
    p.host = host;
    p.port = Env("HALVORIN_TEST_PGPORT");
    p.database = Env("HALVORIN_TEST_PGDATABASE");
    p.user = Env("HALVORIN_TEST_PGUSER");
    p.password = Env("HALVORIN_TEST_PGPASSWORD");
    p.connectTimeoutSeconds = 60;
    return p;
}

// The longest time between two turns of the event loop since the last Begin.
class Beurten {
public:
    Beurten()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 nu = klok_.elapsed();
            langste_ = std::max(langste_, nu - vorige_);
            vorige_ = nu;
        });
        klok_.start();
        timer_.start(5);
    }
    void Begin()
    {
        vorige_ = klok_.elapsed();
        langste_ = 0;
    }
    qint64 LangsteMs() const { return std::max(langste_, klok_.elapsed() - vorige_); }

private:
    QTimer timer_;
    QElapsedTimer klok_;
    qint64 vorige_ = 0, langste_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string naam = "kantoorserver.halvorin.test";
    halvorin::testing::TTrageNaamserver naamserver(naam, Env("HALVORIN_TEST_PGHOST"), std::chrono::seconds(30));
    if (!naamserver.Werkt()) {
        std::fprintf(stderr, "%s\n", naamserver.Reden().c_str());
        return 1;
    }
    naamserver.Vertraag(std::chrono::milliseconds(3000));
    QApplication app(argc, argv);
    halvorin::InstalleerDatabaseWachtNotitie();
    Beurten beurten;
    QElapsedTimer klok;

    beurten.Begin();
    klok.start();
    std::unique_ptr<halvorin::ado::Connection> verbinding;
    try {
        verbinding = halvorin::ado::OpenConnection(Parameters(naam));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "no connection: %s\n", e.what());
        return 1;
    }
    std::printf("first connection: %lld ms, longest time without a turn of the event loop %lld ms\n",
                static_cast<long long>(klok.elapsed()), static_cast<long long>(beurten.LangsteMs()));

    // The server ends the session; the looks make it again.
    const auto proces = verbinding->Query("SELECT pg_backend_pid()", {}).rows[0][0].AsInteger();
    auto beheer = halvorin::ado::OpenConnection(Parameters(Env("HALVORIN_TEST_PGHOST")));
    beheer->Query("SELECT pg_terminate_backend(CAST(? AS integer))", {halvorin::ado::Value(proces)});
    while (beheer->Query("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS integer)",
                         {halvorin::ado::Value(proces)})
               .rows[0][0]
               .AsInteger() != 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    qint64 langsteBlik = 0;
    bool terug = false;
    QTimer kijk;
    QObject::connect(&kijk, &QTimer::timeout, [&] {
        QElapsedTimer blik;
        blik.start();
        terug = terug || verbinding->CheckConnection();
        langsteBlik = std::max(langsteBlik, blik.elapsed());
    });
    beurten.Begin();
    klok.restart();
    kijk.start(100);
    while (!terug && klok.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("looks at the lost connection: back after %lld ms (%s), longest look %lld ms, longest time without a "
                "turn of the event loop %lld ms\n",
                static_cast<long long>(klok.elapsed()), terug ? "made again" : "not made again",
                static_cast<long long>(langsteBlik), static_cast<long long>(beurten.LangsteMs()));
    return 0;
}
