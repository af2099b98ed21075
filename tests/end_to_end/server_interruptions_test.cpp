// The program on an office server that restarts or stops answering while a return is open, as a user meets it:
// the program as its entry routine installs it, on a PostgreSQL server of the test's own (so that the test may
// restart it), a colleague's program in a process of its own, and keys and clicks on the real windows.
//
// A restart drops every session with its marks: the program that has the return open notices by itself and
// takes its marks again, and a colleague meanwhile cannot take the return without the question, because its
// holder was seen running just now. A server process that stops answering shows the waiting note after a
// second; "Annuleren" ends the wait with the message that the server does not answer and that nothing was
// saved, the return stays on screen, and the next action makes a new connection. A server named by a host name
// that the name service answers slowly: the program starts and comes back behind the waiting note, with the
// window going on meanwhile.

#include "server_interruptions.h"

namespace halvorin::testing {
namespace {

TEST_F(Onderbreking, AServerRestartUnderAnOpenReturnLeavesItItsHolders)
{
    const int id = OpenAangifte();
    ASSERT_NE(0, id);
    const std::int64_t jansen = hoofd_->GetDataModule().HuidigeGebruiker.ID;
    ASSERT_EQ(jansen, Lock(id));
    const std::int64_t pietersen = Gebruiker("pietersen", "Piet Pietersen");
    ado::Connection* verbinding = hoofd_->GetDataModule().Verbinding();
    ASSERT_NE(verbinding, nullptr);

    // A restart before the program's look came round: the marks are gone, but its holder was seen running just
    // now, so the colleague's program cannot take the return without asking.
    Kijk().stop();
    ASSERT_TRUE(HerstartServer());
    EXPECT_EQ("bezet " + std::to_string(jansen), Collega(id, pietersen));
    EXPECT_EQ(jansen, Lock(id));

    // The look notices the lost connection by itself, makes it again and takes the marks again.
    const std::uint64_t voor = verbinding->Reconnections();
    Kijk().setInterval(50);
    Kijk().start();
    QElapsedTimer klok;
    klok.start();
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return verbinding->Reconnections() > voor; }, 60000));
    std::fprintf(stderr, "[ cijfer   ] look noticed the restart %lld ms after the server was back (look every 50 ms)\n",
                 static_cast<long long>(klok.elapsed()));
    // A second restart: the look is there again before the colleague asks.
    const std::uint64_t tweede = verbinding->Reconnections();
    ASSERT_TRUE(HerstartServer());
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return verbinding->Reconnections() > tweede; }, 60000));
    EXPECT_EQ("bezet " + std::to_string(jansen), Collega(id, pietersen));

    // jansen saves as ever, without a word.
    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("18000");
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(jansen, Lock(id));
    EXPECT_FALSE(LockVerlorenZonderVerbinding(id));
}

TEST_F(Onderbreking, AReturnTakenWhileItsHoldersConnectionWasGoneIsNotSavedOverAndTheMessageSaysWhatHappened)
{
    const int id = OpenAangifte();
    ASSERT_NE(0, id);
    const std::int64_t jansen = hoofd_->GetDataModule().HuidigeGebruiker.ID;
    const std::int64_t pietersen = Gebruiker("pietersen", "Piet Pietersen");

    // jansen's workplace lost the server for long (his look could not mark the return as seen): after the
    // restart the colleague takes the return without a question, as a lock left behind.
    Kijk().stop();
    ASSERT_TRUE(HerstartServer());
    auto beheer = ado::OpenConnection(server_.Parameters());
    beheer->Execute("UPDATE HlvDocumenten SET LockGezien = TIMESTAMP '2021-03-01 09:00:00' WHERE ID = ?",
                    {ado::Value(id)});
    EXPECT_EQ("genomen 0", Collega(id, pietersen));
    EXPECT_EQ(pietersen, beheer->Query("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = ?", {ado::Value(id)})
                             .rows[0][0]
                             .AsInteger());

    // jansen's program comes back; his save is refused, and the message says what happened: nobody freed the
    // return under him.
    Kijk().setInterval(50);
    Kijk().start();
    ado::Connection* verbinding = hoofd_->GetDataModule().Verbinding();
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return verbinding->Reconnections() > 0; }, 60000));
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return LockVerlorenZonderVerbinding(id); }, 60000));
    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("18000");
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    const std::string& melding = gebruiker_.meldingen[0];
    EXPECT_NE(std::string::npos, melding.find("is niet opgeslagen")) << melding;
    EXPECT_NE(std::string::npos, melding.find("De verbinding van dit programma met de databaseserver was verbroken"))
        << melding;
    EXPECT_NE(std::string::npos, melding.find("Piet Pietersen de aangifte geopend")) << melding;
    EXPECT_EQ(std::string::npos, melding.find("vrijgegeven")) << melding;
    EXPECT_EQ(pietersen, Lock(id));
    EXPECT_TRUE(hoofd_->DocumentOpen());
    (void)jansen;
}

