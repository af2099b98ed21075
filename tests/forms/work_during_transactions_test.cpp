// Nothing waits on the user or starts other work while a database transaction is open: a modal window shown
// inside one is a fault the test programs' watcher fails; a message that asks nothing is shown once the
// transaction has ended, from the event loop; and the waiting note's loop delivers no posted program message and
// no tick of a window's timer: they come once the note is gone and no transaction is open.

#include "forms/wait_note.h"
#include "foundation/open_transactions.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/window_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

namespace halvorin::testing {
namespace {

void VensterInTransactie()
{
    TTransactieVlag transactie;
    transactie = true;
    QDialog vraag;
    vraag.setWindowTitle(QStringLiteral("Doorgaan?"));
    QTimer::singleShot(0, &vraag, &QDialog::reject);
    vraag.exec();
}

TEST(WerkInTransactie, TheWatcherFailsAModalWindowShownInsideATransaction)
{
    EXPECT_NONFATAL_FAILURE(VensterInTransactie(),
                            "Gevraagd terwijl een databasetransactie open is: het venster \"Doorgaan?\" (QDialog)");
    // Outside a transaction the same window passes.
    QDialog vraag;
    QTimer::singleShot(0, &vraag, &QDialog::reject);
    vraag.exec();
}

// Runs the event loop, waiting for events as the program's own loop does, until `klaar` holds, for at most
// `ms` (a minute unless told).
template <class F>
bool Tot(F klaar, qint64 ms = 60000)
{
    QElapsedTimer grens;
    grens.start();
    while (!klaar() && grens.elapsed() < ms) {
        QEventLoop lus;
        QTimer::singleShot(20, &lus, &QEventLoop::quit);
        lus.exec();
    }
    return klaar();
}

TEST(WerkInTransactie, AMessageThatAsksNothingComesFromTheEventLoopOnceTheTransactionHasEnded)
{
    QtUserInteraction scherm;
    UserInteraction* vorige = InstallUserInteraction(&scherm);
    InstalleerNaTransactieMelder();
    std::vector<QString> gezien;
    QTimer kijker;
    QObject::connect(&kijker, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            gezien.push_back(box->text());
            box->buttons().front()->click();
        }
    });
    kijker.start(10);
    {
        TTransactieVlag transactie;
        transactie = true;
        EXPECT_EQ(mrOk, MessageDialog("Niet opgeslagen", mtWarning, mbOKAlleen, 0));
        QCoreApplication::processEvents();
        EXPECT_TRUE(gezien.empty());
    }
    EXPECT_TRUE(Tot([&] { return !gezien.empty(); }));
    EXPECT_EQ(std::vector<QString>{QStringLiteral("Niet opgeslagen")}, gezien);
    InstallUserInteraction(vorige);
}

// Receives the program's posted messages.
class Ontvanger final : public QWidget {
public:
    std::vector<int> ontvangen;

protected:
    bool event(QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() >= QEvent::User) {
            ontvangen.push_back(static_cast<TVensterBericht*>(gebeurtenis)->Bericht());
            return true;
        }
        return QWidget::event(gebeurtenis);
    }
};

TEST(WerkInTransactie, TheWaitingNotesLoopHoldsPostedMessagesAndWindowTimersUntilTheActionHasEnded)
{
    InstalleerNaTransactieMelder();
    for (const bool inTransactie : {false, true}) {
        SCOPED_TRACE(inTransactie ? "inside a transaction" : "outside a transaction");
        Ontvanger venster;
        auto* klok = new QTimer(&venster);
        int tikken = 0;
        QObject::connect(klok, &QTimer::timeout, [&] { ++tikken; });
        klok->setSingleShot(true);
        TTransactieVlag transactie;
        transactie = inTransactie;
        int beurten = 0;
        bool notitieGezien = false;
        WachtMetNotitie({QStringLiteral("DatabaseWachtNotitie"), QStringLiteral("Wachten"), QStringLiteral("Wachten..."), 0},
                        // The database's own note: a modal window the watcher lets pass inside a transaction.
                        [&] {
                            if (!GetoondeWachtNotitie(QStringLiteral("DatabaseWachtNotitie")))
                                return false;
                            notitieGezien = true;
                            if (beurten++ == 0) {
                                QCoreApplication::postEvent(&venster, new TVensterBericht(431, 7, 0));
                                klok->start(1);
                            }
                            // Later turns of the loop: the message and the tick have come meanwhile.
                            return beurten > 3;
                        },
                        [] {});
        EXPECT_TRUE(notitieGezien);
        EXPECT_TRUE(venster.ontvangen.empty());
        EXPECT_EQ(0, tikken);
        EXPECT_EQ(2, WachtendWerk());
        // The action goes on after its wait (it lets its window repaint): still held.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(venster.ontvangen.empty());
        EXPECT_EQ(0, tikken);
        if (inTransactie) {
            // The action has ended but for its transaction: still held until that ends too.
            EXPECT_FALSE(Tot([&] { return !venster.ontvangen.empty() || tikken > 0; }, 300));
            transactie = false;
        }
        EXPECT_TRUE(Tot([&] { return !venster.ontvangen.empty() && tikken > 0; }));
        EXPECT_EQ(std::vector<int>{431}, venster.ontvangen);
        EXPECT_EQ(1, tikken);
        EXPECT_EQ(0, WachtendWerk());
    }
}

} // namespace
} // namespace halvorin::testing
