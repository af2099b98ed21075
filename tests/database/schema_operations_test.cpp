// Schema operations, the program's tables and the starting schema on both engines.

#include "office_database_fixture.h"

#include "database/database_rights.h"
#include "database/sql_builder.h"
#include "database/table_definition.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace halvorin::testing {
namespace {

// Brings names to lower case before a comparison, because PostgreSQL folds unquoted names and
// SQLite keeps them as written. The cast to unsigned char is needed: tolower is undefined for the
// negative values a plain char may hold.
std::string Klein(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(SchemaTeksten, ConstraintTexts)
{
    // These texts are pasted into a CREATE TABLE as they are, so the comparisons are exact to the
    // blank, including the leading one and the double blank after FOREIGN KEY.
    EXPECT_EQ(" CONSTRAINT PK_HlvBtwJaar PRIMARY KEY (KlantID, Jaar, SubNummer)",
              PrimaryKeyConstraint("HlvBtwJaar", std::vector<std::string>{"KlantID", "Jaar", "SubNummer"}));
    EXPECT_EQ(" CONSTRAINT PK_HlvZVM PRIMARY KEY (ID)", PrimaryKeyConstraint("HlvZVM", "ID"));
    EXPECT_EQ(" CONSTRAINT FK_HlvTakenStatusID FOREIGN KEY  (StatusID) REFERENCES HlvStatusRegel(ID)",
              ForeignKeyToID("HlvTaken", "StatusID", "HlvStatusRegel"));
    EXPECT_EQ(" CONSTRAINT UQ_HlvSBAstatus UNIQUE(BelastingNummer, SBA_dienst)",
              UniqueConstraint("HlvSBAstatus", {"BelastingNummer", "SBA_dienst"}));
    // A key's name is built from table and column, so code that drops or looks up a key can work
    // it out again without the catalogue.
    EXPECT_EQ("FK_HlvKantorenJarenKantoorID", ForeignKeyName("HlvKantorenJaren", {"KantoorID"}));
    // The type text brings its own blanks, " INTEGER ", and " NOT NULL" adds another, hence the
    // double blank in the result.
    EXPECT_EQ("KlantID INTEGER  NOT NULL", KolomDefinitie("KlantID", " INTEGER ", true));
}

TEST(SchemaTeksten, IndexNamesMapBothWays)
{
    // Both engines want index names to be unique beyond the table, so the table's name is put in:
    // IX_KlantIDJaar becomes IX_HlvAangifte_KlantIDJaar. A name that already has it stays as it
    // is, so mapping twice does no harm.
    EXPECT_EQ("IX_HlvAangifte_KlantIDJaar", EngineIndexNaam("HlvAangifte", "IX_KlantIDJaar"));
    EXPECT_EQ("IX_HlvAangifte_KlantIDJaar", EngineIndexNaam("HlvAangifte", "IX_HlvAangifte_KlantIDJaar"));
    // The way back ignores case when it removes the table's name, but leaves the rest in the case
    // the engine gave. A name without that pattern, such as a primary key's, comes back unchanged.
    EXPECT_EQ("IX_klantidjaar", IndexNaamVanEngine("HlvAangifte", "ix_hlvaangifte_klantidjaar"));
    EXPECT_EQ("pk_hlvaangifte", IndexNaamVanEngine("HlvAangifte", "pk_hlvaangifte"));
}

TEST(SchemaTeksten, StorageTableNames)
{
    EXPECT_TRUE(IsOpslagtabelNaam("hlvb_groep"));
    // The prefix includes the underscore; without it the name is not that of a storage table.
    EXPECT_FALSE(IsOpslagtabelNaam("HlvB"));
    EXPECT_EQ("groep", DocumentgroepVanOpslagtabel("  hlvB_groep "));
    EXPECT_EQ("HlvB_groep", OpslagtabelVanDocumentgroep(" groep"));
    // A name that already has the prefix is returned with its own case, while the standard storage
    // table, checked next, maps to itself in its fixed spelling.
    EXPECT_EQ("hlvb_groep", OpslagtabelVanDocumentgroep("hlvb_groep"));
    EXPECT_EQ("Standaardopslagtabel", OpslagtabelVanDocumentgroep("standaardopslagtabel"));
    const std::string guid = NieuweStrGUID();
    // A GUID has 36 characters, and the braces make 38; the hexadecimal letters must be capitals.
    ASSERT_EQ(38u, guid.size());
    EXPECT_EQ('{', guid.front());
    EXPECT_EQ('}', guid.back());
    EXPECT_EQ(std::string::npos, guid.find_first_of("abcdef"));
    EXPECT_NE(guid, NieuweStrGUID());
}

// KantoorDatabase() gives a case the finished office tables. A case that needs an empty database,
// or only the starting schema, calls Module() instead and builds up the rest itself.
class Schema : public KantoorDatabaseTest {};
HALVORIN_BEIDE_ENGINES(Schema);

TEST_P(Schema, EmptyDatabaseGetsEveryTableAndCreatorsRunAgainChangeNothing)
{
    THlvDataModule& m = KantoorDatabase();
    for (const TTabelMaker& maker : TabelMakersInVolgorde())
        EXPECT_TRUE(TableExists(maker.tabel)) << maker.tabel;
    // A fixed number, so a creator added to or taken from the list has to be accounted for here.
    EXPECT_EQ(30u, TabelMakersInVolgorde().size());
    for (const char* t : {"HlvDatabaseInfo", "HlvKlanten", "HlvPersonen", "HlvBedrijven", "HlvAdressen",
                          "HlvKantoren", "HlvGebruikers", "HlvProgrammaGebruikers", "HlvInspecties", "HlvDocumenten",
                          "HlvSoortDocumenten", "HlvKlantenDocumenten", "HlvDocumentenGebruikers",
                          "HlvUitSchatVelden", "HlvAanslagen", "HlvEKA", "HlvEkaStatus", "Standaardopslagtabel"})
        EXPECT_TRUE(TableExists(t)) << t;
    // Only the server has this storage table, so the expected answer is the engine itself.
    EXPECT_EQ(OpPostgres(), TableExists("HlvB_er_zokop"));

    const auto info = m.Verbinding()->Query("SELECT DbGUID, UpdateNummer, DatumAanmaak FROM HlvDatabaseInfo", {});
    ASSERT_EQ(1u, info.rows.size());
    EXPECT_EQ(38u, info.rows[0][0].AsText().size());
    EXPECT_EQ(62, info.rows[0][1].AsInteger()) << "the office database comes through the upgrade";
    // Day 40000 falls in July 2009, so a creation date left at zero fails here.
    EXPECT_GT(info.rows[0][2].AsDateTime(), 40000.0);

    // Every foreign key and index of the program's tables (the four keys the steps add come on top). On the
    // server the links of clients and users have none: its own functions keep them.
    const std::pair<const char*, std::size_t> sleutels[] = {
        {"HlvAangifte", 4}, {"HlvStatusRegel", 3}, {"HlvTaken", 4}, {"HlvOpvraag", 3}, {"HlvNotitie", 1},
        {"HlvBezwaar", 7}, {"HlvTaakCode", 0}, {"HlvStatusCode", 1}, {"HlvPeriode", 0}, {"HlvFunctieCode", 0},
        {"HlvCertificaten", 0}, {"HlvZVM", 8}, {"HlvZvmDispMode", 2}, {"HlvVerzendInfo", 3},
        {"HlvOntvangstInfo", 1}, {"HlvConversie", 2}, {"HlvSubDocumenten", 2}, {"HlvMigratie", 1},
        {"HlvUitExtraJaar", 4}, {"HlvKantorenJaren", 1}, {"HlvBtwJaar", 9}, {"HlvSBAstatus", 1},
        {"HlvSubBedrijven", 2}, {"HlvKlantenGebruikers", OpPostgres() ? 0u : 2u}, {"HlvAantekening", 1}, {"HlvAdvQuery", 0},
        {"HlvFoutMeldingen", 0}, {"HlvKantoren", 3}, {"HlvGebruikers", 2}, {"HlvAanslagen", 3}, {"HlvEKA", 3}};
    for (const auto& [tabel, aantal] : sleutels)
        EXPECT_EQ(aantal, m.Verbinding()->ForeignKeys(tabel).size()) << tabel;
    // The indexes are named without their table, in the program's own form; HasIndex has to find
    // the engine's name for them.
    const std::pair<const char*, const char*> indexen[] = {
        {"HlvAangifte", "IX_HuidigeStatusID"}, {"HlvAangifte", "IX_KlantIDJaarPeriode"},
        {"HlvNotitie", "IX_AangifteID"}, {"HlvVerzendInfo", "IX_BerichtGUID"}, {"HlvVerzendInfo", "IX_VerzendStatus"},
        {"HlvVerzendInfo", "IX_ZvmID"}, {"HlvVerzendInfo", "IX_Gearchiveerd"}, {"HlvVerzendInfo", "IX_Flag"},
        {"HlvKantorenJaren", "IX_KantoorIDJaar"}, {"HlvBtwJaar", "IX_KlantIDJaarSubNummer"},
        {"HlvSBAstatus", "IX_KlantIDJaarBelastingMiddelSubNummer"}, {"HlvSBAstatus", "IX_BelastingNummerSBA_dienst"},
        {"HlvAantekening", "IX_KlantID"}, {"HlvPersonen", "IX_SoFiNummer"}, {"HlvBedrijven", "IX_FiNummer"},
        {"HlvDocumenten", "IX_Bestandsnaam"}, {"HlvDocumenten", "IX_BlobtabelBlobID"},
        {"HlvEkaStatus", "IX_Bestelnummer"}, {"Standaardopslagtabel", "IX_DocumentID"}};
    for (const auto& [tabel, index] : indexen)
        EXPECT_TRUE(HasIndex(index, tabel)) << tabel << " " << index;

    // Taken before the second round, because a creator that finds its table must not count it, log
    // it or show a message, and still return true.
    const int teller = m.TabelTeller;
    for (const TTabelMaker& maker : TabelMakersInVolgorde())
        EXPECT_TRUE(maker.maak(1)) << maker.tabel;
    EXPECT_TRUE(m.UpdateLog.empty());
    EXPECT_EQ(teller, m.TabelTeller);
    EXPECT_TRUE(scherm_->Meldingen().empty());
    // Six rows after two rounds: twelve would mean that the creator filled its code table again.
    // The second count shows that all six are active and carry the expected codes.
    EXPECT_EQ(6, Aantal("HlvFunctieCode"));
    EXPECT_EQ(6, Aantal("HlvFunctieCode", "Flag = 1 AND Code IN (700, 600, 500, 400, 300, 200)"));
    EXPECT_EQ(1, Aantal("HlvFunctieCode", "Code = 200 AND Omschrijving = 'Kantoormedewerker'"));
}

TEST_P(Schema, ReturnRowCascadesItsTasksRequestsAndStagesButNotStatusLinesAndNotes)
{
    KantoorDatabase();
    // The first row in a fresh table gets ID 1, and the literal 1 for client and user in the
    // statements below depends on that.
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    // Task 100, status 1000 and period 40 come with the filled code tables.
    Sql("INSERT INTO HlvBezwaarBeroepCode (Code) VALUES (1)");
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam) VALUES ('jan')");
    const auto nu = ado::Value::DatumTijd(44000);
    // Makes a return that differs from others only in its year and finds it again by that year, so
    // a year can be used once.
    const auto maakAangifte = [&](int jaar) {
        Sql("INSERT INTO HlvAangifte (KlantID, Jaar, Periode, BelastingMiddel, HuidigeStatusID, HuidigeTaakCode)"
            " VALUES (1, ?, 40, 4, 0, 100)",
            {jaar});
        return Module().Verbinding()->Query("SELECT ID, SubNummer FROM HlvAangifte WHERE Jaar = ?", {jaar}).rows[0];
    };
    const auto rij = maakAangifte(2021);
    EXPECT_EQ(0, rij[1].AsInteger()) << "SubNummer takes its default 0";
    const std::int64_t id = rij[0].AsInteger();
    // Client, year, period and tax are the same and SubNummer again takes its default 0, so the
    // second row meets the unique key.
    EXPECT_THROW(maakAangifte(2021), ado::AdoError) << "the unique return key";

    Sql("INSERT INTO HlvTaken (AangifteID, TaakCode, InWorkFlow) VALUES (?, 100, 1)", {id});
    Sql("INSERT INTO HlvOpvraag (AangifteID, OpvraagStatus, TaakCode, DatumMutatie) VALUES (?, 0, 100, ?)", {id, nu});
    Sql("INSERT INTO HlvBezwaar (AangifteID, BezwBerpCode) VALUES (?, 1)", {id});
    Sql("INSERT INTO HlvStatusRegel (AangifteID, Datum, StatusCode, GebruikerID, TaakCode, DatumInvoer, Flag)"
        " VALUES (?, ?, 1000, 1, 100, ?, 1)",
        {id, nu, nu});
    Sql("INSERT INTO HlvNotitie (AangifteID, SubForm, Pagina, Kenmerk, DatumInvoer, DatumMutatie, Severity)"
        " VALUES (?, 'f', 'p', 1, ?, ?, 0)",
        {id, nu, nu});

    // At this point both a status line and a note hold the return. After the status lines are gone
    // the delete must still fail, which proves that the notes block it on their own.
    EXPECT_THROW(Sql("DELETE FROM HlvAangifte WHERE ID = ?", {id}), ado::AdoError);
    Sql("DELETE FROM HlvStatusRegel");
    EXPECT_THROW(Sql("DELETE FROM HlvAangifte WHERE ID = ?", {id}), ado::AdoError);
    Sql("DELETE FROM HlvNotitie");
    // With both blockers gone the delete goes through and takes the dependent rows along. The
    // counts of 0 also show that the refused attempts left nothing standing in the way.
    Sql("DELETE FROM HlvAangifte WHERE ID = ?", {id});
    EXPECT_EQ(0, Aantal("HlvTaken"));
    EXPECT_EQ(0, Aantal("HlvOpvraag"));
    EXPECT_EQ(0, Aantal("HlvBezwaar"));
}

TEST_P(Schema, KeysOfTheFilingClientAndYearTables)
{
    KantoorDatabase();
    const auto nu = ado::Value::DatumTijd(44000);
    // Two clients are needed: the second shows clashes between clients and later holds the notes,
    // so that the first stays free to be deleted.
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam) VALUES ('jan')");
    Sql("INSERT INTO HlvZVM (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) VALUES ('o', 'b', 'c', 0, 1)");
    const std::string verzend = "INSERT INTO HlvVerzendInfo (BerichtGUID, ZvmID, FiNummer, Jaar, BelastingMiddel,"
                                " Periode, SubNummer, Runnummer, VerzendMedium, Blobtabel, Gearchiveerd, Flag)"
                                " VALUES ('{G}', 1, '1', 2021, 4, 40, 0, 1, 'e', 'b', 0, 1)";
    // The same text runs twice, so the second BerichtGUID is certain to be equal to the first.
    Sql(verzend);
    EXPECT_THROW(Sql(verzend), ado::AdoError) << "a second BerichtGUID";
    Sql("INSERT INTO HlvZvmDispMode (GebruikerID, ZvmID) VALUES (1, 1)");
    EXPECT_THROW(Sql("DELETE FROM HlvZVM"), ado::AdoError) << "its sendings block the delete";

