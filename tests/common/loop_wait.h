#pragma once

// Waiting in a test as the running program waits: its event loop blocks for new events between two looks at the
// condition. Work the program holds back during an action (the ticks of its window timers, posted window
// messages) is let go only when a loop waits for events again; a wait that only works off what is there (as
// QTest::qWaitFor does) would keep it held for good.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace halvorin::testing {

template <typename Voorwaarde>
bool WachtAlsHetProgramma(Voorwaarde klaar, int ms = 5000)
{
    QElapsedTimer klok;
    klok.start();
    while (!klaar()) {
        if (klok.elapsed() > ms)
            return false;
        QEventLoop lus;
        QTimer::singleShot(20, &lus, &QEventLoop::quit);
        lus.exec();
    }
    return true;
}

// Waits (a minute at most) until `klaar` holds, without an event loop: for what another process or the server
// does.
template <typename Voorwaarde>
bool WachtTot(Voorwaarde klaar)
{
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!klaar()) {
        if (std::chrono::steady_clock::now() >= grens)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace halvorin::testing