TEST_F(Onderbreking, AStoppedServerProcessShowsTheWaitingNoteWhoseCancelEndsTheSaveAndKeepsTheReturn)
{
    const int id = OpenAangifte();
    ASSERT_NE(0, id);
    const std::int64_t jansen = hoofd_->GetDataModule().HuidigeGebruiker.ID;
    const std::int64_t pid = Int("SELECT pg_backend_pid()");
    TypPost(*hoofd_, {36, "Aandelenkapitaal", "18000", "18000"});

    // Ctrl+S: the server does not answer; after a second the note shows, and "Annuleren" is clicked.
    TNotitieAnnuleren notitie;
    qint64 naAnnuleren = -1;
    auto gedaan = std::make_shared<std::size_t>(0);
    auto afgelopen = std::make_shared<bool>(false);
    Speel({AnnuleerWachtNotitie(notitie, "database_wait_note.png")}, gedaan, afgelopen);
    GestopteServerSessie stil(pid);
    ASSERT_TRUE(stil.Gestopt());
    gebruiker_.meldingen.clear();
    notitie.klok.start();
    hoofd_->activateWindow();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : hoofd_.get(), Qt::Key_S,
                    Qt::ControlModifier);
    naAnnuleren = notitie.klok.elapsed();
    *afgelopen = true;
    EXPECT_TRUE(notitie.gezien);
    std::fprintf(stderr, "[ cijfer   ] stall to note %lld ms, Annuleren to the save's end %lld ms\n",
                 static_cast<long long>(notitie.totNotitie), static_cast<long long>(naAnnuleren));
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("geeft geen antwoord")) << gebruiker_.meldingen[0];
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("niet opgeslagen")) << gebruiker_.meldingen[0];
    // Everything stays on screen.
    EXPECT_TRUE(hoofd_->DocumentOpen());
    EXPECT_EQ(id, hoofd_->DocumentID());

    // The next action makes a new connection, also while the stopped server process still holds the old
    // session's marks; the save goes through with the return still jansen's, and nobody else can take it.
    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("19000");
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(jansen, Lock(id));
    EXPECT_NE(pid, Int("SELECT pg_backend_pid()"));
    const std::int64_t pietersen = Gebruiker("pietersen", "Piet Pietersen");
    EXPECT_EQ("bezet " + std::to_string(jansen), Collega(id, pietersen));

    // The old server process goes on again and ends; the return stays jansen's.
    stil.Hervat();
    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("20000");
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(jansen, Lock(id));
    EXPECT_EQ("bezet " + std::to_string(jansen), Collega(id, pietersen));
}

// A save whose COMMIT the server holds: "Annuleren" on its note ends the wait at once, with the message that it is
// not known yet whether the return was stored. The COMMIT lands afterwards; the next save finds that out from the
// mark the save wrote, without a word, and the return stays in its one row.
TEST_F(Onderbreking, ASaveWhoseCommitWentUnansweredIsFoundStoredAfterAllAtTheNextSave)
{
    const int id = OpenAangifte();
    ASSERT_NE(0, id);
    Kijk().stop();
    std::unique_ptr<ado::Connection> houder = HoudCommitsVast();
    const std::string voor = Mutatie(id);
    const std::int64_t rijenVoor = Rijen();
    SlaOpEnGeefHetWachtenOp();

    // The COMMIT lands; the next save goes through without a word, in the return's one row.
    houder.reset();
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return Mutatie(id) != voor; }, 60000));
    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("19000");
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_FALSE(Gewijzigd);
    EXPECT_EQ(id, hoofd_->DocumentID());
    EXPECT_EQ(rijenVoor, Rijen());
}

