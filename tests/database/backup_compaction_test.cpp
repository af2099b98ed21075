// Back-up and compaction of the database file; the server answers true without doing anything.

#include "database/office_database_fixture.h"

#include "common/transaction_guard.h"

#include "database/backup_compaction.h"
#include "foundation/date_routines.h"

#include <sys/stat.h>

namespace halvorin::testing {
namespace {

// Makes back-ups of a real database file, compacts it, and opens the results over a separate
// connection to count their rows. Compaction makes a back-up first and then rewrites the file,
// which needs the module's own connection closed, so the tests also check that the connection
// works again afterwards. What the user is shown is read from the recorded screen, and the answers
// to dialogs are queued there before the call. On the server the same calls answer true and show
// nothing.
class BackUpTest : public KantoorDatabaseTest {
protected:
    // Replaces the module's reading of settings: only this one setting answers the folder, others
    // come back empty. The folder is captured by value because the function outlives the call.
    void ZetBackUpMap(const std::string& map)
    {
        Module().Omgeving().LeesInstelling = [map](const std::string& sectie, const std::string& sleutel) {
            return sectie == "Algemeen" && sleutel == "SQLBackUp" ? map : std::string();
        };
    }

    // One transaction round all the inserts saves a commit for each row. The text length sets the
    // size of the file: 3000 rows of 1000 characters make about 3 MB.
    void VulKlanten(int aantal, std::size_t tekstLengte)
    {
        THlvDataModule& m = Module();
        m.BeginTransaction();
        for (int i = 0; i < aantal; ++i)
            Sql("INSERT INTO HlvKlanten (Klantnummer, TeamDossierNr, Flag) VALUES (?, ?, 1)",
                {std::to_string(i), std::string(tekstLengte, 'x')});
        m.EndTransaction();
    }

    // Opens the file on its own, so the count tells what is in that file and not what the module's
    // connection sees.
    std::int64_t AantalIn(const std::string& bestand, const std::string& tabel)
    {
        ado::ConnectParams p;
        p.databaseFile = bestand;
        return ado::OpenConnection(p)->Query("SELECT COUNT(*) FROM " + tabel, {}).rows[0][0].AsInteger();
    }

    // Keeps the order in which the texts were shown, so a test can check that the back-up precedes
    // the compaction.
    std::vector<std::string> BezigTeksten()
    {
        std::vector<std::string> t;
        for (const auto& v : scherm_->Vastgelegd())
            if (v.soort == VastgelegdeInteractie::Soort::BezigMetGetoond)
                t.push_back(v.tekst);
        return t;
    }

