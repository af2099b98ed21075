#pragma once

// Helpers for tests of modal windows: act on the modal window as soon as it shows, and save a window's image
// beside the test program.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace halvorin::test {

// Runs `doe` on the next modal window as soon as it is shown (once).
inline void BijModaalVenster(std::function<void(QWidget*)> doe, QWidget* behalve = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, doe, behalve] {
        QWidget* venster = QApplication::activeModalWidget();
        if (venster && venster != behalve && venster->isVisible()) {
            timer->stop();
            timer->deleteLater();
            doe(venster);
        }
    });
    timer->start();
}

// Saves the window's image as `naam` beside the test program.
inline bool BewaarBeeld(QWidget* venster, const QString& naam)
{
    const QImage beeld = venster->grab().toImage();
    return beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(naam));
}

} // namespace halvorin::test
