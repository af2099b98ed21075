// links: profit_ui Qt6::Widgets
// The profit screens under the offscreen platform:
// - a profit grid of 300 rows repainting all its lines (no parsing in paint), against a plain column grid of
//   the same 300 x 2 texts in the same run; the counter "verhouding" is profit grid / plain grid;
// - the detail dialog of a consolidated row in a fiscal unity of 100 subsidiaries: made, bound and shown
//   through its first update cycle;
// - the text report "alles " of 300 rows with three items each, built into its memo.

#include "fiscal_unity_profit.h"

#include "forms/basis_form.h"
#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/variable_binding.h"
#include "foundation/user_interaction.h"
#include "profit/ui/winst_detail_dialog.h"
#include "profit/ui/winst_grid.h"
#include "profit/ui/winst_report.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

using Klok = std::chrono::steady_clock;
// Both pages take their row count from here, so the ratio of their paint times compares grids of
// equal length.
constexpr int kRijen = 300;

double Ms(Klok::time_point van, Klok::time_point tot)
{
    return std::chrono::duration<double, std::milli>(tot - van).count();
}

// Takes the vector by value because sorting reorders it, and the callers keep theirs in run order.
// An even count gives the upper of the two middle values: for 200 times that is index 100, the
// 101st smallest. An empty vector gives 0.
double Mediaan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A form holding one grid, either the profit grid or the plain one. The public pointer is set in
// both cases, so the timing code treats the two alike; the private one stays null on the plain
// page.
class GridPagina : public THlvBasisForm {
public:
    explicit GridPagina(bool winst)
    {
        if (winst) {
            auto* g = new TWinstGrid(this);
            g->SetRegelAantal(kRijen);
            std::vector<std::string> teksten, sleutels, orderings;
            for (int i = 1; i <= kRijen; ++i) {
                teksten.push_back(std::to_string(i) + ". Rij");
                sleutels.push_back(std::to_string(i));
                orderings.push_back(std::to_string(i));
            }
            g->SetRijTeksten(teksten);
            // Rows are numbered from 1, and the same number text serves as key, ordering and code:
            // the first row has "1", the last "300".
            g->SetGridVarIdx(sleutels);
            g->SetOrderings(orderings);
            g->SetCodes(orderings);
            g->Laden();
            // The variable's presence alone counts: even an empty or "0" value turns the detail
            // off.
            if (std::getenv("ZONDER_KNOPPEN")) g->SetHasDetail(false);
            winst_ = g;
            grid = g;
        } else {
            grid = new TKolomGrid(this);
            grid->Model().ZetFixedRows(0);
            grid->Model().ZetAfmetingen(2, kRijen, 2, kRijen);
            for (int k = 0; k < 2; ++k) grid->Kolom(k).SetValidatie(valExt);
            grid->NaLaden();
            // Makes each cell's text different: row 2, column 1 holds "2001,00".
            for (int r = 0; r < kRijen; ++r)
                for (int k = 0; k < 2; ++k) grid->SetCells(k, r, std::to_string(1000 * r + k) + ",00");
        }
        grid->move(0, 0);
        resize(grid->width(), grid->height());
    }
    void InitVarList() override
    {
        THlvBasisForm::InitVarList();
        if (winst_) winst_->KoppelRijen();
    }
    TKolomGrid* grid = nullptr;

private:
    TWinstGrid* winst_ = nullptr;
};

// Uses repaint() because it paints before returning, whereas update() would only queue the work
// and the clock would miss it. The page must already be shown, since Qt ignores repaint() on a
// hidden widget.
std::vector<double> TekenTijden(GridPagina& p, int keer)
{
    std::vector<double> tijden;
    for (int i = 0; i < keer; ++i) {
        const auto t0 = Klok::now();
        p.grid->viewport()->repaint();
        tijden.push_back(Ms(t0, Klok::now()));
    }
    return tijden;
}

