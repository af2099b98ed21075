// links: filing foundation
// Writing one XBRL instance: 101 parties of 200 facts each (amounts for the period and its end, texts and
// four-member tuples), every two parties with equal contexts, so half of the contexts are shared. Target:
// under 50 ms for the whole instance, from the start of the builder to the joined text.
#include "filing/xbrl_builder.h"
#include "filing/xbrl_verifier.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace halvorin;

class SyntheticParty : public THolder {
public:
    explicit SyntheticParty(int seed) : THolder(std::make_unique<TBedr_Custom>()), seed_(seed)
    {
        TaxData().CubeLetter = 'K';
        TaxData().PartyName = "Dochter";
    }
    bool Fill() override
    {
        TTaxData& d = TaxData();
        const int tuple = VpbElementIndex("bd-t:ProvisionsOtherSpecification");
        int facts = 0;
        for (int i = 1; facts < 200; ++i) {
            if (i % 20 == 0) {
                d.ActiveNode = d.AddNode(tuple, "", false, false);
                for (int m = 4; m >= 1; --m)
                    d.AddNode(tuple + m, m == 4 ? "Voorziening " + std::to_string(i) : std::to_string(m * i), false, true);
                d.ActiveNode = d.ActiveNode->Parent;
                facts += 4;
                continue;
            }
            const int element = 1 + (i * 7 + seed_) % 408;
            const std::string value = VpbElement(element).DataKind == dkBoolean ? "true" : std::to_string(i * 1000 + seed_);
            d.AddNode(element, value, i % 3 == 0, true);
            ++facts;
        }
        return true;
    }

private:
    int seed_;
};

void BM_WriteInstance(benchmark::State& state)
{
    TXParams params;
    params.DeclarantFinum = "123456789";
    params.StartDate = params.StartDate2 = "2021-01-01";
    params.EndDate = params.EndDate2 = "2021-12-31";
    params.DitJaar = "2021";
    params.VolgJaar = "2022";
    std::size_t size = 0;
    for (auto _ : state) {
        TXBuilder builder;
        std::vector<std::string> lines;
        builder.Start(lines, params);
        for (int p = 0; p < 101; ++p) {
            const int serial = 1 + p / 2;
            builder.AddHolder(std::make_unique<SyntheticParty>(p), "8000000" + std::to_string(10 + serial), serial);
        }
        builder.FinishInstance();
        const std::string text = JoinInstanceLines(lines);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_WriteInstance)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
