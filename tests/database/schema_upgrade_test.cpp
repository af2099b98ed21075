#include "database/office_database_fixture.h"

#include "common/transaction_guard.h"

#include "database/database_info.h"
#include "database/schema_upgrade.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/open_transactions.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <filesystem>

namespace halvorin::testing {
namespace {

class SchemaUpgradeTest : public KantoorDatabaseTest {
protected:
    // The module on the empty test database, logged in as an administrator.
    THlvDataModule& Leeg()
    {
        THlvDataModule& m = Module();
        m.HuidigeGebruiker.Gebruikersnaam = OpPostgres() ? pg_.user : "Algemeen";
        return m;
    }

    // The version row as the database holds it.
    THlvDatabaseInfoRec Rij()
    {
        THlvDataModule& m = Module();
        const THlvDatabaseInfoRec bewaard = m.DatabaseInfo;
        LeesDatabaseInfo(m);
        const THlvDatabaseInfoRec rij = m.DatabaseInfo;
        m.DatabaseInfo = bewaard;
        return rij;
    }

    void ZetRij(int nummer, const std::string& informatie)
    {
        Sql("UPDATE HlvDatabaseInfo SET UpdateNummer = ?, Informatie = ?",
            {ado::Value(std::int64_t{nummer}), ado::Value(informatie)});
    }

