// links: forms foundation_ui foundation Qt6::Widgets
// The main window's start-up, from construction until it has started: nine page forms of 100 controls each
// are registered and created, the settings files read and written, the first page form opened. Target: under
// 300 ms. Runs under the offscreen platform in a temporary home; the start-up log of the last run is printed.
#include "forms/main_window.h"
#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace halvorin;

class BenchPagina : public THlvSubForm {
public:
    explicit BenchPagina(QWidget* ouder) : THlvSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        nb->setGeometry(0, 0, 700, 500);
        for (int p = 0; p < 4; ++p) {
            TPage* pagina = nb->VoegPaginaToe("Pagina_" + std::to_string(p + 1));
            for (int i = 0; i < 25; ++i) {
                auto* veld = new QLineEdit(pagina);
                veld->setGeometry(10 + (i % 2) * 300, 10 + (i / 2) * 26, 280, 24);
            }
        }
    }
};

class BenchHoofdForm : public THlvHoofdForm {
public:
    void InitIniConst() override
    {
        Toepassing = "Kelvra2022";
        THlvHoofdForm::InitIniConst();
        Inibestand().pc_Sectie = "Kelvra2022";
        Inibestand().pc_Naam = "Halvorin Kelvra 2022";
        Inibestand().pc_Extensie = "V22A";
    }
    void RegistreerSubForms() override
    {
        for (const char* naam : {"Algemeen", "Vennootschap", "Winst", "Balans", "Fiscaal", "Verliezen",
                                 "Deelnemingen", "Berekening", "Bijlagen"})
            RegistreerSubForm(naam, [](QWidget* ouder) { return new BenchPagina(ouder); });
    }
};

std::vector<std::string> laatsteLog;

void BM_OpstartHoofdvenster(benchmark::State& state)
{
    for (auto _ : state) {
        auto hoofd = MaakHoofdForm<BenchHoofdForm>();
        benchmark::DoNotOptimize(hoofd->Gestart());
        state.PauseTiming();
        laatsteLog = hoofd->OpstartLog();
        hoofd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpstartHoofdvenster)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir thuis;
    const std::string root = thuis.path().toStdString();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root + "/system").c_str(), 1);
    setenv("HALVORIN_WINDOWS_DIR", (root + "/windows").c_str(), 1);
    setenv("HALVORIN_PROGRAM_DIR", (root + "/program").c_str(), 1);
    for (const char* naam : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DESKTOP_DIR"})
        unsetenv(naam);
    for (const char* map : {"/home", "/system", "/windows", "/program"})
        std::filesystem::create_directories(root + map);
    QApplication app(argc, argv);
    RecordingUserInteraction opname;
    InstallUserInteraction(&opname);
    std::filesystem::create_directories(GetInstellingenMap());
    TIniFile(GetLokaleIniNaam()).WriteString("Kelvra2022", "LogTime", "1");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("Opstartresultaten (laatste start):\n");
    for (const auto& regel : laatsteLog)
        std::printf("  %s\n", regel.c_str());
    InstallUserInteraction(nullptr);
    return 0;
}
