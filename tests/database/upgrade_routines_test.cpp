// The upgrade's column routines, the task-and-status migration, the unique return-info key and the data
// repairs, on older shapes made from a current database, on both engines.

#include "database/office_database_fixture.h"

#include "database/data_module.h"
#include "database/database_info.h"
#include "database/schema_upgrade.h"
#include "database/sending_info.h"
#include "database/sqlite_table_rebuild.h"
#include "database/upgrade_migrations.h"
#include "database/upgrade_repairs.h"
#include "foundation/date_routines.h"
#include "foundation/ini_file.h"
#include "returnmodel/code_tables.h"

#include <algorithm>
#include <unistd.h>

namespace halvorin::testing {
namespace {

class UpgradeRoutinesTest : public KantoorDatabaseTest {
protected:
    std::int64_t Id(const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        const ado::QueryResult r = Module().Verbinding()->Query(sql, p);
        return r.rows.empty() || r.rows[0][0].IsNull() ? 0 : r.rows[0][0].AsInteger();
    }
    std::int64_t Klant(const std::string& nummer, int flag = 1)
    {
        Sql("INSERT INTO HlvKlanten (Klantnummer, Flag) VALUES (?, ?)", {nummer, flag});
        return Id("SELECT MAX(ID) FROM HlvKlanten");
    }
    std::int64_t Gebruiker()
    {
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('anna', 1)");
        return Id("SELECT MAX(ID) FROM HlvGebruikers");
    }
    void StatusCode(int code, int taak)
    {
        if (Id("SELECT COUNT(*) FROM HlvStatusCode WHERE Code = ?", {code}) == 0)
            Sql("INSERT INTO HlvStatusCode (Code, Omschrijving, TaakCode) VALUES (?, 'test', ?)", {code, taak});
    }
    std::int64_t Aangifte(std::int64_t klant, int jaar, int periode, int middel, int taak = 100)
    {
        Sql("INSERT INTO HlvAangifte (KlantID, Jaar, Periode, BelastingMiddel, SubNummer, HuidigeStatusID,"
            " HuidigeTaakCode) VALUES (?, ?, ?, ?, 0, 0, ?)",
            {klant, jaar, periode, middel, taak});
        return Id("SELECT MAX(ID) FROM HlvAangifte");
    }
    std::int64_t Statusregel(std::int64_t aangifte, int status, std::int64_t gebruiker, int taak = 100)
    {
        Sql("INSERT INTO HlvStatusRegel (AangifteID, Datum, StatusCode, GebruikerID, TaakCode, DatumInvoer, Flag)"
            " VALUES (?, ?, ?, ?, ?, ?, 1)",
            {aangifte, ado::Value::DatumTijd(44561.0), status, gebruiker, taak, ado::Value::DatumTijd(44561.0)});
        return Id("SELECT MAX(ID) FROM HlvStatusRegel");
    }
    bool NietNull(const std::string& tabel, const std::string& kolom)
    {
        for (const ado::CatalogColumn& k : Module().Verbinding()->Columns(tabel))
            if (GelijkZonderHoofdletters(k.name, kolom))
                return !k.nullable;
        return false;
    }
    // The column made nullable again, as an older database has it.
    void MaakNullable(const std::string& tabel, const std::string& kolom)
    {
        if (OpPostgres()) {
            Sql("ALTER TABLE " + tabel + " ALTER COLUMN " + kolom + " DROP NOT NULL");
            return;
        }
        ado::Connection& c = *Module().Verbinding();
        HerbouwSqliteTabel(c, tabel, MetKolomDefinitie(LeesSqliteTabelDefinitie(c, tabel), kolom, " INTEGER NULL"));
    }
    std::vector<std::string> Log() { return Module().UpdateLog; }
};

TEST_P(UpgradeRoutinesTest, ColumnsGoWithTheirOwnDefaultAndKeyOnly)
{
    THlvDataModule& m = KantoorDatabase();
    EXPECT_TRUE(DropColumnWithConstraints("HlvStatusRegel", "KlantStuurtZelf")) << "missing: true";
    EXPECT_TRUE(scherm_->Meldingen().empty());
    Sql("CREATE TABLE HlvOud (ID INTEGER, KlantStuurtZelf INTEGER DEFAULT 1, KlantStuurtAnder INTEGER DEFAULT 2,"
        " GebruikerID INTEGER, CONSTRAINT FK_HlvOud_GebruikerID FOREIGN KEY (GebruikerID) REFERENCES HlvGebruikers(ID))");
    ASSERT_TRUE(DropColumnWithConstraints("HlvOud", "KlantStuurtZelf"));
    ASSERT_TRUE(DropColumnWithConstraints("HlvOud", "GebruikerID"));
    EXPECT_FALSE(FieldExists("HlvOud", "KlantStuurtZelf"));
    EXPECT_FALSE(FieldExists("HlvOud", "GebruikerID"));
    // The default of another column with the same first letters stays.
    Sql("INSERT INTO HlvOud (ID) VALUES (1)");
    EXPECT_EQ(2, Id("SELECT KlantStuurtAnder FROM HlvOud"));
    EXPECT_TRUE(DropUniqueConstraints("HlvAangifte") || !OpPostgres());
    EXPECT_TRUE(scherm_->Meldingen().empty());
    (void)m;
}

TEST_P(UpgradeRoutinesTest, StepsNineAndTenAddTheAssessmentColumnsOnce)
{
    KantoorDatabase();
    ASSERT_TRUE(DropColumnWithConstraints("HlvAanslagen", "Boetes"));
    ASSERT_TRUE(DropColumnWithConstraints("HlvAanslagen", "Flag"));
    ASSERT_TRUE(VoerUpdateStapUit(Module(), 9));
    ASSERT_TRUE(VoerUpdateStapUit(Module(), 10));
    int boetes = 0;
    for (const ado::CatalogColumn& k : Module().Verbinding()->Columns("HlvAanslagen"))
        boetes += GelijkZonderHoofdletters(k.name, "Boetes") ? 1 : 0;
    EXPECT_EQ(1, boetes);
    EXPECT_TRUE(FieldExists("HlvAanslagen", "Flag"));
}

// Step 23 on an older status-line table without a task column: 1000 and 2000 were task 200, 3000 and 3300
// task 300, anything else 600; then the column is NOT NULL and keyed to the task codes.
TEST_P(UpgradeRoutinesTest, StatusLinesWithoutTaskGetTheirTask)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int64_t gebruiker = Gebruiker();
    for (int code : {1000, 3300, 4000})
        StatusCode(code, 100);
    const std::int64_t aangifte = Aangifte(Klant("A"), 2021, 40, 4);
    const std::int64_t een = Statusregel(aangifte, 1000, gebruiker), twee = Statusregel(aangifte, 3300, gebruiker),
                       drie = Statusregel(aangifte, 4000, gebruiker);
    ASSERT_TRUE(DropColumnWithConstraints("HlvStatusRegel", "TaakCode"));
    ASSERT_FALSE(FieldExists("HlvStatusRegel", "TaakCode"));
    ASSERT_TRUE(UpdTblHlvStatusRegel(m)) << (scherm_->Meldingen().empty() ? "" : scherm_->Meldingen()[0].tekst);
    EXPECT_EQ(200, Id("SELECT TaakCode FROM HlvStatusRegel WHERE ID = ?", {een}));
    EXPECT_EQ(300, Id("SELECT TaakCode FROM HlvStatusRegel WHERE ID = ?", {twee}));
    EXPECT_EQ(600, Id("SELECT TaakCode FROM HlvStatusRegel WHERE ID = ?", {drie}));
    EXPECT_TRUE(NietNull("HlvStatusRegel", "TaakCode"));
    std::string naam;
    EXPECT_TRUE(GetForeignKey("HlvStatusRegel", "TaakCode", naam));
    EXPECT_TRUE(scherm_->Meldingen().empty()) << scherm_->Meldingen()[0].tekst;
    // Again: as wanted, nothing changes.
    ASSERT_TRUE(UpdTblHlvStatusRegel(m));
    EXPECT_EQ(200, Id("SELECT TaakCode FROM HlvStatusRegel WHERE ID = ?", {een}));
}

// The return's current task from its current status line; the provisional assessment (700) becomes 999.
TEST_P(UpgradeRoutinesTest, ReturnTaskFromItsCurrentStatusLine)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int64_t gebruiker = Gebruiker();
    StatusCode(7001, 700);
    StatusCode(3300, 300);
    const std::int64_t a = Aangifte(Klant("A"), 2021, 40, 4), b = Aangifte(Klant("B"), 2021, 40, 4);
    Sql("UPDATE HlvAangifte SET HuidigeStatusID = ? WHERE ID = ?", {Statusregel(a, 7001, gebruiker, 700), a});
    Sql("UPDATE HlvAangifte SET HuidigeStatusID = ? WHERE ID = ?", {Statusregel(b, 3300, gebruiker, 300), b});
    const std::int64_t c = Aangifte(Klant("C"), 2021, 40, 4);
    ASSERT_TRUE(DropColumnWithConstraints("HlvAangifte", "HuidigeTaakCode"));
    ASSERT_TRUE(UpdTblHlvAangifte(m)) << (scherm_->Meldingen().empty() ? "" : scherm_->Meldingen()[0].tekst);
    EXPECT_EQ(999, Id("SELECT HuidigeTaakCode FROM HlvAangifte WHERE ID = ?", {a}));
    EXPECT_EQ(Id("SELECT TaakCode FROM HlvStatusCode WHERE Code = 3300"),
              Id("SELECT HuidigeTaakCode FROM HlvAangifte WHERE ID = ?", {b}));
    EXPECT_EQ(0, Id("SELECT HuidigeTaakCode FROM HlvAangifte WHERE ID = ?", {c})) << "no status line";
    EXPECT_TRUE(NietNull("HlvAangifte", "HuidigeTaakCode"));
}

