// Where windows open: a dialog of the house opens inside the screen that holds its owner window, in its
// middle; a window with a kept position stays inside that screen. Run on every screen there is (the test is
// also run on two screens of other sizes, see CMakeLists.txt).

#include "forms/dialog_forms.h"
#include "forms/window_positions.h"
#include "foundation/ini_file.h"
#include "foundation/ui/window_placement.h"

#include "common/temporary_home.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin::test {
namespace {

// A dialog whose contents ask for the given size, as a large form (the company dialog) does: its final size
// is known only when it is shown.
class BreedDialoog : public THlvDlgForm {
public:
    BreedDialoog(QWidget* eigenaar, QSize nodig) : THlvDlgForm(eigenaar)
    {
        auto* kolom = new QVBoxLayout(this);
        auto* inhoud = new QWidget(this);
        inhoud->setMinimumSize(nodig);
        kolom->addWidget(inhoud);
    }
};

::testing::AssertionResult Binnen(const QRect& venster, const QRect& werk)
{
    if (werk.contains(venster))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "window " << venster.x() << "," << venster.y() << " " << venster.width()
                                         << "x" << venster.height() << " outside " << werk.x() << "," << werk.y()
                                         << " " << werk.width() << "x" << werk.height();
}

// The screen's area with the owner and the dialog drawn where they stand.
void Schermafdruk(QScreen* scherm, QWidget& eigenaar, QWidget& dialoog, const QString& naam)
{
    const QRect g = scherm->geometry();
    QImage beeld(g.size(), QImage::Format_RGB32);
    beeld.fill(Qt::darkCyan);
    QPainter p(&beeld);
    p.setPen(QPen(Qt::black, 3));
    for (QWidget* w : {&eigenaar, &dialoog}) {
        const QPoint plek = w->frameGeometry().topLeft() - g.topLeft();
        p.drawPixmap(plek, w->grab());
        p.drawRect(QRect(plek, w->size()).adjusted(1, 1, -2, -2));
        p.drawText(plek + QPoint(10, 20), w->windowTitle());
    }
    p.end();
    const QString map = QDir::tempPath() + QStringLiteral("/shots-office");
    QDir().mkpath(map);
    EXPECT_TRUE(beeld.save(map + QLatin1Char('/') + naam));
}

TEST(DialogPlacement, ADialogOpensInTheMiddleOfTheScreenThatHoldsItsOwner)
{
    const QList<QScreen*> schermen = QGuiApplication::screens();
    ASSERT_FALSE(schermen.isEmpty());
    for (int i = 0; i < schermen.size(); ++i) {
        QScreen* scherm = schermen[i];
        const QRect werk = scherm->availableGeometry();
        SCOPED_TRACE(scherm->name().toStdString());
        // The owner stands at the right of its screen; the dialog is two thirds of the screen wide (1070 on
        // 1600), and one larger than the screen.
        QWidget eigenaar;
        eigenaar.setWindowTitle(QStringLiteral("Eigenaar"));
        eigenaar.setGeometry(werk.right() - werk.width() / 3, werk.top() + 40, werk.width() / 3, werk.height() / 2);
        eigenaar.show();
        QApplication::processEvents();
        struct Geval {
            QSize nodig;
            bool past;
        };
        const Geval gevallen[] = {
            {QSize(werk.width() * 2 / 3, werk.height() * 2 / 3), true},
            {QSize(werk.width() + 300, werk.height() + 300), false},
        };
        for (const Geval& g : gevallen) {
            BreedDialoog dialoog(&eigenaar, g.past ? g.nodig : QSize(100, 100));
            dialoog.setWindowTitle(QStringLiteral("Dialoog"));
            dialoog.VoltooiAanmaken();   // as the house's start of a dialog does, before it is shown
            if (!g.past)
                dialoog.resize(g.nodig);
            dialoog.show();
            QApplication::processEvents();
            const QRect r = dialoog.frameGeometry();
            EXPECT_TRUE(Binnen(r, werk));
            if (g.past) {
                EXPECT_LE(std::abs(r.center().x() - werk.center().x()), 1);
                EXPECT_LE(std::abs(r.center().y() - werk.center().y()), 1);
                EXPECT_GE(r.width(), g.nodig.width());
                Schermafdruk(scherm, eigenaar, dialoog, QStringLiteral("dialog_placement_%1.png").arg(i));
            }
            // Moved off the screen by the program and shown again: back inside.
            dialoog.hide();
            dialoog.move(werk.right() - 20, werk.bottom() - 20);
            dialoog.show();
            QApplication::processEvents();
            EXPECT_TRUE(Binnen(dialoog.frameGeometry(), werk));
        }
    }
}

TEST(DialogPlacement, AWindowWithoutAKeptPositionOpensInTheMiddleAKeptOneStaysOnTheScreen)
{
    halvorin::testing::TemporaryHome home;
    TIniFile ini((home.Root() / "posities.ini").string());
    for (QScreen* scherm : QGuiApplication::screens()) {
        SCOPED_TRACE(scherm->name().toStdString());
        const QRect werk = scherm->availableGeometry();
        QWidget eigenaar;
        eigenaar.setGeometry(werk.left() + 10, werk.top() + 10, 300, 200);
        eigenaar.show();
        QApplication::processEvents();
        // Nothing kept: in the middle of the owner's screen, not over the owner's menu bar at its top left.
        QWidget nieuw(&eigenaar, Qt::Dialog);
        nieuw.resize(werk.width() / 2, werk.height() / 2);
        LeesVensterPositie(nieuw, ini, "Leeg");
        EXPECT_LE(std::abs(nieuw.geometry().center().x() - werk.center().x()), 1);
        EXPECT_LE(std::abs(nieuw.geometry().center().y() - werk.center().y()), 1);
        // Kept partly beyond the right and bottom edges: moved back inside.
        ini.WriteString("Half", "WindowsState", "Normaal");
        ini.WriteInteger("Half", "Breedte", 400);
        ini.WriteInteger("Half", "Hoogte", 300);
        ini.WriteInteger("Half", "PosX", werk.right() - 100);
        ini.WriteInteger("Half", "PosY", werk.bottom() - 100);
        QWidget bewaard(&eigenaar, Qt::Dialog);
        LeesVensterPositie(bewaard, ini, "Half");
        EXPECT_EQ(QRect(werk.right() + 1 - 400, werk.bottom() + 1 - 300, 400, 300), bewaard.geometry());
    }
}

} // namespace
} // namespace halvorin::test
