// Settings kept in the database, the version row and the data repairs, on both engines.

#include "database/office_database_fixture.h"

#include "database/data_repairs.h"
#include "database/database_info.h"
#include "database/database_rights.h"
#include "database/database_settings.h"
#include "database/sql_builder.h"
#include "foundation/ini_file.h"

#include <chrono>
#include <thread>

namespace halvorin::testing {
namespace {

using DatabaseInstellingenTest = KantoorDatabaseTest;

// The default passed to each read differs from what is stored, so getting the default back shows
// that nothing usable was found, and any other result shows that the row was read.
TEST_P(DatabaseInstellingenTest, ReadsAndWritesSettingsOfTheVersionRow)
{
    THlvDataModule& m = KantoorDatabase();
    // Instellingen is NULL in a new database: no lines.
    EXPECT_TRUE(LeesDbInstellingen(m).Leeg());
    EXPECT_EQ(-1, IniReadInteger(m, "Algemeen", "VersieNummerBelEenhedenLijst", -1));
    std::string waarde;
    EXPECT_EQ("standaard", IniReadString(m, "Algemeen", "WantAutoFilterPassWord", waarde, "standaard"));

    IniWriteInteger(m, "Algemeen", "VersieNummerBelEenhedenLijst", 22);
    IniWriteString(m, "Algemeen", "Tekst", "abc");
    // \xEB is a single byte above 127 and must come back as that same byte. The escape ends before
    // the l because l is no hexadecimal digit; a letter from a to f in that place would be taken
    // into it.
    IniWriteString(m, "Algemeen", "Accent", "Materi\xEBle");
    EXPECT_EQ(22, IniReadInteger(m, "Algemeen", "VersieNummerBelEenhedenLijst", -1));
    // "abc" is no number, so the integer read falls back on its default.
    EXPECT_EQ(-1, IniReadInteger(m, "Algemeen", "Tekst", -1));
    EXPECT_EQ("Materi\xEBle", IniReadString(m, "Algemeen", "Accent", waarde, ""));
    // Every read goes to the database: a change by another program is seen at once.
    IniTekst ander(LeesDbInstellingen(m));
    // The change is made in a copy of the whole settings text and written back whole over a
    // separate connection, so m is not told of it. Only a fresh read can turn 22 into 23.
    ander.Zet("Algemeen", "VersieNummerBelEenhedenLijst", "23");
    Direct()->Execute("UPDATE HlvDatabaseInfo SET Instellingen = ?", {ado::Value::Blob(ander.Tekst())});
    EXPECT_EQ(23, IniReadInteger(m, "Algemeen", "VersieNummerBelEenhedenLijst", -1));
    EXPECT_TRUE(scherm_->Meldingen().empty());

    // A read that fails gives the default.
    m.DisConnect();
    // The row still holds 23, so a value remembered from an earlier read would show up here
    // instead of 7.
    EXPECT_EQ(7, IniReadInteger(m, "Algemeen", "VersieNummerBelEenhedenLijst", 7));
}

// Two writers of different keys at the same moment both keep theirs: the second waits for the first to commit
// and then reads what it wrote.
TEST_P(DatabaseInstellingenTest, TwoWritersOfDifferentKeysBothKeepTheirs)
{
    THlvDataModule& m = KantoorDatabase();
    // Neither writer touches this key afterwards, so it shows that existing lines survive both
    // writes.
    IniWriteString(m, "Algemeen", "Begin", "0");
    auto ander = Direct();
    ander->BeginTrans();
    // Setting the column to itself changes no data but takes the write lock, on the row in
    // PostgreSQL and on the file in SQLite, before the settings are read. Reading first would
    // leave room for another write between this read and the UPDATE below.
    ander->Execute("UPDATE HlvDatabaseInfo SET UpdateNummer = UpdateNummer", {});
    IniTekst tekst(ander->Query("SELECT Instellingen FROM HlvDatabaseInfo", {}).rows[0][0].AsBytes());
    tekst.Zet("Algemeen", "Ander", "2");
    ander->Execute("UPDATE HlvDatabaseInfo SET Instellingen = ?", {ado::Value::Blob(tekst.Tekst())});

    // The pause gives the thread time to run into the lock while the transaction is open; if it
    // starts later, it finds the committed text. Until the join this thread leaves m alone.
    std::thread schrijver([&m] { IniWriteString(m, "Algemeen", "Eigen", "1"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ander->CommitTrans();
    schrijver.join();

    // Had the thread read the settings before the commit, its text would hold Begin and Eigen and
    // wipe out Ander.
    std::string waarde;
    EXPECT_EQ("1", IniReadString(m, "Algemeen", "Eigen", waarde, ""));
    EXPECT_EQ("2", IniReadString(m, "Algemeen", "Ander", waarde, ""));
    EXPECT_EQ("0", IniReadString(m, "Algemeen", "Begin", waarde, ""));
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(DatabaseInstellingenTest, VersionRowIsReadAndWrittenWithoutItsIdentity)
{
    THlvDataModule& m = KantoorDatabase();
    LeesDatabaseInfo(m);
    // This is a copy, because m.DatabaseInfo is changed and read again below and the first values
    // are needed for comparison.
    const THlvDatabaseInfoRec gelezen = m.DatabaseInfo;
    // A GUID in braces has 32 hexadecimal digits, 4 hyphens and 2 braces: 38 characters.
    EXPECT_EQ(38u, gelezen.DbGUID.size());
    EXPECT_EQ(0, gelezen.UpdateNummer);
    EXPECT_FALSE(gelezen.UpdateOk);
    // Dates count in days. As 44561.5 is noon on 31-12-2021, 40000 lies 4561 days before that day,
    // in July 2009.
    EXPECT_GT(gelezen.DatumAanmaak, 40000.0);

    THlvDatabaseInfoRec& info = m.DatabaseInfo;
    info.UpdateNummer = 62;
    info.MajorVersion = 1;
    info.MinorVersion = 1;
    info.UpdateOk = true;
    info.Informatie = "59B";
    info.DatumMutatie = 44561.5;  // 31-12-2021 12:00
    // These last three fields are changed in memory only: writing must leave them out, so that
    // reading the row again brings back the old GUID and creation date and a false IsBackUp.
    info.DbGUID = "{anders}";
    info.DatumAanmaak = 1;
    info.IsBackUp = true;
    SchrijfDatabaseInfo(m);
    // Without this second read the checks below would see the values just set in memory, not those
    // of the row.
    LeesDatabaseInfo(m);
    EXPECT_EQ(62, m.DatabaseInfo.UpdateNummer);
    EXPECT_EQ(1, m.DatabaseInfo.MajorVersion);
    EXPECT_EQ(1, m.DatabaseInfo.MinorVersion);
    EXPECT_TRUE(m.DatabaseInfo.UpdateOk);
    EXPECT_EQ("59B", m.DatabaseInfo.Informatie);
    EXPECT_DOUBLE_EQ(44561.5, m.DatabaseInfo.DatumMutatie);
    EXPECT_EQ(gelezen.DbGUID, m.DatabaseInfo.DbGUID);
    EXPECT_DOUBLE_EQ(gelezen.DatumAanmaak, m.DatabaseInfo.DatumAanmaak);
    EXPECT_FALSE(m.DatabaseInfo.IsBackUp);

    // A stored text of 50 characters is read back as 40: the read limits the length.
    Sql("UPDATE HlvDatabaseInfo SET DbGUID = ?", {std::string(50, 'G')});
    LeesDatabaseInfo(m);
    EXPECT_EQ(std::string(40, 'G'), m.DatabaseInfo.DbGUID);
}

class ReparatieTest : public KantoorDatabaseTest {
protected:
    // An empty guid is stored as NULL. The highest ID is that of the new row, because each test
    // has a database of its own and nothing else adds clients in between.
    std::int64_t Klant(const std::string& type, const std::string& guid = "")
    {
        Sql("INSERT INTO HlvKlanten (TypeKlant, KlantGUID, Flag) VALUES (?, ?, 1)",
            {type, guid.empty() ? ado::Value::Null() : ado::Value(guid)});
        return Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvKlanten", {}).rows[0][0].AsInteger();
    }
};

TEST_P(ReparatieTest, CompaniesThatPayNoCorporateTaxBecomeTypeB)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int64_t zonder = Klant("v"), met = Klant("v"), persoon = Klant("p");
    Sql("INSERT INTO HlvBedrijven (KlantID, BetaaltVPB) VALUES (?, 0), (?, 1)", {zonder, met});
    RepareerVenOfBedr(m);
    // The first count shows that one client became 'b', the second that it is the one with
    // BetaaltVPB 0. The client with 1 therefore kept its type.
    EXPECT_EQ(1, Aantal("HlvKlanten", "TypeKlant = 'b'"));
    EXPECT_EQ(1, Aantal("HlvKlanten", "TypeKlant = 'b' AND ID = " + std::to_string(zonder)));
    EXPECT_EQ(1, Aantal("HlvKlanten", "TypeKlant = 'p' AND ID = " + std::to_string(persoon)));
    EXPECT_EQ(std::vector<std::string>{"1 bedrijven van het klanttype Vennootschap omgezet naar het klanttype Bedrijf "},
              m.UpdateLog);
    // A second run finds nothing left to convert and adds no line to the log.
    RepareerVenOfBedr(m);
    EXPECT_EQ(1u, m.UpdateLog.size());
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(ReparatieTest, YearsOfOldSendingRows)
{
    THlvDataModule& m = KantoorDatabase();
    Sql("INSERT INTO HlvZVM (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) VALUES ('o', 'b', 'c', 0, 1)");
    // The columns are program, stored year and year after the repair. Programs 69, 67 and 77 and
    // the first 23 get another year, which makes the 4 in the log below. Program 23 keeps 2005 but
    // has 0 replaced by 2009, so the program number alone does not decide.
    const struct {
        int programma, jaar, verwacht;
    } rijen[] = {
        {69, 2000, 2009}, {68, 2008, 2008}, {67, 2001, 2008}, {79, 2010, 2010},
        {77, 0, 2009},    {23, 0, 2009},    {23, 2005, 2005}, {11, 1999, 1999},
    };
    int n = 0;
    for (const auto& r : rijen)
        Sql("INSERT INTO HlvVerzendInfo (BerichtGUID, ZvmID, FiNummer, Jaar, BelastingMiddel, Periode, SubNummer,"
            " Runnummer, VerzendMedium, Blobtabel, WelkProgramma, Gearchiveerd, Flag)"
            " VALUES (?, (SELECT MAX(ID) FROM HlvZVM), 'f', ?, 1, 1, 0, 1, 'x', 'Standaardopslagtabel', ?, 0, 1)",
            {"guid" + std::to_string(++n), r.jaar, r.programma});
    RepareerJaarinVerzendINfo(m);
    // Counting starts again so that guid1 belongs to the first row of the table here too.
    n = 0;
    for (const auto& r : rijen) {
        SCOPED_TRACE(r.programma);
        EXPECT_EQ(1, Aantal("HlvVerzendInfo", "BerichtGUID = 'guid" + std::to_string(++n) + "' AND Jaar = " +
                                                   std::to_string(r.verwacht)));
    }
    EXPECT_EQ(std::vector<std::string>{"4 reparaties jaartallen verzendgegevens ZokWin2010 "}, m.UpdateLog);
    RepareerJaarinVerzendINfo(m);
    EXPECT_EQ(1u, m.UpdateLog.size());
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(ReparatieTest, ClientGuidsAreMadeOnceAndEveryRowIsVisited)
{
    THlvDataModule& m = KantoorDatabase();
    // The upgrade step that calls this adds the sub-company GUID column first.
    if (!FieldExists("HlvSubBedrijven", "SubKlantGUID")) {
        ASSERT_TRUE(AddField("HlvSubBedrijven", "SubKlantGUID", SqlVarChar(40) + " NULL"));
    }
    const std::string bestaand = "{11111111-2222-3333-4444-555555555555}";
    const std::int64_t klant = Klant("v", bestaand);
    Klant("p");
    Sql("INSERT INTO HlvKlanten (TypeKlant, KlantGUID, Flag) VALUES ('p', '', 1)");
    Sql("INSERT INTO HlvSubBedrijven (KlantID, SubNummer, BelastingMiddel, Flag) VALUES (?, 1, 2, 1), (?, 2, 3, 1)",
        {klant, klant});

    // There are five rows: a client with a GUID, one with NULL, one with an empty text and two
    // sub-companies without. Four need a GUID, five are visited. Starting at -1 shows that both
    // counters are really filled.
    std::int64_t aangemaakt = -1, bezocht = -1;
    ASSERT_TRUE(VulKlantGUIDs(m, aangemaakt, bezocht));
    EXPECT_EQ(4, aangemaakt);
    EXPECT_EQ(5, bezocht);
    EXPECT_EQ(1, Aantal("HlvKlanten", "KlantGUID = '" + bestaand + "'"));
    // UNION ALL keeps equal rows; a plain UNION would drop them and hide a GUID given twice.
    const ado::QueryResult guids = m.Verbinding()->Query(
        "SELECT KlantGUID FROM HlvKlanten UNION ALL SELECT SubKlantGUID FROM HlvSubBedrijven", {});
    std::vector<std::string> gezien;
    for (const auto& rij : guids.rows) {
        const std::string g = rij[0].AsText();
        EXPECT_EQ(38u, g.size());
        EXPECT_EQ(std::count(gezien.begin(), gezien.end(), g), 0) << g;
        gezien.push_back(g);
    }
    ASSERT_TRUE(VulKlantGUIDs(m, aangemaakt, bezocht));
    EXPECT_EQ(0, aangemaakt);
    EXPECT_EQ(5, bezocht);
    int gestart = 0;
    for (const auto& v : scherm_->Vastgelegd())
        if (v.soort == VastgelegdeInteractie::Soort::VoortgangGestart) {
            EXPECT_EQ("Klanten voorzien van Globale Unieke IDentiteit", v.tekst);
            ++gestart;
        }
    // The recorder is not cleared between the two calls, so this is the total of both, including
    // the run that had nothing to make.
    EXPECT_EQ(4, gestart);
}

HALVORIN_BEIDE_ENGINES(DatabaseInstellingenTest);
HALVORIN_BEIDE_ENGINES(ReparatieTest);

} // namespace
} // namespace halvorin::testing
