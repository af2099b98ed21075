// links: forms Qt6::Widgets
// A very large clipboard (about 50 MB) pasted into a field of one amount and into a grid of three amounts, under the
// offscreen platform: the time from Ctrl+V until the paste and its note are done, in ms, for a clipboard of one long
// piece of digits, one of many short pieces a tab apart, and one of amounts a line separator apart. Any clipboard
// is to be answered within one second.

#include "forms/column_grid.h"
#include "forms/text_input_guard.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace halvorin {
namespace {

using Klok = std::chrono::steady_clock;

constexpr qsizetype kGrootte = 50'000'000;

QString Herhaald(const QString& stuk)
{
    QString uit;
    uit.reserve(kGrootte + stuk.size());
    while (uit.size() < kGrootte)
        uit += stuk;
    return uit;
}

std::unique_ptr<QWidget> Pagina(int rijen, TKolomGrid*& grid)
{
    auto pagina = std::make_unique<QWidget>();
    grid = new TKolomGrid(pagina.get());
    grid->Model().ZetAfmetingen(1, rijen, 1, rijen);
    grid->Kolom(0).SetValidatie(valExt);
    grid->NaLaden();
    pagina->resize(300, 200);
    pagina->show();
    grid->setFocus();
    QApplication::processEvents();
    return pagina;
}

void Plak(benchmark::State& state, int rijen, const QString& klembord)
{
    ScopedRecordingInteraction stil;
    TKolomGrid* grid = nullptr;
    auto pagina = Pagina(rijen, grid);
    QApplication::clipboard()->setText(klembord);
    double ms = 0;
    for (auto _ : state) {
        grid->Model().FocusCell(0, 0, true);
        QApplication::processEvents();
        const auto t0 = Klok::now();
        grid->PlakKlembord();
        QApplication::processEvents();
        ms = std::chrono::duration<double, std::milli>(Klok::now() - t0).count();
    }
    state.counters["ms"] = ms;
}

void BM_EenBedragLangStuk(benchmark::State& state)
{
    Plak(state, 1, Herhaald(QStringLiteral("1234567890")));
}

void BM_EenBedragVeleStukken(benchmark::State& state)
{
    Plak(state, 1, Herhaald(QStringLiteral("1.000\t")));
}

void BM_EenBedragRegelScheidingen(benchmark::State& state)
{
    Plak(state, 1, Herhaald(QStringLiteral("1.000\u2028")));
}

void BM_DrieBedragenVeleStukken(benchmark::State& state)
{
    Plak(state, 3, Herhaald(QStringLiteral("1.000\r\n")));
}

} // namespace
} // namespace halvorin

BENCHMARK(halvorin::BM_EenBedragLangStuk)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(halvorin::BM_EenBedragVeleStukken)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(halvorin::BM_EenBedragRegelScheidingen)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(halvorin::BM_DrieBedragenVeleStukken)->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