// The old layout (returns named by file, no unique key): two 2005 corporate-tax returns of one client leave
// one, with the status lines of the other gone; a return whose client has no live old return document goes.
TEST_P(UpgradeRoutinesTest, OldReturnLayoutLeavesOneReturnPerClientAndYear)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int64_t gebruiker = Gebruiker();
    StatusCode(1000, 200);
    ASSERT_TRUE(DropConstraint("HlvAangifte", "UQ_HlvAangifte"));
    ASSERT_TRUE(AddField("HlvAangifte", "Bestandsnaam", " TEXT NULL"));
    Sql("INSERT INTO HlvDocumenten (Flag, SoortDocument, Bestandsnaam) VALUES (1, ?, 'oud.aan')",
        {std::string(kSoortDocumentOudeAangifte)});
    const std::int64_t document = Id("SELECT MAX(ID) FROM HlvDocumenten");
    const std::int64_t klant = Klant("A"), zonder = Klant("Z");
    Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {klant, document});
    const std::int64_t eerste = Aangifte(klant, 2005, 40, 4), tweede = Aangifte(klant, 2005, 40, 4);
    const std::int64_t weg = Aangifte(zonder, 2005, 40, 4);
    Statusregel(eerste, 1000, gebruiker, 200);
    Statusregel(weg, 1000, gebruiker, 200);
    ASSERT_TRUE(UpdTblHlvAangifte(m)) << (scherm_->Meldingen().empty() ? "" : scherm_->Meldingen()[0].tekst);
    EXPECT_EQ(1, Aantal("HlvAangifte"));
    EXPECT_EQ(tweede, Id("SELECT ID FROM HlvAangifte"));
    EXPECT_EQ(document, Id("SELECT DocumentID FROM HlvAangifte"));
    EXPECT_EQ(0, Aantal("HlvStatusRegel"));
    EXPECT_FALSE(FieldExists("HlvAangifte", "Bestandsnaam"));
    EXPECT_ANY_THROW(Aangifte(klant, 2005, 40, 4)) << "the unique key is back";
}

