// links: profit foundation
// Totalling the profit figures of a fiscal unity: every member package and then the consolidated
// package, whose rows add up the same row of every member.
#include "fiscal_unity_profit.h"

#include <benchmark/benchmark.h>

namespace {

using namespace halvorin;
using benchhulp::BenchGrid;
using benchhulp::MaakWinstEenheid;

void BM_TotalsFiscalUnity(benchmark::State& state)
{
    BenchGrid grid;
    auto data = MaakWinstEenheid(static_cast<int>(state.range(0)), grid, 3.5L);
    for (auto _ : state) {
        data->CalcAllSaldos();
        benchmark::DoNotOptimize(data->GiveSaldo(-1, 1109)->Fiscaal);
    }
    state.counters["members"] = static_cast<double>(data->SlaveCount());
}
// One subsidiary (parent plus one) and 100 subsidiaries (parent plus 100).
BENCHMARK(BM_TotalsFiscalUnity)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_UpdateRowCacheFiscalUnity(benchmark::State& state)
{
    BenchGrid grid;
    auto data = MaakWinstEenheid(static_cast<int>(state.range(0)), grid, 3.5L);
    for (auto _ : state) data->UpdateRowCache();
}
BENCHMARK(BM_UpdateRowCacheFiscalUnity)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
