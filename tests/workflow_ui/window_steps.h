#pragma once

// Acts on a window that a modal run opens by itself: each step runs once the window is shown and is the
// active modal window, the next step only after the previous one returned (however slow the machine).

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace halvorin::testing {

template <class T>
void OpHetVenster(std::function<T*()> zoek, std::vector<std::function<void(T&)>> stappen)
{
    auto rest = std::make_shared<std::vector<std::function<void(T&)>>>(std::move(stappen));
    auto* timer = new QTimer;
    timer->setInterval(20);
    auto pogingen = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, rest, pogingen, zoek] {
        if (rest->empty() || ++*pogingen > 500) {
            timer->stop();
            timer->deleteLater();
            if (!rest->empty())
                ADD_FAILURE() << "the window did not come";
            return;
        }
        T* venster = zoek();
        if (!venster || !venster->isVisible() || QApplication::activeModalWidget() != venster)
            return;
        auto stap = rest->front();
        rest->erase(rest->begin());
        stap(*venster);
    });
    timer->start();
}

} // namespace halvorin::testing
