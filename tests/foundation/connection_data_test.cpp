/*
 * Checks how connection data are read from an ini file, turned into a connection string, split
 * into server and port, and written back. LeesConStr fills the fields of a TConStrInfo from a
 * file; the other tests set these fields directly and look at the text or the file that comes out.
 * Messages are compared word for word, line ends included, so a changed text in the code under
 * test fails here. Files live in a temporary folder per test, which has to outlast the ini objects
 * that use it.
 */
#include "foundation/connection_data.h"

#include "foundation/ini_file.h"
#include "foundation/user_interaction.h"

#include "temporary_home.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <vector>

using namespace halvorin;

namespace {

// Owns a folder that QTemporaryDir deletes with its contents when the object goes out of scope.
// Tests declare it before the ini files that use its paths, so that it is destroyed after them.
class TijdelijkeMap {
public:
    // ASSERT_TRUE cannot be used in a constructor, so a folder that could not be made is reported
    // here and the test goes on.
    TijdelijkeMap() { EXPECT_TRUE(map_.isValid()); }
    std::string Pad(const std::string& naam) const { return map_.path().toStdString() + "/" + naam; }

    // Writes an ini file with the lines given, each "key=value" in section Algemeen.
    std::string Ini(const std::string& naam, const std::vector<std::string>& regels) const
    {
        const std::string pad = Pad(naam);
        // Binary mode keeps the written \r\n as it is. The stream closes when the method returns,
        // so the caller finds a complete file. Without lines, the file holds just the section
        // header.
        std::ofstream uit(pad, std::ios::binary);
        uit << "[Algemeen]\r\n";
        for (const auto& regel : regels)
            uit << regel << "\r\n";
        return pad;
    }
    // One byte is enough, because reading the settings looks for the database file without needing
    // a real database in it. The temporary stream closes at the end of its statement, so the file
    // exists on return.
    std::string Bestand(const std::string& naam) const
    {
        const std::string pad = Pad(naam);
        std::ofstream(pad, std::ios::binary) << "x";
        return pad;
    }

private:
    QTemporaryDir map_;
};

// The default is a text that none of the tests write, so getting it back means that the key is
// absent.
std::string Lees(TIniFile& ini, const std::string& sleutel)
{
    return ini.ReadString("Algemeen", sleutel, "<geen>");
}

} // namespace

// Each error hides the ones that would follow: provider type, range of the authentication, its fit
// with the provider, data source, existence of the file. JET with authentication 5 is "Onbekend",
// while JET with 4 gets past the range check and fails on the fit. JET without the key fails on
// the fit too, so a missing authentication is not reported as unknown.
TEST(ConnectionData, ReadingChecksTheKeysInOrder)
{
    TijdelijkeMap map;
    const std::string db = map.Bestand("kantoor.db");
    struct Case { std::vector<std::string> regels; std::string fout; };
    const Case cases[] = {
        {{}, "Verbindingsgegevens ontbreken"},
        {{"DataSource=x"}, "Providertype niet opgegeven"},
        {{"Provider=x"}, "Providertype niet opgegeven"},
        {{"ProviderType=Oracle"}, "Providertype niet goed (Oracle)"},
        {{"ProviderType=sqlserver"}, "Providertype niet goed (sqlserver)"},
        {{"ProviderType=JET", "dbAuthentication=5"}, "Onbekend authenticatietype"},
        {{"ProviderType=JET", "dbAuthentication=-1"}, "Onbekend authenticatietype"},
        {{"ProviderType=JET"}, "Authenticatietype voor Acces onjuist"},
        {{"ProviderType=JET", "dbAuthentication=4"}, "Authenticatietype voor Acces onjuist"},
        {{"ProviderType=SQLSERVER", "dbAuthentication=2"}, "Authenticatietype voor MSDE/SQL server onjuist"},
        {{"ProviderType=SQLSERVER", "dbAuthentication=0"}, "Authenticatietype voor MSDE/SQL server onjuist"},
        {{"ProviderType=SQLSERVER", "dbAuthentication=3"}, "Datasource ontbreekt"},
        {{"ProviderType=JET", "dbAuthentication=2", "DataSource=" + map.Pad("weg.db")},
         "Acces database niet gevonden: \r\n" + map.Pad("weg.db")},
        {{"ProviderType=JET", "dbAuthentication=2", "DataSource=" + map.Pad("")},
         "Acces database niet gevonden: \r\n" + map.Pad("")},          // a folder is no database file
        {{"ProviderType=JET", "dbAuthentication=2", "DataSource=" + db}, ""},
        {{"ProviderType=Sybase", "dbAuthentication=4", "DataSource=db.kantoor:5433"}, ""},   // only the S counts
    };
    // Several rows expect the same error, so the trace carries the row number as well. It goes up
    // when the file name is built, after the trace: row 0 reads case0.ini.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fout + " #" + std::to_string(n));
        TIniFile ini(map.Ini("case" + std::to_string(n++) + ".ini", c.regels));
        TConStrInfo info;
        // Starts with an old text, so the rows that succeed also prove that LeesConStr empties the
        // error.
        std::string fout = "oud";
        EXPECT_EQ(c.fout.empty(), info.LeesConStr(&ini, fout));
        EXPECT_EQ(c.fout, fout);
        EXPECT_EQ(c.fout.empty(), info.Geladen);
    }

    TConStrInfo info;
    std::string fout;
    // A null ini gives false and a message, like a file with wrong data.
    EXPECT_FALSE(info.LeesConStr(nullptr, fout));
    EXPECT_EQ("Ini niet assigned", fout);
}

