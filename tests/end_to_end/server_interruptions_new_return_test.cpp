// A new return made while the office server stops answering, as a user meets it: the first save's outcome is
// not known when the user gives up the wait, and the program finds out later (at the next look, at its close or
// at its next start) whether the return landed; the client made for it stays or goes once that is decided, also
// while a colleague holds that client.

#include "server_interruptions.h"

namespace halvorin::testing {
namespace {


// A new return whose first save got no answer: the server holds its COMMIT, the user clicks "Annuleren" on the
// save's note and on the note of the look for its outcome. The form is empty then, and the message says what is
// true: whether the return was stored is not known yet, and what to do. The COMMIT lands afterwards: the return is
// stored with the user's own lock, and opening it opens it, without telling the user that he himself has it open.
TEST_F(Onderbreking, ANewReturnWhoseFirstSaveGotNoAnswerIsToldTrulyAndOpensAsTheUsersOwnOnceItLanded)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    Kijk().setInterval(50);
    std::unique_ptr<ado::Connection> houder = HoudCommitsVast();
    const std::int64_t rijenVoor = Rijen();
    const std::int64_t klantenVoor = Klanten();
    std::vector<TDaad> daden = NieuweAangifteDaden(QStringLiteral("Drukkerij Het Anker B.V."),
                                                   QStringLiteral("812345678"), QStringLiteral("Anker 2021"));
    // The note says what it waits for.
    std::string notitieTekst;
    daden.push_back(TDaad{[&] { return NotitieOpen() && CommitVastOpSlot(Beheer()); },
                          [&] {
                              for (const QLabel* label : DatabaseWachtNotitie()->findChildren<QLabel*>())
                                  notitieTekst += label->text().toStdString();
                              KlikAnnuleren();
                          }});
    gebruiker_.meldingen.clear();
    EXPECT_TRUE(Voer("axNieuw", std::move(daden)));
    EXPECT_NE(std::string::npos, notitieTekst.find("het opslaan bevestigt")) << notitieTekst;
    std::fprintf(stderr, "[ cijfer   ] messages after the new return's unanswered save: %zu\n",
                 gebruiker_.meldingen.size());
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    const std::string& melding = gebruiker_.meldingen[0];
    EXPECT_NE(std::string::npos, melding.find("is nog niet bekend")) << melding;
    EXPECT_EQ(std::string::npos, melding.find("staan nog op het scherm")) << melding;
    EXPECT_FALSE(hoofd_->DocumentOpen());

    // The COMMIT lands: the return is stored, with the user's own lock, and the client the wizard made for it
    // stays once the program's look found the save stored.
    houder.reset();
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return Rijen() == rijenVoor + 1; }, 60000));
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return WachtendeNieuweKlanten() == 0; }, 60000));
    EXPECT_EQ(klantenVoor + 1, Klanten());
    EXPECT_EQ(1, Ankers());
    gebruiker_.meldingen.clear();
    Openen(QStringLiteral("Anker 2021"));
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_FALSE(hoofd_->AlleenLezen());
    EXPECT_EQ(hoofd_->GetDataModule().HuidigeGebruiker.ID, Lock(hoofd_->DocumentID()));
    // The user's next save knows what became of the first one, as the look found it.
    WijzigEnSlaOp("18000");
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_FALSE(Gewijzigd);
    EXPECT_EQ(rijenVoor + 1, Rijen());
}