TEST_P(UpgradeRoutinesTest, NullSubNumbersBecomeZeroAndTheColumnNotNull)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int64_t klant = Klant("A");
    const std::int64_t a = Aangifte(klant, 2021, 40, 4);
    if (OpPostgres()) {
        ASSERT_TRUE(DropUniqueConstraints("HlvAangifte"));
    }
    MaakNullable("HlvAangifte", "SubNummer");
    Sql("UPDATE HlvAangifte SET SubNummer = NULL WHERE ID = ?", {a});
    ASSERT_FALSE(NietNull("HlvAangifte", "SubNummer"));
    ASSERT_TRUE(RepareerHlvAangifteUniqueContraint(m));
    EXPECT_EQ(0, Id("SELECT COUNT(*) FROM HlvAangifte WHERE SubNummer IS NULL"));
    EXPECT_TRUE(NietNull("HlvAangifte", "SubNummer"));
    if (OpPostgres()) {
        std::vector<std::string> uniek;
        GetSysObjectNames("HlvAangifte", "UQ", uniek);
        EXPECT_EQ(1u, uniek.size()) << "the server gets its unique key again";
    }
    // The same again: as wanted, left alone.
    ASSERT_TRUE(RepareerHlvAangifteUniqueContraint(m));
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(UpgradeRoutinesTest, ZeroDatesBecomeNull)
{
    THlvDataModule& m = KantoorDatabase();
    RepareerDatumTijd(m);
    EXPECT_TRUE(Log().empty()) << "a clean database adds no line";
    Sql("INSERT INTO HlvKlanten (Klantnummer, Flag, DatumKlantTot, DatumKlantSinds) VALUES ('A', 1, ?, ?)",
        {ado::Value::DatumTijd(0.0), ado::Value::DatumTijd(44561.0)});
    RepareerDatumTijd(m);
    ASSERT_EQ(1u, Log().size());
    EXPECT_EQ("1 datums 30-12-1899 gerepareerd", Log()[0]);
    EXPECT_EQ(1, Aantal("HlvKlanten", "DatumKlantTot IS NULL AND DatumKlantSinds IS NOT NULL"));
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

// A person and a company with one fiscal number exchange assessments, EKAs and EKA statuses by kind; a deleted
// client forms no pair.
TEST_P(UpgradeRoutinesTest, AssessmentsAndEkasMoveToThePersonOrTheCompany)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int64_t persoon = Klant("P"), bedrijf = Klant("B"), verwijderd = Klant("V", 0);
    Sql("INSERT INTO HlvPersonen (KlantID, SoFiNummer) VALUES (?, '123456782')", {persoon});
    Sql("INSERT INTO HlvBedrijven (KlantID, FiNummer) VALUES (?, '123456782')", {bedrijf});
    Sql("INSERT INTO HlvBedrijven (KlantID, FiNummer) VALUES (?, '123456782')", {verwijderd});
    auto aanslag = [&](std::int64_t klant, int soort) {
        Sql("INSERT INTO HlvAanslagen (KlantID, Jaar, BelastingSoort) VALUES (?, 2020, ?)", {klant, soort});
    };
    aanslag(bedrijf, 110);
    aanslag(persoon, 200);
    aanslag(bedrijf, 200);
    aanslag(verwijderd, 110);
    Sql("INSERT INTO HlvEKA (KlantID, BelastingSoort) VALUES (?, 1)", {bedrijf});
    Sql("INSERT INTO HlvEkaStatus (Bestelnummer, BECONnr, KlantID, BelastingSoort) VALUES (1, '1', ?, 4)", {persoon});
    RepareerEKAenAanslagenklantID(m);
    EXPECT_EQ(persoon, Id("SELECT KlantID FROM HlvAanslagen WHERE BelastingSoort = 110 AND KlantID <> ?", {verwijderd}));
    EXPECT_EQ(2, Aantal("HlvAanslagen", "BelastingSoort = 200 AND KlantID = " + std::to_string(bedrijf)));
    EXPECT_EQ(persoon, Id("SELECT KlantID FROM HlvEKA"));
    EXPECT_EQ(bedrijf, Id("SELECT KlantID FROM HlvEkaStatus"));
    EXPECT_EQ(1, Aantal("HlvAanslagen", "KlantID = " + std::to_string(verwijderd)));
    ASSERT_EQ(1u, Log().size());
    EXPECT_EQ("4 EKA en/of Aanslagrecords aangepast.", Log()[0]);

    std::int64_t teller = 0;
    WisselID(m, bedrijf, bedrijf, "HlvAanslagen", "", teller);
    EXPECT_EQ(0, teller);
    EXPECT_THROW(WisselID(m, 0, bedrijf, "HlvAanslagen", "", teller), std::runtime_error);
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(UpgradeRoutinesTest, AssessmentDatesFromEkaSendingOrYear)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int64_t klant = Klant("A");
    Sql("INSERT INTO HlvEKA (KlantID, BelastingSoort, Dagtekening) VALUES (?, 1, ?)",
        {klant, ado::Value::DatumTijd(CodeerDatum(2019, 3, 15))});
    const std::int64_t eka = Id("SELECT MAX(ID) FROM HlvEKA");
    Sql("INSERT INTO HlvZVM (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) VALUES ('z', 'd', 'c', 1, 1)");
    const std::int64_t zvm = Id("SELECT MAX(ID) FROM HlvZVM");
    THlvVerzendInfoRec verzending;
    verzending.BerichtGUID = "{g}";
    verzending.ZvmID = static_cast<std::int32_t>(zvm);
    verzending.KlantID = static_cast<std::int32_t>(klant);
    verzending.FiNummer = "123456782";
    verzending.Jaar = 2016;
    verzending.Periode = 99;
    verzending.BelastingMiddel = AangifteSoortNaarBelastingMiddel(125) == 6 ? 1 : AangifteSoortNaarBelastingMiddel(125);
    verzending.VerzendStatus = 170;
    verzending.DatumGemaakt = CodeerDatum(2017, 5, 1);
    verzending.Blobtabel = "Standaardopslagtabel";
    BergVerzendInfo(verzending);
    struct Geval {
        int jaar, soort;
        std::int64_t ekaID;
        double verwacht;
    } gevallen[] = {
        {2019, 110, eka, CodeerDatum(2019, 3, 15)},
        {2016, 125, 0, CodeerDatum(2017, 5, 1)},
        {2015, 125, 0, CodeerDatum(2015, 1, 1)},
        {1900, 200, 0, CodeerDatum(1950, 1, 1)},
    };
    for (const Geval& g : gevallen)
        Sql("INSERT INTO HlvAanslagen (KlantID, Jaar, BelastingSoort, EkaID, Datum) VALUES (?, ?, ?, ?, NULL)",
            {klant, g.jaar, g.soort, g.ekaID == 0 ? ado::Value::Null() : ado::Value(g.ekaID)});
    RepareerDatumInAanslagen(m);
    EXPECT_TRUE(scherm_->Meldingen().empty()) << scherm_->Meldingen()[0].tekst;
    for (const Geval& g : gevallen) {
        const ado::QueryResult r = Module().Verbinding()->Query(
            "SELECT Datum FROM HlvAanslagen WHERE Jaar = ? AND BelastingSoort = ?", {g.jaar, g.soort});
        ASSERT_FALSE(r.rows[0][0].IsNull()) << g.jaar;
        EXPECT_DOUBLE_EQ(g.verwacht, r.rows[0][0].AsDateTime()) << g.jaar << "/" << g.soort;
    }
}

