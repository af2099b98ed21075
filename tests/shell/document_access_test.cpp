// Access to a return: the lock file of a return file and the lock of a database document, the checks before
// opening, opening and saving in the database, on both engines.

#include "database/two_programs_fixture.h"

#include "common/held_commit.h"
#include "common/lock_probe_program.h"
#include "common/stored_documents.h"
#include "common/time_zone.h"

#include "database/connection_watch.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/sql_builder.h"
#include "database/transactions.h"
#include "database/users.h"
#include "foundation/date_routines.h"
#include "foundation/memory_stream.h"
#include "foundation/text_encoding.h"
#include "shell/document_access.h"
#include "shell/document_window_double.h"

#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// The main window as the operations see it.
class ProefVenster final : public VensterVelden {
public:
    void ResetAlles() override
    {
        bestand.clear();
        id = 0;
        ++resets;
    }
    void OpenAllesEnRekenDoor() override
    {
        if (onleesbaar)
            throw EReadError("Invalid property value");
        if (kapot)
            throw std::runtime_error("Ongeldig aangiftebestand");
        ++geopend;
    }
    void Schrijfgegevens() override { geschreven.push_back(bestand); }

    bool kapot = false, onleesbaar = false;
    int resets = 0, geopend = 0;
    std::vector<std::string> geschreven;
};

class DocumentToegangTest : public TweeProgrammasTest {
protected:
    void Begin()
    {
        KantoorDatabase();
        piet_ = Gebruiker("piet", "Piet Pieters");
        klaas_ = Gebruiker("klaas", "Klaas Klaassen");
        venster_.gebruiker = piet_;
        SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
    }
    std::int32_t Gebruiker(const std::string& naam, const std::string& volledig)
    {
        return BergProefGebruiker(naam, volledig);
    }
    // A stored return as another program would leave it.
    int Document(const std::string& inhoud, bool alleenLezen = false, std::int32_t lock = 0)
    {
        const int id = BergProefDocument(inhoud, "alpha bv 2021.v22a", alleenLezen);
        if (lock != 0)
            Sql("UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(lock) + " WHERE ID = " +
                std::to_string(id));
        return id;
    }
    std::string Lock(int id)
    {
        ado::Value v = Module().Verbinding()->Query("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " +
                                                       std::to_string(id), {}).rows[0][0];
        return v.IsNull() ? "NULL" : v.AsText();
    }
    // Another user's program that has the return open: its own connection holds the lock and its session mark.
    void HoudVast(int id, std::int32_t gebruiker) { TweeProgrammasTest::HoudVast(id, gebruiker, gebruiker); }
    std::string Inhoud(int id) { return OpgeslagenInhoud(id); }
    void Typ(const std::string& inhoud)
    {
        venster_.stream.Clear();
        venster_.stream.Write(inhoud.data(), static_cast<std::int64_t>(inhoud.size()));
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Vastgelegd())
            uit.push_back(m.tekst);
        return uit;
    }

    ProefVenster venster_;
    TDocumentToegang toegang_{venster_};
};

TEST_P(DocumentToegangTest, AFreeDocumentOpensAndItsLockGoesAtClose)
{
    Begin();
    const int id = Document("inhoud");
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    EXPECT_EQ(1, venster_.geopend);
    EXPECT_EQ("alpha bv 2021", venster_.bestand);
    EXPECT_EQ(id, venster_.id);
    EXPECT_TRUE(venster_.inDatabase);
    EXPECT_EQ(std::to_string(piet_), Lock(id));
    EXPECT_EQ(6, venster_.stream.Size());
    toegang_.BestandVrijgevenDocument(id);
    EXPECT_EQ("NULL", Lock(id));
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
}

TEST_P(DocumentToegangTest, ALiveHoldersLockAsksAndFreeingItAsksAgainWithWhoAndSinceWhen)
{
    Begin();
    const int id = Document("inhoud");
    HoudVast(id, piet_);  // the same user in another program that still runs
    scherm_->ZetKeuze(0);
    EXPECT_FALSE(toegang_.LeesGegevens(id));
    ASSERT_EQ(1u, scherm_->Vastgelegd().size());
    const auto& keuze = scherm_->Vastgelegd()[0];
    EXPECT_EQ("Wat wilt u doen", keuze.tekst);
    EXPECT_EQ((std::vector<std::string>{"Dit bestand wordt momenteel bewerkt door uzelf,\r\nin een ander programma of een "
                                        "eerdere sessie\r\n"
                                        "of is (door een storing) niet op de juiste manier afgesloten.",
                                        "Bestand niet openen", "Bestand als Alleen-lezen openen",
                                        "Bestand vrijgeven en openen"}),
              keuze.regels);
    EXPECT_TRUE(keuze.vlag);
    EXPECT_EQ(0, keuze.getal);
    EXPECT_EQ(std::to_string(piet_), Lock(id));

    // Held by another user: read-only opens in mode 2 and keeps his lock.
    HoudVast(id, klaas_);
    BergDocumentGebruik(id, klaas_, 46000.5, 46001.75);
    scherm_->Wis();
    scherm_->ZetKeuze(1);
    EXPECT_TRUE(toegang_.BestandsToegangDocument(id));
    EXPECT_EQ(2, toegang_.OpenModus);
    EXPECT_TRUE(venster_.alleenLezen);
    EXPECT_EQ(std::to_string(klaas_), Lock(id));

    // Freeing it asks first, naming him and since when; No keeps his lock, Yes gives it to this user.
    venster_.alleenLezen = false;
    for (const int antwoord : {mrNo, mrYes}) {
        scherm_->Wis();
        scherm_->ZetKeuze(2);
        scherm_->ZetAntwoord(antwoord);
        EXPECT_EQ(antwoord == mrYes, toegang_.BestandsToegangDocument(id));
        ASSERT_EQ(2u, scherm_->Vastgelegd().size());
        EXPECT_EQ("Klaas Klaassen heeft deze aangifte open sinds 10-12-2025 18:00.\r\n"
                  "Als u haar vrijgeeft, kan Klaas Klaassen wat nog niet is opgeslagen niet meer opslaan.\r\n"
                  "Wilt u de aangifte toch vrijgeven en openen?",
                  scherm_->Vastgelegd()[1].tekst);
        EXPECT_EQ(std::to_string(antwoord == mrYes ? piet_ : klaas_), Lock(id));
    }
}

