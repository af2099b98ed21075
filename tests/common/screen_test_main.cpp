#include "common/slot_guard.h"
#include "common/transaction_guard.h"

#include "foundation/open_transactions.h"

#include <QApplication>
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new halvorin::testing::TIngangenTerug);
    halvorin::testing::BewaakTransacties();
    TModaalInTransactie modaal;
    app.installEventFilter(&modaal);
    return RUN_ALL_TESTS();
}
