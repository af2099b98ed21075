// Runs the single-instance guard as the program does. Prints "eerste" when it may go on, then waits for an
// activation ("geactiveerd", exit 3) or ends after the given milliseconds (exit 4); a second copy prints
// "tweede" and ends with 0.

#include "shell/single_instance.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::string naam = argc > 1 ? argv[1] : "Corvane Devaruv ADU Vevizuduv 2022";
    const int wachttijd = argc > 2 ? std::atoi(argv[2]) : 5000;
    halvorin::TEnkeleInstantie guard;
    if (!guard.ControleerEnkeleInstantie(naam)) {
        std::printf("tweede\n");
        return 0;
    }
    std::printf("eerste\n");
    std::fflush(stdout);
    guard.ZetOpActiveer([] {
        std::printf("geactiveerd\n");
        std::fflush(stdout);
        QCoreApplication::exit(3);
    });
    QTimer::singleShot(wachttijd, [] { QCoreApplication::exit(4); });
    return app.exec();
}