    const std::string btw = "INSERT INTO HlvBtwJaar (KlantID, Jaar, SubNummer, LaatsteBTWperiode, DatumInvoer,"
                            " DatumMutatie) VALUES (1, 2021, 0, ?, ?, ?)";
    // Period 42 is not in the code table and 40 is. The refused row leaves nothing behind,
    // otherwise the next insert with the same client and year would clash.
    EXPECT_THROW(Sql(btw, {42, nu, nu}), ado::AdoError) << "an unknown VAT period";
    Sql(btw, {40, nu, nu});

    const std::string sba = "INSERT INTO HlvSBAstatus (KlantID, Jaar, BelastingMiddel, SubNummer, BelastingNummer,"
                            " SBA_dienst, HandelsRegisterNummer, MuMaActie, MuMaStatus, SBAsNIETophalen, DatumMutatie,"
                            " Flag) VALUES (?, 2021, 4, 0, '123456782', 'VPB', '', 0, 0, 0, ?, 1)";
    Sql(sba, {1, nu});
    // Client 2 makes this a different primary key, so only the unique constraint on tax number and
    // service can refuse it.
    EXPECT_THROW(Sql(sba, {2, nu}), ado::AdoError) << "the same tax number and service for another client";

    Sql("INSERT INTO HlvUitExtraJaar (KlantID, Jaar, DatumInvoer, DatumMutatie) VALUES (1, 2021, ?, ?)", {nu, nu});
    Sql("INSERT INTO HlvAdressen (Plaats) VALUES ('Ede')");
    Sql("INSERT INTO HlvSubBedrijven (KlantID, SubNummer, BelastingMiddel, AdresID, Flag) VALUES (1, 1, 4, 1, 1)");
    Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (1, 1, 'j', 1)");
    // A changed ID is passed on to the rows that refer to the address, but the delete two lines
    // down is refused: the key follows updates and not deletes.
    Sql("UPDATE HlvAdressen SET ID = 7 WHERE ID = 1");
    EXPECT_EQ(1, Aantal("HlvSubBedrijven", "AdresID = 7")) << "an address's new ID carries over";
    EXPECT_THROW(Sql("DELETE FROM HlvAdressen"), ado::AdoError);