TEST_P(DocumentToegangTest, FreeingAsksSinceWhenTheHolderOpenedTheReturnNotWhenHeLastSavedIt)
{
    Begin();
    // Three hours east of UTC, without summer time: the question shows local time, the database keeps UTC.
    Tijdzone zone("XYZ-3");
    ProefVenster klaasVenster;
    klaasVenster.gebruiker = klaas_;
    TDocumentToegang klaas{klaasVenster};
    const int id = Document("begin");
    auto sindsKolom = [&] {
        return Module().Verbinding()->Query("SELECT LockSinds FROM HlvDocumenten WHERE ID = " + std::to_string(id),
                                            {}).rows[0][0];
    };
    auto databaseNu = [&] {
        return Module().Verbinding()->Query("SELECT " + NuUtc(HuidigDialect()), {}).rows[0][0].AsDateTime();
    };
    auto zetSinds = [&](const std::string& iso) {
        Sql("UPDATE HlvDocumenten SET LockSinds = " + DatumTijdLiteral(HuidigDialect(), iso) +
            " WHERE ID = " + std::to_string(id));
    };
    const double oud = CodeerDatum(2025, 12, 10) + CodeerTijd(17, 0, 0, 0);

    // Klaas opens the return: the lock holds from the database's present time.
    const double voor = databaseNu();
    ASSERT_TRUE(klaas.LeesGegevens(id));
    const double na = databaseNu();
    ASSERT_FALSE(sindsKolom().IsNull());
    EXPECT_GE(sindsKolom().AsDateTime(), voor);
    EXPECT_LE(sindsKolom().AsDateTime(), na);
    EXPECT_EQ(sindsKolom().AsDateTime(), DocumentLockSinds(id, klaas_));
    EXPECT_EQ(0, DocumentLockSinds(id, piet_));
    // He opened it at 17:00 UTC, long ago; his saves keep that time, also one that takes his own lock again
    // after his program lost its marks.
    zetSinds("2025-12-10 17:00:00");
    klaasVenster.bestand = "alpha bv 2021";
    klaasVenster.stream.Clear();
    klaasVenster.stream.Write("werk van klaas", 14);
    ASSERT_EQ(id, klaas.BewaarDocument(id));
    EXPECT_EQ(oud, DocumentLockSinds(id, klaas_));
    GeefDocumentMerkVrij(id);
    ASSERT_EQ(id, klaas.BewaarDocument(id));
    EXPECT_EQ(std::to_string(klaas_), Lock(id));
    EXPECT_EQ(oud, DocumentLockSinds(id, klaas_));
    // His last save is years later than his opening.
    Sql("UPDATE HlvDocumentenGebruikers SET DatumMutatie = ? WHERE DocumentID = " + std::to_string(id) +
            " AND GebruikerID = " + std::to_string(klaas_),
        {ado::Value::DatumTijd(CodeerDatum(2031, 5, 6) + CodeerTijd(7, 8, 0, 0))});

    // Piet asks to free it: since 20:00 local time, the opening.
    scherm_->ZetKeuze(2);
    scherm_->ZetAntwoord(mrYes);
    ASSERT_TRUE(toegang_.BestandsToegangDocument(id));
    ASSERT_EQ(2u, Meldingen().size());
    EXPECT_EQ("Klaas Klaassen heeft deze aangifte open sinds 10-12-2025 20:00.\r\n"
              "Als u haar vrijgeeft, kan Klaas Klaassen wat nog niet is opgeslagen niet meer opslaan.\r\n"
              "Wilt u de aangifte toch vrijgeven en openen?",
              Meldingen()[1]);
    // Piet's lock holds from his taking it over; closing clears the time with the lock.
    EXPECT_EQ(std::to_string(piet_), Lock(id));
    EXPECT_GE(DocumentLockSinds(id, piet_), voor);
    EXPECT_EQ(0, DocumentLockSinds(id, klaas_));
    toegang_.BestandVrijgevenDocument(id);
    EXPECT_EQ("NULL", Lock(id));
    EXPECT_TRUE(sindsKolom().IsNull());
}

TEST_P(DocumentToegangTest, ALockLeftByAProgramThatNoLongerRunsIsTakenWithoutAsking)
{
    Begin();
    // The lock column names a user, but no session holds its mark: another user's program or this user's
    // own crashed one.
    for (const std::int32_t houder : {klaas_, piet_}) {
        SCOPED_TRACE(houder);
        const int id = Document("inhoud", false, houder);
        scherm_->Wis();
        ASSERT_TRUE(toegang_.LeesGegevens(id));
        EXPECT_TRUE(scherm_->Vastgelegd().empty());
        EXPECT_EQ(std::to_string(piet_), Lock(id));
        EXPECT_FALSE(venster_.alleenLezen);
        EXPECT_TRUE(DocumentLockLeeft(id, piet_));
        toegang_.BestandVrijgevenDocument(id);
        EXPECT_EQ("NULL", Lock(id));
        EXPECT_FALSE(DocumentLockLeeft(id, piet_));
    }
}

TEST_P(DocumentToegangTest, ALockWhoseMarkIsGoneButWhoseHolderWasSeenLatelyAsksAndIsTakenOnlyOnceHeIsLongGone)
{
    Begin();
    ASSERT_TRUE(DocumentLockGezienKolom());
    const int id = Document("inhoud", false, klaas_);
    // Klaas's program lost its session for a moment (the server restarted) but was seen running just now.
    Sql("UPDATE HlvDocumenten SET LockGezien = " + NuUtc(HuidigDialect()) + " WHERE ID = " + std::to_string(id));
    EXPECT_FALSE(DocumentLockLeeft(id, klaas_));
    std::int64_t houder = 0;
    EXPECT_FALSE(LockDocument(id, piet_, houder));
    EXPECT_EQ(klaas_, houder);
    // Opening asks as for a lock in use; not opening leaves it his.
    scherm_->ZetKeuze(0);
    EXPECT_FALSE(toegang_.LeesGegevens(id));
    ASSERT_EQ(1u, scherm_->Vastgelegd().size());
    EXPECT_EQ("Wat wilt u doen", scherm_->Vastgelegd()[0].tekst);
    EXPECT_EQ(std::to_string(klaas_), Lock(id));

    // Not seen for longer than his program's look allows: it no longer runs, and the lock goes without asking.
    Sql("UPDATE HlvDocumenten SET LockGezien = " + DatumTijdLiteral(HuidigDialect(), "2021-03-01 09:00:00") +
        " WHERE ID = " + std::to_string(id));
    scherm_->Wis();
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
    EXPECT_EQ(std::to_string(piet_), Lock(id));
    toegang_.BestandVrijgevenDocument(id);
}