// The user gives up waiting for a save's answer and closes the program while it is not known whether the save
// was stored. The next start finds out from the save's mark what became of it and says so, once: the COMMIT
// landed meanwhile, or the server broke it off.
TEST_F(Onderbreking, AProgramClosedWhileASavesOutcomeWasUnknownIsToldWhatBecameOfItAtTheNextStart)
{
    auto gezegd = [&] {
        std::vector<std::string> over;
        for (const std::string& m : gebruiker_.meldingen)
            if (m.find("Bij het vorige opslaan gaf de databaseserver geen antwoord") != std::string::npos)
                over.push_back(m);
        return over;
    };
    const int id = OpenAangifte();
    ASSERT_NE(0, id);
    for (const bool landt : {true, false}) {
        SCOPED_TRACE(landt ? "landed" : "broken off");
        if (!landt) {
            Openen(QStringLiteral("Anker 2021"));
            ASSERT_EQ(id, hoofd_->DocumentID());
        }
        Kijk().stop();
        std::unique_ptr<ado::Connection> houder = HoudCommitsVast();
        const std::string voor = Mutatie(id);
        SlaOpEnGeefHetWachtenOp();
        if (landt) {
            houder.reset();
            EXPECT_TRUE(WachtAlsHetProgramma([&] { return Mutatie(id) != voor; }, 60000));
        } else {
            BeeindigVastgehoudenCommit();
            houder.reset();
        }
        SluitHoofd();
        gebruiker_.meldingen.clear();
        Start(false);
        const std::vector<std::string> over = gezegd();
        ASSERT_EQ(1u, over.size()) << ::testing::PrintToString(gebruiker_.meldingen);
        // The return by its name as the window showed it.
        EXPECT_EQ(0u, QString::fromStdString(over[0]).toLower().indexOf(QStringLiteral("anker 2021")))
            << over[0];
        EXPECT_NE(std::string::npos,
                  over[0].find(landt ? "toen wel is opgeslagen" : "toen niet is opgeslagen"))
            << over[0];
        if (!landt) {
            EXPECT_EQ(voor, Mutatie(id));
        }
    }
    SluitHoofd();
    gebruiker_.meldingen.clear();
    Start(false);
    EXPECT_TRUE(gezegd().empty()) << ::testing::PrintToString(gebruiker_.meldingen);
}

TEST_F(Onderbreking, AServerThatTakesConnectionsButNeverAnswersNeverFreezesTheWindowAndTheReturnStaysHeld)
{
    const int id = OpenAangifte();
    ASSERT_NE(0, id);
    const std::int64_t jansen = hoofd_->GetDataModule().HuidigeGebruiker.ID;
    const std::int64_t pietersen = Gebruiker("pietersen", "Piet Pietersen");
    ado::Connection* verbinding = hoofd_->GetDataModule().Verbinding();
    ASSERT_NE(verbinding, nullptr);
    // The change is typed while the server answers: typing into the return reads the database, which on a
    // silent server would wait with the note until the connection time-out.
    TypPost(*hoofd_, {36, "Aandelenkapitaal", "18000", "18000"});
    Kijk().stop();
    ASSERT_TRUE(server_.Stop());
    {
        // The server's address takes connections and never answers. The looks go on at a fast pace; a timer
        // of the window measures the longest time the window did not come round to it.
        ZwijgendePoort poort(std::stoi(server_.Port()));
        ASSERT_TRUE(poort.Luistert());
        QElapsedTimer sinds;
        qint64 langste = 0;
        int tikken = 0;
        QTimer tik;
        QObject::connect(&tik, &QTimer::timeout, [&] {
            if (sinds.isValid())
                langste = std::max(langste, sinds.elapsed());
            sinds.restart();
            ++tikken;
        });
        tik.start(5);
        Kijk().setInterval(50);
        Kijk().start();
        EXPECT_TRUE(WachtAlsHetProgramma([&] { return verbinding->Connecting() && tikken > 300; }, 60000));
        Kijk().stop();
        tik.stop();
        std::fprintf(stderr, "[ cijfer   ] longest block of the window with a silent server %lld ms\n",
                     static_cast<long long>(langste));
        // A window that waited for the silent server would stand still for the whole connection time-out
        // (10 s); a busy machine may hold it up for seconds, never for that long.
        EXPECT_LT(langste, 10000);

        // Ctrl+S: the note comes, and "Annuleren" ends the wait with the advice; the return stays on screen.
        gebruiker_.meldingen.clear();
        hoofd_->activateWindow();
        QElapsedTimer klok;
        klok.start();
        // Every note that comes (one for each attempt the save makes) is cancelled.
        int geannuleerd = 0;
        auto notitie = [] {
            QWidget* n = DatabaseWachtNotitie();
            auto* knop = n ? n->findChild<QPushButton*>(QStringLiteral("bbAnnuleren")) : nullptr;
            return n && n->isVisible() && knop && knop->isEnabled();
        };
        auto annuleer = [&] {
            QTest::mouseClick(DatabaseWachtNotitie()->findChild<QPushButton*>(QStringLiteral("bbAnnuleren")),
                              Qt::LeftButton);
            ++geannuleerd;
        };
        SpeelTijdens(std::vector<TDaad>(8, TDaad{notitie, annuleer}), [&] {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : hoofd_.get(), Qt::Key_S,
                            Qt::ControlModifier);
        });
        EXPECT_GE(geannuleerd, 1);
        std::fprintf(stderr, "[ cijfer   ] Ctrl+S on a silent server to the end of the save %lld ms\n",
                     static_cast<long long>(klok.elapsed()));
        // The save's own message says it (a step before it may have said so as well).
        ASSERT_FALSE(gebruiker_.meldingen.empty());
        EXPECT_NE(std::string::npos, gebruiker_.meldingen.back().find("Er is geen verbinding met de databaseserver"))
            << gebruiker_.meldingen.back();
        EXPECT_TRUE(hoofd_->DocumentOpen());
    }

    // The server back: the next save makes the same connection again, with the return's mark. Even with its
    // holder long unseen, the colleague cannot take it.
    ASSERT_TRUE(server_.StartOpnieuw());
    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("19000");
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(verbinding, hoofd_->GetDataModule().Verbinding());
    EXPECT_EQ(jansen, Lock(id));
    beheer_->Execute("UPDATE HlvDocumenten SET LockGezien = TIMESTAMP '2021-03-01 09:00:00' WHERE ID = ?",
                     {ado::Value(id)});
    EXPECT_EQ("bezet " + std::to_string(jansen), Collega(id, pietersen));
}