    std::vector<std::string> Kolommen(const std::string& tabel)
    {
        std::vector<std::string> uit;
        for (const ado::CatalogColumn& k : Module().Verbinding()->Columns(tabel))
            uit.push_back(k.name);
        return uit;
    }
};

TEST_P(SchemaUpgradeTest, EmptyDatabaseComesUpAtTheLastUpdateAndASecondConnectWritesNothing)
{
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    EXPECT_TRUE(scherm_->Meldingen().empty()) << scherm_->Meldingen().front().tekst;
    bool bezigGetoond = false;
    for (const auto& i : scherm_->Vastgelegd()) {
        bezigGetoond |= i.soort == VastgelegdeInteractie::Soort::BezigMetGetoond &&
                        i.tekst == "Bijwerken van de database...";
        EXPECT_NE(VastgelegdeInteractie::Soort::Resultaten, i.soort) << "a new database shows no change list";
    }
    EXPECT_TRUE(bezigGetoond);

    const THlvDatabaseInfoRec rij = Rij();
    EXPECT_EQ(62, rij.UpdateNummer);
    EXPECT_EQ("59B", rij.Informatie);
    EXPECT_TRUE(rij.UpdateOk);
    EXPECT_EQ(1, rij.MajorVersion);
    EXPECT_EQ(1, rij.MinorVersion);
    EXPECT_GT(rij.DatumMutatie, 0);

    // Every table of the creators exists, with the keys the steps add to the starting tables.
    for (const TTabelMaker& maker : TabelMakersInVolgorde())
        EXPECT_TRUE(TableExists(maker.tabel)) << maker.tabel;
    std::string naam;
    EXPECT_TRUE(GetForeignKey("HlvKantoren", "ZvmID", naam));
    EXPECT_TRUE(GetForeignKey("HlvGebruikers", "FunctieCode", naam));
    EXPECT_TRUE(GetForeignKey("HlvAanslagen", "AangifteID", naam));
    EXPECT_TRUE(GetForeignKey("HlvEKA", "OntvangstInfoID", naam));
    EXPECT_TRUE(FieldExists("HlvSubBedrijven", "SubKlantGUID"));
    EXPECT_TRUE(FieldExists("HlvUitExtraJaar", "Motivering"));
    for (const ado::CatalogColumn& k : m.Verbinding()->Columns("HlvAangifte"))
        if (k.name == "SubNummer") {
            EXPECT_EQ("0", k.defaultValue);
        }
    // Nothing went wrong on the way, not even a failure that is only logged.
    EXPECT_FALSE(std::filesystem::exists(TekstNaarPad(GetLogBestandsNaam())));

    // A second connect finds the database current: nothing shown, nothing written.
    scherm_->Wis();
    Sql("UPDATE HlvDatabaseInfo SET DatumMutatie = NULL");
    THlvDataModule tweede;
    tweede.ConStrInfo() = Velden();
    tweede.Verbind(OpPostgres() ? pg_.user : "", OpPostgres() ? pg_.password : "");
    tweede.HuidigeGebruiker.Gebruikersnaam = m.HuidigeGebruiker.Gebruikersnaam;
    ASSERT_TRUE(BijwerkenNaVerbinden(tweede));
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
    EXPECT_EQ(1, Aantal("HlvDatabaseInfo", "DatumMutatie IS NULL"));
}

TEST_P(SchemaUpgradeTest, ListIndexesAreMadeAtConnectWithoutANewUpdateNumber)
{
    auto heeftIndex = [this](const char* tabel, const char* kolom) {
        for (const ado::CatalogIndex& ix : Module().Verbinding()->Indexes(tabel))
            if (!ix.columns.empty() && GelijkZonderHoofdletters(ix.columns.front(), kolom))
                return true;
        return false;
    };
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    EXPECT_TRUE(heeftIndex("HlvAangifte", "DocumentID"));
    // A stored database of update 62 without the index, as every database made before: the next connect
    // makes it, asks nothing and keeps the version row.
    for (const ado::CatalogIndex& ix : m.Verbinding()->Indexes("HlvAangifte"))
        if (!ix.columns.empty() && GelijkZonderHoofdletters(ix.columns.front(), "DocumentID"))
            Sql("DROP INDEX " + ix.name);
    ASSERT_FALSE(heeftIndex("HlvAangifte", "DocumentID"));
    scherm_->Wis();
    Sql("UPDATE HlvDatabaseInfo SET DatumMutatie = NULL");
    THlvDataModule tweede;
    tweede.ConStrInfo() = Velden();
    tweede.Verbind(OpPostgres() ? pg_.user : "", OpPostgres() ? pg_.password : "");
    tweede.HuidigeGebruiker.Gebruikersnaam = m.HuidigeGebruiker.Gebruikersnaam;
    ASSERT_TRUE(BijwerkenNaVerbinden(tweede));
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
    EXPECT_TRUE(heeftIndex("HlvAangifte", "DocumentID"));
    EXPECT_EQ(62, Rij().UpdateNummer);
    EXPECT_EQ(1, Aantal("HlvDatabaseInfo", "DatumMutatie IS NULL"));
}

// A stored database of update 62 from before: the next connect adds the column that keeps a return's send file
// and the kinds of document this program stores that no step registers, without a question or a new update
// number; a kind already there keeps its row.
TEST_P(SchemaUpgradeTest, SendFileColumnAndDocumentKindsAreMadeAtConnectWithoutANewUpdateNumber)
{
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    const char* const soorten[] = {"ASCII-tekst", "Word-document", "BLOB"};
    for (const char* soort : soorten)
        EXPECT_EQ(1, Aantal("HlvSoortDocumenten", std::string("Code = '") + soort + "'")) << soort;
    ASSERT_TRUE(m.Verbinding()->HasColumns("HlvDocumenten", {"Verzendbestand"}).front());
    Sql("ALTER TABLE HlvDocumenten DROP COLUMN Verzendbestand");
    Sql("DELETE FROM HlvSoortDocumenten WHERE Code IN ('ASCII-tekst', 'BLOB')");
    Sql("UPDATE HlvSoortDocumenten SET Omschrijving = 'Eigen omschrijving' WHERE Code = 'Word-document'");
    scherm_->Wis();
    THlvDataModule tweede;
    tweede.ConStrInfo() = Velden();
    tweede.Verbind(OpPostgres() ? pg_.user : "", OpPostgres() ? pg_.password : "");
    tweede.HuidigeGebruiker.Gebruikersnaam = m.HuidigeGebruiker.Gebruikersnaam;
    ASSERT_TRUE(BijwerkenNaVerbinden(tweede));
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
    EXPECT_TRUE(tweede.Verbinding()->HasColumns("HlvDocumenten", {"Verzendbestand"}).front());
    for (const char* soort : soorten)
        EXPECT_EQ(1, Aantal("HlvSoortDocumenten", std::string("Code = '") + soort + "'")) << soort;
    EXPECT_EQ(1, Aantal("HlvSoortDocumenten", "Code = 'Word-document' AND Omschrijving = 'Eigen omschrijving'"));
    EXPECT_EQ(62, Rij().UpdateNummer);
}

// The table of the saves' marks is made at connect, as the late columns are: a stored database of update 62
// from before it gets it at the next connect of a login that may make it, without a question or a new update
// number; on a secured database a login of the office that may not make it goes on without (its saves mark
// the old column), and once made the table takes and gives up such a login's marks.
TEST_P(SchemaUpgradeTest, TheTableOfSaveMarksIsMadeAtConnectWithoutANewUpdateNumber)
{
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    auto heeftTabel = [this] { return !Module().Verbinding()->FindTable("HlvOpslagMerkRijen").empty(); };
    EXPECT_TRUE(heeftTabel());
    // Earlier versions' table is not made for them.
    EXPECT_TRUE(Module().Verbinding()->FindTable("HlvOpslagMerken").empty());
    Sql("DROP TABLE HlvOpslagMerkRijen");
    const std::string login = "hv_merk_" + std::to_string(getpid());
    auto verbind = [&](const std::string& gebruiker, const std::string& wachtwoord, const std::string& naam) {
        auto module = std::make_unique<THlvDataModule>();
        module->ConStrInfo() = Velden();
        module->Verbind(gebruiker, wachtwoord);
        module->HuidigeGebruiker.Gebruikersnaam = naam;
        EXPECT_TRUE(BijwerkenNaVerbinden(*module));
        return module;
    };
    ado::ConnectParams p;
    if (OpPostgres()) {
        p = ErUserLogin(login);
        scherm_->Wis();
        verbind(p.user, p.password, login).reset();
        EXPECT_TRUE(scherm_->Vastgelegd().empty());
        EXPECT_FALSE(heeftTabel());
    }
    scherm_->Wis();
    verbind(OpPostgres() ? pg_.user : "", OpPostgres() ? pg_.password : "", m.HuidigeGebruiker.Gebruikersnaam)
        .reset();
    EXPECT_TRUE(scherm_->Vastgelegd().empty());
    EXPECT_TRUE(heeftTabel());
    EXPECT_EQ(62, Rij().UpdateNummer);
    if (OpPostgres()) {
        {
            auto c = ado::OpenConnection(p);
            c->Execute("INSERT INTO HlvOpslagMerkRijen (Merk, DocumentID) VALUES ('0123456789abcdef', 1)", {});
            EXPECT_EQ(1, c->Query("SELECT HlvWisEigenOpslagMerken(ARRAY['0123456789abcdef'])", {})
                             .rows.at(0)[0]
                             .AsInteger());
        }
        VerwijderRol(login);
    }
}

// On the server, the table of the saves' marks as an earlier version made it gets the columns of who wrote a row
// and when at the next connect of a login that may add them: a row already there gets no session and the time
// of that connect, and a staff login's save writes its row as ever, the server filling in its session's process,
// the session's name and the time.
TEST_P(SchemaUpgradeTest, AnEarlierTableOfSaveMarksGetsWhoWroteARowAndWhenAtConnect)
{
    if (!OpPostgres())
        GTEST_SKIP() << "the server only";
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    // As an earlier version left its table: no columns of who wrote a row, no rules of who deletes one.
    Sql("CREATE TABLE HlvOpslagMerken (Merk VARCHAR(40) NOT NULL PRIMARY KEY, DocumentID INTEGER,"
        " DatumInvoer TIMESTAMP)");
    Sql("GRANT SELECT, INSERT, DELETE ON HlvOpslagMerken TO er_user");
    Sql("INSERT INTO HlvOpslagMerken (Merk, DocumentID) VALUES ('oud', 1)");
    {
        THlvDataModule beheerder;
        beheerder.ConStrInfo() = Velden();
        beheerder.Verbind(pg_.user, pg_.password);
        beheerder.HuidigeGebruiker.Gebruikersnaam = m.HuidigeGebruiker.Gebruikersnaam;
        scherm_->Wis();
        ASSERT_TRUE(BijwerkenNaVerbinden(beheerder));
        EXPECT_TRUE(scherm_->Vastgelegd().empty());
    }
    const std::string login = "hv_wie_" + std::to_string(getpid());
    const ado::ConnectParams p = ErUserLogin(login);
    {
        auto c = ado::OpenConnection(p);
        c->Execute("INSERT INTO HlvOpslagMerken (Merk, DocumentID) VALUES ('nieuw', 1)", {});
        const auto sessie =
            c->Query("SELECT pg_backend_pid(), current_setting('application_name')", {}).rows.at(0);
        EXPECT_EQ(0, sessie[1].AsText().rfind("Halvorin-", 0)) << sessie[1].AsText();
        const std::string kort = "Geschreven BETWEEN CAST(now() AT TIME ZONE 'UTC' AS timestamp) - INTERVAL '1 hour'"
                                 " AND CAST(now() AT TIME ZONE 'UTC' AS timestamp) + INTERVAL '1 minute'";
        EXPECT_EQ(1, Aantal("HlvOpslagMerken", "Merk = 'oud' AND Proces IS NULL AND Sessie IS NULL AND " + kort));
        EXPECT_EQ(1, Aantal("HlvOpslagMerken", "Merk = 'nieuw' AND Proces = " + sessie[0].AsText() +
                                                   " AND Sessie = '" + sessie[1].AsText() + "' AND " + kort));
        // The staff login deletes its own session's row, not the one it did not write.
        EXPECT_EQ(1, c->Execute("DELETE FROM HlvOpslagMerken", {}));
        EXPECT_EQ(1, Aantal("HlvOpslagMerken", "Merk = 'oud'"));
    }
    VerwijderRol(login);
}

TEST_P(SchemaUpgradeTest, VersionRowDecidesWhatRuns)
{
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));