// A new return whose first save's server process is ended while the server holds its COMMIT: the client that the
// wizard's company dialog stored a moment before goes with the return, so that neither is left, and the user is
// told that the return was not stored.
TEST_F(Onderbreking, ANewReturnWhoseFirstSavesServerProcessWasEndedLeavesNeitherItsClientNorItsReturn)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    Kijk().stop();
    std::unique_ptr<ado::Connection> houder = HoudCommitsVast();
    const std::int64_t rijenVoor = Rijen();
    auto aantal = [&](const char* sql) { return Beheer().Query(sql, {}).rows[0][0].AsInteger(); };
    const char* klanten = "SELECT COUNT(*) FROM HlvKlanten";
    const char* anker = "SELECT COUNT(*) FROM HlvBedrijven WHERE Bedrijfsnaam = 'Drukkerij Het Anker B.V.'";
    const std::int64_t klantenVoor = aantal(klanten);
    std::int64_t klantenBijOpslaan = -1;
    std::vector<TDaad> daden = NieuweAangifteDaden(QStringLiteral("Drukkerij Het Anker B.V."),
                                                   QStringLiteral("812345678"), QStringLiteral("Anker 2021"));
    daden.push_back(TDaad{[&] { return NotitieOpen() && CommitVastOpSlot(Beheer()); },
                          [&] {
                              klantenBijOpslaan = aantal(klanten);
                              Beheer().Query("SELECT pg_terminate_backend(pid) FROM pg_locks WHERE locktype ="
                                             " 'advisory' AND NOT granted AND objid = 4711",
                                             {});
                          }});
    gebruiker_.meldingen.clear();
    EXPECT_TRUE(Voer("axNieuw", std::move(daden)));
    // The client was stored before the first save: it is the wizard's own, taken out again.
    EXPECT_EQ(klantenVoor + 1, klantenBijOpslaan);
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    const std::string& melding = gebruiker_.meldingen[0];
    EXPECT_NE(std::string::npos, melding.find("niet is opgeslagen")) << melding;
    // The form is empty: the message says how to make the return again, not to save what is on the screen.
    EXPECT_EQ(std::string::npos, melding.find("staan nog op het scherm")) << melding;
    EXPECT_NE(std::string::npos, melding.find("Bestand > Nieuw")) << melding;
    EXPECT_FALSE(hoofd_->DocumentOpen());
    EXPECT_EQ(rijenVoor, Rijen());
    EXPECT_EQ(klantenVoor, aantal(klanten));
    EXPECT_EQ(0, aantal(anker));

    // The same return made again lands whole, with its client.
    houder.reset();
    gebruiker_.meldingen.clear();
    NieuweAangifte();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(rijenVoor + 1, Rijen());
    EXPECT_EQ(klantenVoor + 1, aantal(klanten));
    EXPECT_EQ(1, aantal(anker));
}

// The same, but while the server held the COMMIT a colleague stored the new client's telephone number: the client
// stays with it, and the one message says so beside what to do about the return.
TEST_F(Onderbreking, ANewReturnNotStoredLeavesTheClientAColleagueChangedMeanwhileAndSaysSo)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    Kijk().stop();
    std::unique_ptr<ado::Connection> houder = HoudCommitsVast();
    const std::int64_t rijenVoor = Rijen();
    std::vector<TDaad> daden = NieuweAangifteDaden(QStringLiteral("Drukkerij Het Anker B.V."),
                                                   QStringLiteral("812345678"), QStringLiteral("Anker 2021"));
    daden.push_back(TDaad{[&] { return NotitieOpen() && CommitVastOpSlot(Beheer()); },
                          [&] {
                              Beheer().Execute("UPDATE HlvBedrijven SET Telefoon = '030-1234567', DatumMutatie ="
                                               " CURRENT_TIMESTAMP WHERE Bedrijfsnaam = 'Drukkerij Het Anker B.V.'",
                                               {});
                              Beheer().Query("SELECT pg_terminate_backend(pid) FROM pg_locks WHERE locktype ="
                                             " 'advisory' AND NOT granted AND objid = 4711",
                                             {});
                          }});
    gebruiker_.meldingen.clear();
    EXPECT_TRUE(Voer("axNieuw", std::move(daden)));
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    const std::string& melding = gebruiker_.meldingen[0];
    for (const char* deel : {"niet is opgeslagen", "Bestand > Nieuw", "Drukkerij Het Anker B.V.",
                             "blijft bewaard zonder de aangifte"})
        EXPECT_NE(std::string::npos, melding.find(deel)) << melding;
    EXPECT_FALSE(hoofd_->DocumentOpen());
    EXPECT_EQ(rijenVoor, Rijen());
    EXPECT_EQ(1, Aantal("SELECT COUNT(*) FROM HlvBedrijven WHERE Telefoon = '030-1234567'"));
}

