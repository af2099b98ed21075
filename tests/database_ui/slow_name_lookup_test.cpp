// The office server named by a host name whose lookup is slow: the name is looked up while the window goes on
// (its timers run, the database's waiting note shows after a moment and its "Annuleren" gives the connection
// up), both at the first connection and when a look at a lost connection makes it again. The name is answered
// by a name server of the test's own, which holds the answer back until the test lets it go.

#include "common/pg_test_database.h"
#include "common/slow_name_server.h"

#include "database/ui/database_wait_note.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/host_lookup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

constexpr const char* kNaam = "kantoorserver.halvorin.test";

// The window's thread as the test sees it: a timer that runs every few milliseconds, counting its turns and
// the longest time between two of them, and that runs the test's step at each turn.
class Venster {
public:
    explicit Venster(std::function<void()> elkeBeurt = {}) : elkeBeurt_(std::move(elkeBeurt))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 nu = klok_.elapsed();
            langste_ = std::max(langste_, nu - vorige_);
            vorige_ = nu;
            ++beurten_;
            if (elkeBeurt_)
                elkeBeurt_();
        });
        klok_.start();
        timer_.start(5);
    }
    // The turns so far and the longest time between two of them.
    int Beurten() const { return beurten_; }
    qint64 LangsteMs() const { return std::max(langste_, klok_.elapsed() - vorige_); }

private:
    std::function<void()> elkeBeurt_;
    QTimer timer_;
    QElapsedTimer klok_;
    qint64 vorige_ = 0, langste_ = 0;
    int beurten_ = 0;
};

class TrageNaam : public ::testing::Test {
protected:
    void SetUp() override
    {
        HALVORIN_REQUIRE_PG(pg);
        pg_ = pg;
        ASSERT_EQ("127.0.0.1", pg_.host);
        if (!naamserver_.Werkt()) {
            if (InCi())
                FAIL() << naamserver_.Reden();
            GTEST_SKIP() << naamserver_.Reden();
        }
        InstalleerDatabaseWachtNotitie();
    }

    ado::ConnectParams Parameters(const std::string& host = kNaam) const
    {
        ado::ConnectParams p = PgServerParameters(pg_, pg_.database);
        p.host = host;
        p.connectTimeoutSeconds = 60;
        return p;
    }

    PgTestServer pg_;
    TTrageNaamserver naamserver_{kNaam, "127.0.0.1", std::chrono::seconds(20)};
};

// Only names are looked up; in a list of hosts each name gets its addresses, every other entry stays as it is,
// and a port per host follows its host.
TEST_F(TrageNaam, OnlyNamesAreLookedUpAndAListOfHostsKeepsItsOrderAndPorts)
{
    struct Host {
        const char* host;
        bool naam;
    };
    for (const Host& h : std::vector<Host>{{"", false},
                                           {"/var/run/postgresql", false},
                                           {"@halvorin", false},
                                           {"127.0.0.1", false},
                                           {"::1", false},
                                           {"127.0.0.1,::1", false},
                                           {kNaam, true},
                                           {"127.0.0.1,kantoorserver.halvorin.test", true}}) {
        EXPECT_EQ(h.naam, ado::HostNaamTeZoeken(h.host)) << h.host;
    }
    struct Geval {
        const char* port;
        ado::TVerbindDoelen doelen;
    };
    const std::string lijst = std::string(kNaam) + ",/var/run/postgresql,127.0.0.2";
    for (const Geval& geval :
         std::vector<Geval>{{"5432", {lijst, "127.0.0.1,,", "5432"}},
                            {"5432,5433,5434", {lijst, "127.0.0.1,,", "5432,5433,5434"}},
                            {"", {lijst, "127.0.0.1,,", ""}}}) {
        SCOPED_TRACE(geval.port);
        ado::TNaamOpzoeking opzoeking(lijst);
        ASSERT_TRUE(opzoeking.Klaar(60000));
        ado::TVerbindDoelen doelen;
        std::string fout;
        ASSERT_TRUE(opzoeking.Doelen(geval.port, doelen, fout)) << fout;
        EXPECT_EQ(geval.doelen.host, doelen.host);
        EXPECT_EQ(geval.doelen.hostaddr, doelen.hostaddr);
        EXPECT_EQ(geval.doelen.port, doelen.port);
    }
    // The server's client library takes such lists: a connection to the first host of one.
    std::unique_ptr<ado::Connection> verbinding;
    ASSERT_NO_THROW(verbinding = ado::OpenConnection(Parameters(std::string(kNaam) + ",127.0.0.1")));
    EXPECT_EQ(1, verbinding->Query("SELECT 1", {}).rows[0][0].AsInteger());
}

