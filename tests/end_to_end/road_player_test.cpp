// The player of a road's acts on a busy machine: an act that closes a window which an outer act opened, and is
// held up before it lets events through again, gives the code that opened that window the chance to go on
// before the next act runs on the outer window.

#include "road_player.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <vector>


namespace halvorin::testing {
namespace {

// A dialog with one button.
struct TVenster {
    QDialog dialoog;
    QPushButton* knop = new QPushButton(QStringLiteral("OK"), &dialoog);
};

TEST(RoutePlayer, TheNextActWaitsUntilTheCodeThatOpenedAClosedWindowHasGoneOn)
{
    TVenster buiten;
    TVenster binnen;
    bool verder = false;   // the outer window's code went on after the inner window
    QObject::connect(buiten.knop, &QPushButton::clicked, [&] {
        binnen.dialoog.exec();
        verder = true;
    });
    QObject::connect(binnen.knop, &QPushButton::clicked, &binnen.dialoog, &QDialog::accept);
    const auto op = [](TVenster& v) {
        return TDaad{[&v] { return QApplication::activeModalWidget() == &v.dialoog; },
                     [&v] {
                         QTest::mouseClick(v.knop, Qt::LeftButton);
                         // A busy machine: the act is held up longer than the player's step before events go on.
                         QElapsedTimer klok;
                         klok.start();
                         while (klok.elapsed() < 50) {
                         }
                         QApplication::processEvents();
                     }};
    };
    bool verderBijTerugkeer = false;
    EXPECT_TRUE(SpeelTijdens({op(buiten), op(binnen),
                              TDaad{[&] { return QApplication::activeModalWidget() == &buiten.dialoog; },
                                    [&] {
                                        verderBijTerugkeer = verder;
                                        buiten.dialoog.reject();
                                    }}},
                             [&] { buiten.dialoog.exec(); }));
    EXPECT_TRUE(verderBijTerugkeer);
}

} // namespace
} // namespace halvorin::testing