    // Makes the back-up of that moment impossible: its folder read-only and its name taken by a folder (the
    // second holds also for root, whom the first does not stop).
    void BlokkeerBackUp(double moment)
    {
        std::filesystem::create_directory(map_.filePath(QString::fromStdString(BackUpBestandsNaam(bestand_, moment)))
                                              .toStdString());
        ::chmod(map_.path().toStdString().c_str(), 0555);
    }
    // Has to follow BlokkeerBackUp in each test: while the folder is read-only, its files cannot
    // be removed when the test is over.
    void HefBlokkadeOp() { ::chmod(map_.path().toStdString().c_str(), 0755); }
};

// Back-up and compaction of the file itself; on the server they do nothing (see BackUpTest).
using BestandBackUpTest = BackUpTest;

// The name is B, the day number and six digits of the day's fraction. 31 December 2021 at noon is
// 44561.5, giving 44561 and 500000; a fraction of 0.0000006 rounds up to 000001.
TEST(BackUpNaam, NumberOfTheMomentAndTheExtensionOfTheDatabaseFile)
{
    const double moment = CodeerDatum(2021, 12, 31) + CodeerTijd(12, 0, 0, 0);
    EXPECT_EQ("B44561500000.db", BackUpBestandsNaam("/data/Halvorin.db", moment));
    EXPECT_EQ("B44561500000.sqlite", BackUpBestandsNaam("kantoor.sqlite", moment));
    // The dot belongs to the folder, so the name gets no extension.
    EXPECT_EQ("B44561500000", BackUpBestandsNaam("/data.d/kantoor", moment));
    EXPECT_EQ("B44561000001.db", BackUpBestandsNaam("x.db", CodeerDatum(2021, 12, 31) + 0.0000006));
}

TEST_P(BackUpTest, BackUpInTheSettingsFolderOrBesideTheDatabase)
{
    THlvDataModule& m = KantoorDatabase();
    if (OpPostgres()) {
        EXPECT_TRUE(MaakBackUp(m));
        EXPECT_TRUE(CompacteerDatabase(m, true));
        EXPECT_TRUE(CompacteerVoorUpdate(m));
        EXPECT_TRUE(scherm_->Vastgelegd().empty());
        return;
    }
    VulKlanten(50, 10);
    const double moment = CodeerDatum(2021, 12, 31) + 0.5;
    const std::string map = map_.filePath("SQLBackUp").toStdString();
    ZetBackUpMap(map);
    // The new rows are still only in the write-ahead log: the back-up must hold them all the same.
    ASSERT_GT(std::filesystem::file_size(bestand_ + "-wal"), 0u);
    // The fixed moment makes the file name predictable; with the half day it ends in 500000.
    ASSERT_TRUE(MaakBackUp(m, moment));
    const std::string kopie = map + "/B44561500000.db";
    // One file: the copy took its log in.
    EXPECT_FALSE(std::filesystem::exists(kopie + "-wal"));
    EXPECT_EQ(50, AantalIn(kopie, "HlvKlanten"));
    EXPECT_EQ(AantalIn(bestand_, "HlvFunctieCode"), AantalIn(kopie, "HlvFunctieCode"));
    // The copy is made under a temporary name, which must be gone once the back-up is complete.
    EXPECT_FALSE(std::filesystem::exists(kopie + ".tmp"));
    EXPECT_EQ(std::vector<std::string>{"Back-up maken van de database"}, BezigTeksten());

    // A folder that cannot be made: beside the database file.
    ZetBackUpMap("/proc/halvorin-backup");
    ASSERT_TRUE(MaakBackUp(m, moment));
    EXPECT_EQ(50, AantalIn(map_.filePath("B44561500000.db").toStdString(), "HlvKlanten"));
    EXPECT_TRUE(scherm_->Meldingen().empty());
    // The module's connection goes on working.
    EXPECT_EQ(50, Aantal("HlvKlanten"));
}

TEST_P(BestandBackUpTest, FailedBackUpShowsItsErrorAndLeavesTheDatabase)
{
    THlvDataModule& m = KantoorDatabase();
    VulKlanten(10, 10);
    const double moment = CodeerDatum(2021, 12, 31) + 0.25;
    // Must be given the same moment as MaakBackUp, because the blocked name is derived from it.
    BlokkeerBackUp(moment);
    // The result is kept and checked only after the folder is writable again, so a failing check
    // cannot leave it locked.
    const bool gelukt = MaakBackUp(m, moment);
    HefBlokkadeOp();
    EXPECT_FALSE(gelukt);
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(1u, meldingen.size());
    // Only the beginning is compared, as the cause of the failure follows it.
    EXPECT_EQ(0u,
              meldingen[0].tekst.find("Het maken van de reservekopie van de database is niet gelukt.\r\n"))
        << meldingen[0].tekst;
    EXPECT_EQ(10, Aantal("HlvKlanten"));
    EXPECT_EQ(10, AantalIn(bestand_, "HlvKlanten"));
    for (const auto& e : std::filesystem::directory_iterator(map_.path().toStdString()))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find(".tmp")) << e.path();
}

TEST_P(BestandBackUpTest, CompactionShrinksTheFileAndKeepsItsRows)
{
    THlvDataModule& m = KantoorDatabase();
    VulKlanten(3000, 1000);
    Sql("DELETE FROM HlvKlanten WHERE ID > 20");
    // Moves everything from the write-ahead log into the main file; without this the size measured
    // next would leave out pages still in the log.
    m.Verbinding()->Query("PRAGMA wal_checkpoint(TRUNCATE)", {});
    const auto voor = std::filesystem::file_size(bestand_);
    ZetBackUpMap(map_.filePath("SQLBackUp").toStdString());
    ASSERT_TRUE(CompacteerDatabase(m, true));
    // Of 3000 rows 20 remain, so the file must shrink to less than a quarter.
    EXPECT_LT(std::filesystem::file_size(bestand_) * 4, voor);
    EXPECT_TRUE(m.IsVerbonden());
    EXPECT_EQ(20, Aantal("HlvKlanten"));
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(1u, meldingen.size());
    EXPECT_EQ("De database is gecomprimeerd.", meldingen[0].tekst);
    EXPECT_EQ(mtInformation, meldingen[0].dialoogSoort);
    EXPECT_EQ((std::vector<std::string>{"Back-up maken van de database", "Comprimeren database"}), BezigTeksten());
    // The back-up holds the rows from before the compaction.
    int backUps = 0;
    for (const auto& e : std::filesystem::directory_iterator(map_.filePath("SQLBackUp").toStdString())) {
        EXPECT_EQ(20, AantalIn(e.path().string(), "HlvKlanten"));
        ++backUps;
    }
    EXPECT_EQ(1, backUps);
}

// Comprimeer itself throws while the module is connected. CompacteerDatabase answers false during
// a transaction and leaves that transaction intact: the row inserted before the call can still be
// committed.
TEST_P(BestandBackUpTest, CompactionNeedsTheConnectionClosedAndNoOpenTransaction)
{
    THlvDataModule& m = KantoorDatabase();
    EXPECT_THROW(Comprimeer(m, bestand_), std::runtime_error);
    {
        TOpzettelijkInTransactie opzet;
        m.BeginTransaction();
        Sql("INSERT INTO HlvKlanten (Klantnummer, Flag) VALUES ('in transactie', 1)");
        EXPECT_FALSE(CompacteerDatabase(m, false));
        m.EndTransaction();
    }
    EXPECT_EQ(1, Aantal("HlvKlanten"));
}

TEST_P(BestandBackUpTest, UpgradeGoesOnAfterAFailedCompactionOnlyWhenTheUserIgnoresIt)
{
    THlvDataModule& m = KantoorDatabase();
    const std::string echt = m.ConStrInfo().DataSource;
    // The same failure is played twice and differs only in the last answer: OK stops the upgrade,
    // Ignore lets it go on.
    for (const int antwoord : {int(mrOk), int(mrIgnore)}) {
        SCOPED_TRACE(antwoord);
        scherm_->Wis();
        // The database file cannot be reached: the back-up and the reconnection fail.
        m.ConStrInfo().DataSource = map_.filePath("weg/kantoor.db").toStdString();
        // The answers are used in the order of the messages. The first two are merely
        // acknowledged; the third belongs to the question whether to go on.
        scherm_->ZetAntwoord(mrOk);
        scherm_->ZetAntwoord(mrOk);
        scherm_->ZetAntwoord(antwoord);
        EXPECT_EQ(antwoord == mrIgnore, CompacteerVoorUpdate(m));
        const auto meldingen = scherm_->Meldingen();
        ASSERT_EQ(3u, meldingen.size());
        EXPECT_EQ(
            0u, meldingen[0].tekst.find("Het maken van de reservekopie van de database is niet gelukt.\r\n"));
        EXPECT_EQ("Het comprimeren van de database is niet gelukt.", meldingen[2].tekst);
        EXPECT_EQ(mtError, meldingen[2].dialoogSoort);
        EXPECT_EQ(Knop(mbOK) | Knop(mbIgnore), meldingen[2].knoppen);
        // The module is left without a connection, so the real path must be back before
        // connecting, for the next round and for the final count.
        m.ConStrInfo().DataSource = echt;
        m.Verbind("", "");
    }
    EXPECT_EQ(0, Aantal("HlvKlanten"));
}

HALVORIN_BEIDE_ENGINES(BackUpTest);
// Googletest tells suites apart by the name written in TEST_P, so the alias can run on the file
// engine alone.
INSTANTIATE_TEST_SUITE_P(Bestand, BestandBackUpTest, ::testing::Values(TestEngine::Sqlite), EngineNaam);

} // namespace
} // namespace halvorin::testing
