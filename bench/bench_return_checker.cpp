// links: filing shell profit returnmodel foundation
// The return checker in list mode, as the table-of-contents marking runs it after each recalculation, on a
// fiscal unity of a parent and 100 subsidiaries with every detail list at 99 rows and 39 directors; beside it
// one forced recalculation of the same return, as the program runs it: the return model's steps and, through
// the main window's two messages, the profit component's rows copied into the return and its totals of every
// package. Targets: the list-mode run under 20 ms and under a quarter of the recalculation. The profit
// component's totals are also timed apart (they are part of the recalculation).
#include "../tests/filing/vpb_complete_return.h"
#include "../tests/filing/vpb_test_profit.h"
#include "filing/return_checker.h"
#include "foundation/string_list.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_records.h"
#include "shell/recalculation_messages.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace halvorin;

constexpr int kDochters = 100;

// The p-th fiscal number from 800000000 on that passes the eleven test, so the members are sound.
std::string FiscaalNummer(int p)
{
    for (int basis = 80000000;; ++basis) {
        int som = 0, gewicht = 9;
        for (char c : std::to_string(basis))
            som += (c - '0') * gewicht--;
        if (som % 11 < 10 && p-- == 0)
            return std::to_string(basis) + std::to_string(som % 11);
    }
}

struct Eenheid {
    testing::VpbGrid grid;
    std::unique_ptr<THlvWinstData> winst;

    Eenheid()
    {
        testing::NieuweAangifte();
        // The rows of the balance facts and the farmers' rows that the annual-accounts checks read.
        std::vector<int> rijen = testing::VpbRowNumbers();
        for (int n : {420, 421, 422, 423, 424, 425, 426, 427, 430, 435, 436, 437, 440})
            rijen.push_back(n);
        winst = testing::MaakVpbWinst(grid, kDochters + 1, rijen);
        for (int p = 0; p <= kDochters; ++p) {
            winst->GetSlave(p)->Bedrijfsnaam = "Lid " + std::to_string(p);
            winst->GetSlave(p)->FiscNum = FiscaalNummer(p);
        }
        winst->ActivateMaster();
        testing::VulElkeLijst(*winst, 99);
        for (int i = 1; i <= kAantalBestuurders; ++i)
            ZetRecordTekst(Aangifte().Bestuurders[i], bestuurder::AchterNaam, 40, "Bestuurder " + std::to_string(i));
        auto& naw = Aangifte().Strings;
        naw[1] = "Moeder Holding BV";
        naw[4] = FiscaalNummer(0);
        naw[21] = "Dorpsstraat";
        naw[22] = "12";
        naw[20] = "1234AB";
        naw[3] = "Hoorn";
        testing::ZetJaNee("jn_Art15vpb_Base", "j");
        // The main window's answers to the recalculation's two messages.
        HoofdvensterHandle() = [this](int bericht) {
            if (bericht == WMCALCCOMPONENT)
                WMCalcComponent(*winst, Aangifte());
            else if (bericht == WMCalcBelastingData)
                WMCalcBelastingDataKopie(*winst, Aangifte());
        };
        InitHerberekening();
    }
};

Eenheid& Data()
{
    static Eenheid data;
    return data;
}

void BM_ListModeRunAndRecalculation(benchmark::State& state)
{
    Eenheid& d = Data();
    TWaarschuwing checker(*d.winst);
    double controle = 0, herberekening = 0, winsttotalen = 0;
    int warnings = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        TStringList lijst;
        checker.BepaalWinstaangiftemag(false, lijst, false);
        auto t1 = std::chrono::steady_clock::now();
        HerberekenGeforceerd();
        auto t2 = std::chrono::steady_clock::now();
        WMCalcBelastingDataKopie(*d.winst, Aangifte());
        auto t3 = std::chrono::steady_clock::now();
        winsttotalen += std::chrono::duration<double, std::milli>(t3 - t2).count();
        warnings = lijst.Count();
        controle += std::chrono::duration<double, std::milli>(t1 - t0).count();
        herberekening += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    state.counters["check_ms"] = controle / state.iterations();
    state.counters["recalc_ms"] = herberekening / state.iterations();
    state.counters["ratio"] = herberekening > 0 ? controle / herberekening : 0;
    state.counters["warnings"] = warnings;
    state.counters["profit_totals_ms"] = winsttotalen / state.iterations();
}
BENCHMARK(BM_ListModeRunAndRecalculation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
