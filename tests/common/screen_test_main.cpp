#include "common/slot_guard.h"

#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The offscreen platform gets one screen of 1280 x 1024 (its own default is 800 x 600), so that the screens
    // that need room for their largest character size are laid out as on an office monitor.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + OFFSCREEN_SCREEN_CONFIG);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new halvorin::testing::TIngangenTerug);
    return RUN_ALL_TESTS();
}