    // The note goes to client 2, because it would otherwise also block the delete of client 1
    // further on.
    Sql("INSERT INTO HlvAantekening (KlantID, DatumInvoer, DatumMutatie, Severity) VALUES (2, ?, ?, 0)", {nu, nu});
    EXPECT_THROW(Sql("DELETE FROM HlvKlanten WHERE ID = 2"), ado::AdoError) << "client notes block the delete";

    Sql("DELETE FROM HlvVerzendInfo");
    Sql("DELETE FROM HlvKlanten WHERE ID = 1");
    // Deleting client 1 must empty all five tables. On the server the link of clients and users
    // has no foreign key, so there the database's own functions do it.
    for (const char* t : {"HlvUitExtraJaar", "HlvBtwJaar", "HlvSBAstatus", "HlvSubBedrijven", "HlvKlantenGebruikers"})
        EXPECT_EQ(0, Aantal(t)) << t;
    Sql("DELETE FROM HlvGebruikers");
    EXPECT_EQ(0, Aantal("HlvZvmDispMode")) << "deleting a user deletes his display mode";
}

TEST_P(Schema, TableAndFieldLookups)
{
    THlvDataModule& m = KantoorDatabase();
    // Blanks around a table name are cut off and case is ignored; a field name with a blank is an
    // error instead, as the check below shows.
    EXPECT_TRUE(TableExists(" hlvaangifte "));
    EXPECT_FALSE(TableExists("HlvBestaatNiet"));
    EXPECT_FALSE(TableExists("sqlite_sequence")) << "the engine's own tables are not the program's";
    EXPECT_FALSE(TableExists("Hlv%")) << "a name is not a pattern";
    EXPECT_TRUE(FieldExists("HlvGebruikers", "Flag"));
    EXPECT_TRUE(FieldExists("hlvgebruikers", "flag"));
    EXPECT_FALSE(FieldExists("HlvGebruikers", "Vlag"));
    // Written out as try and catch because the text of the message is checked too; ADD_FAILURE
    // reports the case that nothing was thrown.
    try {
        FieldExists("HlvGebruikers", "Flag ");
        ADD_FAILURE() << "no error for a name with a blank";
    } catch (const std::exception& e) {
        EXPECT_STREQ("\"Flag \" heeft spaties in de veldnaam", e.what());
    }
    // An empty name and the bare prefix are answered without the database.
    m.Verbinding()->Close();
    EXPECT_FALSE(TableExists(""));
    EXPECT_FALSE(TableExists("  "));
    EXPECT_FALSE(TableExists("HlvB_"));
    EXPECT_FALSE(TableExists("hlvb_ "));
    try {
        TableExists("HlvKlanten");
        ADD_FAILURE() << "no error without a connection";
    } catch (const std::exception& e) {
        // Position 0 means that the message begins with this text; the engine's own message
        // follows and is left open.
        EXPECT_EQ(0u, std::string(e.what()).find("Fout in TableExists:\r\n")) << e.what();
    }
}