TEST_P(UpgradeRoutinesTest, CorporateTaxDocumentLinksGetTheirMark)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int64_t klant = Klant("A");
    Sql("INSERT INTO HlvDocumenten (Flag, Bestandsnaam) VALUES (1, 'a.V21A')");
    const std::int64_t document = Id("SELECT MAX(ID) FROM HlvDocumenten");
    Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {klant, document});
    const std::int64_t aangifte = Aangifte(klant, 2021, 41, 4);
    Sql("UPDATE HlvAangifte SET DocumentID = ? WHERE ID = ?", {document, aangifte});
    EXPECT_EQ(1, UpdateVpBKlantendDocumentenKenmerk(m));
    EXPECT_EQ("X", Module().Verbinding()->Query("SELECT Kenmerk FROM HlvKlantenDocumenten", {}).rows[0][0].AsText());
    EXPECT_EQ((std::vector<std::string>{"1 bij te werken VpB KlantenDocumentenrecords gevonden",
                                        "1 VpB KlantenDocumentenrecords bijgewerkt."}),
              Log());
}

// A 2011 return held in the provisional-assessment task goes back to its last live status line before it.
TEST_P(UpgradeRoutinesTest, ReturnInTheProvisionalAssessmentTaskGoesBack)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int64_t gebruiker = Gebruiker();
    StatusCode(3300, 300);
    StatusCode(7001, 700);
    const std::int64_t klant = Klant("A");
    const std::int64_t aangifte = Aangifte(klant, 2011, 40, 4, 700);
    const std::int64_t eerder = Statusregel(aangifte, 3300, gebruiker, Id("SELECT TaakCode FROM HlvStatusCode WHERE Code = 3300"));
    const std::int64_t voorlopig = Statusregel(aangifte, 7001, gebruiker, 700);
    Sql("UPDATE HlvAangifte SET HuidigeStatusID = ? WHERE ID = ?", {voorlopig, aangifte});
    Sql("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, DatumInvoer, DatumMutatie) VALUES (?, 2011, ?, ?)",
        {klant, ado::Value::DatumTijd(40000.0), ado::Value::DatumTijd(40000.0)});
    RepareerTaakIsVoorlopigeAanslag(m);
    EXPECT_EQ(eerder, Id("SELECT HuidigeStatusID FROM HlvAangifte"));
    EXPECT_EQ(Id("SELECT TaakCode FROM HlvStatusCode WHERE Code = 3300"), Id("SELECT HuidigeTaakCode FROM HlvAangifte"));
    EXPECT_EQ(0, Id("SELECT Flag FROM HlvStatusRegel WHERE ID = ?", {voorlopig}));
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(1u, meldingen.size());
    EXPECT_EQ("Uitgevoerde reparaties: \r\n\r\n1 aangifterecords aangepast", meldingen[0].tekst);
    EXPECT_EQ(mtInformation, meldingen[0].dialoogSoort);
}