// The central settings file names the server by a host name that a name server of the test's own answers,
// holding the answer back while the test wants.
class TrageNaam : public Onderbreking {
protected:
    static constexpr const char* kNaam = "kantoorserver.halvorin.test";

    void SetUp() override
    {
        Onderbreking::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        if (!naamserver_.Werkt()) {
            if (InCi())
                FAIL() << naamserver_.Reden();
            GTEST_SKIP() << naamserver_.Reden();
        }
        SchrijfCentraalPgBestand(std::string(kNaam) + ":" + server_.Port(), "halvorin_test");
    }

    TTrageNaamserver naamserver_{kNaam, "127.0.0.1", std::chrono::seconds(20)};
};

TEST_F(TrageNaam, TheProgramStartsAndComesBackAfterARestartWhileTheWindowGoesOnDuringTheNamesLookup)
{
    // The window's thread: a timer counting its turns while the name is held, and the longest time between two
    // of them. The answer goes after a while (at the start, once the waiting note is up).
    bool notitieNodig = true, notitie = false;
    int vastgehouden = 0;
    qint64 langste = 0, vorige = 0;
    QElapsedTimer klok;
    QTimer venster;
    QObject::connect(&venster, &QTimer::timeout, [&] {
        langste = std::max(langste, klok.elapsed() - vorige);
        vorige = klok.elapsed();
        if (naamserver_.Wachtend() == 0)
            return;
        ++vastgehouden;
        notitie = notitie || DatabaseWachtNotitie() != nullptr;
        if (vastgehouden >= 20 && (notitie || !notitieNodig))
            naamserver_.LaatGaan();
    });
    naamserver_.Houd();
    klok.start();
    venster.start(5);
    Start();
    EXPECT_TRUE(notitie);
    EXPECT_GE(vastgehouden, 20);
    std::fprintf(stderr, "[ cijfer   ] start with the server's name held: longest wait between the window's turns %lld "
                         "ms\n",
                 static_cast<long long>(langste));
    // A window that waited for the name would stand still until the name server's latest answer (20 s).
    EXPECT_LT(langste, 20000);

    // A restart of the server while the name is held again: the program's looks make the connection again, each
    // returning at once while the name is looked up.
    ado::Connection* verbinding = hoofd_->GetDataModule().Verbinding();
    ASSERT_NE(verbinding, nullptr);
    Kijk().stop();
    ASSERT_TRUE(HerstartServer());
    const std::uint64_t voor = verbinding->Reconnections();
    notitieNodig = false;
    vastgehouden = 0;
    naamserver_.Houd();
    vorige = klok.elapsed();
    langste = 0;
    Kijk().setInterval(50);
    Kijk().start();
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return verbinding->Reconnections() > voor; }, 60000));
    EXPECT_GE(vastgehouden, 20);
    std::fprintf(stderr, "[ cijfer   ] looks after a restart with the server's name held: longest wait between the "
                         "window's turns %lld ms\n",
                 static_cast<long long>(langste));
    // A window that waited for the name would stand still until the name server's latest answer (20 s).
    EXPECT_LT(langste, 20000);
    gebruiker_.meldingen.clear();
    NieuweAangifte();
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
}