TEST_P(Schema, IndexesFieldsAndTheirLogLines)
{
    THlvDataModule& m = KantoorDatabase();
    EXPECT_TRUE(HasIndex("IX_KlantIDJaarPeriode", "HlvAangifte"));
    // With true an existing index is kept and nothing is logged. With false, as in the next call,
    // it is dropped and made again, which gives the first two lines of the log.
    EXPECT_TRUE(CreateIndex({"KlantID", "Jaar", "Periode"}, "HlvAangifte", true));
    EXPECT_TRUE(m.UpdateLog.empty()) << "an index already there is left alone";
    EXPECT_TRUE(CreateIndex({"KlantID", "Jaar", "Periode"}, "HlvAangifte", false));
    // Dropping an index that is not there counts as success, but it does leave a line in the log.
    EXPECT_TRUE(DropIndex("IX_Bestaatniet", "HlvAangifte"));
    EXPECT_TRUE(AddField("HlvAangifte", "Extra", SqlVarChar(10) + " NULL"));
    // The second AddField and the second DropField find nothing to do: they return true without a
    // line, so the log below has one line for each pair.
    EXPECT_TRUE(AddField("HlvAangifte", "Extra", SqlVarChar(10) + " NULL"));
    EXPECT_TRUE(DropField("HlvAangifte", "Extra"));
    EXPECT_TRUE(DropField("HlvAangifte", "Extra"));
    // The table refers to itself, which also shows that the constraint's name comes from the
    // referring table and column.
    EXPECT_TRUE(AddForeignKey("HlvInspecties", {"BeCode"}, "HlvInspecties", {"BeCode"}));
    const std::vector<std::string> verwacht{
        "Verwijderd: Index IX_KlantIDJaarPeriode op tabel HlvAangifte",
        "Index aangemaakt voor KlantID,Jaar,Periode in tabel HlvAangifte",
        "Niet aanwezig: Index IX_Bestaatniet op tabel HlvAangifte",
        "Veld Extra toegevoegd aan tabel HlvAangifte",
        "Veld Extra verwijderd uit tabel HlvAangifte",
        "Referentie toegevoegd in HlvInspecties:   CONSTRAINT FK_HlvInspectiesBeCode FOREIGN KEY  (BeCode) "
        "REFERENCES HlvInspecties(BeCode)"};
    EXPECT_EQ(verwacht, m.UpdateLog);

    m.UpdateLog.clear();
    std::vector<std::pair<int, int>> voortgang;
    // Reports position and maximum while tables are made. CreateTable raises TabelTeller first, so
    // the single call expected has teller + 1.
    m.TabelVoortgang = [&](int positie, int maximum) { voortgang.emplace_back(positie, maximum); };
    const int teller = m.TabelTeller;
    CreateTable("HlvProef", {KolomDefinitie("Naam", SqlVarChar(5), true)});
    // The callback holds a reference to the local voortgang and must not outlive it in the module.
    m.TabelVoortgang = nullptr;
    EXPECT_EQ(std::vector<std::string>{"Nieuwe tabel aangemaakt: HlvProef"}, m.UpdateLog);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{teller + 1, 23}}), voortgang);
    // No width is enforced and the empty text is stored.
    Sql("INSERT INTO HlvProef (Naam) VALUES ('')");
    // 5000 characters go into a column declared with 5: the declared width is no limit, so code
    // that needs one has to cut the text itself.
    Sql("INSERT INTO HlvProef (Naam) VALUES (?)", {std::string(5000, 'x')});
    EXPECT_EQ(1, Aantal("HlvProef", "Naam = ''"));

    // An index that belongs to a constraint cannot be dropped as an index.
    m.UpdateLog.clear();
    // The index behind a constraint has a name chosen by the engine: PostgreSQL uses the
    // constraint's own name, SQLite a name starting with sqlite_autoindex.
    const std::string vanBeperking = OpPostgres() ? "UQ_HlvSBAstatus" : "sqlite_autoindex_HlvSBAstatus_1";
    EXPECT_FALSE(DropIndex(vanBeperking, "HlvSBAstatus"));
    EXPECT_EQ(std::vector<std::string>{"Kon niet verwijderen: Index " + vanBeperking + " op tabel HlvSBAstatus"},
              m.UpdateLog);
    EXPECT_EQ(OpPostgres() ? 0u : 1u, scherm_->Meldingen().size()) << "shown on the database file only";

    // Dropping all indexes keeps the primary key and the unique constraint.
    EXPECT_TRUE(DropAllIndex("HlvSBAstatus"));
    EXPECT_FALSE(HasIndex("IX_KlantIDJaarBelastingMiddelSubNummer", "HlvSBAstatus"));
    EXPECT_FALSE(HasIndex("IX_BelastingNummerSBA_dienst", "HlvSBAstatus"));
    const auto nu = ado::Value::DatumTijd(44000);
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    const std::string sba = "INSERT INTO HlvSBAstatus (KlantID, Jaar, BelastingMiddel, SubNummer, BelastingNummer,"
                            " SBA_dienst, HandelsRegisterNummer, MuMaActie, MuMaStatus, SBAsNIETophalen, DatumMutatie,"
                            " Flag) VALUES (1, 2021, 4, 0, ?, 'VPB', '', 0, 0, 0, ?, 1)";
    Sql(sba, {"1", nu});
    // The tax number differs from the first row, so the unique constraint is not touched and the
    // refusal can only come from the primary key.
    EXPECT_THROW(Sql(sba, {"2", nu}), ado::AdoError) << "the primary key is still there";
}