// A new return whose first save's outcome the user gave up waiting for, and whose server process is ended after
// that: the COMMIT never lands. The client that the wizard's company dialog stored for it stays while the outcome
// is not known (the return may still land), and goes by itself once the program's look at its connection finds
// the save not stored: neither the client nor the return is left.
TEST_F(Onderbreking, AClientMadeForANewReturnWhoseUnknownFirstSaveNeverLandedGoesOnceTheLookFindsThatOut)
{
    NieuweAangifteOnbekendOfOpgeslagen();
    ASSERT_FALSE(HasFatalFailure());
    // While the server still holds the COMMIT, a look leaves the client be.
    ControleerVerbinding(0);
    EXPECT_EQ(klantenVoor_ + 1, Klanten());
    EXPECT_EQ(1u, WachtendeNieuweKlanten());

    BeeindigVastgehoudenCommit();
    ASSERT_FALSE(HasFatalFailure());
    Kijk().setInterval(50);
    Kijk().start();
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return WachtendeNieuweKlanten() == 0; }, 60000));
    GeenKlantNochAangifte();
    EXPECT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
}

// The same, but while the outcome was not known a colleague gave the client a contact person and a telephone
// number and linked himself to it: when the look finds the save not stored the client stays with all of that,
// and the user is told that the client stays without the return.
TEST_F(Onderbreking, AClientAColleagueUsedWhileItsNewReturnsSaveWasUnknownStaysWithHisContactPersonAndLink)
{
    NieuweAangifteOnbekendOfOpgeslagen();
    ASSERT_FALSE(HasFatalFailure());
    const std::int64_t pietersen = Gebruiker("pietersen", "Piet Pietersen");
    const std::int64_t klant = Aantal("SELECT KlantID FROM HlvBedrijven WHERE Bedrijfsnaam = 'Drukkerij Het Anker B.V.'");
    const std::int64_t contact =
        Beheer().Query("INSERT INTO HlvKlanten (TypeKlant, Flag) VALUES ('p', 1) RETURNING ID", {}).rows[0][0]
            .AsInteger();
    Beheer().Execute("INSERT INTO HlvPersonen (KlantID, Achternaam) VALUES (?, 'de Vries')", {ado::Value(contact)});
    Beheer().Execute("UPDATE HlvBedrijven SET ContactPersoonID = ?, Telefoon = '030-1234567', DatumMutatie ="
                     " CURRENT_TIMESTAMP WHERE KlantID = ?",
                     {ado::Value(contact), ado::Value(klant)});
    Beheer().Execute("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (?, ?, 'a', 1)",
                     {ado::Value(klant), ado::Value(pietersen)});

    BeeindigVastgehoudenCommit();
    ASSERT_FALSE(HasFatalFailure());
    gebruiker_.meldingen.clear();
    Kijk().setInterval(50);
    Kijk().start();
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return WachtendeNieuweKlanten() == 0; }, 60000));
    EXPECT_EQ(1, Ankers());
    EXPECT_EQ(1, Aantal(("SELECT COUNT(*) FROM HlvBedrijven WHERE Telefoon = '030-1234567' AND ContactPersoonID = " +
                         std::to_string(contact))
                            .c_str()));
    EXPECT_EQ(1, Aantal(("SELECT COUNT(*) FROM HlvKlantenGebruikers WHERE KlantID = " + std::to_string(klant) +
                         " AND GebruikerID = " + std::to_string(pietersen))
                            .c_str()));
    EXPECT_EQ(rijenVoor_, Rijen());
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return !gebruiker_.meldingen.empty(); }, 60000));
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("Drukkerij Het Anker B.V."))
        << gebruiker_.meldingen[0];
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("blijft bewaard zonder de aangifte"))
        << gebruiker_.meldingen[0];
}

// The same, with the program ended before its look at the connection came: the client goes at the program's end,
// before its connection closes.
TEST_F(Onderbreking, AClientMadeForANewReturnWhoseUnknownFirstSaveNeverLandedGoesAtTheProgramsEnd)
{
    NieuweAangifteOnbekendOfOpgeslagen();
    ASSERT_FALSE(HasFatalFailure());
    BeeindigVastgehoudenCommit();
    ASSERT_FALSE(HasFatalFailure());
    SluitHoofd();
    GeenKlantNochAangifte();
}