// A return closed while the office server is down, on each road that closes one (a switch to another database,
// the program's close): closing is one step. The return's window closes, without a message for the close itself.
// The program stops keeping the return's lock alive: once the server is back the program gives it up, and while
// the server is down or after the program ended, nothing marks it as seen. Ctrl+O and Ctrl+N, which the
// server's silence stops before another return takes the open one's place (Ctrl+N says once that the server
// cannot be reached, and opens no wizard that could not work), leave it open, and its lock this program's.
TEST_F(Onderbreking, AReturnClosedWhileTheServerIsDownClosesInOneStepAndItsLockIsGivenUp)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ado::Connection* verbinding = hoofd_->GetDataModule().Verbinding();
    const std::int64_t jansen = hoofd_->GetDataModule().HuidigeGebruiker.ID;
    const std::int64_t pietersen = Gebruiker("pietersen", "Piet Pietersen");
    enum class Weg { CtrlO, CtrlN, Wissel, Sluiten };
    struct Geval {
        const char* naam;
        Weg weg;
        const char* bedrijf;
        const char* fiscaalNummer;
    };
    const Geval gevallen[] = {
        {"Ctrl+O", Weg::CtrlO, "Drukkerij Het Anker B.V.", "812345678"},
        {"Ctrl+N", Weg::CtrlN, "Bakkerij De Korenschoof B.V.", "823456791"},
        {"a switch of database", Weg::Wissel, "Kwekerij De Groene Kas B.V.", "845678905"},
        {"closing the program", Weg::Sluiten, "Smederij Het Aambeeld B.V.", "823456808"},
    };
    int nummer = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ++nummer;
        NieuweAangifte(QString::fromLatin1(g.bedrijf), QString::fromLatin1(g.fiscaalNummer),
                       QStringLiteral("Aangifte ") + QString::number(nummer));
        ASSERT_FALSE(HasFatalFailure());
        const int id = hoofd_->DocumentID();
        ASSERT_NE(0, id);
        ASSERT_EQ(jansen, Lock(id));
        // The look at the connection runs at a fast pace, as a busy office's does.
        Kijk().setInterval(50);
        Kijk().start();

        ASSERT_TRUE(server_.Stop());
        beheer_.reset();
        gebruiker_.meldingen.clear();
        switch (g.weg) {
        case Weg::CtrlO:
            // The open dialog comes up (it asks the server only for a search), and is cancelled.
            ToetsInHoofd(Qt::Key_O, Qt::ControlModifier,
                         {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) { Klik(z.bbCancel); })});
            break;
        case Weg::CtrlN:
            // Without the server no client can be chosen or made: the wizard does not come (a window that comes
            // fails the road), the one message says why.
            ToetsInHoofd(Qt::Key_N, Qt::ControlModifier, {});
            ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
            EXPECT_EQ(0u, gebruiker_.meldingen[0].find("Het maken van een nieuwe aangifte is niet gelukt.\r\n"))
                << gebruiker_.meldingen[0];
            break;
        case Weg::Wissel:
            // "Instellingenbestanden", where another central settings file names another database: the dialog
            // comes up once the return is closed. Whether the user may change the files is the server's answer,
            // which does not come while it is down, so the files stay as they are: the dialog is cancelled.
            EXPECT_TRUE(Voer("axInstellingenbestanden", {Bij<TdlgIniInstellingen>([](TdlgIniInstellingen& d) {
                                 EXPECT_FALSE(d.WijzigCentraalKnop()->isEnabled());
                                 for (QPushButton* knop : d.findChildren<QPushButton*>())
                                     if (knop->text() == QStringLiteral("Annuleren"))
                                         Klik(knop);
                             })}))
                << ::testing::PrintToString(gebruiker_.meldingen);
            break;
        case Weg::Sluiten:
            hoofd_->activateWindow();
            hoofd_->close();
            QApplication::processEvents();
            break;
        }
        std::fprintf(stderr, "[ cijfer   ] %s with the server down: %zu messages\n", g.naam, gebruiker_.meldingen.size());
        for (const std::string& melding : gebruiker_.meldingen)
            std::fprintf(stderr, "[ melding  ] %s\n", melding.c_str());
        EXPECT_LE(gebruiker_.meldingen.size(), 1u) << ::testing::PrintToString(gebruiker_.meldingen);
        // The Dutch reason only: no client library's English words, no routine's name.
        for (const std::string& melding : gebruiker_.meldingen) {
            EXPECT_NE(std::string::npos, melding.find("geen verbinding met de databaseserver")) << melding;
            for (const char* vreemd : {"connection to server", "Connection refused", "Is the server running", "()"})
                EXPECT_EQ(std::string::npos, melding.find(vreemd)) << melding;
        }
        const bool blijftOpen = g.weg == Weg::CtrlO || g.weg == Weg::CtrlN;
        if (g.weg == Weg::Sluiten) {
            EXPECT_FALSE(hoofd_->isVisible());
        } else if (blijftOpen) {
            // Nothing took the return's place: it stays open, with its lock.
            EXPECT_TRUE(hoofd_->DocumentOpen());
            EXPECT_EQ(id, hoofd_->DocumentID());
        } else {
            // Closed in one step: no return in the title, none on the page, none in the form.
            EXPECT_FALSE(hoofd_->DocumentOpen());
            EXPECT_EQ(0, hoofd_->DocumentID());
            EXPECT_EQ(std::string::npos, hoofd_->windowTitle().toStdString().find("Aangifte "))
                << hoofd_->windowTitle().toStdString();
            // The closed return's mark is gone from the connection: nothing takes it again or marks it as seen.
            for (const auto& merk : verbinding->HeldSessionMarks())
                EXPECT_NE(id, merk.first);
        }

        ASSERT_TRUE(server_.StartOpnieuw());
        if (g.weg == Weg::Sluiten) {
            // The program ended: nobody marks the lock as seen, so that it counts as left behind.
            hoofd_.reset();
            Beheer().Execute("UPDATE HlvDocumenten SET LockGezien = TIMESTAMP '2021-03-01 09:00:00' WHERE ID = ?",
                             {ado::Value(id)});
            EXPECT_EQ("genomen 0", Collega(id, pietersen));
            break;
        }
        if (blijftOpen) {
            // Once the server is back the return is still this program's.
            EXPECT_TRUE(WachtAlsHetProgramma(
                [&] {
                    std::int64_t houder = 0;
                    return HoudtDocumentLock(id, jansen, houder);
                },
                60000))
                << Lock(id);
            EXPECT_EQ(jansen, Lock(id));
        } else {
            // Once the server is back the program gives the lock up by itself.
            EXPECT_TRUE(WachtAlsHetProgramma([&] { return Lock(id) == 0; }, 60000)) << Lock(id);
        }
        EXPECT_TRUE(hoofd_->isVisible());
    }
}

