// links: filing profit returnmodel foundation
// The complete VPB instance of a fiscal unity of a parent and 100 subsidiaries, 143 profit rows with 3 items
// each in every package, the previous year's balance sent, and every detail list of the return at 99 rows.
// Targets: the instance built under 150 ms; the duplicate-tuple check under 50 ms; the full-mode check run
// under 250 ms (half the recalculation throttle). The checker's own rules are not measured here: the run is the entry the checker calls, which
// builds the instance and compares its tuples. Peak memory (maximum resident set) is printed per benchmark.
#include "../tests/filing/vpb_complete_return.h"
#include "../tests/filing/vpb_test_profit.h"
#include "filing/vpb_instance.h"
#include "filing/xbrl_duplicate_tuples.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>

namespace {

using namespace halvorin;

constexpr int kSubsidiaries = 100;
constexpr int kLijstRijen = 99;

// The chart's rows without 65..89 and 100..113, which no fact or total reads: 143 rows (90..92 are read
// as other fiscal reserves once the ships are filled).
std::vector<int> BenchRows()
{
    std::vector<int> rows = testing::VpbRowNumbers();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](int n) { return (n >= 65 && n <= 89) || (n >= 100 && n <= 113); }),
               rows.end());
    return rows;
}

struct FiscalUnity {
    testing::VpbGrid grid;
    std::unique_ptr<THlvWinstData> winst;

    FiscalUnity()
    {
        testing::NieuweAangifte();
        Aangifte().JaNee[142] = "j";
        winst = testing::MaakVpbWinst(grid, kSubsidiaries + 1, BenchRows());
        for (int p = -1; p <= kSubsidiaries; ++p) {
            TLWinstPackage& package = *winst->GivePackage(p);
            if (p >= 0) {
                winst->GetSlave(p)->Bedrijfsnaam = "Lid " + std::to_string(p);
                winst->GetSlave(p)->FiscNum = std::to_string(800000000 + p);
            }
            for (int r = 0; r < package.Count(); ++r) {
                TLRowData& row = *package.GetRowData(r);
                for (int j = 0; j < 3; ++j) {
                    TWinstItem& item = *row.AddItem();
                    item.Omsch = "Post " + std::to_string(j);
                    item.Commerc = 100.25L * (r + j + 1) + p;
                    item.Mutatie = 10 * j;
                    item.Comm_VJ = 90.5L * (r + 1);
                }
            }
        }
        winst->ActivateMaster();
        testing::VulElkeLijst(*winst, kLijstRijen);
    }
};

FiscalUnity& Data()
{
    static FiscalUnity data;
    return data;
}

void PeakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BuildInstance(benchmark::State& state)
{
    FiscalUnity& d = Data();
    std::size_t size = 0;
    for (auto _ : state) {
        TXbrl_Vpb vpb(*d.winst);
        vpb.Build(TXbrlBerichtInfo{}, nullptr);
        size = vpb.InstanceText.size();
    }
    state.counters["bytes"] = static_cast<double>(size);
    PeakMemory(state);
}
BENCHMARK(BM_BuildInstance)->Unit(benchmark::kMillisecond);

void BM_CompareTuples(benchmark::State& state)
{
    FiscalUnity& d = Data();
    TXbrl_Vpb vpb(*d.winst);
    vpb.Build(TXbrlBerichtInfo{}, nullptr);
    std::size_t findings = 0;
    for (auto _ : state) {
        std::vector<std::string> list;
        FindDuplicateTuples(vpb.InstanceText, list);
        findings = list.size();
    }
    state.counters["findings"] = static_cast<double>(findings);
    PeakMemory(state);
}
BENCHMARK(BM_CompareTuples)->Unit(benchmark::kMillisecond);

void BM_CheckInParts(benchmark::State& state)
{
    FiscalUnity& d = Data();
    double build = 0, compare = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        TXbrl_Vpb vpb(*d.winst);
        vpb.Build(TXbrlBerichtInfo{}, nullptr);
        auto t1 = std::chrono::steady_clock::now();
        std::vector<std::string> list;
        FindDuplicateTuples(vpb.InstanceText, list);
        auto t2 = std::chrono::steady_clock::now();
        build += std::chrono::duration<double, std::milli>(t1 - t0).count();
        compare += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["build_ms"] = build / state.iterations();
    state.counters["compare_ms"] = compare / state.iterations();
}
BENCHMARK(BM_CheckInParts)->Unit(benchmark::kMillisecond);

void BM_FullModeDuplicateCheck(benchmark::State& state)
{
    Data();
    InstallDubbeleTuplesEntry();
    std::size_t warnings = 0;
    for (auto _ : state) {
        warnings = 0;
        VoegDubbeleTuplesToe([&](int, int, const std::string&) { ++warnings; });
    }
    state.counters["warnings"] = static_cast<double>(warnings);
    PeakMemory(state);
}
BENCHMARK(BM_FullModeDuplicateCheck)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