// A staff member on his own login (a member of er_user and of the office's document group, no manager of the
// database) makes a new return for a new company, and its first save's server process is ended while the server
// holds the COMMIT. He may not delete clients: the client the wizard stored for it is taken out as the program
// deletes a client, marked deleted, so that no list offers it; the message says only that the return was not
// stored, and the return made again gets a live client of its own, the only one of that name.
TEST_F(Onderbreking, AStaffMembersNewReturnNotStoredLeavesNoLiveClientBehind)
{
    Beheer().Execute("CREATE ROLE medewerker LOGIN PASSWORD 'wachtwoord-mw' IN ROLE er_user, kantoor", {});
    login_.gebruiker = "medewerker";
    login_.wachtwoord = "wachtwoord-mw";
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(IsDbBeheerder(hoofd_->GetDataModule()));
    Kijk().stop();
    std::unique_ptr<ado::Connection> houder = HoudCommitsVast();
    const std::int64_t rijenVoor = Rijen();
    const char* levend = "SELECT COUNT(*) FROM HlvKlanten WHERE Flag = 1";
    const char* levendAnker = "SELECT COUNT(*) FROM HlvBedrijven b JOIN HlvKlanten k ON k.ID = b.KlantID"
                              " WHERE k.Flag = 1 AND b.Bedrijfsnaam = 'Drukkerij Het Anker B.V.'";
    const std::int64_t klantenVoor = Aantal(levend);
    // The server process is ended by a session of the same login, as only such a session (or a superuser) may.
    ado::ConnectParams alsMedewerker = server_.Parameters();
    alsMedewerker.user = login_.gebruiker;
    alsMedewerker.password = login_.wachtwoord;
    std::unique_ptr<ado::Connection> eigen = ado::OpenConnection(alsMedewerker);
    std::vector<TDaad> daden = NieuweAangifteDaden(QStringLiteral("Drukkerij Het Anker B.V."),
                                                   QStringLiteral("812345678"), QStringLiteral("Anker 2021"), {},
                                                   "kantoor");
    daden.push_back(TDaad{[&] { return NotitieOpen() && CommitVastOpSlot(Beheer()); },
                          [&] {
                              eigen->Query("SELECT pg_terminate_backend(pid) FROM pg_locks WHERE locktype ="
                                             " 'advisory' AND NOT granted AND objid = 4711",
                                             {});
                          }});
    gebruiker_.meldingen.clear();
    EXPECT_TRUE(Voer("axNieuw", std::move(daden)));
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("niet is opgeslagen")) << gebruiker_.meldingen[0];
    EXPECT_EQ(std::string::npos, gebruiker_.meldingen[0].find("blijft bewaard")) << gebruiker_.meldingen[0];
    EXPECT_FALSE(hoofd_->DocumentOpen());
    EXPECT_EQ(rijenVoor, Rijen());
    EXPECT_EQ(klantenVoor, Aantal(levend));
    EXPECT_EQ(0, Aantal(levendAnker));
    EXPECT_EQ(0, Aantal("SELECT COUNT(*) FROM HlvKlantenGebruikers"));

    houder.reset();
    gebruiker_.meldingen.clear();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {}, "kantoor");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(rijenVoor + 1, Rijen());
    EXPECT_EQ(klantenVoor + 1, Aantal(levend));
    EXPECT_EQ(1, Aantal(levendAnker));
}

// While the outcome of a new return's first save was not known, an assessment was stored for its client: when
// the look finds the save not stored, the client stays with the assessment. That is decided at that one look
// (nothing waits any more) and told once, with how to make the return for that client.
TEST_F(Onderbreking, AClientGivenAnAssessmentWhileItsNewReturnsSaveWasUnknownStaysAndIsDecidedOnce)
{
    NieuweAangifteOnbekendOfOpgeslagen();
    ASSERT_FALSE(HasFatalFailure());
    const std::int64_t klant = Aantal("SELECT KlantID FROM HlvBedrijven WHERE Bedrijfsnaam = 'Drukkerij Het Anker B.V.'");
    Beheer().Execute("INSERT INTO HlvAanslagen (KlantID, Jaar) VALUES (?, 2021)", {ado::Value(klant)});
    BeeindigVastgehoudenCommit();
    ASSERT_FALSE(HasFatalFailure());
    gebruiker_.meldingen.clear();
    ControleerVerbinding(0);
    EXPECT_EQ(0u, WachtendeNieuweKlanten());
    EXPECT_TRUE(WachtAlsHetProgramma([&] { return !gebruiker_.meldingen.empty(); }, 60000));
    ControleerVerbinding(0);
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    for (const char* deel : {"Drukkerij Het Anker B.V.", "blijft bewaard zonder de aangifte",
                             "\"Een bestaande onderneming in de database\""})
        EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find(deel)) << gebruiker_.meldingen[0];
    EXPECT_EQ(1, Ankers());
    EXPECT_EQ(1, Aantal("SELECT COUNT(*) FROM HlvAanslagen"));
    EXPECT_EQ(rijenVoor_, Rijen());
}