// A return closed while its session's server process did not answer: the user gave the session up, and the
// return's lock is to be given up at the reconnection. The given-up session still holds the return's mark
// then (it is told to end, but has not yet): the lock stays until that session has ended, and goes then.
TEST_F(Onderbreking, ALockGivenUpWhileAGivenUpSessionStillHoldsItsMarkGoesOnceThatSessionHasEnded)
{
    const int id = OpenAangifte();
    ASSERT_NE(0, id);
    Kijk().stop();
    THlvDataModule& m = hoofd_->GetDataModule();
    const std::int64_t jansen = m.HuidigeGebruiker.ID;
    ado::Connection* verbinding = m.Verbinding();
    const ado::Value proces = verbinding->Query("SELECT pg_backend_pid()", {}).rows[0][0];
    auto bestaat = [&] {
        return Beheer()
                   .Query("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?", {proces})
                   .rows[0][0]
                   .AsInteger() > 0;
    };
    {
        GestopteServerSessie stil(proces.AsInteger());
        ASSERT_TRUE(stil.Gestopt());
        {
            ProefWachter wachter(
                [](const std::function<bool()>& klaar, const std::function<void()>& annuleer) {
                    if (!klaar())
                        annuleer();
                });
            EXPECT_THROW(verbinding->Query("SELECT 1", {}), ado::AdoError);
        }
        GeefDocumentLockVrijNaHerverbinden(id, jansen);
        EXPECT_EQ(1, verbinding->Query("SELECT 1", {}).rows[0][0].AsInteger());
        GeefLocksNaHerverbindenVrij();
        EXPECT_TRUE(bestaat());
        EXPECT_EQ(jansen, Lock(id));
    }
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return !bestaat(); }, 60000));
    GeefLocksNaHerverbindenVrij();
    EXPECT_EQ(0, Lock(id));
}

// A save whose COMMIT the server holds: the user clicks "Annuleren" on its note. That ends the wait: no second note
// comes for the look at the outcome, and the window is the user's again at once, with the message that it is not
// known yet whether the return was stored. The next save, while the server still holds
// that COMMIT, first waits for it with the note: the old COMMIT lands, and the return stays in its one row. The
// look at the connection runs at a fast pace all along, as a busy office's does.
TEST_F(Onderbreking, AnnulerenOnAnUnansweredCommitsNoteEndsTheWaitWithoutASecondNoteAndTheNextSaveWaits)
{
    const int id = OpenAangifte();
    ASSERT_NE(0, id);
    const std::int64_t jansen = hoofd_->GetDataModule().HuidigeGebruiker.ID;
    std::unique_ptr<ado::Connection> houder = HoudCommitsVast();
    const std::int64_t rijenVoor = Rijen();
    Kijk().setInterval(50);
    TypPost(*hoofd_, {36, "Aandelenkapitaal", "18000", "18000"});

    ado::Connection* verbinding = hoofd_->GetDataModule().Verbinding();
    const std::uint64_t voor = verbinding->Reconnections();
    QElapsedTimer klok;
    gebruiker_.meldingen.clear();
    hoofd_->activateWindow();
    int tweedeNotitie = 0;
    SpeelTijdens({TDaad{[&] { return NotitieOpen() && CommitVastOpSlot(Beheer()); },
                        [&] {
                            klok.start();
                            KlikAnnuleren();
                        }},
                  TDaad{[&] { return NotitieOpen() && verbinding->Reconnections() > voor; },
                        [&] {
                            ++tweedeNotitie;
                            KlikAnnuleren();
                        }}},
                 [&] {
                     QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : hoofd_.get(),
                                     Qt::Key_S, Qt::ControlModifier);
                 });
    const qint64 totVenster = klok.isValid() ? klok.elapsed() : -1;
    EXPECT_EQ(0, tweedeNotitie);
    std::fprintf(stderr, "[ cijfer   ] the first Annuleren to a usable window %lld ms, notes after it %d\n",
                 static_cast<long long>(totVenster), tweedeNotitie);
    // Far within the look's own time limit (the statement time and ten seconds, 130 s).
    EXPECT_GE(totVenster, 0);
    EXPECT_LT(totVenster, 10000);
    EXPECT_EQ(nullptr, DatabaseWachtNotitie());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("is nog niet bekend")) << gebruiker_.meldingen[0];
    EXPECT_EQ(id, hoofd_->DocumentID());
    EXPECT_TRUE(CommitVastOpSlot(Beheer()));

    // The user works on; the next save waits, with the note, for the COMMIT the server still holds, which lands
    // meanwhile.
    TypPost(*hoofd_, {36, "Aandelenkapitaal", "19000", "19000"});
    gebruiker_.meldingen.clear();
    hoofd_->activateWindow();
    bool nogVast = false;
    EXPECT_TRUE(SpeelTijdens({TDaad{[&] { return NotitieOpen() && verbinding->IsOpen(); },
                                    [&] {
                                        nogVast = CommitVastOpSlot(Beheer());
                                        houder.reset();
                                    }}},
                             [&] {
                                 QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                                             : hoofd_.get(),
                                                 Qt::Key_S, Qt::ControlModifier);
                             }));
    EXPECT_TRUE(nogVast);
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_FALSE(Gewijzigd);
    std::fprintf(stderr, "[ cijfer   ] rows after the second save %lld (before the saves %lld)\n",
                 static_cast<long long>(Rijen()), static_cast<long long>(rijenVoor));
    EXPECT_EQ(rijenVoor, Rijen());
    EXPECT_EQ(id, hoofd_->DocumentID());
    EXPECT_EQ(jansen, Lock(id));
}

