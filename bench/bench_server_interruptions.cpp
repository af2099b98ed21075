// links: platform_ado foundation PostgreSQL::PostgreSQL
// The office server connection through interruptions, with figures printed at the end:
// - the time of a plain statement through the layer (which waits for every answer without blocking, so that a
//   wait can be given up) against libpq's blocking call;
// - a stopped server process: the time from the statement to the waiter's note, and from the note's cancel to
//   the statement's end;
// - a restarted server: the time from the server being back to the periodic look having made the connection
//   again with its marks (looking every 20 ms; the program looks every 5 s, which adds half that on average).
// Needs a throwaway server: `bash scripts/pg-test-server start DIR; source DIR/env`, and DIR in
// HALVORIN_BENCH_PG_DIR for the restart (the bench restarts that server; use none that tests share).

#include "platform/ado/ado_connection.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Klok = std::chrono::steady_clock;

std::string Env(const char* naam)
{
    const char* v = std::getenv(naam);
    return v ? v : "";
}

halvorin::ado::ConnectParams Parameters()
{
    halvorin::ado::ConnectParams p;
    p.engine = halvorin::ado::Engine::Postgres;
    p.host = Env("HALVORIN_TEST_PGHOST");
    p.port = Env("HALVORIN_TEST_PGPORT");
    p.database = Env("HALVORIN_TEST_PGDATABASE");
    p.user = Env("HALVORIN_TEST_PGUSER");
    p.password = Env("HALVORIN_TEST_PGPASSWORD");
    return p;
}

double Ms(Klok::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void ViaLaag(benchmark::State& state)
{
    auto c = halvorin::ado::OpenConnection(Parameters());
    for (auto _ : state)
        benchmark::DoNotOptimize(c->Query("SELECT ?", {halvorin::ado::Value(42)}).rows.size());
}
BENCHMARK(ViaLaag)->Unit(benchmark::kMicrosecond);

void ViaLibpq(benchmark::State& state)
{
    const auto p = Parameters();
    const std::string info = "host=" + p.host + " port=" + p.port + " dbname=" + p.database + " user=" + p.user +
                             " password=" + p.password;
    PGconn* c = PQconnectdb(info.c_str());
    const char* waarde = "42";
    for (auto _ : state) {
        PGresult* r = PQexecParams(c, "SELECT $1::integer", 1, nullptr, &waarde, nullptr, nullptr, 0);
        benchmark::DoNotOptimize(PQntuples(r));
        PQclear(r);
    }
    PQfinish(c);
}
BENCHMARK(ViaLibpq)->Unit(benchmark::kMicrosecond);

void StilleServer()
{
    auto c = halvorin::ado::OpenConnection(Parameters());
    const int pid = static_cast<int>(c->Query("SELECT pg_backend_pid()", {}).rows[0][0].AsInteger());
    Klok::time_point begin, notitie, einde;
    auto vorige = halvorin::ado::InstalleerDatabaseWachter(
        [&](const std::function<bool()>& klaar, const std::function<void()>& annuleer) {
            notitie = Klok::now();
            annuleer();
            klaar();
        });
    ::kill(pid, SIGSTOP);
    begin = Klok::now();
    try {
        c->Query("SELECT 1", {});
    } catch (const halvorin::ado::AdoError&) {
    }
    einde = Klok::now();
    ::kill(pid, SIGCONT);
    halvorin::ado::InstalleerDatabaseWachter(std::move(vorige));
    std::printf("stopped server process: statement to note %.1f ms, cancel to the statement's end %.3f ms\n",
                Ms(notitie - begin), Ms(einde - notitie));
}

void Herstart()
{
    const std::string map = Env("HALVORIN_BENCH_PG_DIR");
    if (map.empty()) {
        std::printf("restart: HALVORIN_BENCH_PG_DIR not set, skipped\n");
        return;
    }
    auto c = halvorin::ado::OpenConnection(Parameters());
    c->TakeSessionMark(4242, 1);
    const std::string ctl = "ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1";
    std::string bin;
    if (FILE* f = ::popen(ctl.c_str(), "r")) {
        char regel[512] = {};
        if (std::fgets(regel, sizeof regel, f))
            bin = regel;
        ::pclose(f);
    }
    while (!bin.empty() && (bin.back() == '\n' || bin.back() == ' '))
        bin.pop_back();
    const std::string als = ::getuid() == 0 ? "cd / && runuser -u nobody -- " : "cd / && ";
    const std::string opdracht = als + bin + "/pg_ctl -D " + map + "/data -m fast -w restart >/dev/null 2>&1";
    if (std::system(opdracht.c_str()) != 0) {
        std::printf("restart: pg_ctl failed\n");
        return;
    }
    const auto terug = Klok::now();
    while (c->Reconnections() == 0 && Klok::now() - terug < std::chrono::seconds(60)) {
        c->CheckConnection();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::printf("restart: look made the connection again %.1f ms after the server was back (looking every 20 ms;"
                " the program looks every 5000 ms), marks held again: %s\n",
                Ms(Klok::now() - terug), c->HeldSessionMarks().count({4242, 1}) ? "yes" : "no");
}

} // namespace

int main(int argc, char** argv)
{
    if (Env("HALVORIN_TEST_PGHOST").empty()) {
        std::printf("no server: source the env file of scripts/pg-test-server first\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    StilleServer();
    Herstart();
    return 0;
}