// The look at the connection finds a new return's first save not stored while a colleague's transaction holds the
// client's row: the look gives up on the lock at once, without the waiting note, and the client waits; once the
// colleague is done the next look takes it back.
TEST_F(Onderbreking, ALookThatMeetsAColleaguesLockOnTheNewClientGivesUpWithoutANoteAndTakesItBackLater)
{
    NieuweAangifteOnbekendOfOpgeslagen();
    ASSERT_FALSE(HasFatalFailure());
    BeeindigVastgehoudenCommit();
    ASSERT_FALSE(HasFatalFailure());
    const std::int64_t klant = Aantal("SELECT KlantID FROM HlvBedrijven WHERE Bedrijfsnaam = 'Drukkerij Het Anker B.V.'");
    std::unique_ptr<ado::Connection> collega = ado::OpenConnection(server_.Parameters());
    collega->Execute("BEGIN", {});
    collega->Query("SELECT ID FROM HlvKlanten WHERE ID = ? FOR UPDATE", {ado::Value(klant)});
    bool notitie = false;
    QTimer kijker;
    QObject::connect(&kijker, &QTimer::timeout, [&] {
        if (DatabaseWachtNotitie() && DatabaseWachtNotitie()->isVisible())
            notitie = true;
    });
    kijker.start(10);
    gebruiker_.meldingen.clear();
    // The log says once that the take-back waits for the colleague, not at each of twelve looks.
    const auto logRegels = [] {
        std::ifstream in(TekstNaarPad(GetLogBestandsNaam()), std::ios::binary);
        const std::string inhoud((std::istreambuf_iterator<char>(in)), {});
        std::size_t aantal = 0;
        for (std::size_t p = inhoud.find("_NewDocumentDB()"); p != std::string::npos;
             p = inhoud.find("_NewDocumentDB()", p + 1))
            ++aantal;
        return aantal;
    };
    const std::size_t logVoor = logRegels();
    for (int kijk = 0; kijk < 12; ++kijk)
        ControleerVerbinding(0);
    kijker.stop();
    EXPECT_EQ(logRegels(), logVoor + 1);
    EXPECT_FALSE(notitie);
    EXPECT_EQ(1u, WachtendeNieuweKlanten());
    EXPECT_EQ(klantenVoor_ + 1, Klanten());

    collega->Execute("ROLLBACK", {});
    ControleerVerbinding(0);
    GeenKlantNochAangifte();
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
}

// The same colleague's lock met inside the save, once the held session was ended (the save is known not stored at
// once): the take-back does not wait for the colleague (a waiting note would stay up, which the acts fail). The
// save tells only that the return was not stored, and the client waits for the next look, which leaves it while
// the colleague holds it and takes it back, without a word, once he is done.
TEST_F(Onderbreking, ATakeBackInsideTheSaveNeverWaitsForAColleaguesLockOnTheNewClient)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    Kijk().stop();
    houder_ = HoudCommitsVast();
    rijenVoor_ = Rijen();
    klantenVoor_ = Klanten();
    std::unique_ptr<ado::Connection> collega = ado::OpenConnection(server_.Parameters());
    // The held session is ended (and gone) before the colleague takes the client's row: until then the save's
    // own transaction refers to it.
    const auto beeindigEnHoudVast = [&] {
        const auto r = Beheer().Query("SELECT pid FROM pg_locks WHERE locktype = 'advisory' AND NOT granted"
                                      " AND objid = 4711",
                                      {});
        ASSERT_EQ(1u, r.rows.size());
        EXPECT_TRUE(Beheer().Query("SELECT pg_terminate_backend(?, 60000)", {r.rows[0][0]}).rows[0][0].AsBoolean());
        HoudNieuweKlantVast(*collega);
    };
    std::vector<TDaad> daden = NieuweAangifteDaden(QStringLiteral("Drukkerij Het Anker B.V."),
                                                   QStringLiteral("812345678"), QStringLiteral("Anker 2021"));
    daden.push_back(TDaad{[&] { return NotitieOpen() && CommitVastOpSlot(Beheer()); }, beeindigEnHoudVast});
    gebruiker_.meldingen.clear();
    EXPECT_TRUE(Voer("axNieuw", std::move(daden)));
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("niet is opgeslagen")) << gebruiker_.meldingen[0];
    EXPECT_EQ(std::string::npos, gebruiker_.meldingen[0].find("blijft bewaard")) << gebruiker_.meldingen[0];
    EXPECT_EQ(1u, WachtendeNieuweKlanten());
    EXPECT_EQ(klantenVoor_ + 1, Klanten());
    EXPECT_TRUE(SpeelTijdens({}, [&] { ControleerVerbinding(0); }));
    EXPECT_EQ(1u, WachtendeNieuweKlanten());
    collega->Execute("ROLLBACK", {});
    ControleerVerbinding(0);
    GeenKlantNochAangifte();
    QApplication::processEvents();
    EXPECT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
}