    struct Geval {
        int nummer;
        const char* informatie;
        int wordtNummer;
        const char* wordtInformatie;
        bool gevraagd;
    };
    for (const Geval g : {Geval{62, "59B", 62, "59B", false}, Geval{62, "", 62, "59B", true},
                          Geval{62, "59A", 62, "59B", true}, Geval{70, "", 70, "", false}}) {
        SCOPED_TRACE(std::to_string(g.nummer) + " " + g.informatie);
        ZetRij(g.nummer, g.informatie);
        scherm_->Wis();
        LeesDatabaseInfo(m);
        EXPECT_TRUE(BijwerkenDatabase(m));
        EXPECT_EQ(g.gevraagd ? 1u : 0u, scherm_->Meldingen().size());
        if (g.gevraagd) {
            EXPECT_EQ(mtWarning, scherm_->Meldingen().front().dialoogSoort);
        }
        EXPECT_EQ(g.wordtNummer, Rij().UpdateNummer);
        EXPECT_EQ(g.wordtInformatie, Rij().Informatie);
    }
}

TEST_P(SchemaUpgradeTest, MissingLateColumnSendsTheNumberBackTo45)
{
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    ZetRij(50, "59B");
    ASSERT_TRUE(DropField("HlvCertificaten", "IdentNummer"));
    LeesDatabaseInfo(m);
    ControleerOfErVeldenOntbreken(m);
    EXPECT_EQ(45, Rij().UpdateNummer);
    EXPECT_TRUE(BijwerkenDatabase(m));
    EXPECT_TRUE(FieldExists("HlvCertificaten", "IdentNummer"));
    EXPECT_EQ(62, Rij().UpdateNummer);
    bool gelogd = false;
    for (const std::string& r : m.UpdateLog)
        gelogd |= r == "Veld IdentNummer toegevoegd aan tabel HlvCertificaten";
    EXPECT_TRUE(gelogd);
    bool resultaten = false;
    for (const auto& i : scherm_->Vastgelegd())
        resultaten |= i.soort == VastgelegdeInteractie::Soort::Resultaten;
    EXPECT_TRUE(resultaten) << "an upgrade of an existing database shows its change list";
}