// A return in the provisional-assessment task whose current status line is not known (0) keeps the link of its
// task to that task's own status line: the condition on the current line does not fall away.
TEST_P(UpgradeRoutinesTest, ReturnWithoutCurrentStatusLineKeepsItsTaskLink)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int64_t gebruiker = Gebruiker();
    StatusCode(7001, 700);
    const std::int64_t aangifte = Aangifte(Klant("A"), 2011, 40, 4, 700);
    const std::int64_t voorlopig = Statusregel(aangifte, 7001, gebruiker, 700);
    Sql("INSERT INTO HlvTaken (AangifteID, TaakCode, StatusID, InWorkFlow) VALUES (?, 700, ?, ?)",
        {aangifte, voorlopig, true});
    ASSERT_EQ(0, Id("SELECT HuidigeStatusID FROM HlvAangifte WHERE ID = ?", {aangifte}));
    DoeRepareerTaakIsVoorlopigeAanslag(m, static_cast<std::int32_t>(aangifte));
    EXPECT_EQ(voorlopig, Id("SELECT StatusID FROM HlvTaken WHERE AangifteID = ? AND TaakCode = 700", {aangifte}));
    EXPECT_EQ(1, Id("SELECT Flag FROM HlvStatusRegel WHERE ID = ?", {voorlopig}));
}