TEST_F(TrageNaam, TheFirstConnectionLooksTheNameUpWhileTheWindowGoesOnWithTheWaitingNote)
{
    naamserver_.Houd();
    bool notitieGezien = false;
    int beurtenVastgehouden = 0;
    Venster venster([&] {
        if (naamserver_.Wachtend() == 0)
            return;
        ++beurtenVastgehouden;
        notitieGezien = notitieGezien || DatabaseWachtNotitie() != nullptr;
        // The answer goes once the window has gone on for a while with the note up.
        if (notitieGezien && beurtenVastgehouden >= 20)
            naamserver_.LaatGaan();
    });
    std::unique_ptr<ado::Connection> verbinding;
    ASSERT_NO_THROW(verbinding = ado::OpenConnection(Parameters()));
    EXPECT_EQ(1, verbinding->Query("SELECT 1", {}).rows[0][0].AsInteger());
    EXPECT_TRUE(notitieGezien);
    EXPECT_GE(beurtenVastgehouden, 20);
    EXPECT_GE(naamserver_.Vragen(), 1);
    std::fprintf(stderr, "[ cijfer   ] first connection, name held: longest wait between the window's turns %lld ms\n",
                 static_cast<long long>(venster.LangsteMs()));
}

TEST_F(TrageNaam, AnnulerenOrTheTimeLimitEndsTheConnectionWhileTheNameIsNotAnsweredAndAnUnknownNameIsSaid)
{
    naamserver_.Houd();
    // "Annuleren" on the note while the name is held.
    {
        bool geklikt = false;
        Venster venster([&] {
            auto* knop = DatabaseWachtNotitie() ? DatabaseWachtNotitie()->findChild<QPushButton*>("bbAnnuleren")
                                                : nullptr;
            if (knop && knop->isEnabled() && naamserver_.Wachtend() > 0 && !geklikt) {
                geklikt = true;
                QTest::mouseClick(knop, Qt::LeftButton);
            }
        });
        try {
            ado::OpenConnection(Parameters());
            ADD_FAILURE() << "connected without the name's address";
        } catch (const ado::AdoError& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find("of het wachten werd afgebroken")) << e.what();
        }
        EXPECT_TRUE(geklikt);
        EXPECT_GT(naamserver_.Wachtend(), 0) << "the connection waited for the answer";
    }
    // Without anyone to cancel, the connection's time limit ends it.
    {
        ado::InstalleerDatabaseWachter({});
        ado::ConnectParams p = Parameters();
        p.connectTimeoutSeconds = 1;
        EXPECT_THROW(ado::OpenConnection(p), ado::AdoError);
        EXPECT_GT(naamserver_.Wachtend(), 0);
    }
    naamserver_.LaatGaan();
    // A name the name server does not know: the client library's words, which the messages recognise; in a list
    // of hosts each name not found is named.
    for (const std::string lijst : {"onbekend.halvorin.test", "onbekend.halvorin.test,ookonbekend.halvorin.test"}) {
        SCOPED_TRACE(lijst);
        try {
            ado::OpenConnection(Parameters(lijst));
            ADD_FAILURE() << "connected to an unknown name";
        } catch (const ado::AdoError& e) {
            for (const char* naam : {"onbekend.halvorin.test", "ookonbekend.halvorin.test"})
                EXPECT_EQ(lijst.find(naam) != std::string::npos,
                          std::string(e.what()).find("could not translate host name \"" + std::string(naam) +
                                                     "\" to address") != std::string::npos)
                    << e.what();
        }
    }
}