TEST_P(DocumentToegangTest, TheLookMarksTheLocksOfThisProgramAsSeen)
{
    Begin();
    const int id = Document("inhoud");
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    auto gezien = [&] {
        return Module().Verbinding()->Query("SELECT LockGezien FROM HlvDocumenten WHERE ID = " + std::to_string(id),
                                            {}).rows[0][0];
    };
    EXPECT_FALSE(gezien().IsNull());
    Sql("UPDATE HlvDocumenten SET LockGezien = " + DatumTijdLiteral(HuidigDialect(), "2021-03-01 09:00:00") +
        " WHERE ID = " + std::to_string(id));
    const double oud = gezien().AsDateTime();
    // The look marks at its first run and then once per refresh time of the clock it is given (a clock of its
    // own, later than any a test before gave it).
    const std::int64_t t0 = 1'000'000'000'000 + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now().time_since_epoch())
                                                    .count();
    ControleerVerbinding(t0);
    const double eerst = gezien().AsDateTime();
    EXPECT_GT(eerst, oud + 365);
    Sql("UPDATE HlvDocumenten SET LockGezien = " + DatumTijdLiteral(HuidigDialect(), "2021-03-01 09:00:00") +
        " WHERE ID = " + std::to_string(id));
    ControleerVerbinding(t0 + kLockGezienVerversenMs - 1);
    EXPECT_EQ(oud, gezien().AsDateTime());
    ControleerVerbinding(t0 + kLockGezienVerversenMs);
    EXPECT_GT(gezien().AsDateTime(), oud + 365);
    EXPECT_FALSE(LockVerlorenZonderVerbinding(id));
    // Another user whose program still runs asks for it: it stays this program's.
    std::int64_t houder = 0;
    EXPECT_FALSE(LockDocument(id, klaas_, houder));
    EXPECT_EQ(piet_, houder);
    toegang_.BestandVrijgevenDocument(id);
}

// Klaas's program, a process of its own, opens the return as the program does (its lock, its session mark and
// the time it was seen) and is killed: within seconds nothing holds its mark any more, but it was seen running
// just now, so that opening the return asks as for a lock in use; once it has not been seen for longer than a
// running program's look allows, the lock goes without asking.
TEST_P(DocumentToegangTest, AKilledProgramsLockIsAskedForUntilItsHolderIsLongGone)
{
    Begin();
    const int id = Document("inhoud");
    auto klaas = OpPostgres()
                     ? std::make_unique<Programma>(
                           DOCUMENT_LOCK_PROBE,
                           QStringList{"pg", QString::fromStdString(pg_.host + ":" + pg_.port),
                                       QString::fromStdString(database_), QString::fromStdString(pg_.user)},
                           QString::fromStdString(pg_.password))
                     : std::make_unique<Programma>(DOCUMENT_LOCK_PROBE,
                                                   QStringList{"sqlite", QString::fromStdString(bestand_)}, "");
    ASSERT_TRUE(klaas->Gestart());
    ASSERT_EQ("ok", klaas->Vraag("verbind"));
    ASSERT_EQ("1 0", klaas->Vraag("lock " + std::to_string(id) + " " + std::to_string(klaas_)));
    ASSERT_EQ(std::to_string(klaas_), Lock(id));
    ASSERT_FALSE(Module().Verbinding()->Query("SELECT LockGezien FROM HlvDocumenten WHERE ID = " +
                                                  std::to_string(id), {}).rows[0][0].IsNull());
    std::int64_t houder = 0;
    EXPECT_FALSE(LockDocument(id, piet_, houder));
    EXPECT_EQ(klaas_, houder);
    EXPECT_TRUE(DocumentLockLeeft(id, klaas_));

    klaas->Dood();
    // The server ends the session when it sees the connection go; the kernel drops the file lock at once.
    const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (DocumentLockLeeft(id, klaas_) && std::chrono::steady_clock::now() < grens)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(DocumentLockLeeft(id, klaas_));
    // Seen just now: not taken without asking; not opening leaves it his.
    EXPECT_FALSE(LockDocument(id, piet_, houder));
    EXPECT_EQ(klaas_, houder);
    scherm_->ZetKeuze(0);
    EXPECT_FALSE(toegang_.LeesGegevens(id));
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("Wat wilt u doen", Meldingen()[0]);
    EXPECT_EQ(std::to_string(klaas_), Lock(id));

    // Not seen for longer than the look allows: the lock is taken without a question.
    Sql("UPDATE HlvDocumenten SET LockGezien = " + DatumTijdLiteral(HuidigDialect(), "2021-03-01 09:00:00") +
        " WHERE ID = " + std::to_string(id));
    scherm_->Wis();
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
    EXPECT_EQ(std::to_string(piet_), Lock(id));
    toegang_.BestandVrijgevenDocument(id);
}

TEST_P(DocumentToegangTest, ASaveAfterAnotherUserFreedTheReturnIsRefusedAndKeepsBothWorks)
{
    Begin();
    const int id = Document("begin");
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    venster_.bestand = "alpha bv 2021";
    Typ("werk van piet");
    ASSERT_EQ(id, toegang_.BewaarDocument(id));
    EXPECT_EQ("werk van piet", Inhoud(id));

    // Klaas frees the return and opens it in his program; Piet saves again: refused, naming Klaas, and
    // nothing of Klaas's return changes.
    HoudVast(id, klaas_);
    Typ("meer werk van piet");
    scherm_->Wis();
    EXPECT_EQ(0, toegang_.BewaarDocument(id));
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("De aangifte alpha bv 2021 is niet opgeslagen.\r\n"
              "Klaas Klaassen heeft de aangifte vrijgegeven en geopend, en bewerkt haar nu.\r\n"
              "Uw wijzigingen staan nog op het scherm. Bewaar ze met Bestand > \"Exporteren naar een solo bestand\", of\r\n"
              "sla opnieuw op nadat Klaas Klaassen de aangifte heeft gesloten.",
              Meldingen()[0]);
    EXPECT_EQ("werk van piet", Inhoud(id));
    EXPECT_EQ(std::to_string(klaas_), Lock(id));

    // Klaas saves and closes: the return changed since Piet read it, so Piet's retry is refused too.
    ander_->Execute("UPDATE HlvDocumenten SET DatumMutatie = ?, LockGebruikerID = NULL WHERE ID = " +
                        std::to_string(id),
                    {ado::Value::DatumTijd(46100.25)});
    ander_->ReleaseSessionMark(id, klaas_);
    scherm_->Wis();
    EXPECT_EQ(0, toegang_.BewaarDocument(id));
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ(0u, Meldingen()[0].find("De aangifte alpha bv 2021 is niet opgeslagen.\r\n"
                                      "Een andere gebruiker heeft de aangifte vrijgegeven en sindsdien opgeslagen."));
    EXPECT_EQ("werk van piet", Inhoud(id));
    EXPECT_EQ("NULL", Lock(id));
}

