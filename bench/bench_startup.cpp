// links: shell_ui shell filing forms foundation_ui foundation database Qt6::Widgets
// The start of the return program on the embedded database: from the entry routine's first step (the
// start-up installations, the splash) until the main form is shown on its default page "Vaste gegevens" and the
// event loop is idle. The first start creates the central settings file and the SQLite database and upgrades it
// to the last upgrade number; the warm starts that follow find both. Target: median of 20 warm starts under
// 500 ms on an 8-core machine. Printed too: the first start and the three slowest steps of the start-up log of
// the last warm start. Runs under the offscreen platform in a temporary home; the first-start question is
// answered OK.

#include "filing/shell_checker.h"
#include "forms/page_forms.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"
#include "forms/form_control_utilities.h"
#include "forms/main_window.h"
#include "shell/ui/about_form.h"
#include "shell/ui/main_form.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

struct Start {
    double ms = 0;
    bool opStandaardPagina = false;
    std::vector<std::string> log;
};

// One start as the entry routine makes it, without the single-instance guard (a process of its own).
Start EenStart()
{
    const auto begin = std::chrono::steady_clock::now();
    HelpbestandNaam = "Kelvra2022.chm";
    StartFormsEenheid();
    InstalleerAangifteControleur();
    std::unique_ptr<TfrmAbout> splash(MaakSplash());
    QCoreApplication::processEvents();
    std::unique_ptr<TXqHoofdForm> hoofd = MaakHoofdForm<TXqHoofdForm>();
    splash.reset();
    Start s;
    if (hoofd->ApplicatieBeeindigd())
        return s;
    hoofd->show();
    // Idle: a zero timer fires once the events that the start posted are handled.
    QEventLoop lus;
    QTimer::singleShot(0, &lus, &QEventLoop::quit);
    lus.exec();
    s.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    s.opStandaardPagina = hoofd->HuidigeSubForm() && hoofd->HuidigeSubForm()->TabNaam() == "Vaste gegevens";
    s.log = hoofd->OpstartLog();
    hoofd->close();
    hoofd.reset();
    return s;
}

double Mediaan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir thuis;
    const std::string root = thuis.path().toStdString();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("HOME", (root + "/home").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (root + "/system").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    setenv("HALVORIN_WINDOWS_DIR", (root + "/windows").c_str(), 1);
    setenv("HALVORIN_PROGRAM_DIR", (root + "/program").c_str(), 1);
    for (const char* naam : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DESKTOP_DIR"})
        unsetenv(naam);
    for (const char* map : {"/home", "/system", "/windows", "/program", "/program/Kelvra2022.chm", "/runtime"})
        std::filesystem::create_directories(root + map);
    std::filesystem::permissions(root + "/runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    QApplication app(argc, argv);
    RecordingUserInteraction opname;
    InstallUserInteraction(&opname);
    // The start-up log is kept through the whole start.
    std::filesystem::create_directories(GetInstellingenMap());
    TIniFile(GetLokaleIniNaam()).WriteString("Kelvra2022", "LogTime", "1");

    const Start eerste = EenStart();
    if (!eerste.opStandaardPagina) {
        std::printf("the first start did not reach the main window on its default page\n");
        return 1;
    }
    std::vector<double> warm;
    Start laatste;
    for (int i = 0; i < 20; ++i) {
        laatste = EenStart();
        if (!laatste.opStandaardPagina) {
            std::printf("warm start %d did not reach the main window on its default page\n", i + 1);
            return 1;
        }
        warm.push_back(laatste.ms);
    }
    std::printf("first start (settings file, database created and upgraded)  %8.1f ms\n", eerste.ms);
    std::printf("warm start, median of 20                                     %8.1f ms (target < 500)\n",
                Mediaan(warm));
    std::printf("warm start, fastest / slowest                                %8.1f / %.1f ms\n",
                *std::min_element(warm.begin(), warm.end()), *std::max_element(warm.begin(), warm.end()));

    // The start-up log's lines begin with the step's milliseconds.
    std::vector<std::pair<long, std::string>> stappen;
    for (const std::string& regel : laatste.log)
        stappen.emplace_back(std::strtol(regel.c_str(), nullptr, 10), regel);
    std::sort(stappen.begin(), stappen.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("slowest steps of the last warm start's start-up log:\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(3, stappen.size()); ++i)
        std::printf("  %s\n", stappen[i].second.c_str());
    InstallUserInteraction(nullptr);
    return 0;
}
