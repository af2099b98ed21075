#include "common/slot_guard.h"
#include "common/transaction_guard.h"

#include "foundation/open_transactions.h"

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QEvent>
#include <gtest/gtest.h>

namespace {

// Screens may open a modal window of their own, past the user interaction: each one that shows is checked too.
// The database's own waiting note is part of a statement's wait, not a question, and is left alone.
class TModaalInTransactie final : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* venster = qobject_cast<QDialog*>(object);
            if (venster && venster->isWindow() && venster->isModal() &&
                venster->objectName() != QStringLiteral("DatabaseWachtNotitie"))
                halvorin::ControleerGeenTransactie("het venster \"" + venster->windowTitle().toStdString() + "\" (" +
                                                   venster->metaObject()->className() + ")");
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform's own screen is 800 x 600. The preference layout tests need room for the largest
    // character size, and the message box tests a screen wider than the box may be: run on their own (as the
    // test runner runs each test), they get one screen of 1280 x 1024, as on an office monitor. Every other test
    // keeps the small screen its layout checks were made on.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    bool voorkeuren = false;
    for (int i = 1; i < argc; ++i)
        voorkeuren = voorkeuren || QByteArray(argv[i]).startsWith("--gtest_filter=Voorkeuren.")
                     || QByteArray(argv[i]).startsWith("--gtest_filter=MessageDialogOnAnOfficeScreen.");
    if ((platform.isEmpty() || platform == "offscreen") && voorkeuren)
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + OFFSCREEN_SCREEN_CONFIG);
    else if (platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new halvorin::testing::TIngangenTerug);
    halvorin::testing::BewaakTransacties();
    TModaalInTransactie modaal;
    app.installEventFilter(&modaal);
    return RUN_ALL_TESTS();
}
