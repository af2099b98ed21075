// A second start of the program on the same login: the guard hands over to the program that runs, which is asked
// to bring its window forward, and the second start says so in one line in the house message box.

#include "shell/single_instance.h"
#include "shell/ui/second_start.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace halvorin {
namespace {

TEST(TweedeStart, HandsOverToTheRunningProgramAndSaysSoInOneLine)
{
    const std::string naam = "Tweede start " + std::to_string(::getpid());
    TEnkeleInstantie eerste;
    ASSERT_TRUE(eerste.ControleerEnkeleInstantie(naam));
    ASSERT_TRUE(eerste.Luistert());
    int naarVoren = 0;
    eerste.ZetOpActiveer([&] { ++naarVoren; });

    TEnkeleInstantie tweede;
    ASSERT_FALSE(tweede.ControleerEnkeleInstantie(naam));
    QString gezegd;
    int knoppen = 0;
    QTimer kijker;
    QObject::connect(&kijker, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        kijker.stop();
        gezegd = box->text();
        knoppen = static_cast<int>(box->buttons().size());
        ASSERT_EQ(1, knoppen);
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
    });
    kijker.start(10);
    MeldTweedeStart();
    kijker.stop();
    EXPECT_EQ(QString::fromLatin1(kAlGestartMelding), gezegd);
    EXPECT_FALSE(gezegd.contains(QLatin1Char('\n')));
    EXPECT_EQ(1, knoppen);
    // The running program was asked once to come forward.
    EXPECT_TRUE(QTest::qWaitFor([&] { return naarVoren > 0; }, 5000));
    EXPECT_EQ(1, naarVoren);
}

} // namespace
} // namespace halvorin