// The authentication kind decides which parts appear: 0 gives an empty string, 1 and 4 give user
// and password, 3 gives Integrated Security in their place, even though UserID and PassWord are
// filled.
TEST(ConnectionData, StringPerKind)
{
    TConStrInfo info;
    info.Provider = "prov";
    info.DataSource = "server";
    info.InitialCatalog = "kantoor";
    info.UserID = "jan";
    info.PassWord = "geheim";
    info.ProviderType = ptSqlServer;

    struct Case { int kind; bool persist; std::string conStr; };
    const Case cases[] = {
        {0, false, ""},
        {1, false, "Provider=\"prov\";Data Source=\"server\";Initial Catalog=\"kantoor\";User ID=\"jan\";"
                   "Password=\"geheim\";Persist Security Info=\"False\";"},
        {3, true, "Provider=\"prov\";Data Source=\"server\";Initial Catalog=\"kantoor\";"
                  "Integrated Security=\"SSPI\";Persist Security Info=\"True\";"},
        {4, false, "Provider=\"prov\";Data Source=\"server\";Initial Catalog=\"kantoor\";User ID=\"jan\";"
                   "Password=\"geheim\";Persist Security Info=\"False\";"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        info.dbAuthentication = c.kind;
        info.PersistSecurityInfo = c.persist;
        EXPECT_EQ(c.conStr, info.GetConStr());
    }

    // PersistSecurityInfo is still false from the last row of the table, and the expected texts
    // below depend on that. The display string shows eight stars for the six characters of
    // "geheim", so it does not give away the length.
    info.dbAuthentication = 4;
    EXPECT_EQ("Provider=\"prov\";Data Source=\"server\";Initial Catalog=\"kantoor\";User ID=\"jan\";"
              "Password=\"********\";Persist Security Info=\"False\";",
              info.GetWeergaveConStr());
    // An empty password drops the whole Password part, instead of leaving an empty value.
    info.PassWord.clear();
    EXPECT_EQ("Provider=\"prov\";Data Source=\"server\";Initial Catalog=\"kantoor\";User ID=\"jan\";"
              "Persist Security Info=\"False\";",
              info.GetConStr());

    // For Jet just the provider and data source remain, although catalog and user are still
    // filled.
    info.ProviderType = ptJet;
    info.dbAuthentication = 2;
    info.DataSource = "/data/kantoor.db";
    EXPECT_EQ("Provider=\"prov\";Data Source=\"/data/kantoor.db\";", info.GetConStr());
}

// The port is text because it can be a list: "5432,5433" comes back whole. Brackets keep the
// colons of an IPv6 address apart from the one before the port, and are themselves removed:
// "[::1]:5433" gives "::1" and "5433". Without a port the second text is empty.
TEST(ConnectionData, ServerAndPort)
{
    struct Case { std::string dataSource, host, poort; };
    const Case cases[] = {
        {"db.kantoor", "db.kantoor", ""},
        {"db.kantoor:5433", "db.kantoor", "5433"},
        {"[::1]:5433", "::1", "5433"},
        {"[fe80::1]", "fe80::1", ""},
        {"/run/postgresql", "/run/postgresql", ""},
        // The README's lists of servers: one port for all, a port per server.
        {"kantoorserver,reserveserver:5432", "kantoorserver,reserveserver", "5432"},
        {"kantoorserver,reserveserver:5432,5433", "kantoorserver,reserveserver", "5432,5433"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataSource);
        TConStrInfo info;
        info.DataSource = c.dataSource;
        std::string host, poort;
        info.ServerEnPoort(host, poort);
        EXPECT_EQ(c.host, host);
        EXPECT_EQ(c.poort, poort);
    }
}

// The target already holds a key whose new value is empty, an old password and a key that is not
// connection data. The first two have to disappear and the last has to stay.
TEST(ConnectionData, WritingLeavesOutThePasswordAndRemovesEmptyKeys)
{
    TijdelijkeMap map;
    const std::string doel = map.Ini("doel.ini", {"InitialCatalog=oud", "PassWord=oudgeheim", "Overig=blijft"});
    TConStrInfo info;
    info.ProviderType = ptSqlServer;
    info.dbAuthentication = 4;
    info.PersistSecurityInfo = true;
    info.Provider = "pg";
    info.DataSource = "db.kantoor:5433";
    info.UserID = "jan";
    // Filled on purpose: a missing PassWord key then shows that writing skips it, not that there
    // was nothing to write.
    info.PassWord = "geheim";
    EXPECT_TRUE(info.WriteConStr(wcBestand, doel));

    TIniFile ini(doel);
    EXPECT_EQ("SQLSERVER", Lees(ini, "ProviderType"));
    EXPECT_EQ("4", Lees(ini, "dbAuthentication"));
    EXPECT_EQ("1", Lees(ini, "PersistSecurityInfo"));
    EXPECT_EQ("pg", Lees(ini, "Provider"));
    EXPECT_EQ("db.kantoor:5433", Lees(ini, "DataSource"));
    EXPECT_EQ("<geen>", Lees(ini, "InitialCatalog"));
    EXPECT_EQ("<geen>", Lees(ini, "IntegratedSecurity"));
    EXPECT_EQ("jan", Lees(ini, "UserID"));
    EXPECT_EQ("<geen>", Lees(ini, "PassWord"));
    EXPECT_EQ("blijft", Lees(ini, "Overig"));

    // What was written reads back, without the password.
    TConStrInfo terug;
    std::string fout;
    // Authentication 4 puts a password in the connection string, yet reading succeeds without one:
    // a missing password is no error.
    ASSERT_TRUE(terug.LeesConStr(&ini, fout)) << fout;
    EXPECT_EQ("", terug.PassWord);
    EXPECT_EQ("db.kantoor:5433", terug.DataSource);
}

// Each failed write returns false and gives one message, in the order of the calls. No main window
// is registered in this test, which is why wcNetwerkIni fails; the last path lies in a folder that
// does not exist.
TEST(ConnectionData, WritingFailuresAreReported)
{
    TemporaryHome home;
    ScopedRecordingInteraction opname;
    TijdelijkeMap map;
    TConStrInfo info;
    EXPECT_FALSE(info.WriteConStr(wcBestand, ""));
    EXPECT_FALSE(info.WriteConStr(wcNetwerkIni, ""));
    EXPECT_FALSE(info.WriteConStr(wcBestand, map.Pad("geen/map/x.ini")));
    const auto meldingen = opname->Meldingen();
    ASSERT_EQ(3u, meldingen.size());
    const std::string kop = "Fout bij wegschrijven databasetoegang in instellingenbestand:\r\n";
    EXPECT_EQ(kop + "WriteConstr: NetwerkIniFile niet opgegeven", meldingen[0].tekst);
    EXPECT_EQ(kop + "WriteConStr: HlvHoofdform ontbreekt", meldingen[1].tekst);
    // Position 0 means that the message starts with this text; what follows it is not compared.
    EXPECT_EQ(0u, meldingen[2].tekst.find(kop + "Unable to write to "));
}

// On success the description is built from the provider, the authentication and the data source,
// each on its own line; Jet has no authentication line. When reading fails, it holds the error of
// LeesConStr instead.
TEST(ConnectionData, CheckConstrInfoDescribesTheFile)
{
    TijdelijkeMap map;
    const std::string db = map.Bestand("kantoor.db");
    struct Case { std::vector<std::string> regels; bool ok; std::string omschrijving; };
    const Case cases[] = {
        {{"ProviderType=JET", "dbAuthentication=2", "DataSource=" + db}, true, "MS Acces\r\n" + db},
        {{"ProviderType=S", "dbAuthentication=1", "DataSource=srv"}, true,
         "SQL server/MSDE\r\nGeen aparte beveiliging database\r\nsrv"},
        {{"ProviderType=S", "dbAuthentication=3", "DataSource=srv"}, true,
         "SQL server/MSDE\r\nBeveiliging database ge\xEFntegreerd met Windows NT\r\nsrv"},
        {{"ProviderType=S", "dbAuthentication=4", "DataSource=srv"}, true,
         "SQL server/MSDE\r\nBeveiliging database met Username en Password\r\nsrv"},
        {{"ProviderType=X"}, false, "Providertype niet goed (X)"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.omschrijving);
        std::string omschrijving;
        EXPECT_EQ(c.ok, CheckConstrInfo(map.Ini("c" + std::to_string(n++) + ".ini", c.regels), omschrijving));
        EXPECT_EQ(c.omschrijving, omschrijving);
    }
    std::string omschrijving;
    // A missing file has its own message, different from the one for a file without connection
    // data.
    EXPECT_FALSE(CheckConstrInfo(map.Pad("weg.ini"), omschrijving));
    EXPECT_EQ("Instellingenbestand niet gevonden", omschrijving);
}
