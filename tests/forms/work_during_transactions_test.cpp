// Nothing waits on the user or starts other work while a database transaction is open: a modal window shown
// inside one is a fault the test programs' watcher fails; a message that asks nothing is shown once the
// transaction has ended, from the event loop; and the loop of a waiting action (the note, a progress's repaint)
// delivers no posted program message, no call queued for the screen (from its own thread or another), no tick
// of a window's timer and no user input outside its own window: they come once the action is over and no
// transaction is open, in the loop the action was started from, never in a box's shown after it.

#include "forms/wait_note.h"
#include "foundation/later_calls.h"
#include "foundation/open_transactions.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/window_messages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeySequence>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>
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

const TWachtNotitie kNotitie{QStringLiteral("DatabaseWachtNotitie"), QStringLiteral("Database"),
                             QStringLiteral("Wachten op antwoord van de databaseserver..."), 0};

TEST(WerkInTransactie, ACallQueuedForTheScreenWaitsUntilTheNoteIsGone)
{
    InstalleerNaTransactieMelder();
    struct Geval {
        const char* naam;
        std::function<void(QObject*, std::function<void()>)> plaats;
    };
    const Geval gevallen[] = {
        {"a delayed call on a window", [](QObject* v, std::function<void()> w) { Straks(v, std::move(w), 30); }},
        {"a call from another thread (a download's report)",
         [](QObject* v, std::function<void()> w) { std::thread([v, w] { Straks(v, w); }).join(); }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QWidget venster;
        bool gedaan = false;
        bool geplaatst = false;
        WachtMetNotitie(kNotitie,
                        [&] {
                            if (!GetoondeWachtNotitie(kNotitie.naam))
                                return false;
                            if (!geplaatst) {
                                geplaatst = true;
                                g.plaats(&venster, [&] { gedaan = true; });
                            }
                            // Until the call has come: run, or held back.
                            return gedaan || WachtendWerk() > 0;
                        },
                        [] {});
        EXPECT_FALSE(gedaan);
        EXPECT_TRUE(Tot([&] { return gedaan; }));
        EXPECT_EQ(0, WachtendWerk());
    }
}

TEST(WerkInTransactie, WhatTheNoteHeldIsNotLetGoInTheLoopOfABoxShownAfterIt)
{
    InstalleerNaTransactieMelder();
    Ontvanger venster;
    auto* klok = new QTimer(&venster);
    int tikken = 0;
    QObject::connect(klok, &QTimer::timeout, [&] { ++tikken; });
    klok->setSingleShot(true);
    int beurten = 0;
    WachtMetNotitie(kNotitie,
                    [&] {
                        if (!GetoondeWachtNotitie(kNotitie.naam))
                            return false;
                        if (beurten++ == 0) {
                            QCoreApplication::postEvent(&venster, new TVensterBericht(432, 0, 0));
                            klok->start(1);
                        }
                        return beurten > 3;
                    },
                    [] {});
    ASSERT_EQ(2, WachtendWerk());
    // The action tells its outcome in a box; the box's own loop waits for the user a good while.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Opslaan"), QStringLiteral("De uitkomst is nog niet bekend."),
                    QMessageBox::Ok);
    int rondes = 0;
    bool gehoudenInBox = false;
    QTimer hand;   // the user's hand: no window's timer
    QObject::connect(&hand, &QTimer::timeout, [&] {
        if (!box.isVisible() || ++rondes < 5)
            return;
        gehoudenInBox = venster.ontvangen.empty() && tikken == 0;
        box.button(QMessageBox::Ok)->click();
    });
    hand.start(10);
    box.exec();
    EXPECT_TRUE(gehoudenInBox);
    // Back in the loop the action came from.
    EXPECT_TRUE(Tot([&] { return !venster.ontvangen.empty() && tikken > 0; }));
    EXPECT_EQ(std::vector<int>{432}, venster.ontvangen);
    EXPECT_EQ(0, WachtendWerk());
}

// A dialog that closes when its first message comes.
class DialoogMetBericht final : public QDialog {
public:
    int ontvangen = 0;

protected:
    bool event(QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() < QEvent::User)
            return QDialog::event(gebeurtenis);
        ++ontvangen;
        accept();
        return true;
    }
};