// A save whose outcome was left not yet known, and a server restart (as after a crash) that broke the COMMIT
// off: the next save tells the user that the return was not stored then, and stores it now, in its one row.
TEST_F(Onderbreking, ASaveWhoseCommitAServerRestartBrokeOffIsToldNotStoredAtTheNextSave)
{
    const int id = OpenAangifte();
    ASSERT_NE(0, id);
    Kijk().stop();
    std::unique_ptr<ado::Connection> houder = HoudCommitsVast();
    const std::int64_t rijenVoor = Rijen();
    TypPost(*hoofd_, {36, "Aandelenkapitaal", "18000", "18000"});
    gebruiker_.meldingen.clear();
    hoofd_->activateWindow();
    EXPECT_TRUE(SpeelTijdens(
        {TDaad{[&] { return NotitieOpen() && CommitVastOpSlot(Beheer()); }, KlikAnnuleren}},
        [&] {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : hoofd_.get(), Qt::Key_S,
                            Qt::ControlModifier);
        }));
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("is nog niet bekend")) << gebruiker_.meldingen[0];

    // The server goes down with the COMMIT still held, and comes back.
    ASSERT_TRUE(server_.StopAlsNaCrash());
    ASSERT_TRUE(server_.StartOpnieuw());
    houder.reset();
    beheer_.reset();

    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("19000");
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    const std::string& melding = gebruiker_.meldingen[0];
    EXPECT_NE(std::string::npos, melding.find("toen niet is opgeslagen")) << melding;
    EXPECT_NE(std::string::npos, melding.find("Nu is de aangifte wel opgeslagen")) << melding;
    EXPECT_FALSE(Gewijzigd);
    EXPECT_EQ(rijenVoor, Rijen());
    EXPECT_EQ(id, hoofd_->DocumentID());
}

