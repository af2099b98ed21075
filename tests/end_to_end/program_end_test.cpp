// The program ends before its event loop came back to what waited for a transaction's end: the entry routine's
// end, as the installation gives it, says the waiting message and writes the waiting error row, while the main
// window and its database connection are still there. What a waiting action still holds back then (a window's
// message, a timer's tick, a queued call) is not run: each piece is named in the program's log.

#include "program_start.h"

#include "database/transactions.h"
#include "foundation/error_routine.h"
#include "foundation/later_calls.h"
#include "foundation/open_transactions.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/window_messages.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimerEvent>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace halvorin::testing {
namespace {

using ProgrammaEinde = TProgrammaStart<>;

TEST_F(ProgrammaEinde, WhatWaitsForATransactionsEndIsSaidAndWrittenWhenTheProgramEndsFirst)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    gebruiker_.meldingen.clear();
    {
        THlvTransactie transactie;
        FoutMelding("Fout bij het bijwerken van de klantenlijst");
        MessageDialog("De klantenlijst is bijgewerkt.", mtInformation, mbOKAlleen, 0);
    }
    ASSERT_TRUE(WachtOpTransacties());
    // The entry routine's loop ends (the last window went) before it came back to them.
    BeeindigHeleProgramma();

    EXPECT_FALSE(WachtOpTransacties());
    EXPECT_TRUE(gebruiker_.Gemeld("Fout bij het bijwerken van de klantenlijst"))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(gebruiker_.Gemeld("De klantenlijst is bijgewerkt."))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvFoutMeldingen"
                     " WHERE Foutmelding = 'Fout bij het bijwerken van de klantenlijst'"));
}

// A window that counts the program's messages it gets.
class Ontvanger final : public QWidget {
public:
    int ontvangen = 0;

protected:
    bool event(QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() < QEvent::User)
            return QWidget::event(gebeurtenis);
        ++ontvangen;
        return true;
    }
};

std::string Log()
{
    std::ifstream in(GetLogBestandsNaam(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ProgrammaEinde, WorkHeldWhenTheProgramEndsIsDroppedAndEachPieceIsLogged)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    Ontvanger venster;
    venster.setObjectName(QStringLiteral("Ontvanger"));
    auto* klok = new QTimer(&venster);
    klok->setObjectName(QStringLiteral("Klok"));
    int tikken = 0;
    QObject::connect(klok, &QTimer::timeout, [&] { ++tikken; });
    klok->setSingleShot(true);
    bool aanroepGedaan = false;
    auto weg = std::make_unique<QObject>();
    weg->setObjectName(QStringLiteral("Weg"));
    {
        // An action waits while a window message, a tick and two queued calls come in: held, with whatever the
        // main window's own clocks and messages bring meanwhile.
        TWerkWachtOpActie actie;
        QCoreApplication::postEvent(&venster, new TVensterBericht(2031, 0, 0));
        Straks(&venster, [&] { aanroepGedaan = true; });
        Straks(weg.get(), [&] { aanroepGedaan = true; });
        klok->start(3600000);
        QCoreApplication::postEvent(klok, new QTimerEvent(klok->timerId()));
        QCoreApplication::sendPostedEvents();
        ASSERT_GE(WachtendWerk(), 4);
    }
    // The second call's context goes before the end: that call would never run, and is not named.
    weg.reset();
    // The entry routine's loop ended before it came back to them; the window's clock goes with its window.
    BeeindigHeleProgramma();
    klok->stop();
    EXPECT_EQ(0, WachtendWerk());
    // The program's loop would let them go at its first idle moment: the loop runs until it has come to rest twice,
    // so that what the first rest let go has been delivered before the second, however slow the machine.
    QEventLoop lus;
    int rusten = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &lus, [&] {
        if (++rusten == 2)
            lus.quit();
    });
    lus.exec();
    EXPECT_EQ(0, venster.ontvangen);
    EXPECT_FALSE(aanroepGedaan);
    EXPECT_EQ(0, tikken);

    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("Niet uitgevoerd bij het afsluiten: venstermelding 2031 aan "
                                          "QWidget Ontvanger"))
        << log;
    EXPECT_NE(std::string::npos, log.find("Niet uitgevoerd bij het afsluiten: een uitgestelde aanroep voor "
                                          "QWidget Ontvanger"))
        << log;
    EXPECT_NE(std::string::npos, log.find("Niet uitgevoerd bij het afsluiten: de tik van een timer Klok van "
                                          "QWidget Ontvanger"))
        << log;
    EXPECT_EQ(std::string::npos, log.find("Weg")) << log;
}

} // namespace
} // namespace halvorin::testing