HALVORIN_BEIDE_ENGINES(UpgradeRoutinesTest);

// Rights exist on the server only: a login that is only in er_user changes nothing, without a message.
class ServerUpgradeRoutinesTest : public DocumentgroepenTest {};

TEST_P(ServerUpgradeRoutinesTest, ANonAdministratorChangesNothing)
{
    KantoorDatabase();
    ASSERT_TRUE(DropColumnWithConstraints("HlvUitSchatVelden", "Flag"));
    ASSERT_TRUE(DropColumnWithConstraints("HlvBedrijven", "BetaaltBTW"));
    ASSERT_TRUE(DropColumnWithConstraints("HlvKlanten", "DatumKlantTot"));
    const std::string login = Uniek("hv_rtn");
    MaakServerLogin(login, {});
    THlvDataModule& gebruiker = AlsLogin(login);
    scherm_->Wis();
    EXPECT_FALSE(VoerUpdateStapUit(gebruiker, 1));
    // Step 11 stops at the company column it cannot add, before the client table.
    EXPECT_FALSE(VoerUpdateStapUit(gebruiker, 11));
    RepareerTaakIsVoorlopigeAanslag(gebruiker);
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_FALSE(FieldExists("HlvUitSchatVelden", "Flag"));
    EXPECT_FALSE(FieldExists("HlvBedrijven", "BetaaltBTW"));
    EXPECT_FALSE(FieldExists("HlvKlanten", "DatumKlantTot"));
}