TEST_P(Schema, ServerCatalogueLookups)
{
    KantoorDatabase();
    // On a database file these lookups throw a fixed message, so the case ends there; the rest
    // applies to the server alone.
    if (!OpPostgres()) {
        try {
            GetSysObjectID("HlvAangifte");
            ADD_FAILURE();
        } catch (const std::exception& e) {
            EXPECT_STREQ("Deze functie is alleen geschikt voor SQLserver en MSDE", e.what());
        }
        EXPECT_THROW(GetPrimaryKeyName("HlvAangifte"), std::runtime_error);
        return;
    }
    // 0 means not found.
    EXPECT_EQ(0, GetSysObjectID("HlvBestaatNiet"));
    // The name is looked up as one piece of data. If it became part of the statement, the
    // condition in it would hold for all rows and give an ID other than 0.
    EXPECT_EQ(0, GetSysObjectID("HlvAangifte' OR '1'='1"));
    const std::int64_t id = GetSysObjectID("HlvSBAstatus");
    EXPECT_NE(0, id);
    // The name comes back in lower case, as PostgreSQL stored it. The type selects the constraint,
    // and a type the table lacks gives an empty name, as "D" does below.
    EXPECT_EQ("pk_hlvsbastatus", GetSysObjectName(id, "PK"));
    EXPECT_EQ("uq_hlvsbastatus", GetSysObjectName(id, "UQ"));
    EXPECT_EQ("", GetSysObjectName(id, "D"));
    std::vector<std::string> namen;
    GetSysObjectNames("HlvAangifte", "D", namen);
    // PostgreSQL does not name column defaults, so this name is put together: a fixed DF_ in
    // capitals, then table and column in the catalogue's lower case.
    EXPECT_EQ(std::vector<std::string>{"DF_hlvaangiftesubnummer"}, namen);
    EXPECT_TRUE(HasDefaultConstraint("HlvAangifte", " DF_HlvAangifteSubNummer "));
    EXPECT_TRUE(HasDefaultConstraint("HlvGebruikers", "DF_HlvGebruikersFlag"));
}

TEST_P(Schema, DefaultsAreSetOnceAndKept)
{
    THlvDataModule& m = KantoorDatabase();
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam) VALUES ('jan')");
    EXPECT_EQ(1, Aantal("HlvGebruikers", "Flag = 1"));
    // Flag already has the default 1, as the insert above showed, so setting it again must pass
    // without a message. The same holds for the repeated call on SubNummer.
    SetColumnDefaultInt("HlvGebruikers", "Flag", 1);
    SetColumnDefaultInt("HlvBtwJaar", "SubNummer", 0);
    SetColumnDefaultInt("HlvBtwJaar", "SubNummer", 0);
    EXPECT_TRUE(scherm_->Meldingen().empty()) << m.LaatsteFout;
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    // SubNummer is left out on purpose, so the count below sees the default at work.
    Sql("INSERT INTO HlvBtwJaar (KlantID, Jaar, DatumInvoer, DatumMutatie) VALUES (1, 2021, ?, ?)",
        {ado::Value::DatumTijd(1), ado::Value::DatumTijd(1)});
    EXPECT_EQ(1, Aantal("HlvBtwJaar", "SubNummer = 0"));
    // SQLite cannot change the default of an existing column in place, and a table that is built
    // again loses its indexes unless they are made again too.
    EXPECT_TRUE(HasIndex("IX_KlantIDJaarSubNummer", "HlvBtwJaar")) << "indexes survive";
}