TEST_P(SchemaUpgradeTest, AbortChangesNothing)
{
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    ZetRij(61, "59B");
    ASSERT_TRUE(DropField("HlvUitExtraJaar", "Motivering"));
    scherm_->Wis();
    scherm_->ZetAntwoord(mrAbort);
    LeesDatabaseInfo(m);
    EXPECT_FALSE(BijwerkenDatabase(m));
    EXPECT_FALSE(FieldExists("HlvUitExtraJaar", "Motivering"));
    EXPECT_EQ(61, Rij().UpdateNummer);
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ("Het programma moet een aanpassing aan de database uitvoeren.\r\n"
              "Sluit alle Halvorin programma's af die gebruik maken van deze database.\r\n"
              "Vraag andere gebruikers ook om alle Halvorin programma's te sluiten (indien van toepassing).\r\n"
              "Klik op Ok als deze programma's zijn afgesloten....",
              scherm_->Meldingen().front().tekst);
}

TEST_P(SchemaUpgradeTest, FailedBackUpStopsOnOkAndGoesOnOnIgnore)
{
    if (OpPostgres())
        GTEST_SKIP() << "the server keeps its own back-ups";
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    ZetRij(61, "59B");
    ASSERT_TRUE(DropField("HlvUitExtraJaar", "Motivering"));
    // An open transaction makes the back-up refuse.
    for (const int antwoord : {int(mrOk), int(mrIgnore)}) {
        SCOPED_TRACE(antwoord);
        scherm_->Wis();
        scherm_->ZetAntwoord(mrOk);  // the close-all-programs question
        scherm_->ZetAntwoord(antwoord);
        LeesDatabaseInfo(m);
        bool gelukt = false;
        {
            TOpzettelijkInTransactie opzet;
            m.BeginTransaction();
            gelukt = BijwerkenDatabase(m);
            m.EndTransaction();
        }
        // The reason of the failed back-up asks nothing: it is told once the transaction has ended.
        VoerUitNaTransacties();
        const auto meldingen = scherm_->Meldingen();
        ASSERT_EQ(3u, meldingen.size());
        EXPECT_EQ("Het comprimeren van de database is niet gelukt.", meldingen[1].tekst);
        EXPECT_NE(std::string::npos, meldingen[2].tekst.find("Er is nog een transactie open")) << meldingen[2].tekst;
        EXPECT_EQ(antwoord == mrIgnore, gelukt);
        EXPECT_EQ(antwoord == mrIgnore, FieldExists("HlvUitExtraJaar", "Motivering"));
        EXPECT_EQ(antwoord == mrIgnore ? 62 : 61, Rij().UpdateNummer);
    }
}