void BM_WinstGridHertekenen(benchmark::State& state)
{
    StartFormsEenheid();
    HerstelVarList();
    benchhulp::BenchGrid leeg;
    THlvWinstData data;   // the component the profit grid registers with
    // Declared after the data component, so it is destroyed first and the component outlives the
    // grid.
    GridPagina winst(true);
    winst.show();
    winst.VoltooiAanmaken();
    QApplication::processEvents();
    GridPagina plain(false);
    plain.show();
    QApplication::processEvents();
    std::vector<double> w, k;
    for (auto _ : state) {
        // One paint of each grid per iteration, in turn, so a slow spell of the machine weighs on
        // both medians.
        const auto tw = TekenTijden(winst, 1);
        const auto tk = TekenTijden(plain, 1);
        w.insert(w.end(), tw.begin(), tw.end());
        k.insert(k.end(), tk.begin(), tk.end());
        // Only the profit grid's paint counts as the benchmark's time, converted from milliseconds
        // to the seconds the library expects.
        state.SetIterationTime(tw[0] / 1000.0);
    }
    state.counters["winst_ms"] = Mediaan(w);
    state.counters["kolomgrid_ms"] = Mediaan(k);
    // The lower bound keeps the division valid if the plain grid's median is 0.
    state.counters["verhouding"] = Mediaan(w) / std::max(Mediaan(k), 1e-6);
    state.counters["getoonde_regels"] = winst.grid->Model().ShownRowCount();
}

void BM_DetailDialoogFE100(benchmark::State& state)
{
    StartFormsEenheid();
    HerstelVarList();
    ScopedRecordingInteraction stil;
    benchhulp::BenchGrid grid;
    auto data = benchhulp::MaakWinstEenheid(100, grid, 5);
    data->UpdateConsolidationStatus();
    data->InitConsolidation();
    TLRowData* rij = data->GiveRowData(-1, 7);
    std::vector<double> tijden;
    for (auto _ : state) {
        const auto t0 = Klok::now();
        {
            // Each iteration builds a new dialog, and the inner scope destroys it after the clock
            // has been read, so teardown is not counted.
            TKolWinstDlg d;
            TDetailOpdracht opdracht;
            opdracht.Rij = rij;
            opdracht.Modus = rij->DetailMode;
            opdracht.Titel = rij->Omschrijving;
            d.VoltooiAanmaken();
            d.MarkeerGestart(nullptr, &opdracht, false);
            d.show();
            d.initzelfstandig();
            // Handles the events queued by showing the dialog before the clock stops, so they
            // belong to the opening time.
            QApplication::processEvents();
            tijden.push_back(Ms(t0, Klok::now()));
            state.SetIterationTime(tijden.back() / 1000.0);
            d.ZetModalResult(mrIgnore);
            d.hide();
        }
        // Drains what closing left in the queue, so the next iteration's timed event processing
        // does not pay for it.
        QApplication::processEvents();
    }
    state.counters["openen_ms"] = Mediaan(tijden);
}

void BM_RapportAlles300(benchmark::State& state)
{
    StartFormsEenheid();
    HerstelVarList();
    benchhulp::BenchGrid grid;
    auto data = benchhulp::MaakWinstEenheid(1, grid, 5);
    TKolWinstRep r;
    r.Init(data.get());
    r.cbRubriek->setCurrentIndex(0);
    std::vector<double> tijden;
    for (auto _ : state) {
        const auto t0 = Klok::now();
        // The same report object is rebuilt every time; the line counter below reads the result of
        // the last build.
        r.Opbouwen();
        tijden.push_back(Ms(t0, Klok::now()));
        state.SetIterationTime(tijden.back() / 1000.0);
    }
    state.counters["opbouwen_ms"] = Mediaan(tijden);
    state.counters["regels"] = static_cast<double>(r.Regels().size());
}

} // namespace

// Manual time makes the library use what each iteration reports through SetIterationTime. The
// fixed count also sets how many samples the medians rest on.
BENCHMARK(BM_WinstGridHertekenen)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailDialoogFE100)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapportAlles300)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The final 0 keeps a platform already set in the environment. This must precede the
    // QApplication, which picks its platform plugin when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
