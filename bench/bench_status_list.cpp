// links: filing foundation
// Placing one record into a waiting list of 10,000 records (locked read, removing the earlier record of the
// same return, append, temporary write, flush, rename, release) against, in the same run, a plain read,
// write, flush and rename of the same bytes. Target: ratio under 1.5.
#include "filing/filing_store_links.h"
#include "filing/status_list.h"
#include "foundation/atomic_file_write.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace halvorin;
namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

TStatusRec Record(int i)
{
    TStatusRec rec;
    rec.Naam = "Klant " + std::to_string(i) + " B.V.";
    rec.FiNummer = std::to_string(100000000 + i);
    rec.BerichtID = rec.FiNummer + "V-21-01";
    rec.ProgramID = 206;
    rec.Runnummer = 1;
    rec.Jaar = 2021;
    rec.Periode = 40;
    rec.BelastingMiddel = 4;
    rec.StatusIndex = 1;
    rec.Toelichting = "Wacht op verzending";
    return rec;
}

void BM_PlaceRecordInWaitingList(benchmark::State& state)
{
    char sjabloon[] = "/tmp/bench_status_XXXXXX";
    const fs::path map = mkdtemp(sjabloon);
    const std::string lijstNaam = (map / "Waiting.bpi").string();
    InstalleerWachtFunctie([](int, bool) {});
    {
        std::string data;
        for (int i = 0; i < 10000; ++i)
            data += StatusRecBytes(Record(i));
        SchrijfBestandAtomisch(lijstNaam, data);
    }
    const std::string plainNaam = (map / "Plain.bpi").string();
    fs::copy_file(lijstNaam, plainNaam);

    double plaatsen = 0;
    double kaal = 0;
    int n = 0;
    for (auto _ : state) {
        // The same return as a listed record, same run number: the list stays at 10,000 records.
        const TStatusRec nieuw = Record(n % 10000);
        auto begin = Klok::now();
        {
            TStatuslijst lijst;
            lijst.SetFileNaam(lijstNaam);
            if (!lijst.ReadLijst(1, true))
                state.SkipWithError("lock");
            lijst.VerwijderOudere(nieuw);
            lijst.VoegToe(nieuw);
            lijst.SchrijfLijst();
        }
        plaatsen += std::chrono::duration<double, std::milli>(Klok::now() - begin).count();

        begin = Klok::now();
        {
            std::ifstream in(plainNaam, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            SchrijfBestandAtomisch(plainNaam, bytes);
        }
        kaal += std::chrono::duration<double, std::milli>(Klok::now() - begin).count();
        ++n;
    }
    state.counters["place_ms"] = plaatsen / n;
    state.counters["plain_ms"] = kaal / n;
    state.counters["ratio"] = plaatsen / kaal;
    state.counters["records"] = 10000;
    fs::remove_all(map);
}

BENCHMARK(BM_PlaceRecordInWaitingList)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

BENCHMARK_MAIN();