TEST_P(SchemaUpgradeTest, FailedStepKeepsTheStepsBeforeAndTheNumber)
{
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    ZetRij(45, "59B");
    ASSERT_TRUE(DropField("HlvOpvraag", "DatumDeadline"));          // step 46 adds it again
    ASSERT_TRUE(DropField("HlvKlanten", "VolMachtOntvangen"));       // step 47 adds it again
    // Step 47 fails: a table in the way of the name of its column.
    Sql("CREATE TABLE HlvNotitieBlok (X INTEGER)");
    Sql("DROP TABLE HlvAantekening");
    Sql("CREATE VIEW HlvAantekening AS SELECT X FROM HlvNotitieBlok");
    LeesDatabaseInfo(m);
    EXPECT_FALSE(BijwerkenDatabase(m));
    EXPECT_TRUE(FieldExists("HlvOpvraag", "DatumDeadline")) << "step 46 stays";
    EXPECT_FALSE(FieldExists("HlvKlanten", "VolMachtOntvangen")) << "step 47 is undone";
    EXPECT_EQ(45, Rij().UpdateNummer);
    EXPECT_FALSE(scherm_->Meldingen().empty());

    Sql("DROP VIEW HlvAantekening");
    scherm_->Wis();
    LeesDatabaseInfo(m);
    EXPECT_TRUE(BijwerkenDatabase(m));
    EXPECT_TRUE(FieldExists("HlvKlanten", "VolMachtOntvangen"));
    EXPECT_TRUE(TableExists("HlvAantekening"));
    EXPECT_EQ(62, Rij().UpdateNummer);
}

