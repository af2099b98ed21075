// A waiting note holds the ticks of the main window's timers until the program's loop is idle again. The search
// window the user opens right after it fills its list by a timer of its own: that timer ticks while the window
// is up, and what the note held still comes.

#include "program_start.h"

#include "forms/wait_note.h"
#include "foundation/ui/deferred_work.h"
#include "shell/ui/search_dialog.h"

#include <QEventLoop>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace halvorin::testing {
namespace {

using ZoekenNaNotitie = TProgrammaStart<>;

TEST_F(ZoekenNaNotitie, TheSearchWindowOpenedRightAfterAWaitingNoteFillsItsList)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    NieuweAangifte();
    ASSERT_FALSE(HasFatalFailure());

    // A clock of the main window ticks while the database's note is up: that tick is held.
    auto* klok = new QTimer(hoofd_.get());
    klok->setSingleShot(true);
    int tikken = 0;
    QObject::connect(klok, &QTimer::timeout, [&] { ++tikken; });
    const TWachtNotitie notitie{QStringLiteral("DatabaseWachtNotitie"), QStringLiteral("Database"),
                                QStringLiteral("Wachten op antwoord van de databaseserver..."), 0};
    bool gestart = false;
    WachtMetNotitie(notitie,
                    [&] {
                        if (!GetoondeWachtNotitie(notitie.naam))
                            return false;
                        if (!gestart) {
                            gestart = true;
                            klok->start(1);
                        }
                        return tikken > 0 || WachtendWerk() > 0;
                    },
                    [] {});
    ASSERT_EQ(0, tikken);

    // "Zoeken" right after it: the typed word's results come into the list, and OK takes the first.
    bool gevuld = false;
    ASSERT_TRUE(Voer("axZoeken", {Bij<TdlgZoeken>([&](TdlgZoeken& d) {
                         QTest::keyClicks(d.SearchKey1, QStringLiteral("POSTCODE"));
                         gevuld = QTest::qWaitFor([&d] { return !d.ResultatenWachten(); }, 20000);
                         if (gevuld && d.HlvListBox1->count() > 0) {
                             QTest::mouseClick(d.HlvListBox1->viewport(), Qt::LeftButton, {},
                                               d.HlvListBox1->visualItemRect(d.HlvListBox1->item(0)).center());
                             QTest::mouseClick(d.OKBtn, Qt::LeftButton);
                         } else {
                             QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
                         }
                     })}));
    EXPECT_TRUE(gevuld);
    // The held tick comes once an event loop is idle with no window opened since the note (while the search window
    // is being opened or, at the latest, once it is closed).
    QEventLoop lus;
    QTimer kijk;
    QObject::connect(&kijk, &QTimer::timeout, &lus, [&] {
        if (tikken > 0)
            lus.quit();
    });
    kijk.start(5);
    QTimer grens;
    grens.setSingleShot(true);
    QObject::connect(&grens, &QTimer::timeout, &lus, &QEventLoop::quit);
    grens.start(20000);
    if (tikken == 0)
        lus.exec();
    EXPECT_EQ(1, tikken);
}

} // namespace
} // namespace halvorin::testing