TEST_P(Schema, AddingAForeignKeyKeepsRowsIndexesAndReferences)
{
    THlvDataModule& m = KantoorDatabase();
    const auto nu = ado::Value::DatumTijd(44000);
    for (int i = 0; i < 3; ++i)
        Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    // The highest ID is now 2 while the counter stands at 3. If the table is built again without
    // its counter, the next insert gets 3; the check below demands 4.
    Sql("DELETE FROM HlvKlanten WHERE ID = 3");
    // These rows refer to clients 1 and 2. On SQLite, dropping a table with foreign keys switched
    // on deletes its rows first, which would take them along.
    Sql("INSERT INTO HlvPersonen (KlantID, Achternaam) VALUES (1, 'Jansen')");
    Sql("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, DatumInvoer, DatumMutatie) VALUES (2, 2021, ?, ?)", {nu, nu});
    // Code 5 must exist before the key is added, as the client that uses it would otherwise break
    // the new key.
    Sql("INSERT INTO HlvInspecties (BeCode) VALUES (5)");
    Sql("UPDATE HlvKlanten SET Inspectiecode = 5 WHERE ID = 1");

    EXPECT_TRUE(AddForeignKey("HlvKlanten", {"Inspectiecode"}, "HlvInspecties", {"BeCode"}));
    EXPECT_EQ(2, Aantal("HlvKlanten"));
    EXPECT_EQ(1, Aantal("HlvPersonen")) << "no cascade fired";
    EXPECT_EQ(1, Aantal("HlvUitSchatVelden"));
    EXPECT_TRUE(HasIndex("IX_Klantnummer", "HlvKlanten"));
    EXPECT_THROW(Sql("UPDATE HlvKlanten SET Inspectiecode = 6 WHERE ID = 1"), ado::AdoError) << "the new key holds";
    Sql("INSERT INTO HlvKlanten (Flag) VALUES (1)");
    EXPECT_EQ(1, Aantal("HlvKlanten", "ID = 4")) << "no ID is handed out again";
    // The key of HlvPersonen must point to the table in its present form, so its cascade is tried
    // after the change and not before.
    Sql("DELETE FROM HlvKlanten WHERE ID = 1");
    EXPECT_EQ(0, Aantal("HlvPersonen")) << "the references of other tables still cascade";
    const std::size_t regels = m.UpdateLog.size();
    // Nothing is added to the log, so the existing key was recognised and not made a second time.
    EXPECT_TRUE(AddForeignKey("HlvKlanten", {"Inspectiecode"}, "HlvInspecties", {"BeCode"}));
    EXPECT_EQ(regels, m.UpdateLog.size()) << "a key already there is left alone";

    // A key that the rows break is refused, and everything stays as it was.
    Sql("UPDATE HlvKlanten SET KantoorID = NULL");
    // User 99 does not exist, which makes this row break the key that is tried next.
    Sql("INSERT INTO HlvKlanten (Klantnummer, LockGebruikerID) VALUES ('k9', 99)");
    m.UpdateLog.clear();
    // A refusal is reported by false, without a line in the log. What follows checks that the key
    // found earlier, the rows and the indexes are still there.
    EXPECT_FALSE(AddForeignKey("HlvKlanten", "LockGebruikerID", "HlvGebruikers"));
    EXPECT_TRUE(m.UpdateLog.empty());
    std::string naam;
    EXPECT_FALSE(GetForeignKey("HlvKlanten", "LockGebruikerID", naam));
    EXPECT_TRUE(GetForeignKey("HlvKlanten", "Inspectiecode", naam));
    EXPECT_EQ("fk_hlvklanteninspectiecode", Klein(naam));
    // Clients 1, 2 and 4 existed, 1 was deleted and k9 was added, which makes 3.
    EXPECT_EQ(3, Aantal("HlvKlanten"));
    EXPECT_TRUE(HasIndex("IX_KlantGUID", "HlvKlanten"));
}

TEST_P(Schema, KeysAndColumnsChange)
{
    THlvDataModule& m = KantoorDatabase();
    const std::string eka = "INSERT INTO HlvEkaStatus (Bestelnummer, BECONnr) VALUES (1, '123456')";
    Sql(eka);
    EXPECT_THROW(Sql(eka), ado::AdoError);
    EXPECT_TRUE(RemovePrimaryKeys("HlvEkaStatus"));
    // The very statement refused above now passes, so the primary key is really gone, while the
    // ordinary index on the same column remains.
    Sql(eka);
    EXPECT_EQ(2, Aantal("HlvEkaStatus"));
    EXPECT_TRUE(HasIndex("IX_Bestelnummer", "HlvEkaStatus"));
    // With no primary key left the answer is false, but that is no error to show to the user.
    EXPECT_FALSE(RemovePrimaryKeys("HlvEkaStatus")) << "no primary key left";
    EXPECT_TRUE(scherm_->Meldingen().empty()) << m.LaatsteFout;

    std::string naam;
    EXPECT_TRUE(GetForeignKey("HlvTaken", "StatusID", naam));
    EXPECT_TRUE(DropConstraint("HlvTaken", "FK_HlvTakenStatusID"));
    EXPECT_FALSE(GetForeignKey("HlvTaken", "StatusID", naam));
    // Here the key is found through its column and not by name. The key on AangifteID, checked
    // afterwards, must not go with it.
    DropForeignKeyOfColumn("HlvTaken", "ToegewezenAanID");
    EXPECT_FALSE(GetForeignKey("HlvTaken", "ToegewezenAanID", naam));
    EXPECT_TRUE(GetForeignKey("HlvTaken", "AangifteID", naam)) << "the other keys stay";

    // A NOT NULL column without a default: added to an empty table, refused for a table with rows, which then
    // stays as it was.
    EXPECT_TRUE(AddField("HlvMigratie", "Verplicht", SqlTypeInteger + " NOT NULL"));
    EXPECT_TRUE(FieldExists("HlvMigratie", "Verplicht"));
    Sql("INSERT INTO HlvKlanten (Klantnummer) VALUES ('k1')");
    m.UpdateLog.clear();
    // Unlike a column that already exists, this failure comes as an exception. Caller and log see
    // no half-made change: the column, the row and the index are as before.
    EXPECT_THROW(AddField("HlvKlanten", "Verplicht", SqlTypeInteger + " NOT NULL"), std::exception);
    EXPECT_FALSE(FieldExists("HlvKlanten", "Verplicht"));
    EXPECT_TRUE(m.UpdateLog.empty());
    EXPECT_EQ(1, Aantal("HlvKlanten", "Klantnummer = 'k1'"));
    EXPECT_TRUE(HasIndex("IX_Klantnummer", "HlvKlanten"));
}