TEST_P(SchemaUpgradeTest, ErrorInAStepWithoutItsOwnMessageShowsTheDriverMessageAndTheModuleLog)
{
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    ZetRij(61, "59B");
    Sql("DROP TABLE HlvUitExtraJaar");
    Sql("CREATE VIEW HlvUitExtraJaar AS SELECT ID FROM HlvKlanten");
    scherm_->Wis();
    LeesDatabaseInfo(m);
    EXPECT_FALSE(BijwerkenDatabase(m));
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(2u, meldingen.size());
    EXPECT_EQ(0u, meldingen[1].tekst.find("Fout bij updaten database:\r\n"));
    bool logGetoond = false;
    for (const auto& i : scherm_->Vastgelegd())
        logGetoond |= i.soort == VastgelegdeInteractie::Soort::Resultaten;
    EXPECT_TRUE(logGetoond);
    EXPECT_FALSE(m.UpgradeBezig);
    EXPECT_EQ(61, Rij().UpdateNummer);
    Sql("DROP VIEW HlvUitExtraJaar");
}

TEST_P(SchemaUpgradeTest, StepEighteenKeysEkaStatusOnBestelnummerAndBecon)
{
    Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(Module()));
    // An older table: keyed on Bestelnummer alone, BECONnr nullable, a row without a BECON number.
    Sql("DROP TABLE HlvEkaStatus");
    Sql("CREATE TABLE HlvEkaStatus (Bestelnummer INTEGER NOT NULL, BECONnr " +
        std::string(OpPostgres() ? "CITEXT" : "TEXT(10)") +
        " NULL, KlantID INTEGER NULL, CONSTRAINT PK_HlvEkaStatus PRIMARY KEY (Bestelnummer))");
    Sql("INSERT INTO HlvEkaStatus (Bestelnummer, BECONnr) VALUES (1, '123456'), (2, NULL), (3, '')");
    ASSERT_TRUE(VoerUpdateStapUit(Module(), 18));
    EXPECT_EQ(1, Aantal("HlvEkaStatus"));
    Sql("INSERT INTO HlvEkaStatus (Bestelnummer, BECONnr) VALUES (1, '654321')");
    EXPECT_ANY_THROW(Sql("INSERT INTO HlvEkaStatus (Bestelnummer, BECONnr) VALUES (4, NULL)"));
    EXPECT_TRUE(HasIndex("IX_Bestelnummer", "HlvEkaStatus"));
    // Run again: already as wanted, nothing logged.
    Module().UpdateLog.clear();
    ASSERT_TRUE(VoerUpdateStapUit(Module(), 18));
    EXPECT_TRUE(Module().UpdateLog.empty());
}

TEST_P(SchemaUpgradeTest, NoRightsMessageForALoginOnlyInErUser)
{
    if (!OpPostgres())
        GTEST_SKIP() << "rights exist on the server only";
    THlvDataModule& m = Leeg();
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    ZetRij(61, "59B");
    const std::string login = "hv_upg_" + std::to_string(getpid());
    const ado::ConnectParams p = ErUserLogin(login);
    {
        THlvDataModule gebruiker;
        gebruiker.ConStrInfo() = Velden();
        gebruiker.Verbind(p.user, p.password);
        gebruiker.HuidigeGebruiker.Gebruikersnaam = login;
        scherm_->Wis();
        EXPECT_FALSE(BijwerkenNaVerbinden(gebruiker));
        ASSERT_EQ(1u, scherm_->Meldingen().size());
        const std::string tekst = scherm_->Meldingen().front().tekst;
        EXPECT_EQ(13, std::count(tekst.begin(), tekst.end(), '\n'));
        EXPECT_EQ(0u, tekst.find("Het programma moet een aanpassing van de database uitvoeren, \r\n"));
        EXPECT_EQ(61, gebruiker.DatabaseInfo.UpdateNummer);
    }
    VerwijderRol(login);
}

TEST_P(SchemaUpgradeTest, DatabaseWithTablesButNoVersionRowIsRefused)
{
    THlvDataModule& m = Leeg();
    Sql("CREATE TABLE Vreemd (X INTEGER)");
    EXPECT_FALSE(BijwerkenNaVerbinden(m));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_FALSE(TableExists("HlvKlanten"));
}

HALVORIN_BEIDE_ENGINES(SchemaUpgradeTest);

} // namespace
} // namespace halvorin::testing
