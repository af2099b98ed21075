// Merging duplicate return-info rows (one pair, and every collision of a missing sub-number, also through the
// schema upgrade), finding a return's live document, and the migration account, on both engines.

#include "database/office_database_fixture.h"

#include "database/addresses_notes.h"
#include "database/assessments.h"
#include "database/database_info.h"
#include "database/documents.h"
#include "database/objection_stages.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/return_info_repairs.h"
#include "database/sqlite_table_rebuild.h"
#include "database/text_scrambler.h"
#include "foundation/memory_stream.h"
#include "foundation/note_record.h"

#include <gmock/gmock.h>

namespace halvorin::testing {
namespace {

// Tests how return-info rows that stand for the same return are merged, alone, for a whole table
// and within the schema upgrade, and how a return's document and the migration account are found.
// The helpers insert a client, returns and the rows that hang on them, and a test then runs a
// repair and counts what belongs to each return. SubNummerNullable() has to run before a return
// without a sub-number can be stored. Repairs report failure through messages in scherm_, so the
// tests check those as well as the rows.
class AangifteReparatieTest : public KantoorDatabaseTest {
protected:
    // Gives -1 both for no row and for NULL. An expected -1 therefore means a missing sub-number
    // only where the row is known to exist.
    std::int64_t Getal(const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        const auto r = Module().Verbinding()->Query(sql, p);
        return r.rows.empty() || r.rows[0][0].IsNull() ? -1 : r.rows[0][0].AsInteger();
    }
    std::int32_t Klant()
    {
        Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
        return static_cast<std::int32_t>(Getal("SELECT MAX(ID) FROM HlvKlanten"));
    }
    // BergDocument fills in rec.ID, which a return can then refer to. The content is six bytes,
    // since the tests look at the name and the flag.
    std::int32_t Document(const std::string& naam)
    {
        HlvDocumentenRec rec;
        rec.Bestandsnaam = naam;
        rec.SoortDocument = "ASCII-tekst";
        rec.Blobtabel = "Standaardopslagtabel";
        TMemoryStream s;
        s.Write("inhoud", 6);
        BergDocument(rec, "", &s);
        return rec.ID;
    }
    // A return-info row; sub-number -1 stores NULL (the column made nullable first, as older databases had it).
    std::int32_t Aangifte(std::int32_t klant, int sub = 0, std::int32_t document = 0)
    {
        // Year, period and tax are fixed, so two returns of one client differ in their sub-number
        // alone. Rows with 0 and NULL can exist side by side because a unique key doesn't treat
        // NULL as equal to a value. Document 0 is stored as NULL, which means no document.
        Sql("INSERT INTO HlvAangifte (KlantID, Jaar, Periode, BelastingMiddel, SubNummer, HuidigeTaakCode, DocumentID,"
            " HuidigeStatusID) VALUES (?, 2021, 40, 4, ?, 100, ?, 0)",
            {klant, sub < 0 ? ado::Value() : ado::Value(sub), document == 0 ? ado::Value() : ado::Value(document)});
        return static_cast<std::int32_t>(Getal("SELECT MAX(ID) FROM HlvAangifte"));
    }
    void SubNummerNullable()
    {
        // PostgreSQL can drop the NOT NULL in place. SQLite has no such change for a column, so
        // there the table is rebuilt from its own definition with the one column replaced.
        if (OpPostgres()) {
            Sql("ALTER TABLE HlvAangifte ALTER COLUMN SubNummer DROP NOT NULL");
            return;
        }
        ado::Connection& c = *Module().Verbinding();
        HerbouwSqliteTabel(c, "HlvAangifte",
                           MetKolomDefinitie(LeesSqliteTabelDefinitie(c, "HlvAangifte"), "SubNummer", " INTEGER NULL"));
    }
    void Taak(std::int32_t aangifte, int code, int werklast)
    {
        THlvTaakRec t;
        t.AangifteID = aangifte;
        t.TaakCode = code;
        t.Werklast = werklast;
        BergTaak(t);
    }
    // The date, the severity and a text of 3000 characters are there to show, after a merge, that
    // a moved note lost nothing.
    THlvNotitieRec Notitie(std::int32_t aangifte, int kenmerk, const std::string& titel)
    {
        THlvNotitieRec n;
        n.AangifteID = aangifte;
        n.SubForm = "VasteGegevens";
        n.Pagina = "Algemeen";
        n.Kenmerk = kenmerk;
        n.Titel = titel;
        n.DatumDeadline = "01052022";
        n.Tekst = std::string(3000, 't');
        n.Severity = 2;
        BergNotitie(n);
        return n;
    }
    std::int64_t Tel(const std::string& tabel, std::int32_t aangifte)
    {
        return Aantal(tabel, "AangifteID = " + std::to_string(aangifte));
    }
};

TEST_P(AangifteReparatieTest, DuplicateMergesIntoTheKeptRow)
{
    KantoorDatabase();
    SubNummerNullable();
    const std::int32_t klant = Klant();
    const std::int32_t behouden = Aangifte(klant, 0);
    const std::int32_t dubbel = Aangifte(klant, -1);
    for (std::int32_t a : {behouden, dubbel}) {
        // Both returns get task 200 and note 1, but with workload 1 against 9 and with different
        // titles, so the test can tell whose version survived.
        Taak(a, 200, a == behouden ? 1 : 9);
        Notitie(a, 1, a == behouden ? "Bewaard" : "Dubbel");
    }
    // The kept row has no note 2, so this one has to move and not disappear with the duplicate.
    Notitie(dubbel, 2, "Alleen dubbel");
    THlvOpvraagRec opvraag;
    opvraag.AangifteID = dubbel;
    opvraag.TaakCode = 200;
    BergOpvraag(opvraag);
    AddStatusregel(dubbel, 1000, "", 0, "");
    THlvBezwaarRec bezwaar;
    bezwaar.AangifteID = dubbel;
    bezwaar.BezwBerpCode = 60;
    BergBezwaar(bezwaar);
    // Counted before the merge, as adding a status may store more than one line. The check that it
    // is above 0 keeps the later comparison from passing on two empty results.
    const std::int64_t regels = Tel("HlvStatusRegel", dubbel);
    ASSERT_GT(regels, 0);

    // A duplicate with ID 0 is no row, so the call must change nothing and show no message.
    RepareerDubbeleAangifteInfo(0, behouden);
    RepareerDubbeleAangifteInfo(dubbel, behouden);
    // The text after << is evaluated only when the check fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(scherm_->Meldingen().empty()) << scherm_->Meldingen().front().tekst;
    EXPECT_EQ(0, Aantal("HlvAangifte", "ID = " + std::to_string(dubbel)));
    EXPECT_EQ(0, Getal("SELECT SubNummer FROM HlvAangifte WHERE ID = ?", {behouden}));
    // A task and a note the kept row has already stay as they were; the note it lacked arrives whole.
    EXPECT_EQ(1, Getal("SELECT Werklast FROM HlvTaken WHERE AangifteID = ? AND TaakCode = 200", {behouden}));
    EXPECT_EQ(0, Tel("HlvTaken", dubbel));
    EXPECT_EQ(0, Tel("HlvNotitie", dubbel));
    THlvAdoQuery q(4);
    // ASSERT and not EXPECT, because LeesNotitie reads the row that this call selected.
    ASSERT_TRUE(SelectNotitie(q, behouden, "VasteGegevens", "Algemeen", 1));
    THlvNotitieRec n;
    LeesNotitie(q, n);
    EXPECT_EQ("Bewaard", n.Titel);
    ASSERT_TRUE(SelectNotitie(q, behouden, "VasteGegevens", "Algemeen", 2));
    LeesNotitie(q, n);
    EXPECT_EQ("Alleen dubbel", n.Titel);
    EXPECT_EQ("01052022", n.DatumDeadline);
    EXPECT_EQ(3000u, n.Tekst.size());
    EXPECT_EQ(2, n.Severity);
    EXPECT_GT(n.DatumInvoer, 0);
    // Requests and status lines move; the objection stages go with the duplicate.
    EXPECT_EQ(1, Tel("HlvOpvraag", behouden));
    EXPECT_EQ(regels, Tel("HlvStatusRegel", behouden));
    EXPECT_EQ(0, Aantal("HlvBezwaar"));
}

TEST_P(AangifteReparatieTest, OnlyTrueDuplicatesAndAllOrNothing)
{
    KantoorDatabase();
    SubNummerNullable();
    // Two different clients, so these rows aren't duplicates although one lacks its sub-number.
    // The merge has to refuse with a message and keep both.
    const std::int32_t a = Aangifte(Klant(), 0);
    const std::int32_t b = Aangifte(Klant(), -1);
    RepareerDubbeleAangifteInfo(b, a);
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_THAT(scherm_->Meldingen()[0].tekst,
                ::testing::StartsWith("Het herstellen van dubbele aangiftegegevens is niet gelukt.\r\n"));
    EXPECT_EQ(2, Aantal("HlvAangifte"));
    // Clears the first message, so that the count of 1 further down belongs to the failed delete.
    scherm_->Wis();

    // A statement failing halfway (the delete of the duplicate is refused) undoes the whole merge.
    const std::int32_t klant = Klant();
    const std::int32_t behouden = Aangifte(klant, 0);
    const std::int32_t dubbel = Aangifte(klant, -1);
    Taak(dubbel, 200, 9);
    Notitie(dubbel, 1, "Dubbel");
    // The trigger makes the delete of the duplicate fail on either engine. PostgreSQL needs a
    // function for it, while SQLite can raise the error in the trigger itself.
    if (OpPostgres()) {
        Sql("CREATE FUNCTION weiger() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'geweigerd'; END $$ LANGUAGE plpgsql");
        Sql("CREATE TRIGGER geen_delete BEFORE DELETE ON HlvAangifte FOR EACH ROW EXECUTE FUNCTION weiger()");
    } else {
        Sql("CREATE TRIGGER geen_delete BEFORE DELETE ON HlvAangifte BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
    }
    RepareerDubbeleAangifteInfo(dubbel, behouden);
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    // The task and the note are with the duplicate again and none is left with the kept row, so
    // the moves were undone along with the delete.
    EXPECT_EQ(1, Tel("HlvTaken", dubbel));
    EXPECT_EQ(1, Tel("HlvNotitie", dubbel));
    EXPECT_EQ(0, Tel("HlvTaken", behouden));
    EXPECT_EQ(0, Tel("HlvNotitie", behouden));
    EXPECT_EQ(-1, Getal("SELECT SubNummer FROM HlvAangifte WHERE ID = ?", {dubbel}));
    // The transaction level is back at 0. A level left open would draw later work into the failed
    // transaction.
    EXPECT_EQ(0, Module().TransActionlevel);
}

TEST_P(AangifteReparatieTest, MissingSubNumbersMergeKeepingTheRowWithADocument)
{
    KantoorDatabase();
    SubNummerNullable();
    const std::int32_t klant = Klant();
    // The document decides here, not the sub-number: the row with sub-number 0 goes, and the row
    // with the document takes over its 0. The third return is its client's only one, so it
    // collides with nothing and keeps its NULL.
    const std::int32_t zonder = Aangifte(klant, 0);
    const std::int32_t met = Aangifte(klant, -1, Document("a.v22a"));
    const std::int32_t alleen = Aangifte(Klant(), -1);
    EXPECT_TRUE(OntDubbelAangifteInfo());
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_EQ(0, Aantal("HlvAangifte", "ID = " + std::to_string(zonder)));
    EXPECT_EQ(0, Getal("SELECT SubNummer FROM HlvAangifte WHERE ID = ?", {met}));
    EXPECT_EQ(-1, Getal("SELECT SubNummer FROM HlvAangifte WHERE ID = ?", {alleen}));
    bool voortgang = false;
    // The repair has to show its progress text at some point, wherever it stands among the
    // captured screens.
    for (const auto& i : scherm_->Vastgelegd())
        voortgang |= i.tekst == "Ontdubbelen aangifteInfo";
    EXPECT_TRUE(voortgang);
}

// The two repairs of the upgrade, run by the upgrade itself: from update 49 on, the collision of a missing
// sub-number is merged in step 50, and the assessments are repaired after step 62.
TEST_P(AangifteReparatieTest, TheUpgradeRunsBothRepairs)
{
    THlvDataModule& m = KantoorDatabase();
    SubNummerNullable();
    const std::int32_t klant = Klant();
    const std::int32_t a = Aangifte(klant, 0);
    const std::int32_t b = Aangifte(klant, -1);
    Sql("INSERT INTO HlvAanslagen (KlantID, Jaar, BelastingSoort, Belasting, Flag) VALUES (?, 2010, 150, 12, 1)",
        {klant});
    // The number is set back in the table and then read again, as the module would otherwise still
    // hold the number from before. The upgrade then starts after step 49 and passes both repairs.
    Sql("UPDATE HlvDatabaseInfo SET UpdateNummer = 49");
    LeesDatabaseInfo(m);
    // The answer has to be ready before the upgrade starts, for any question it puts on the way.
    scherm_->ZetAntwoord(mrOk);
    ASSERT_TRUE(BijwerkenDatabase(m));
    // Other messages may appear during the upgrade; an error may not.
    for (const auto& melding : scherm_->Meldingen())
        EXPECT_NE(mtError, melding.dialoogSoort) << melding.tekst;
    EXPECT_EQ(62, m.DatabaseInfo.UpdateNummer);
    EXPECT_EQ(1, Aantal("HlvAangifte"));
    // Neither row has a document here, so the row that already has sub-number 0 stays, unlike in
    // the test before.
    EXPECT_EQ(0, Aantal("HlvAangifte", "ID = " + std::to_string(b)));
    EXPECT_EQ(0, Getal("SELECT SubNummer FROM HlvAangifte WHERE ID = ?", {a}));
    // The stored 150 with 12 becomes 180, and the 12 is found in BelastingExt.
    EXPECT_EQ(180, Getal("SELECT BelastingSoort FROM HlvAanslagen"));
    EXPECT_EQ(12, Getal("SELECT BelastingExt FROM HlvAanslagen"));
    EXPECT_ANY_THROW(Aangifte(klant, 0)) << "the unique key holds again";
}

TEST_P(AangifteReparatieTest, ReturnDocumentLookup)
{
    KantoorDatabase();
    const std::int32_t klant = Klant();
    // Filled with other values first, so that the checks prove that the lookup resets both when it
    // finds no return.
    std::int32_t doc = -1;
    std::string naam = "oud";
    EXPECT_FALSE(ZoekAangifteDocument(klant, 2021, 40, 4, 0, doc, naam));
    EXPECT_EQ(0, doc);
    EXPECT_EQ("", naam);
    const std::int32_t zonder = Aangifte(klant, 0);
    // A return that has no document gives false, just as a missing return does.
    EXPECT_FALSE(ZoekAangifteDocument(klant, 2021, 40, 4, 0, doc, naam));

    const std::int32_t document = Document("Bakkerij.v22a");
    Sql("UPDATE HlvAangifte SET DocumentID = ? WHERE ID = ?", {document, zonder});
    ASSERT_TRUE(ZoekAangifteDocument(klant, 2021, 40, 4, 0, doc, naam));
    EXPECT_EQ(document, doc);
    EXPECT_EQ("Bakkerij.v22a", naam);

    // Current status 2900: the document is marked deleted, now and the next time.
    AddStatusregel(zonder, 2900, "", 0, "");
    EXPECT_FALSE(ZoekAangifteDocument(klant, 2021, 40, 4, 0, doc, naam));
    EXPECT_EQ(0, Getal("SELECT Flag FROM HlvDocumenten WHERE ID = ?", {document}));
    EXPECT_FALSE(ZoekAangifteDocument(klant, 2021, 40, 4, 0, doc, naam));
    // The name is filled in although the result is false, so a caller has to go by the result and
    // not by an empty name.
    EXPECT_EQ("Bakkerij.v22a", naam);
}

TEST_P(AangifteReparatieTest, MigrationAccountFromTheNetworkSettings)
{
    THlvDataModule& m = KantoorDatabase();
    std::map<std::string, std::string> ini;
    // The reader refers to the local map, so a setting added later is seen by the next call. The
    // count comes first because ini[...] on a missing key would insert it.
    m.Omgeving().LeesNetwerkIni = [&](const std::string& sectie, const std::string& sleutel) {
        return sectie == "Migratie" && ini.count(sleutel) ? ini[sleutel] : std::string();
    };
    // The settings hold scrambled text, and the lookup must give back the plain name.
    ini["User"] = VersleutelTekst("migratie");
    std::string user = "x", password = "y";
    // Without a settings file the lookup stops early and leaves both arguments alone, which is why
    // they start as x and y.
    EXPECT_FALSE(GetMigratieLogin(user, password)) << "no network settings file";
    EXPECT_EQ("x", user);
    m.Omgeving().NetwerkIniNaam = [] { return std::string("/kantoor/HalvorinNetwerk.ini"); };
    // With the file but no password the result is still false, yet the user name is filled in and
    // the password emptied.
    EXPECT_FALSE(GetMigratieLogin(user, password));
    EXPECT_EQ("migratie", user);
    EXPECT_EQ("", password);
    ini["Password"] = VersleutelTekst("geheim");
    EXPECT_TRUE(GetMigratieLogin(user, password));
    EXPECT_EQ("geheim", password);
    // Incomplete settings are reported through the result alone, without a message on the screen.
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

HALVORIN_BEIDE_ENGINES(AangifteReparatieTest);

} // namespace
} // namespace halvorin::testing