TEST_P(Schema, NoRebuildInsideATransaction)
{
    THlvDataModule& m = KantoorDatabase();
    // The insert and the key share one transaction, so after the rollback both must be gone,
    // whatever AddForeignKey returned.
    m.BeginTransaction();
    Sql("INSERT INTO HlvKlanten (Klantnummer) VALUES ('k1')");
    const bool gelukt = AddForeignKey("HlvKlanten", {"Inspectiecode"}, "HlvInspecties", {"BeCode"});
    m.RollbackTransaction();
    // The server changes its key inside the transaction (undone with it); the file refuses to build a table
    // again inside one.
    EXPECT_EQ(OpPostgres(), gelukt) << m.LaatsteFout;
    if (!OpPostgres()) {
        // The refusal has its own message, which tells it apart from a key that the engine itself
        // rejected.
        EXPECT_NE(std::string::npos, m.LaatsteFout.find("binnen een lopende transactie"));
    }
    EXPECT_EQ(0, Aantal("HlvKlanten"));
    std::string naam;
    EXPECT_FALSE(GetForeignKey("HlvKlanten", "Inspectiecode", naam));
}

TEST_P(Schema, AFailingCreatorSaysWhichTable)
{
    Module();
    // Only the starting schema is made, without the other creators, so the name HlvMigratie is
    // still free for the view.
    ASSERT_NO_THROW(MaakStartSchema());
    // A view holds the name without being a table, so creating the table has to fail in the
    // engine.
    Sql("CREATE VIEW HlvMigratie AS SELECT 1 AS ID");
    EXPECT_FALSE(CreateHlvMigratie(1));
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(1u, meldingen.size());
    // The message has to begin with the table's name; the engine's text comes after the line
    // break.
    EXPECT_EQ(0u, meldingen[0].tekst.find("Fout bij aanmaken tabel HlvMigratie: \r\n")) << meldingen[0].tekst;
}

TEST_P(Schema, ARoleMadeMeanwhileByAnotherConnectionCountsAsPresent)
{
    if (!OpPostgres())
        GTEST_SKIP() << "a database file has no roles";
    THlvDataModule& m = Module();
    // Roles belong to the whole server and not to one database, so the process number keeps runs
    // side by side from sharing a name.
    const std::string rol = "hv_rol_" + std::to_string(getpid());
    std::unique_ptr<ado::Connection> ander = Direct();
    ander->BeginTrans();
    // Until the commit the role is invisible to other connections, yet its name is already taken,
    // so a second CREATE ROLE has to wait for this transaction to end.
    ander->Execute("CREATE ROLE " + rol + " NOLOGIN", {});
    // The other connection commits once this one waits for the role it made: the server shows that wait.
    std::atomic<bool> gecommit{false};
    // The commit needs a thread of its own, because MaakRolAlsNodig blocks the main thread until
    // it comes. The loop asks every 10 ms whether the server shows that wait and gives up after 60
    // seconds, then commits in either case so that the main thread is released.
    std::thread commit([&] {
        const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < grens &&
               beheer_
                   ->Query("SELECT 1 FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND query LIKE ?",
                           {"CREATE ROLE " + rol + " %"})
                   .rows.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Set before the commit: the main thread wakes up because of the commit and would
        // otherwise be able to read the flag too early.
        gecommit = true;
        ander->CommitTrans();
    });
    // The creation runs inside a transaction, so the clash over the name must not leave that
    // transaction unusable for EndTransaction.
    m.BeginTransaction();
    EXPECT_NO_THROW(MaakRolAlsNodig(rol));
    EXPECT_TRUE(gecommit) << "it found the role only after waiting for the other connection";
    m.EndTransaction();
    // The thread uses ander and beheer_, so it must have ended before one is released and the
    // other is used again here.
    commit.join();
    // Now the role is there from the start, which tries the route without any waiting.
    EXPECT_NO_THROW(MaakRolAlsNodig(rol));
    ander.reset();
    // A role outlives the database of this case, so it has to be removed by hand.
    beheer_->Execute("DROP ROLE " + rol, {});
}

TEST_P(Schema, StartingSchemaIsAllOrNothing)
{
    Module();
    // This table takes a name the starting schema needs, which makes the creation fail on the way.
    Sql("CREATE TABLE HlvEKA (Iets INTEGER)");
    try {
        MaakStartSchema();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string::npos, Klein(e.what()).find("hlveka")) << e.what();
    }
    // No table of the schema may be left after the failure, while HlvEKA, which was there before,
    // must not be rolled back with it.
    EXPECT_FALSE(TableExists("HlvKlanten"));
    EXPECT_FALSE(TableExists("HlvDatabaseInfo"));
    EXPECT_TRUE(TableExists("HlvEKA"));
}

} // namespace
} // namespace halvorin::testing