// A dialog opened after the note, before the program's loop has let go what the note held, has its own clock (the
// search dialog fills its list and the print dialog closes itself by one) and its own messages (a dialog's first
// update, posted before it showed). What the note held for the program's windows still waits.
TEST(WerkInTransactie, ADialogOpenedAfterTheNoteGetsItsOwnTimerTicks)
{
    InstalleerNaTransactieMelder();
    Ontvanger venster;
    auto* klok = new QTimer(&venster);
    int tikken = 0;
    QObject::connect(klok, &QTimer::timeout, [&] { ++tikken; });
    klok->setSingleShot(true);
    DialoogMetBericht vooraf;
    int beurten = 0;
    WachtMetNotitie(kNotitie,
                    [&] {
                        if (!GetoondeWachtNotitie(kNotitie.naam))
                            return false;
                        if (beurten++ == 0) {
                            klok->start(1);
                            QCoreApplication::postEvent(&vooraf, new TVensterBericht(433, 0, 0));
                        }
                        return beurten > 3;
                    },
                    [] {});
    ASSERT_EQ(2, WachtendWerk());
    {
        QTimer vangnet;
        vangnet.setSingleShot(true);
        QObject::connect(&vangnet, &QTimer::timeout, &vooraf, &QDialog::reject);
        vangnet.start(10000);
        EXPECT_EQ(QDialog::Accepted, vooraf.exec());
        EXPECT_EQ(1, vooraf.ontvangen);
    }
    QDialog dialoog;
    auto* eigenKlok = new QTimer(&dialoog);
    int eigenTikken = 0;
    bool gehouden = false;
    QObject::connect(eigenKlok, &QTimer::timeout, [&] {
        if (++eigenTikken < 3)
            return;
        gehouden = tikken == 0;
        dialoog.accept();
    });
    eigenKlok->start(1);
    // Should the dialog's clock not tick, the test ends the dialog after a good while instead of hanging.
    QTimer vangnet;
    vangnet.setSingleShot(true);
    QObject::connect(&vangnet, &QTimer::timeout, &dialoog, &QDialog::reject);
    vangnet.start(10000);
    EXPECT_EQ(QDialog::Accepted, dialoog.exec());
    EXPECT_EQ(3, eigenTikken);
    EXPECT_TRUE(gehouden);
    // Back in the program's loop the held tick comes.
    EXPECT_TRUE(Tot([&] { return tikken > 0; }));
    EXPECT_EQ(0, WachtendWerk());
}

// The user's hand for a click while an action runs: a timer of its own object, which no action holds back.
class Hand final : public QObject {
public:
    explicit Hand(std::function<void()> daad) : daad_(std::move(daad)) { startTimer(0); }

protected:
    void timerEvent(QTimerEvent* gebeurtenis) override
    {
        killTimer(gebeurtenis->timerId());
        if (auto daad = std::move(daad_))
            daad();
    }

private:
    std::function<void()> daad_;
};

TEST(WerkInTransactie, AClickDuringTheProgressOfATransactionStartsNothingButItsStopButtonWorks)
{
    QtUserInteraction scherm;
    UserInteraction* vorige = InstallUserInteraction(&scherm);
    QWidget venster;
    auto* knop = new QPushButton(QStringLiteral("Klanten..."), &venster);
    int geopend = 0;
    QObject::connect(knop, &QPushButton::clicked, [&] { ++geopend; });
    venster.show();
    int gestopt = 0;
    bool geklikt = false;
    {
        TTransactieVlag transactie;
        transactie = true;
        InitVoortgang("Aanmaken persoonlijke klantenlijst", 5, true);
        ZetStopActie([&] { ++gestopt; });
        auto* stop = scherm.VoortgangVenster()->findChild<QPushButton*>(QStringLiteral("bbStop"));
        ASSERT_NE(stop, nullptr);
        Hand hand([&] {
            QTest::mouseClick(knop, Qt::LeftButton);
            QTest::mouseClick(stop, Qt::LeftButton);
            geklikt = true;
        });
        for (int i = 0; i < 100000 && !geklikt; ++i)
            ZetVoortgang(0);
        EindeVoortgang();
    }
    EXPECT_TRUE(geklikt);
    EXPECT_EQ(0, geopend);
    EXPECT_EQ(1, gestopt);
    // Once the action is over the same click opens.
    QTest::mouseClick(knop, Qt::LeftButton);
    EXPECT_EQ(1, geopend);
    InstallUserInteraction(vorige);
}