// A name of a list of hosts that is not found does not end the list: the next host is tried, as the client
// library does, also when it is itself a name.
TEST_F(TrageNaam, ANameOfAListThatIsNotFoundLeavesTheNextHostsToTry)
{
    for (const std::string& lijst : std::vector<std::string>{"onbekend.halvorin.test,127.0.0.1",
                                                              std::string("onbekend.halvorin.test,") + kNaam,
                                                              std::string(kNaam) + ",onbekend.halvorin.test"}) {
        SCOPED_TRACE(lijst);
        std::unique_ptr<ado::Connection> verbinding;
        ASSERT_NO_THROW(verbinding = ado::OpenConnection(Parameters(lijst)));
        EXPECT_EQ(1, verbinding->Query("SELECT 1", {}).rows[0][0].AsInteger());
    }
    // The hosts left keep their own ports.
    ado::TNaamOpzoeking opzoeking("onbekend.halvorin.test,/var/run/postgresql," + std::string(kNaam));
    ASSERT_TRUE(opzoeking.Klaar(60000));
    ado::TVerbindDoelen doelen;
    std::string fout;
    ASSERT_TRUE(opzoeking.Doelen("5432,5433,5434", doelen, fout)) << fout;
    EXPECT_EQ("/var/run/postgresql," + std::string(kNaam), doelen.host);
    EXPECT_EQ(",127.0.0.1", doelen.hostaddr);
    EXPECT_EQ("5433,5434", doelen.port);
}

// A look at a connection the server ended makes it again; while the name is held, each look returns at once
// and the window goes on, and once the answer comes a look has the connection back with its mark.
TEST_F(TrageNaam, ALookAtALostConnectionNeverWaitsForTheNameAndMakesTheConnectionAgainOnceItIsAnswered)
{
    auto verbinding = ado::OpenConnection(Parameters());
    ASSERT_TRUE(verbinding->TakeSessionMark(61, 7));
    const auto proces = verbinding->Query("SELECT pg_backend_pid()", {}).rows[0][0].AsInteger();
    auto beheer = ado::OpenConnection(Parameters("127.0.0.1"));
    naamserver_.Houd();
    beheer->Query("SELECT pg_terminate_backend(CAST(? AS integer))", {ado::Value(proces)});
    // The server ends the session a moment later.
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (beheer->Query("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS integer)", {ado::Value(proces)})
                   .rows[0][0]
                   .AsInteger() != 0 &&
           std::chrono::steady_clock::now() < grens)
        QTest::qWait(10);

    qint64 langsteBlik = 0;
    int blikkenVastgehouden = 0;
    bool terug = false;
    QElapsedTimer klok;
    Venster venster([&] {
        if (terug)
            return;
        QElapsedTimer blik;
        blik.start();
        // (A look may see the session's end only at a later turn.)
        terug = verbinding->CheckConnection() && verbinding->Reconnections() > 0;
        langsteBlik = std::max(langsteBlik, blik.elapsed());
        if (naamserver_.Wachtend() > 0 && ++blikkenVastgehouden >= 20)
            naamserver_.LaatGaan();
    });
    klok.start();
    while (!terug && std::chrono::steady_clock::now() < grens)
        QTest::qWait(10);
    EXPECT_TRUE(terug);
    EXPECT_GE(blikkenVastgehouden, 20);
    EXPECT_EQ(1u, verbinding->Reconnections());
    EXPECT_FALSE(beheer->TakeSessionMark(61, 7)) << "the mark was taken again with the connection";
    std::fprintf(stderr,
                 "[ cijfer   ] looks at a lost connection, name held: longest look %lld ms, longest wait between the "
                 "window's turns %lld ms\n",
                 static_cast<long long>(langsteBlik), static_cast<long long>(venster.LangsteMs()));
    // A look that waited for the name would last until the name server's latest answer (20 s); a busy machine
    // may hold a look up for seconds, never for that long.
    EXPECT_LT(langsteBlik, 20000);
}

} // namespace
} // namespace halvorin::testing