// The same at the last look as the program closes, for a new return whose save's outcome was not known and is
// found not stored then: the close does not wait for the colleague, and the client stays until the next start,
// which decides it: once the colleague let go without changing it, the client is taken back without a word (so
// that a second "Nieuwe onderneming" makes no duplicate); one the colleague changed stays, and is told once.
class OnderbrekingBijSluiten : public Onderbreking {
protected:
    void SluitTerwijlEenCollegaDeKlantVasthoudt(bool gewijzigd)
    {
        NieuweAangifteOnbekendOfOpgeslagen();
        ASSERT_FALSE(HasFatalFailure());
        BeeindigVastgehoudenCommit();
        ASSERT_FALSE(HasFatalFailure());
        std::unique_ptr<ado::Connection> collega = ado::OpenConnection(server_.Parameters());
        HoudNieuweKlantVast(*collega);
        EXPECT_TRUE(SpeelTijdens({}, [&] { SluitHoofd(); }));
        EXPECT_EQ(0u, WachtendeNieuweKlanten());
        EXPECT_EQ(klantenVoor_ + 1, Klanten());
        if (gewijzigd) {
            collega->Execute("UPDATE HlvBedrijven SET Telefoon = '038-4567890' WHERE Bedrijfsnaam ="
                             " 'Drukkerij Het Anker B.V.'",
                             {});
            collega->Execute("COMMIT", {});
        } else {
            collega->Execute("ROLLBACK", {});
        }
        houder_.reset();
        if (!gewijzigd) {
            // A lock file beside the waiting clients' file, left empty by a power loss a minute ago: the start
            // takes it over at once instead of leaving the client undecided for good.
            const std::filesystem::path slot =
                TekstNaarPad(GetInstellingenMap() + "WachtendeNieuweKlanten.txt.lock");
            std::ofstream(slot, std::ios::binary | std::ios::trunc).close();
            std::filesystem::last_write_time(slot, std::filesystem::file_time_type::clock::now() -
                                                       std::chrono::seconds(60));
        }

        gebruiker_.meldingen.clear();
        Start(false);
        ASSERT_FALSE(HasFatalFailure());
        Kijk().stop();
        QApplication::processEvents();
        EXPECT_EQ(0u, WachtendeNieuweKlanten());
        if (gewijzigd) {
            EXPECT_EQ(klantenVoor_ + 1, Klanten());
            EXPECT_EQ(1, Ankers());
            EXPECT_TRUE(WachtAlsHetProgramma([&] { return !gebruiker_.meldingen.empty(); }, 60000));
            ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
            EXPECT_NE(std::string::npos, gebruiker_.meldingen[0].find("blijft bewaard zonder de aangifte"))
                << gebruiker_.meldingen[0];
        } else {
            GeenKlantNochAangifte();
            EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
        }
        // Decided once: the start after tells nothing.
        SluitHoofd();
        gebruiker_.meldingen.clear();
        Start(false);
        ASSERT_FALSE(HasFatalFailure());
        QApplication::processEvents();
        EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    }
};

TEST_F(OnderbrekingBijSluiten, ATakeBackAtTheCloseNeverWaitsForAColleagueAndTheNextStartTakesTheClientBack)
{
    SluitTerwijlEenCollegaDeKlantVasthoudt(false);
}

TEST_F(OnderbrekingBijSluiten, AClientAColleagueChangedWhileTheCloseCouldNotTakeItBackIsToldOnceAtTheNextStart)
{
    SluitTerwijlEenCollegaDeKlantVasthoudt(true);
}

} // namespace
} // namespace halvorin::testing
