// links: shell screens_ui screens profit_ui profit returnmodel forms foundation_ui foundation Qt6::Widgets
// The annual-accounts page form on a fiscal unity of 100 subsidiaries whose 140 rows hold three items each in
// every member, with the main window's totals structure, under the offscreen platform:
// - making the form (its 39 notebook pages, grids, captions and totals) and building its page table;
// - switching between the 21 section pages (target: median under 20 ms), with and without the main window's
//   profit messages in the forced recalculation that every switch runs;
// - an edit on the consolidated detail page of row 121 through the page's whole update cycle, against one
//   forced recalculation of the same return (with the main window's profit messages) measured in the same
//   run (target: counter "verhouding" at most 1.5).
#include "foundation/ui/screen_routines_ui.h"
#include "forms/form_control_utilities.h"
#include "../tests/forms/test_main_window.h"

#include "forms/variable_binding.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "screens/annual_accounts_pages.h"
#include "screens/annual_accounts_rows.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/return_page_form.h"
#include "screens/ui/return_screen_parts.h"
#include "shell/recalculation_messages.h"
#include "shell/totals_structure.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace halvorin;
using Klok = std::chrono::steady_clock;

class OpenDiensten : public TAangifteHoofdDiensten {
public:
    bool AangifteOpen() override { return true; }
};

void Verwerk()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

double Ms(Klok::time_point van, Klok::time_point tot)
{
    return std::chrono::duration<double, std::milli>(tot - van).count();
}

double Mediaan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Omgeving {
    OpenDiensten diensten;
    std::unique_ptr<THlvWinstData> winst = std::make_unique<THlvWinstData>();
    std::unique_ptr<test::TestHoofdForm> hoofd;
    TSubFrmJaarstuk* form = nullptr;
    int detailPagina = -1;

    Omgeving()
    {
        StartFormsEenheid();
        HerstelVarList();
        MaakAangifte();
        InitHerberekening();
        ZetAangifteHoofdDiensten(&diensten);
        ZetWinstDataBron([this] { return winst.get(); });
        ZetTocNavigatie([](const std::string&) { return true; });
        // The main window's part of the recalculation: the profit statement into the return and back.
        winst->OnCalcTotaals = [this] { HlvWinstData1CalcTotaals(*winst); };
        ZetWinstStructuur(*winst);
        HoofdvensterHandle() = [this](int bericht) {
            if (bericht == kBerichtWinstNaarAangifte)
                WMCalcComponent(*winst, Aangifte());
            else if (bericht == kBerichtWinstRegelsNaarVelden)
                WMCalcBelastingDataKopie(*winst, Aangifte());
        };
        hoofd = std::make_unique<test::TestHoofdForm>();
        hoofd->resize(1000, 700);
        form = static_cast<TSubFrmJaarstuk*>(
            hoofd->MaakSubForm("Jaarstukken", [](QWidget* o) { return MaakJaarstukForm(o); }));
        hoofd->show();
        hoofd->ActiveerSubForm(0, jaarstuk::Balans);
        Verwerk();
        winst->Loaded();
        winst->SetFiscaleEenheid(true);
        for (int i = 0; i < 100; ++i)
            winst->AddSlave();
        for (int p = 0; p < winst->SlaveCount(); ++p)
            for (const TJaarstukRij& r : JaarstukRijen()) {
                TLRowData* rij = winst->GiveRowData(p, r.Nr);
                if (!rij)
                    continue;
                for (int j = 1; j <= 3; ++j) {
                    TWinstItem* item = rij->AddItem();
                    item->Omsch = "Post " + std::to_string(j);
                    item->Commerc = 100.0L * j;
                    item->Comm_VJ = 90.0L * j;
                }
                rij->UpdateCache();
            }
        winst->ActivateMaster();
        form->KiesJaarstuk(0);
        for (const TJaarstukPagina& p : form->PaginaTabel())
            if (p.RijNr == 121)
                detailPagina = p.Pagina;
        HerberekenGeforceerd();
        for (int s : JaarstukSecties())
            hoofd->ActiveerSubForm(0, s);
        hoofd->ActiveerSubForm(0, detailPagina);
        Verwerk();
        if (form->Detail->Soort() != 1)
            std::fprintf(stderr, "Detailpagina niet geconsolideerd (soort %d)\n", form->Detail->Soort());
    }
};

Omgeving& Env()
{
    // Left to the end of the process: the windows must not outlive the application object.
    static Omgeving* omgeving = new Omgeving;
    return *omgeving;
}

void BM_FormMaken(benchmark::State& state)
{
    Env();
    for (auto _ : state) {
        auto* form = static_cast<TSubFrmJaarstuk*>(MaakJaarstukForm(nullptr));
        benchmark::DoNotOptimize(form);
        delete form;
    }
}
BENCHMARK(BM_FormMaken)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(11)->ReportAggregatesOnly(true);

void BM_PaginaTabel(benchmark::State& state)
{
    for (auto _ : state) {
        auto tabel = BouwPaginaTabel();
        benchmark::DoNotOptimize(tabel.data());
    }
}
BENCHMARK(BM_PaginaTabel)->Unit(benchmark::kMicrosecond);

// One section page switch per repetition, so that the median is the median switch.
void SectieWissels(benchmark::State& state)
{
    Omgeving& o = Env();
    static std::size_t volgende = 0;
    const std::vector<int>& secties = JaarstukSecties();
    for (auto _ : state) {
        const bool gelukt = o.hoofd->ActiveerSubForm(0, secties[volgende]);
        Verwerk();
        benchmark::DoNotOptimize(gelukt);
        volgende = (volgende + 1) % secties.size();
    }
}

void BM_SectieWissel(benchmark::State& state) { SectieWissels(state); }
BENCHMARK(BM_SectieWissel)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(63)
    ->ReportAggregatesOnly(true);

// The same switches without the main window's profit messages: the page form's own share of a switch.
void BM_SectieWisselZonderWinst(benchmark::State& state)
{
    Env();
    THoofdvensterHandle bewaard = HoofdvensterHandle();
    HoofdvensterHandle() = nullptr;
    SectieWissels(state);
    HoofdvensterHandle() = bewaard;
}
BENCHMARK(BM_SectieWisselZonderWinst)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(63)
    ->ReportAggregatesOnly(true);

// Per iteration: one edit through the detail page's update cycle and one bare forced recalculation.
void BM_DetailBewerking(benchmark::State& state)
{
    Omgeving& o = Env();
    o.hoofd->ActiveerSubForm(0, o.detailPagina);
    Verwerk();
    std::vector<double> bewerking, herberekening;
    long double waarde = 1;
    for (auto _ : state) {
        o.form->Detail->Items().GetItem(0)->Commerc = waarde++;
        auto t0 = Klok::now();
        o.form->UpdateNaarStatus();
        auto t1 = Klok::now();
        HerberekenGeforceerd();
        auto t2 = Klok::now();
        bewerking.push_back(Ms(t0, t1));
        herberekening.push_back(Ms(t1, t2));
    }
    const double b = Mediaan(bewerking), h = Mediaan(herberekening);
    state.counters["bewerking_ms"] = b;
    state.counters["herberekening_ms"] = h;
    state.counters["verhouding"] = h > 0 ? b / h : 0;
}
BENCHMARK(BM_DetailBewerking)->Unit(benchmark::kMillisecond)->Iterations(41);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