namespace halvorin::testing {
namespace {

class SchemaRechten : public KantoorDatabaseTest {};
HALVORIN_BEIDE_ENGINES(SchemaRechten);

TEST_P(SchemaRechten, OnlyAnAdministratorChangesTheSchemaAndErUserWorksWithTheTables)
{
    // The first module stays open as the owner while a second one logs in further on as an
    // ordinary user, so both see the same tables with different rights.
    THlvDataModule& eigenaar = KantoorDatabase();
    EXPECT_TRUE(IsDbBeheerder(eigenaar)) << "the database's owner, or anyone on a file";
    if (!OpPostgres()) {
        EXPECT_FALSE(IsBeveiligdeDatabase(eigenaar));
        // On a file any name has all rights, even that of an unknown user; no list of users is
        // kept there.
        EXPECT_TRUE(HasDBRight(eigenaar, drSysAdmin, "iemand"));
        EXPECT_TRUE(GrantTabel("HlvKlanten", "SELECT")) << "an unsecured database grants nothing";
        return;
    }
    EXPECT_TRUE(HasDBRight(eigenaar, drDbOwner, pg_.user));
    EXPECT_TRUE(HasDBRight(eigenaar, drDbCreator, pg_.user));
    // The flags can be combined, and false means that the user has neither: the owner of the
    // database is not an administrator of the server.
    EXPECT_FALSE(HasDBRight(eigenaar, drSysAdmin | drServerAdmin, pg_.user));
    // An empty or unknown name gives false and not an error.
    EXPECT_FALSE(HasDBRight(eigenaar, drDbOwner, ""));
    EXPECT_FALSE(HasDBRight(eigenaar, drDbOwner, "hv_bestaat_niet"));
    // A group's storage table that er_user is not granted, and a name that is no table.
    Sql("CREATE TABLE HlvB_groepx (ID INTEGER, Blob BYTEA)");
    // The name is taken as one whole name, quote and semicolons included. No such table exists, so
    // the grant fails with one message and HlvKlanten is still there.
    EXPECT_FALSE(GrantTabel("HlvB_groepx\"; DROP TABLE HlvKlanten; --", "SELECT"));
    EXPECT_TRUE(TableExists("HlvKlanten"));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    // Clears that message, because the list must be empty again after the ordinary user's attempts
    // below.
    scherm_->Wis();

    const std::string login = "hv_eruser_" + std::to_string(getpid());
    const ado::ConnectParams p = ErUserLogin(login);
    {
        // This module lives in a block of its own, so its connection is gone before VerwijderRol
        // removes the login.
        THlvDataModule gebruiker;
        gebruiker.ConStrInfo() = Velden();
        gebruiker.Verbind(p.user, p.password);
        gebruiker.HuidigeGebruiker.Gebruikersnaam = login;
        EXPECT_FALSE(IsDbBeheerder(gebruiker));
        // For a user without the right this is a quiet refusal: false, no column and, as checked
        // below, no message.
        EXPECT_FALSE(AddField("HlvKlanten", "Extra", SqlTypeInteger + " NULL"));
        EXPECT_FALSE(FieldExists("HlvKlanten", "Extra"));
        // The column is found before the right to change anything matters, so an upgrade with
        // nothing left to do also succeeds for this user.
        EXPECT_TRUE(AddField("HlvKlanten", "Flag", SqlTypeInteger + " NULL")) << "a column already there";
        EXPECT_TRUE(scherm_->Meldingen().empty());

        ado::Connection& v = *gebruiker.Verbinding();
        v.Execute("INSERT INTO HlvAdressen (Plaats) VALUES ('Ede')", {});
        // This user must be able to draw an autonumber and read it back, which takes more than the
        // right to insert rows.
        EXPECT_EQ(1, v.LastInsertId());
        v.Execute("INSERT INTO HlvKlanten (Flag) VALUES (1)", {});
        v.Execute("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, DatumInvoer, DatumMutatie) VALUES (1, 2021, ?, ?)",
                  {ado::Value::DatumTijd(1), ado::Value::DatumTijd(1)});
        for (const char* t : {"HlvDatabaseInfo", "HlvKlanten", "HlvDocumenten", "HlvEkaStatus", "HlvB_er_zokop",
                              "HlvAangifte", "HlvFunctieCode"})
            EXPECT_NO_THROW(v.Query(std::string("SELECT * FROM ") + t, {})) << t;
        // Storage tables are granted one by one: HlvB_er_zokop could be read above, while this one
        // was not granted to the role.
        EXPECT_THROW(v.Query("SELECT * FROM HlvB_groepx", {}), ado::AdoError);
        EXPECT_THROW(v.Execute("DELETE FROM HlvAanslagCode", {}), ado::AdoError);
        // The table is empty, yet the DELETE must fail: PostgreSQL checks the right before it
        // looks for rows. For the same reason the DELETE on the link table proves its grant
        // without any rows.
        EXPECT_THROW(v.Execute("DELETE FROM HlvAangifte", {}), ado::AdoError) << "no DELETE on return info";
        EXPECT_NO_THROW(v.Execute("DELETE FROM HlvKlantenGebruikers", {})) << "DELETE on link tables";
        EXPECT_NO_THROW(v.Execute("INSERT INTO HlvFoutMeldingen (Datum) VALUES (?)", {ado::Value::DatumTijd(1)}));
        EXPECT_THROW(v.Execute("CREATE TABLE HlvEigen (ID INTEGER)", {}), ado::AdoError);
    }
    VerwijderRol(login);
}

} // namespace
} // namespace halvorin::testing
