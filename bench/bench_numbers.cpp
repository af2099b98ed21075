// links: foundation
// Formatting and reading amounts: the routines that every screen, grid and printout runs per value.

#include "foundation/float_routines.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace halvorin;

namespace {

std::vector<long double> Amounts()
{
    std::vector<long double> values;
    long double x = 0.37L;
    for (int i = 0; i < 1024; ++i) {
        values.push_back(i % 2 ? -x : x);
        x = x * 1.0173L + 13.71L;
        if (x > 1e11L)
            x = 0.37L;
    }
    return values;
}

std::vector<std::string> AmountTexts()
{
    std::vector<std::string> texts;
    for (long double v : Amounts())
        texts.push_back(FloatToStrFixedSep(v, 2, ','));
    return texts;
}

void BM_FloatToStrFixedSep(benchmark::State& state)
{
    const auto values = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatToStrFixedSep(values[i++ & 1023], 2, ','));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToStrFixedSep);

void BM_FloatToStrWidth(benchmark::State& state)
{
    const auto values = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FloatToStrWidth(values[i++ & 1023], 15, 2));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToStrWidth);

void BM_FormatInt64Width(benchmark::State& state)
{
    const auto values = Amounts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatInt64Width(static_cast<int64_t>(values[i++ & 1023]), 15));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatInt64Width);

void BM_StrToFloatNL(benchmark::State& state)
{
    const auto texts = AmountTexts();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrToFloatNL(texts[i++ & 1023]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToFloatNL);

void BM_GroupThousands(benchmark::State& state)
{
    std::vector<std::string> texts;
    for (long double v : Amounts())
        texts.push_back(FloatToStrFixedSep(v, 2, '.'));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GroupThousands(texts[i++ & 1023]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GroupThousands);

} // namespace

BENCHMARK_MAIN();