// While an action shows progress only its Stop control takes the user's input: the caller's own Stop control when
// the progress shows on the caller's own bar, the progress window's Stop button otherwise. Every other click and
// key, also in the very dialog that shows the bar, does nothing.
TEST(WerkInTransactie, DuringAProgressOnlyItsStopControlTakesInput)
{
    enum class Invoer { KlikAndereKnop, SpatieOpAndereKnop, EscapeInDialoog, SneltoetsInDialoog, KlikEigenStop,
                        KlikVoortgangStop };
    struct Geval {
        const char* naam;
        bool eigenBalk;   // the progress shows on the dialog's own bar
        Invoer invoer;
        bool doorgelaten;
    };
    const Geval gevallen[] = {
        {"a click on another button of the dialog that shows the bar", true, Invoer::KlikAndereKnop, false},
        {"the space bar on another button of that dialog", true, Invoer::SpatieOpAndereKnop, false},
        {"Escape in that dialog", true, Invoer::EscapeInDialoog, false},
        {"a shortcut of that dialog", true, Invoer::SneltoetsInDialoog, false},
        {"a click on the dialog's own Stop control", true, Invoer::KlikEigenStop, true},
        {"a click on a button of a dialog beside the progress window", false, Invoer::KlikAndereKnop, false},
        {"a shortcut of a dialog beside the progress window", false, Invoer::SneltoetsInDialoog, false},
        {"a click on the progress window's Stop button", false, Invoer::KlikVoortgangStop, true},
    };
    QtUserInteraction scherm;
    struct Terug {
        UserInteraction* vorige;
        ~Terug()
        {
            OntkoppelVoortgangBalk();
            InstallUserInteraction(vorige);
        }
    } terug{InstallUserInteraction(&scherm)};
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        QDialog dialoog;
        auto* balk = new QProgressBar(&dialoog);
        auto* bladeren = new QPushButton(QStringLiteral("Bladeren..."), &dialoog);
        bladeren->move(0, 30);
        auto* eigenStop = new QPushButton(QStringLiteral("Stop"), &dialoog);
        eigenStop->move(120, 30);
        auto* sneltoets = new QAction(&dialoog);
        sneltoets->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
        dialoog.addAction(sneltoets);
        int gestart = 0;
        int gestopt = 0;
        QObject::connect(bladeren, &QPushButton::clicked, [&] { ++gestart; });
        QObject::connect(sneltoets, &QAction::triggered, [&] { ++gestart; });
        QObject::connect(eigenStop, &QPushButton::clicked, [&] { ++gestopt; });
        QObject::connect(&dialoog, &QDialog::rejected, [&] { ++gestart; });
        dialoog.show();
        dialoog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialoog));
        bladeren->setFocus();
        if (geval.eigenBalk)
            KoppelVoortgangBalk(balk, nullptr, eigenStop);
        InitVoortgang("Inlezen werkbladen...", 100, true);
        ZetStopActie([&] { ++gestopt; });
        const auto geef = [&] {
            switch (geval.invoer) {
            case Invoer::KlikAndereKnop: QTest::mouseClick(bladeren, Qt::LeftButton); break;
            case Invoer::SpatieOpAndereKnop: QTest::keyClick(bladeren, Qt::Key_Space); break;
            case Invoer::EscapeInDialoog: QTest::keyClick(bladeren, Qt::Key_Escape); break;
            case Invoer::SneltoetsInDialoog: QTest::keyClick(bladeren, Qt::Key_B, Qt::ControlModifier); break;
            case Invoer::KlikEigenStop: QTest::mouseClick(eigenStop, Qt::LeftButton); break;
            case Invoer::KlikVoortgangStop:
                QTest::mouseClick(scherm.VoortgangVenster()->findChild<QPushButton*>(QStringLiteral("bbStop")),
                                  Qt::LeftButton);
                break;
            }
        };
        bool gedaan = false;
        Hand hand([&] {
            geef();
            gedaan = true;
        });
        for (int i = 0; i < 100000 && !gedaan; ++i)
            ZetVoortgang(0);
        const int gestartTijdens = gestart;
        const int gestoptTijdens = gestopt;
        EindeVoortgang();
        OntkoppelVoortgangBalk();
        EXPECT_TRUE(gedaan);
        EXPECT_EQ(0, gestartTijdens);
        EXPECT_EQ(geval.doorgelaten ? 1 : 0, gestoptTijdens);
        EXPECT_TRUE(dialoog.isVisible());
        if (geval.doorgelaten)
            continue;
        // What was refused is not done later either; once the progress is over the same input works as usual.
        QCoreApplication::processEvents();
        EXPECT_EQ(0, gestart);
        dialoog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialoog));
        bladeren->setFocus();
        geef();
        EXPECT_EQ(1, gestart);
    }
}

} // namespace
} // namespace halvorin::testing