TEST_P(DocumentToegangTest, ASaveRetriedAfterTheOtherClosedWithoutSavingGoesThrough)
{
    Begin();
    const int id = Document("begin");
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    HoudVast(id, klaas_);
    Typ("werk van piet");
    EXPECT_EQ(0, toegang_.BewaarDocument(id));
    // Klaas closes without saving: the lock goes, the return is as Piet read it.
    ander_->Execute("UPDATE HlvDocumenten SET LockGebruikerID = NULL WHERE ID = " + std::to_string(id), {});
    ander_.reset();
    scherm_->Wis();
    EXPECT_EQ(id, toegang_.BewaarDocument(id));
    EXPECT_TRUE(Meldingen().empty());
    EXPECT_EQ("werk van piet", Inhoud(id));
    EXPECT_EQ(std::to_string(piet_), Lock(id));
    EXPECT_TRUE(DocumentLockLeeft(id, piet_));
}

TEST_P(DocumentToegangTest, ALockedDocumentOpensReadOnlyAndRefusesToSave)
{
    Begin();
    const int id = Document("inhoud", true, 0);
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    EXPECT_TRUE(venster_.alleenLezen);
    EXPECT_EQ(0, toegang_.OpenModus);
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("alpha bv 2021.v22a\r\nDeze aangifte is vergrendeld. Veranderingen die u maakt kunnen \r\n"
              "niet worden opgeslagen. Om de aangifte verder te bewerken, ga naar \r\n"
              "tab Algemeen, pagina Gegevens aangifte om de aangifte ontgrendelen. ",
              Meldingen()[0]);
    EXPECT_EQ("NULL", Lock(id));
    scherm_->Wis();
    EXPECT_EQ(0, toegang_.BewaarDocument(id));
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("alpha bv 2021\r\nDit is een alleen-lezen bestand en kan niet worden opgeslagen", Meldingen()[0]);
}

TEST_P(DocumentToegangTest, AnotherUsersTakeOutOpensInModeOneAndKeepsItsLock)
{
    Begin();
    const int id = Document("inhoud", true, klaas_);
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    EXPECT_EQ(1, toegang_.OpenModus);
    EXPECT_TRUE(toegang_.AnderUitgenomen);
    EXPECT_TRUE(venster_.alleenLezen);
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ(0u, Meldingen()[0].find("alpha bv 2021.v22a\r\nDeze aangifte is uitgenomen door Klaas Klaassen\r\n"));
    venster_.alleenLezen = false;  // even when the window were writable, a take-out keeps its holder
    toegang_.BestandVrijgevenDocument(id);
    EXPECT_EQ(std::to_string(klaas_), Lock(id));
}

TEST_P(DocumentToegangTest, BatchModeTakesNoLockAndShowsNothing)
{
    Begin();
    const int vrij = Document("a");
    const int vergrendeld = Document("b", true, 0);
    venster_.batch = true;
    EXPECT_TRUE(toegang_.LeesGegevens(vrij));
    EXPECT_EQ("NULL", Lock(vrij));
    EXPECT_TRUE(toegang_.LeesGegevens(vergrendeld));
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
}

TEST_P(DocumentToegangTest, SavingADeletedRowOffersANewDocumentAndCancelStoresNothing)
{
    Begin();
    const int id = Document("oud");
    Sql("UPDATE HlvDocumenten SET Flag = 0 WHERE ID = " + std::to_string(id));
    venster_.bestand = "/data/Alpha BV 2021";
    venster_.stream.Write("nieuw", 5);
    const std::int64_t voor = Aantal("HlvDocumenten");
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_EQ(0, toegang_.BewaarDocument(id));
    EXPECT_EQ(voor, Aantal("HlvDocumenten"));
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("Oorspronkelijk document met ID = " + std::to_string(id) +
                  " niet gevonden.\r\nKlik op Ok om in een nieuw document op te slaan.",
              Meldingen()[0]);

    scherm_->ZetAntwoord(mrOk);
    const int nieuw = toegang_.BewaarDocument(id);
    ASSERT_NE(0, nieuw);
    EXPECT_NE(id, nieuw);
    HlvDocumentenRec rec;
    ASSERT_TRUE(GetDocument(nieuw, rec, false));
    EXPECT_EQ("alpha bv 2021.v22a", rec.Bestandsnaam);
    EXPECT_EQ("/data/Alpha BV 2021", rec.Omschrijving);
    EXPECT_EQ(piet_, rec.LockGebruikerID);
    EXPECT_EQ(1, Aantal("HlvDocumentenGebruikers", "DocumentID = " + std::to_string(nieuw)));
    TMemoryStream terug;
    ASSERT_TRUE(LaadBlob(rec.Blobtabel, rec.BlobID, terug));
    EXPECT_EQ(5, terug.Size());
}

