// links: foundation
// Display texts and input cleaning of the value kinds: what every grid cell and bound field runs per paint
// and per edit. Each iteration runs the whole table of mixed values once; items = values.

#include "foundation/value_kinds.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace halvorin;

namespace {

struct Waarde {
    std::string tekst;
    TvalType soort;
    int breedte;
    int decimalen;
};

// Stored texts as grids keep them, of every kind that shows often.
const std::vector<Waarde>& Opgeslagen()
{
    static const std::vector<Waarde> tabel = {
        {"1234567", valInt, 9, 0},          {"-987654,32", valExt, 11, 2},   {"12500", valPosExt, 11, 0},
        {"", valExt, 11, 2},                {"21,5", valPercExt, 6, 2},      {"2021", valJaarInt, 4, 0},
        {"123456789012", valInt64, 10, 0},  {"31122021", valDatumEE, 8, 0},  {"010521", valDatum, 6, 0},
        {"0101-3112", valPeriode, 9, 0},    {"j", valJN, 1, 0},              {"a", val1KarStr, 1, 0},
        {"Materi\xEBle vaste activa", valTekst, 40, 0},
        {"Caf\xE9 De Zon", valTekstMetAcc, 40, 0},
        {"0,5", valExt, 11, 2},             {"1000000", valPosInt64, 10, 0},
    };
    return tabel;
}

// Typed input as users enter it, including some that do not read as numbers.
const std::vector<Waarde>& Getypt()
{
    static const std::vector<Waarde> tabel = {
        {"1.234.567", valInt, 9, 0},        {"-987654,325", valExt, 11, 2},  {"12500", valPosExt, 11, 0},
        {"2,5", valInt, 9, 0},              {"21,5%", valPercExt, 6, 2},     {"95", valJaarInt, 4, 0},
        {"1,5E3", valExt, 11, 2},           {"31-12-2021", valDatumEE, 8, 0}, {"1/5/21", valDatum, 6, 0},
        {"01/01 - 31/12", valPeriode, 9, 0}, {"J", valJN, 1, 0},             {"abc", valInt, 9, 0},
        {"  Caf\xE9 cr\xE8me  ", valTekst, 40, 0},
        {"Caf\xE9 De Zon", valTekstMetAcc, 40, 0},
        {"12-34", valInt, 9, 0},            {"1000000", valPosInt64, 10, 0},
    };
    return tabel;
}

void BM_FormatteerWaarde(benchmark::State& state)
{
    const auto& tabel = Opgeslagen();
    for (auto _ : state) {
        for (const Waarde& w : tabel)
            benchmark::DoNotOptimize(FormatteerWaarde(w.tekst, false, w.decimalen, w.soort, w.breedte, true, "\x80"));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tabel.size()));
}
BENCHMARK(BM_FormatteerWaarde);

void BM_NormaliseerInvoer(benchmark::State& state)
{
    const auto& tabel = Getypt();
    for (auto _ : state) {
        for (const Waarde& w : tabel)
            benchmark::DoNotOptimize(NormaliseerInvoer(w.tekst, "", w.soort, w.breedte, w.decimalen));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tabel.size()));
}
BENCHMARK(BM_NormaliseerInvoer);

} // namespace

BENCHMARK_MAIN();