// The table of save marks made by a connection that did not grant, or whose grant failed: the next connect of an
// administrator gives staff their rights on it (to read and add rows, never to delete them), and a staff login
// then writes its marks and deletes them through the table's function.
TEST_P(ServerUpgradeRoutinesTest, StaffGetTheirRightsOnTheTableOfSaveMarksAtTheNextAdministratorsConnect)
{
    THlvDataModule& m = KantoorDatabase();
    Sql("REVOKE ALL ON HlvOpslagMerkRijen FROM er_user");
    const auto recht = [&](const char* soort) {
        return Module()
            .Verbinding()
            ->Query("SELECT has_table_privilege('er_user', 'hlvopslagmerkrijen', ?)", {std::string(soort)})
            .rows[0][0]
            .AsBoolean();
    };
    ASSERT_FALSE(recht("INSERT"));
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    for (const char* soort : {"SELECT", "INSERT"})
        EXPECT_TRUE(recht(soort)) << soort;
    EXPECT_FALSE(recht("DELETE"));
    const std::string login = Uniek("hv_mrk");
    MaakServerLogin(login, {});
    THlvDataModule& medewerker = AlsLogin(login);
    ado::Connection& c = *medewerker.Verbinding();
    EXPECT_EQ(1, c.Execute("INSERT INTO HlvOpslagMerkRijen (Merk, DocumentID) VALUES ('proef', 1)", {}));
    EXPECT_EQ(1, c.Query("SELECT HlvWisEigenOpslagMerken(ARRAY['proef'])", {}).rows.at(0)[0].AsInteger());
}

INSTANTIATE_TEST_SUITE_P(Server, ServerUpgradeRoutinesTest, ::testing::Values(TestEngine::Postgres), EngineNaam);

} // namespace
} // namespace halvorin::testing