// A whole save runs in a transaction of its own (the return with its client link): the question about the gone
// row comes after that transaction has ended (the test programs fail a question asked inside one), and Ok saves
// again, into a new document; Cancel stores nothing.
TEST_P(DocumentToegangTest, AWholeSaveAsksAboutADeletedRowOutsideItsTransaction)
{
    Begin();
    const int id = Document("oud");
    Sql("UPDATE HlvDocumenten SET Flag = 0 WHERE ID = " + std::to_string(id));
    venster_.bestand = "/data/Alpha BV 2021";
    venster_.stream.Write("nieuw", 5);
    const std::int64_t voor = Aantal("HlvDocumenten");
    auto bewaar = [&] {
        return toegang_.BewaarMetUitkomst([&] {
            THlvTransactie transactie;
            return toegang_.BewaarMetUitkomst([&] { return toegang_.BewaarDocument(id); });
        });
    };
    const std::string vraag = "Oorspronkelijk document met ID = " + std::to_string(id) +
                              " niet gevonden.\r\nKlik op Ok om in een nieuw document op te slaan.";
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_EQ(0, bewaar());
    EXPECT_EQ(voor, Aantal("HlvDocumenten"));
    ASSERT_EQ(std::vector<std::string>{vraag}, Meldingen());

    scherm_->ZetAntwoord(mrOk);
    const int nieuw = bewaar();
    ASSERT_NE(0, nieuw);
    EXPECT_NE(id, nieuw);
    EXPECT_EQ(voor + 1, Aantal("HlvDocumenten"));
    EXPECT_EQ((std::vector<std::string>{vraag, vraag}), Meldingen());
    HlvDocumentenRec rec;
    ASSERT_TRUE(GetDocument(nieuw, rec, false));
    EXPECT_EQ(piet_, rec.LockGebruikerID);
    TMemoryStream terug;
    ASSERT_TRUE(LaadBlob(rec.Blobtabel, rec.BlobID, terug));
    EXPECT_EQ(5, terug.Size());
    // The next save of the new document asks nothing.
    EXPECT_EQ(nieuw, toegang_.BewaarMetUitkomst([&] { return toegang_.BewaarDocument(nieuw); }));
    EXPECT_EQ(2u, Meldingen().size());
}

// A new return saved while the form still holds the description of the return opened before it is stored under
// its own name, at its first save and at the next; the return opened keeps its description.
TEST_P(DocumentToegangTest, ANewReturnIsStoredUnderItsOwnNameNotThePreviousReturns)
{
    Begin();
    const int molen = Document("molen");
    Sql("UPDATE HlvDocumenten SET Omschrijving = 'Molen VPB 2021' WHERE ID = " + std::to_string(molen));
    ASSERT_TRUE(toegang_.LeesGegevens(molen));
    ASSERT_EQ("Molen VPB 2021", venster_.omschrijving);
    ASSERT_EQ(molen, toegang_.BewaarDocument(molen));

    venster_.ResetAlles();
    venster_.bestand = "Noord 2021";
    Typ("noord");
    const int noord = toegang_.BewaarDocument(0);
    ASSERT_NE(0, noord);
    ASSERT_NE(molen, noord);
    ASSERT_EQ(noord, toegang_.BewaarDocument(noord));
    for (const auto& [id, omschrijving] : {std::pair{molen, "Molen VPB 2021"}, std::pair{noord, "Noord 2021"}}) {
        HlvDocumentenRec rec;
        ASSERT_TRUE(GetDocument(id, rec, false)) << id;
        EXPECT_EQ(omschrijving, rec.Omschrijving) << id;
    }
}

// What a save writes beside the return (the state of its send file) is prepared before the save's transaction
// begins, where the return on screen is read (a build of its instance takes a while), and written in it: the
// transaction, which holds the database's write lock, only compares and writes. A new document is prepared as
// one without an ID.
TEST_P(DocumentToegangTest, WhatASaveWritesBesideTheReturnIsPreparedBeforeItsTransaction)
{
    Begin();
    const int id = Document("inhoud");
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    std::vector<std::string> stappen;
    const auto stap = [&](const char* wat, std::int64_t document) {
        stappen.push_back(std::string(wat) + " " + std::to_string(document) +
                          (Module().InTransactie() ? " in transactie" : ""));
    };
    const auto vorige = BijOpslaanInDatabase();
    BijOpslaanInDatabase() = [&](std::int64_t document) -> TInOpslagTransactie {
        stap("voor", document);
        return [&](std::int64_t opgeslagen) { stap("in", opgeslagen); };
    };
    Typ("nieuw");
    const int opgeslagen = toegang_.BewaarDocument(id);
    venster_.ResetAlles();
    venster_.bestand = "Noord 2021";
    Typ("noord");
    const int noord = toegang_.BewaarDocument(0);
    BijOpslaanInDatabase() = vorige;
    EXPECT_EQ(id, opgeslagen);
    ASSERT_NE(0, noord);
    const std::string i = std::to_string(id), n = std::to_string(noord);
    EXPECT_EQ((std::vector<std::string>{"voor " + i, "in " + i + " in transactie", "voor 0",
                                        "in " + n + " in transactie"}),
              stappen);
}

