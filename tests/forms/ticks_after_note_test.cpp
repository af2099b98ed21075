// A waiting note holds the ticks of the windows' timers until the program's own loop is idle again. A dialog
// opened right after the note (one that tells the outcome, fills its list or closes itself by a timer) is not
// held with them: its own timer ticks while its loop runs, and the tick the note held still comes once that
// dialog is gone.

#include "forms/wait_note.h"
#include "foundation/ui/deferred_work.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace halvorin::testing {
namespace {

// Runs the program's own event loop (one that waits for events, as the program's loop does) until `klaar`, at
// most `ms` milliseconds.
bool TotInLus(const std::function<bool()>& klaar, int ms = 20000)
{
    QEventLoop lus;
    QTimer kijk;
    QObject::connect(&kijk, &QTimer::timeout, &lus, [&] {
        if (klaar())
            lus.quit();
    });
    kijk.start(5);
    QTimer grens;
    grens.setSingleShot(true);
    QObject::connect(&grens, &QTimer::timeout, &lus, &QEventLoop::quit);
    grens.start(ms);
    if (!klaar())
        lus.exec();
    return klaar();
}

const TWachtNotitie kNotitie{QStringLiteral("DatabaseWachtNotitie"), QStringLiteral("Database"),
                             QStringLiteral("Wachten op antwoord van de databaseserver..."), 0};

TEST(TikkenNaNotitie, ADialogOpenedRightAfterAWaitingNoteGetsItsOwnTimerTicks)
{
    InstalleerNaTransactieMelder();
    // What an earlier test of the same run left held is let go first, so that the counts below are this test's.
    ASSERT_TRUE(TotInLus([] { return WachtendWerk() == 0; }));
    // The window whose clock ticks during the note: that tick is held.
    QWidget venster;
    auto* klok = new QTimer(&venster);
    klok->setSingleShot(true);
    int tikken = 0;
    QObject::connect(klok, &QTimer::timeout, [&] { ++tikken; });
    int beurten = 0;
    WachtMetNotitie(kNotitie,
                    [&] {
                        if (!GetoondeWachtNotitie(kNotitie.naam))
                            return false;
                        if (beurten++ == 0)
                            klok->start(1);
                        return WachtendWerk() > 0;
                    },
                    [] {});
    ASSERT_EQ(1, WachtendWerk());
    ASSERT_EQ(0, tikken);

    // Right after the note a modal dialog runs its own loop; it closes itself by its own timer, as the print
    // dialog does, once that has ticked three times.
    QDialog dialoog;
    dialoog.setWindowModality(Qt::ApplicationModal);
    auto* eigenKlok = new QTimer(&dialoog);
    eigenKlok->setInterval(1);
    int eigenTikken = 0;
    int gehoudenTijdensDialoog = -1;
    QObject::connect(eigenKlok, &QTimer::timeout, [&] {
        if (++eigenTikken < 3)
            return;
        gehoudenTijdensDialoog = WachtendWerk();
        dialoog.accept();
    });
    // Should the dialog's clock never tick, the test's hand (a timer that is no window's) ends the wait.
    QTimer hand;
    hand.setSingleShot(true);
    QObject::connect(&hand, &QTimer::timeout, &dialoog, &QDialog::reject);
    hand.start(20000);
    eigenKlok->start();
    const int uitkomst = dialoog.exec();
    hand.stop();

    EXPECT_EQ(QDialog::Accepted, uitkomst);
    EXPECT_GE(eigenTikken, 3);
    // The tick the note held stayed held while the dialog's loop ran ...
    EXPECT_EQ(1, gehoudenTijdensDialoog);
    // ... and comes once the program's own loop is idle.
    EXPECT_TRUE(TotInLus([&] { return tikken == 1; }));
    EXPECT_EQ(0, WachtendWerk());
}

} // namespace
} // namespace halvorin::testing