// A change typed and saved while the server is down: the return's status ("bezig") that the first change marks
// is not stored, and the user reads why in Dutch, without the routine's name or the client library's English
// words, which the log keeps.
TEST_F(Onderbreking, TheStatusOfAChangeTypedWhileTheServerIsDownIsToldInDutchOnly)
{
    const int id = OpenAangifte();
    ASSERT_NE(0, id);
    Kijk().stop();
    ASSERT_TRUE(server_.Stop());
    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("18000");
    std::string status;
    for (const std::string& m : gebruiker_.meldingen) {
        EXPECT_EQ(std::string::npos, m.find("ZetStatusBezig")) << m;
        if (m.rfind("Het bijwerken van de status van de aangifte is niet gelukt.", 0) == 0)
            status = m;
    }
    EXPECT_NE(std::string::npos, status.find("Er is geen verbinding met de databaseserver"))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(std::string::npos, status.find("Connection refused")) << status;
    EXPECT_EQ(std::string::npos, status.find('(')) << status;
    std::ifstream log(GetLogBestandsNaam());
    const std::string gelogd((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, gelogd.find("Fout in ZetStatusBezig:")) << gelogd;
    ASSERT_TRUE(server_.StartOpnieuw());
}

// Ctrl+O and Ctrl+N at the main window while the office server is down, with a return open on its
// Bedrijfsgegevens page after a look at its warnings: the window shows what is open afterwards. A return stays
// open until another takes its place: a saved return stays open, on its page, when the search is cancelled or the
// wizard cannot come. Unsaved typing is offered for saving, which fails (or is declined, and the search
// cancelled): the return stays open, changed, and the window still shows it whole. A return opened with Ctrl+O
// stands in the list of recent returns, which is checked against the database when a return closes: the server's
// silence there leaves the return open and shown whole, never its heading, client and document over a window
// without a return, where every key would say "Er is geen aangiftebestand geopend".
TEST_F(Onderbreking, CtrlOOrCtrlNWhileTheServerIsDownLeaveTheWindowShowingWhatIsOpen)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    struct Geval {
        const char* naam;
        Qt::Key toets;
        // The return was opened with Ctrl+O after it was made, rather than left open from Bestand > Nieuw.
        bool geopend;
        bool getypt;
        const char* fiscaalNummer;
        // The answer to the question whether to save the typing first.
        int antwoord = mrYes;
    };
    const Geval gevallen[] = {
        {"Ctrl+O, new return, saved", Qt::Key_O, false, false, "812345678"},
        {"Ctrl+N, new return, saved", Qt::Key_N, false, false, "823456791"},
        {"Ctrl+O, new return, unsaved typing", Qt::Key_O, false, true, "845678905"},
        {"Ctrl+N, new return, unsaved typing", Qt::Key_N, false, true, "823456808"},
        {"Ctrl+O, opened return, saved", Qt::Key_O, true, false, "800000018"},
        {"Ctrl+N, opened return, saved", Qt::Key_N, true, false, "800000031"},
        {"Ctrl+O, opened return, unsaved typing", Qt::Key_O, true, true, "800000043"},
        {"Ctrl+N, opened return, unsaved typing", Qt::Key_N, true, true, "800000055"},
        {"Ctrl+O, opened return, unsaved typing not saved", Qt::Key_O, true, true, "800000067", mrNo},
    };
    int nummer = 0;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ++nummer;
        const std::string bedrijf = "Drukkerij Nummer " + std::to_string(nummer) + " B.V.";
        const std::string naam = "Aangifte " + std::to_string(nummer);
        NieuweAangifte(QString::fromStdString(bedrijf), QString::fromLatin1(g.fiscaalNummer),
                       QString::fromStdString(naam));
        ASSERT_FALSE(HasFatalFailure());
        if (g.geopend) {
            Openen(QString::fromStdString(naam));
            ASSERT_FALSE(HasFatalFailure());
        }
        const std::string bestand = ::halvorin::HuidigBestand;
        if (g.getypt)
            TypPost(*hoofd_, {36, "Aandelenkapitaal", "1000", "1000"});
        ASSERT_TRUE(hoofd_->GaNaarPagina("Bedrijfsgegevens"));
        EXPECT_TRUE(Voer("axWaarschuwingen", {Bij<QDialog>([](QDialog& d) { d.reject(); })}));
        const std::string pagina = hoofd_->GetTocPad();

        ASSERT_TRUE(server_.Stop());
        beheer_.reset();
        gebruiker_.regels = {{"Wilt u het bestand opslaan", g.antwoord}};
        if (g.toets == Qt::Key_O)
            ToetsInHoofd(Qt::Key_O, Qt::ControlModifier,
                         {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) { Klik(z.bbCancel); })});
        else
            // No wizard comes while the server is down.
            ToetsInHoofd(Qt::Key_N, Qt::ControlModifier, {});
        QApplication::processEvents();

        auto* info = hoofd_->findChild<QLabel*>(QStringLiteral("LInfoTekst"));
        ASSERT_NE(nullptr, info);
        const std::string titel = hoofd_->windowTitle().toStdString();
        const std::string onder = info->text().toStdString();
        EXPECT_TRUE(hoofd_->DocumentOpen());
        EXPECT_EQ(bestand, ::halvorin::HuidigBestand);
        EXPECT_EQ(g.getypt, Gewijzigd);
        EXPECT_EQ(pagina, hoofd_->GetTocPad());
        EXPECT_NE(std::string::npos, titel.find(bestand)) << titel;
        EXPECT_EQ(bedrijf, hoofd_->HeaderCaption());
        EXPECT_NE(std::string::npos, onder.find(bedrijf)) << onder;

        ASSERT_TRUE(server_.StartOpnieuw());
        // The kept return's typing is given up, so that the next road's Ctrl+N closes it without a question.
        Gewijzigd = false;
        gebruiker_.meldingen.clear();
    }
}

} // namespace
} // namespace halvorin::testing