// On the office server: a COMMIT held by a deferred trigger, whose answer the user gives up waiting for. A new
// return is told that it is not known yet whether it was stored, and keeps its ID, so that the next save does not
// store it a second time. The trigger waits for a lock the test holds, not for a time, so that a busy machine cannot
// finish the COMMIT before the program looks.
class OnbeantwoordeCommitTest : public DocumentToegangTest {
protected:
    // From now on every COMMIT that stores a return is held while a TVastgehoudenCommit holds its lock.
    void HoudCommitsVast()
    {
        Sql(std::string("CREATE FUNCTION proef_houd() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN ") +
            kHoudCommit + " RETURN NULL; END $$");
        Sql("CREATE CONSTRAINT TRIGGER proef_houd AFTER INSERT OR UPDATE ON HlvDocumenten DEFERRABLE "
            "INITIALLY"
            " DEFERRED FOR EACH ROW EXECUTE FUNCTION proef_houd()");
    }
    // A save as the main window runs it; the message it threw, empty when none.
    static std::string BewaarMetFout(TDocumentToegang& toegang, int id)
    {
        try {
            toegang.BewaarMetUitkomst([&] { return toegang.BewaarDocument(id); });
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
    // Until no session runs a COMMIT any more (a minute at most).
    void WachtOpOudeCommit()
    {
        const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Direct()
                    ->Query("SELECT 1 FROM pg_stat_activity WHERE query = 'COMMIT' AND state = 'active'", {})
                    .rows.empty() &&
               std::chrono::steady_clock::now() < grens)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST_P(OnbeantwoordeCommitTest, ANewReturnWhoseCommitWentUnansweredIsToldTheOutcomeAndKeepsItsId)
{
    Begin();
    Sql(std::string("CREATE FUNCTION proef_houd() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN ") + kHoudCommit +
        " RETURN NULL; END $$");
    Sql("CREATE CONSTRAINT TRIGGER proef_houd AFTER INSERT OR UPDATE ON HlvDocumenten DEFERRABLE INITIALLY"
        " DEFERRED FOR EACH ROW EXECUTE FUNCTION proef_houd()");
    struct Geval {
        const char* naam;
        bool wachtOpUitkomst; // the user waits for the outcome, or gives that up too
    };
    for (const Geval g : {Geval{"Noord 2021", true}, Geval{"Zuid 2021", false}}) {
        SCOPED_TRACE(g.naam);
        TVastgehoudenCommit commit([&] { return Direct(); }, g.wachtOpUitkomst);
        const ado::TDatabaseWachter vorige = ado::InstalleerDatabaseWachter(commit.Wachter());
        venster_.ResetAlles();
        venster_.bestand = g.naam;
        Typ("nieuw");
        scherm_->Wis();
        int id = 0;
        std::string fout;
        try {
            id = toegang_.BewaarMetUitkomst([&] { return toegang_.BewaarDocument(0); });
        } catch (const std::exception& e) {
            fout = e.what();
        }
        commit.Klaar();
        ado::InstalleerDatabaseWachter(vorige);
        // "Annuleren" on the COMMIT's note ended the wait, also for a user who would wait for the outcome: no
        // second wait comes, and while the server holds the COMMIT the outcome is not known yet.
        EXPECT_EQ(1, commit.Gewacht());
        EXPECT_NE(std::string::npos, fout.find("is nog niet bekend")) << fout;
        id = venster_.id;
        ASSERT_NE(0, id);
        // The old session finishes its COMMIT; the next save stores the return in its one row.
        commit.LaatLos();
        const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!Module().Verbinding()->Query("SELECT 1 FROM pg_stat_activity WHERE query = 'COMMIT' AND"
                                             " state = 'active'", {}).rows.empty() &&
               std::chrono::steady_clock::now() < grens)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Typ("later");
        EXPECT_EQ(id, toegang_.BewaarDocument(id));
        EXPECT_EQ(1, Module().Verbinding()->Query("SELECT COUNT(*) FROM HlvDocumenten WHERE Omschrijving = ?",
                                                  {ado::Value(std::string(g.naam))}).rows[0][0].AsInteger());
        EXPECT_EQ("later", Inhoud(id));
    }
}

// A new return whose COMMIT was left not yet known, saved again while the old session still runs that COMMIT:
// the save first finds out what became of it, waiting with the note while the server runs it, and the return
// ends in one row whatever the outcome. It lands during the wait: the save stores into that row. The user
// cancels the wait: nothing is stored now, and a later save finds it out. The server ends the old session: the
// user is told that the return was not stored, and the save stores it in a new row without the question for a
// missing row.
TEST_P(OnbeantwoordeCommitTest, ASecondSaveFindsTheUnknownOutcomeOutFirstAndNeverStoresTheReturnTwice)
{
    Begin();
    Sql(std::string("CREATE FUNCTION proef_houd() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN ") + kHoudCommit +
        " RETURN NULL; END $$");
    Sql("CREATE CONSTRAINT TRIGGER proef_houd AFTER INSERT OR UPDATE ON HlvDocumenten DEFERRABLE INITIALLY"
        " DEFERRED FOR EACH ROW EXECUTE FUNCTION proef_houd()");
    enum class Daarna { Landt, Annuleren, Beeindigd };
    struct Geval {
        const char* naam;
        Daarna daarna;
    };
    for (const Geval g : {Geval{"Noord 2021", Daarna::Landt}, Geval{"Zuid 2021", Daarna::Annuleren},
                          Geval{"West 2021", Daarna::Beeindigd}}) {
        SCOPED_TRACE(g.naam);
        auto rijen = [&] {
            return Direct()->Query("SELECT COUNT(*) FROM HlvDocumenten WHERE Omschrijving = ?",
                                   {ado::Value(std::string(g.naam))}).rows[0][0].AsInteger();
        };
        TVastgehoudenCommit commit([&] { return Direct(); }, false);
        // A save as the main window runs it: the window takes the stored ID.
        auto bewaar = [&] {
            std::string fout;
            try {
                if (const int id = toegang_.BewaarMetUitkomst([&] { return toegang_.BewaarDocument(venster_.id); }))
                    venster_.id = id;
            } catch (const std::exception& e) {
                fout = e.what();
            }
            return fout;
        };
        venster_.ResetAlles();
        venster_.bestand = g.naam;
        Typ("nieuw");
        std::string fout;
        {
            const ado::TDatabaseWachter vorige = ado::InstalleerDatabaseWachter(commit.Wachter());
            fout = bewaar();
            commit.Klaar();
            ado::InstalleerDatabaseWachter(vorige);
        }
        ASSERT_NE(std::string::npos, fout.find("is nog niet bekend")) << fout;
        const int id = venster_.id;
        ASSERT_NE(0, id);
        const std::int64_t oudProces =
            Direct()->Query("SELECT pid FROM pg_stat_activity WHERE query = 'COMMIT' AND state = 'active' AND"
                            " datname = current_database()", {})
                .rows[0][0]
                .AsInteger();
        if (g.daarna == Daarna::Beeindigd) {
            auto ander = Direct();
            ander->Query("SELECT pg_terminate_backend(CAST(? AS integer))", {ado::Value(oudProces)});
            while (ander->Query("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = CAST(? AS integer)",
                                {ado::Value(oudProces)}).rows[0][0].AsInteger() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // No later COMMIT is held.
            commit.LaatLos();
        }

        // The second save, with the old COMMIT still held: the user at the note of its look (on the connection
        // made, while the COMMIT is held) waits while the old COMMIT lands, or cancels. Any other note (a busy
        // machine's slow statement) is waited out.
        int notities = 0;
        bool eigen = false;
        auto kijker = Direct();
        const ado::TDatabaseWachter vorige = ado::InstalleerDatabaseWachter(
            [&](const std::function<bool()>& klaar, const std::function<void()>& annuleer) {
                if (!eigen && notities == 0 && Module().Verbinding()->IsOpen()) {
                    eigen = true;
                    const bool vast = CommitVastOpSlot(*kijker);
                    eigen = false;
                    if (vast) {
                        ++notities;
                        if (g.daarna == Daarna::Annuleren)
                            annuleer();
                        else
                            commit.LaatLos();
                    }
                }
                while (!klaar())
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
        scherm_->Wis();
        Typ("later");
        fout = bewaar();
        ado::InstalleerDatabaseWachter(vorige);
        const std::vector<std::string> meldingen = Meldingen();
        for (const std::string& m : meldingen)
            EXPECT_EQ(std::string::npos, m.find("niet gevonden")) << m;
        switch (g.daarna) {
        case Daarna::Landt:
            EXPECT_EQ("", fout);
            EXPECT_EQ(1, notities);
            EXPECT_TRUE(meldingen.empty()) << ::testing::PrintToString(meldingen);
            EXPECT_EQ(id, venster_.id);
            break;
        case Daarna::Annuleren:
            EXPECT_NE(std::string::npos, fout.find("is nog niet bekend")) << fout;
            EXPECT_NE(std::string::npos, fout.find("Er is nu niets opgeslagen")) << fout;
            // The save's own message names the return ("Fout bij het opslaan van" + its name): the reason does not.
            EXPECT_EQ(std::string::npos, fout.find(g.naam)) << fout;
            EXPECT_EQ(1, notities);
            EXPECT_EQ(id, venster_.id);
            // The old COMMIT lands; the next save stores into its row.
            commit.LaatLos();
            while (rijen() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ("nieuw", Inhoud(id));
            EXPECT_EQ("", bewaar());
            break;
        case Daarna::Beeindigd:
            EXPECT_EQ("", fout);
            EXPECT_EQ(0, notities);
            ASSERT_EQ(1u, meldingen.size()) << ::testing::PrintToString(meldingen);
            EXPECT_NE(std::string::npos, meldingen[0].find("toen niet is opgeslagen")) << meldingen[0];
            EXPECT_NE(std::string::npos, meldingen[0].find("Nu is de aangifte wel opgeslagen")) << meldingen[0];
            EXPECT_NE(id, venster_.id);
            break;
        }
        commit.LaatLos();
        std::fprintf(stderr, "[ cijfer   ] %s: rows after the second save %lld\n", g.naam,
                     static_cast<long long>(rijen()));
        EXPECT_EQ(1, rijen());
        EXPECT_EQ("later", Inhoud(venster_.id));
    }
}

// Piet's save of an open return gets no answer and he gives up waiting; its COMMIT lands after all. He closes
// the return; Klaas opens it, saves and closes it; Piet opens it and saves: his earlier save was stored, and
// nothing tells him otherwise.
TEST_P(OnbeantwoordeCommitTest, AColleaguesSaveAfterAHeldSaveLandedNeverMakesItNotStored)
{
    Begin();
    HoudCommitsVast();
    const int id = Document("begin");
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    venster_.bestand = "alpha bv 2021";
    Typ("werk van piet");
    {
        TVastgehoudenCommit commit([&] { return Direct(); }, false);
        const ado::TDatabaseWachter vorige = ado::InstalleerDatabaseWachter(commit.Wachter());
        const std::string fout = BewaarMetFout(toegang_, id);
        commit.Klaar();
        ado::InstalleerDatabaseWachter(vorige);
        ASSERT_NE(std::string::npos, fout.find("is nog niet bekend")) << fout;
        commit.LaatLos();
        WachtOpOudeCommit();
    }
    ASSERT_EQ("werk van piet", Inhoud(id));
    toegang_.BestandVrijgevenDocument(id);

    ProefVenster klaasVenster;
    klaasVenster.gebruiker = klaas_;
    TDocumentToegang klaas{klaasVenster};
    ASSERT_TRUE(klaas.LeesGegevens(id));
    klaasVenster.bestand = "alpha bv 2021";
    klaasVenster.stream.Clear();
    klaasVenster.stream.Write("werk van klaas", 14);
    EXPECT_EQ("", BewaarMetFout(klaas, id));
    klaas.BestandVrijgevenDocument(id);
    ASSERT_EQ("werk van klaas", Inhoud(id));

    ASSERT_TRUE(toegang_.LeesGegevens(id));
    venster_.bestand = "alpha bv 2021";
    Typ("meer werk van piet");
    scherm_->Wis();
    EXPECT_EQ("", BewaarMetFout(toegang_, id));
    EXPECT_TRUE(Meldingen().empty()) << ::testing::PrintToString(Meldingen());
    EXPECT_EQ("meer werk van piet", Inhoud(id));
}

// A database without a place for the save's mark (a secured database on which no administrator has logged in
// since the program came): the user who gives up waiting for a save is told that its outcome cannot be found
// out and that he may save again, and the next save is stored, never refused for the rest of the run.
TEST_P(OnbeantwoordeCommitTest, ASaveOnADatabaseWithoutTheMarkIsNeverRefusedForGood)
{
    Begin();
    Sql("ALTER TABLE HlvDocumenten DROP COLUMN OpslagMerk");
    Sql("DROP TABLE IF EXISTS HlvOpslagMerkRijen");
    HoudCommitsVast();
    const int id = Document("begin");
    ASSERT_TRUE(toegang_.LeesGegevens(id));
    venster_.bestand = "alpha bv 2021";
    Typ("werk van piet");
    TVastgehoudenCommit commit([&] { return Direct(); }, false);
    {
        const ado::TDatabaseWachter vorige = ado::InstalleerDatabaseWachter(commit.Wachter());
        const std::string fout = BewaarMetFout(toegang_, id);
        commit.Klaar();
        ado::InstalleerDatabaseWachter(vorige);
        EXPECT_NE(std::string::npos, fout.find("kan het programma niet nagaan")) << fout;
        EXPECT_NE(std::string::npos, fout.find("sla ze opnieuw op")) << fout;
    }
    commit.LaatLos();
    WachtOpOudeCommit();
    Typ("meer werk van piet");
    scherm_->Wis();
    EXPECT_EQ("", BewaarMetFout(toegang_, id));
    EXPECT_TRUE(Meldingen().empty()) << ::testing::PrintToString(Meldingen());
    EXPECT_EQ("meer werk van piet", Inhoud(id));
}

INSTANTIATE_TEST_SUITE_P(Engines, OnbeantwoordeCommitTest, ::testing::Values(TestEngine::Postgres), EngineNaam);

TEST_P(DocumentToegangTest, TwoConnectionsRaceAndExactlyOneWins)
{
    Begin();
    const int id = Document("inhoud");
    auto ander = Direct();
    const std::string neem = "UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(klaas_) + " WHERE ID = " +
                             std::to_string(id) + " AND LockGebruikerID IS NULL";
    EXPECT_TRUE(toegang_.BestandsToegangDocument(id));
    EXPECT_EQ(0, ander->Execute(neem, {}));
    toegang_.BestandVrijgevenDocument(id);
    EXPECT_EQ(1, ander->Execute(neem, {}));
    ASSERT_TRUE(ander->TakeSessionMark(id, klaas_));
    scherm_->ZetKeuze(0);
    EXPECT_FALSE(toegang_.BestandsToegangDocument(id));
    EXPECT_EQ(std::to_string(klaas_), Lock(id));
}

TEST_P(DocumentToegangTest, ADamagedReturnReportsAndReleasesTheLock)
{
    Begin();
    const int id = Document("rommel");
    venster_.kapot = true;
    EXPECT_FALSE(toegang_.LeesGegevens(id));
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("Fout bij openen van alpha bv 2021 (" + std::to_string(id) + ")\n\rOngeldig aangiftebestand",
              Meldingen()[0]);
    EXPECT_EQ("NULL", Lock(id));

    // A stored stream that does not read says so in Dutch, with the roads forward.
    scherm_->Wis();
    venster_.kapot = false;
    venster_.onleesbaar = true;
    EXPECT_FALSE(toegang_.LeesGegevens(id));
    ASSERT_EQ(1u, Meldingen().size());
    EXPECT_EQ("Fout bij openen van alpha bv 2021 (" + std::to_string(id) + ")\n\r"
              "De opgeslagen aangifte is beschadigd en kan niet worden gelezen.\r\n"
              "Verwijder of vervang deze aangifte via Bestandsbeheer (F2), of zet een reservekopie van de database "
              "terug.",
              Meldingen()[0]);
    EXPECT_EQ("NULL", Lock(id));
}

TEST_P(DocumentToegangTest, TakingOutWritesTheFileWithOnlyAllowedCharacters)
{
    Begin();
    const int id = Document("inhoud");
    venster_.id = id;
    venster_.inDatabase = true;
    venster_.bestand = "Alpha/B*V: 2021 (\xE9\xE9n) #1";
    toegang_.NeemUit("/uit");
    ASSERT_EQ(1u, venster_.geschreven.size());
    EXPECT_EQ("/uit/BV 2021 (n) #1", venster_.geschreven[0]);
    EXPECT_EQ("Alpha/B*V: 2021 (\xE9\xE9n) #1", venster_.bestand);
    EXPECT_TRUE(venster_.inDatabase);
    HlvDocumentenRec rec;
    ASSERT_TRUE(GetDocument(id, rec, false));
    EXPECT_TRUE(rec.AlleenLezen);
    EXPECT_EQ(piet_, rec.LockGebruikerID);
    EXPECT_TRUE(toegang_.DocumentBestaat(id));
    EXPECT_FALSE(toegang_.DocumentBestaat(0));
}

HALVORIN_BEIDE_ENGINES(DocumentToegangTest);

// ---- The lock file of a return file.

class LockBestandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(map_.isValid()); }
    std::string Map() const { return map_.path().toStdString() + "/"; }

    QTemporaryDir map_;
    ScopedRecordingInteraction scherm_;
    ProefVenster venster_;
    TDocumentToegang toegang_{venster_};
};

TEST_F(LockBestandTest, TheLockFileIsMadeOnceAndAnExistingOneAsks)
{
    const std::string pad = Map() + "Alpha BV 2021.V22A";
    EXPECT_EQ(Map() + "Alpha BV 2021.V22A$", LockBestandsnaam(pad, "V22A"));
    EXPECT_EQ("alpha bv 2021.v22a", GetDocumentBestandsnaam(pad, "V22A"));
    ASSERT_TRUE(toegang_.BestandsToegang(pad));
    std::ifstream in(Map() + "Alpha BV 2021.V22A$");
    std::string regel;
    std::getline(in, regel);
    EXPECT_EQ(Map() + "Alpha BV 2021\r", regel);

    scherm_->ZetKeuze(0);
    EXPECT_FALSE(toegang_.BestandsToegang(pad));
    ASSERT_EQ(1u, scherm_->Vastgelegd().size());
    EXPECT_EQ("Wat wilt u doen", scherm_->Vastgelegd()[0].tekst);
    scherm_->ZetKeuze(2);
    EXPECT_TRUE(toegang_.BestandsToegang(pad));
    toegang_.BestandVrijgeven(pad);
    EXPECT_FALSE(fs::exists(Map() + "Alpha BV 2021.V22A$"));
    toegang_.BestandVrijgeven(pad);  // a missing lock file is no error
    EXPECT_EQ(2u, scherm_->Vastgelegd().size());
}

TEST_F(LockBestandTest, ALockFilePathOf261CharactersIsRefused)
{
    for (const auto& [deel, toegestaan] : {std::pair{255, false}, std::pair{254, true}}) {
        // The path without its extension has `deel` characters; the lock-file path adds 6.
        const std::string basis = Map();
        const std::string zonder = basis + std::string(static_cast<std::size_t>(deel) - basis.size(), 'a');
        scherm_->Wis();
        EXPECT_EQ(toegestaan, toegang_.BestandsToegang(zonder + ".V22A")) << deel;
        EXPECT_EQ(toegestaan ? 0u : 1u, scherm_->Vastgelegd().size()) << deel;
        if (!toegestaan) {
            EXPECT_EQ(0u, scherm_->Vastgelegd()[0].tekst.find(
                              "De bestandsnaam inclusief het pad is langer dan toegestaan:\r\n"));
        }
    }
}

TEST_F(LockBestandTest, TwoProcessesCannotBothTakeTheLock)
{
    const std::string pad = Map() + "Race.V22A";
    const std::string lock = Map() + "Race.V22A$";
    // Twenty processes open the same return file at the same moment; exactly one takes the lock, the others
    // find it taken and (answering "Bestand niet openen") do not open.
    std::vector<pid_t> kinderen;
    for (int i = 0; i < 20; ++i) {
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            RecordingUserInteraction antwoord;
            InstallUserInteraction(&antwoord);
            antwoord.ZetKeuze(0);
            ProefVenster venster;
            TDocumentToegang toegang(venster);
            ::_exit(toegang.BestandsToegang(pad) ? 0 : 1);
        }
        kinderen.push_back(kind);
    }
    int gelukt = 0;
    for (pid_t kind : kinderen) {
        int status = 0;
        ::waitpid(kind, &status, 0);
        gelukt += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
    }
    EXPECT_EQ(1, gelukt);
    // This program now finds the lock taken and asks.
    scherm_->ZetKeuze(0);
    EXPECT_FALSE(toegang_.BestandsToegang(pad));
    EXPECT_EQ(1u, scherm_->Vastgelegd().size());
}

} // namespace
} // namespace halvorin::testing
