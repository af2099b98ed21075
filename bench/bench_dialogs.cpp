// links: forms foundation_ui foundation Qt6::Widgets
// The progress window: ZetVoortgang with the window shown, over 100,000 calls, against a plain
// QProgressBar::setValue followed by processEvents in the same run (targets: under 20 us per call, at most
// twice the plain bar). The results window: opening one of 10,000 lines (target: under 300 ms). Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace halvorin;
using Klok = std::chrono::steady_clock;

void Voortgang()
{
    constexpr int kAantal = 100000;
    QtUserInteraction scherm;
    scherm.InitVoortgang("Bezig met rekenen", kAantal, true);
    auto t0 = Klok::now();
    for (int i = 1; i <= kAantal; ++i)
        scherm.ZetVoortgang(i);
    auto t1 = Klok::now();
    scherm.EindeVoortgang();

    QProgressBar balk;
    balk.setRange(0, kAantal);
    balk.show();
    auto t2 = Klok::now();
    for (int i = 1; i <= kAantal; ++i) {
        balk.setValue(i);
        QCoreApplication::processEvents();
    }
    auto t3 = Klok::now();
    const double eigen = std::chrono::duration<double, std::micro>(t1 - t0).count() / kAantal;
    const double gewoon = std::chrono::duration<double, std::micro>(t3 - t2).count() / kAantal;
    std::printf("ZetVoortgang %d calls: %.2f us per call, plain bar %.2f us, ratio %.2f (targets: < 20 us, "
                "ratio <= 2)\n",
                kAantal, eigen, gewoon, eigen / gewoon);
}

void Resultaten()
{
    QtUserInteraction scherm;
    InstallUserInteraction(&scherm);
    std::vector<std::string> regels;
    for (int i = 0; i < 10000; ++i)
        regels.push_back("Regel " + std::to_string(i) + ": controle van de aangifte vennootschapsbelasting 2021");
    Klok::time_point getoond;
    QTimer::singleShot(0, [&getoond] {
        getoond = Klok::now();
        if (auto* venster = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            venster->accept();
    });
    const auto t0 = Klok::now();
    ToonResultatenLijst(regels, "Resultaten ");
    InstallUserInteraction(nullptr);
    std::printf("results window of 10000 lines open in %.1f ms (target: < 300 ms)\n",
                std::chrono::duration<double, std::milli>(getoond - t0).count());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Voortgang();
    Resultaten();
    return 0;
}
