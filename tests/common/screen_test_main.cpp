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
    // The offscreen platform gets one screen of 1280 x 1024 (its own default is 800 x 600), so that the screens
    // that need room for their largest character size are laid out as on an office monitor.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + OFFSCREEN_SCREEN_CONFIG);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new halvorin::testing::TIngangenTerug);
    halvorin::testing::BewaakTransacties();
    TModaalInTransactie modaal;
    app.installEventFilter(&modaal);
    return RUN_ALL_TESTS();
}
