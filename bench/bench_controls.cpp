// links: forms foundation_ui foundation Qt6::Widgets
// An update cycle of a page with 300 calculated labels bound to amount variables: every value changes, the
// binding list moves each into its label (AllesNaarScherm) and the page repaints. The same run times 300
// plain QLabels that are given the same texts (formatted by the same value-kind routines) and repaint; the
// target is under 3 ms per cycle and at most twice the plain labels' time. Runs on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.
//
// The check list with 1,000 items of two lines each (with the image module's warning icons): building and
// laying out, target under 300 ms; relayout after a width change, target under 150 ms.
#include "forms/check_list.h"
#include "forms/house_images.h"
#include "forms/house_labels.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/value_kinds.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using namespace halvorin;

constexpr int kLabels = 300;

struct Pagina {
    std::unique_ptr<QWidget> venster = std::make_unique<QWidget>();
    std::array<long double, kLabels> waarden{};
    std::array<TCalcLabel*, kLabels> labels{};
    std::array<QLabel*, kLabels> gewoon{};
    TVarList lijst;

    explicit Pagina(bool huis)
    {
        venster->resize(1200, 820);
        for (int i = 0; i < kLabels; ++i) {
            const QRect plek(5 + (i % 10) * 118, 5 + (i / 10) * 26, 112, 18);
            waarden[static_cast<std::size_t>(i)] = 1000.25L * i;
            if (huis) {
                auto* label = new TCalcLabel(venster.get());
                label->SetHetType(valExt);
                label->SetDecimalen(2);
                label->SetValutaDisp(vdNormaal);
                label->PasOpmaakToe(loGetal, 9, "Arial");
                label->setGeometry(plek);
                labels[static_cast<std::size_t>(i)] = label;
            } else {
                auto* label = new QLabel(venster.get());
                label->setAlignment(Qt::AlignRight | Qt::AlignTop);
                label->setGeometry(plek);
                gewoon[static_cast<std::size_t>(i)] = label;
            }
        }
        if (huis) {
            HuidigeVarList = &lijst;
            for (int i = 0; i < kLabels; ++i)
                KoppelCalcLabelExtended(labels[static_cast<std::size_t>(i)], &waarden[static_cast<std::size_t>(i)]);
        }
        venster->show();
        QApplication::processEvents();
    }

    void Verander()
    {
        for (long double& w : waarden)
            w += 1.25L;
    }

    void HuisCyclus()
    {
        Verander();
        HuidigeVarList = &lijst;
        AllesNaarScherm();
        venster->repaint();
    }

    void GewoneCyclus()
    {
        Verander();
        for (int i = 0; i < kLabels; ++i) {
            TTypeRec r;
            r.Soort = valExt;
            r.Bedrag = waarden[static_cast<std::size_t>(i)];
            const std::string tekst = MaakTypeToStr(r, 2);
            const int breedte = BreedteMetScheiding(valExt, true, ValutaTeken, StandaardBreedte(0, valExt), 2);
            gewoon[static_cast<std::size_t>(i)]->setText(
                NaarQString(FormatteerWaarde(tekst, true, 2, valExt, breedte, true, ValutaTeken)));
        }
        venster->repaint();
    }
};

void BM_CalcLabelUpdateCycle(benchmark::State& state)
{
    Pagina pagina(true);
    for (auto _ : state)
        pagina.HuisCyclus();
    state.counters["labels"] = kLabels;
}
BENCHMARK(BM_CalcLabelUpdateCycle)->Unit(benchmark::kMillisecond);

void BM_PlainLabelUpdateCycle(benchmark::State& state)
{
    Pagina pagina(false);
    for (auto _ : state)
        pagina.GewoneCyclus();
    state.counters["labels"] = kLabels;
}
BENCHMARK(BM_PlainLabelUpdateCycle)->Unit(benchmark::kMillisecond);

constexpr const char* kTweeRegels =
    "Het resultaat voor belastingheffing wijkt af van het resultaat volgens de jaarrekening;\n\r"
    "controleer de fiscale correcties op de pagina Fiscaal.";

std::unique_ptr<THlvCheckList> VulCheckLijst()
{
    auto lijst = std::make_unique<THlvCheckList>();
    lijst->resize(1200, 600);
    lijst->Images = &dmHlvImages()->imlWaarschuwingen;
    for (int i = 0; i < 1000; ++i)
        lijst->AddItem(kTweeRegels, i, i % 5 == 0 ? "fiscaal#correcties" : "", i % 7 == 0, 1 + i % 10);
    return lijst;
}

void BM_CheckLijstOpbouw(benchmark::State& state)
{
    for (auto _ : state) {
        auto lijst = VulCheckLijst();
        lijst->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(lijst->TotaleHoogte());
        state.PauseTiming();
        lijst.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = 1000;
}
BENCHMARK(BM_CheckLijstOpbouw)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CheckLijstBreedte(benchmark::State& state)
{
    auto lijst = VulCheckLijst();
    lijst->show();
    QApplication::processEvents();
    bool smal = true;
    for (auto _ : state) {
        lijst->resize(smal ? 800 : 1200, 600);
        QApplication::processEvents();
        smal = !smal;
    }
    state.counters["items"] = 1000;
}
BENCHMARK(BM_CheckLijstBreedte)->Unit(benchmark::kMillisecond)->Iterations(10);

// Both pages side by side in one run, alternating, so that the ratio is not skewed by a busy machine.
void VergelijkInEenRun()
{
    Pagina huis(true);
    Pagina gewoon(false);
    using Klok = std::chrono::steady_clock;
    Klok::duration huisTijd{};
    Klok::duration gewoonTijd{};
    constexpr int kRondes = 200;
    for (int i = 0; i < kRondes; ++i) {
        auto t0 = Klok::now();
        huis.HuisCyclus();
        auto t1 = Klok::now();
        gewoon.GewoneCyclus();
        auto t2 = Klok::now();
        huisTijd += t1 - t0;
        gewoonTijd += t2 - t1;
    }
    const double huisMs = std::chrono::duration<double, std::milli>(huisTijd).count() / kRondes;
    const double gewoonMs = std::chrono::duration<double, std::milli>(gewoonTijd).count() / kRondes;
    std::printf("alternating %d cycles: calculated labels %.3f ms, plain labels %.3f ms, ratio %.2f "
                "(targets: < 3 ms, ratio <= 2)\n",
                kRondes, huisMs, gewoonMs, huisMs / gewoonMs);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    VergelijkInEenRun();
    return 0;
}
