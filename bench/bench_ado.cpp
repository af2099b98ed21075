// links: platform_ado foundation SQLite::SQLite3
// Inserting and reading back 10,000 rows through the data-access layer, and the same work through the raw
// SQLite API, on an SQLite file; the overhead of the layer is printed at the end as the ratio of the medians of
// rounds that run the two in turns.

#include "platform/ado/ado_connection.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;
// There is no IF NOT EXISTS, so this statement needs a file without the table; both paths
// therefore start from a path cleared by NieuwBestand.
const char* const kCreate = "CREATE TABLE Rij (ID INTEGER PRIMARY KEY AUTOINCREMENT, Naam TEXT COLLATE NOCASE, "
                            "Bedrag NUMERIC, Aantal INTEGER)";

// Both paths build their names here, inside the timed work. The length follows the digits of i: 12
// bytes for i = 1, 15 for i = 9999.
std::string NaamVan(int i)
{
    return "Klant " + std::to_string(i) + " B.V.";
}

// The "-wal" and "-shm" companions must go with the database, or a leftover log could end up
// beside the next, unrelated file. Removing a file that isn't there merely fails, and that result
// is ignored, so the first round needs no special case.
std::string NieuwBestand(const QTemporaryDir& map, const char* naam)
{
    const std::string bestand = map.filePath(naam).toStdString();
    std::remove(bestand.c_str());
    std::remove((bestand + "-wal").c_str());
    std::remove((bestand + "-shm").c_str());
    return bestand;
}

// Returns a checksum so that nothing is optimised away.
long long ViaLaag(const std::string& bestand)
{
    using namespace halvorin::ado;
    ConnectParams p;
    p.databaseFile = bestand;
    p.createIfMissing = true;
    auto c = OpenConnection(p);
    c->Execute(kCreate, {});
    // One transaction spans all the inserts; otherwise each would be committed on its own and
    // commit cost would swamp the rest.
    c->BeginTrans();
    for (int i = 0; i < kRows; ++i)
        c->Execute("INSERT INTO Rij (Naam, Bedrag, Aantal) VALUES (?, ?, ?)",
                   {Value(NaamVan(i)), Value(i * 1.25L), Value(i)});
    c->CommitTrans();
    const QueryResult r = c->Query("SELECT ID, Naam, Bedrag, Aantal FROM Rij ORDER BY ID", {});
    long long som = 0;
    // The row for i = 1 adds ID 2, name length 12, Aantal 1 and Bedrag 1.25 cut to 1, so 16.
    for (const auto& rij : r.rows)
        som += rij[0].AsInteger() + static_cast<long long>(rij[1].AsText().size()) + rij[3].AsInteger() +
               static_cast<long long>(rij[2].AsFloat());
    return som;
}

long long ViaSqlite(const std::string& bestand)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(bestand.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // foreign_keys holds for this connection only, while the WAL mode is stored in the database
    // file.
    sqlite3_exec(db, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, 120000);
    sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    // IMMEDIATE takes the write lock here instead of at the first insert.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Rij (Naam, Bedrag, Aantal) VALUES (?, ?, ?)", -1, &ins, nullptr);
    for (int i = 0; i < kRows; ++i) {
        const std::string naam = NaamVan(i);
        // SQLITE_TRANSIENT makes SQLite copy the text, as naam is gone after this pass while the
        // binding outlives it. Parameters count from 1, result columns below from 0.
        sqlite3_bind_text(ins, 1, naam.data(), static_cast<int>(naam.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 2, i * 1.25);
        sqlite3_bind_int64(ins, 3, i);
        sqlite3_step(ins);
        // A stepped statement must be reset before new values can be bound; this lets one prepared
        // insert serve all rows.
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID, Naam, Bedrag, Aantal FROM Rij ORDER BY ID", -1, &sel, nullptr);
    long long som = 0;
    while (sqlite3_step(sel) == SQLITE_ROW) {
        // The column's pointer is valid only until the next step, so the text is copied.
        const std::string naam(reinterpret_cast<const char*>(sqlite3_column_text(sel, 1)),
                               static_cast<std::size_t>(sqlite3_column_bytes(sel, 1)));
        som += sqlite3_column_int64(sel, 0) + static_cast<long long>(naam.size()) + sqlite3_column_int64(sel, 3) +
               static_cast<long long>(sqlite3_column_double(sel, 2));
    }
    // sqlite3_close refuses to close while a statement is still open, so finalizing comes first.
    sqlite3_finalize(sel);
    sqlite3_close(db);
    return som;
}

double gLaag = 0, gRauw = 0;

void BM_AdoLayer(benchmark::State& state)
{
    QTemporaryDir map;
    for (auto _ : state) {
        const std::string bestand = NieuwBestand(map, "laag.db");
        const auto begin = std::chrono::steady_clock::now();
        // The timing covers the whole call, including opening the file and creating the table;
        // clearing old files falls before it.
        benchmark::DoNotOptimize(ViaLaag(bestand));
        gLaag = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(gLaag);
    }
    state.counters["rows"] = kRows;
}

void BM_RawSqlite(benchmark::State& state)
{
    QTemporaryDir map;
    for (auto _ : state) {
        const std::string bestand = NieuwBestand(map, "rauw.db");
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ViaSqlite(bestand));
        gRauw = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // UseManualTime reports what is passed here, in seconds.
        state.SetIterationTime(gRauw);
    }
    state.counters["rows"] = kRows;
}

BENCHMARK(BM_RawSqlite)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_AdoLayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The ratio from rounds of one run each, the two in turns (the first of a round alternating), so that a busy
    // machine or disk slows both alike; the medians of 15 rounds.
    QTemporaryDir map;
    std::vector<double> laag, rauw;
    auto meet = [&](long long (*f)(const std::string&), const char* naam, std::vector<double>& tijden) {
        const std::string bestand = NieuwBestand(map, naam);
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f(bestand));
        tijden.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    };
    for (int ronde = 0; ronde < 15; ++ronde) {
        // Over rounds 0 to 14 the layer goes first eight times and raw SQLite seven.
        if (ronde % 2 == 0) {
            meet(ViaLaag, "laag.db", laag);
            meet(ViaSqlite, "rauw.db", rauw);
        } else {
            meet(ViaSqlite, "rauw.db", rauw);
            meet(ViaLaag, "laag.db", laag);
        }
    }
    // Sorts its own copy. Of 15 times it takes index 7, the true middle; the vector must not be
    // empty.
    auto mediaan = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double l = mediaan(laag), r = mediaan(rauw);
    // The target is only printed; the ratio doesn't affect the exit code.
    std::printf("insert and read back %d rows: layer %.1f ms, raw SQLite %.1f ms, ratio %.2f (target <= 1.3)\n",
                kRows, l * 1000, r * 1000, l / r);
    benchmark::Shutdown();
    return 0;
}
