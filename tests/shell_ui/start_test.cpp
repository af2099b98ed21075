// Start-up of the database main window in a fresh home: the first start on the embedded database, a second
// start, the change of database, the failures that end the program, the close-down and the error export.

#include "start_fixture.h"

#include "common/transaction_guard.h"

#include "database/database_settings.h"
#include "database/offices.h"
#include "database/queries.h"
#include "foundation/error_routine.h"
#include "foundation/open_transactions.h"
#include "foundation/processes.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "shell/database_error_log.h"
#include "shell/memory_ini.h"

#include <QDir>
#include <QFile>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// Gives the first column of the first row as a number, which suits a COUNT query since that has
// one row even on an empty table. at() throws when there is no row, so a wrong query fails the
// test instead of giving a number.
std::int64_t Aantal(THlvDataModule& m, const std::string& sql, const std::vector<ado::Value>& p = {})
{
    return m.OpenVerbinding().Query(sql, p).rows.at(0).at(0).AsInteger();
}

// Binary mode keeps the carriage returns that the export test looks for. A file that is missing
// reads as empty text.
std::string LeesBestand(const std::string& pad)
{
    std::ifstream in(pad, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// grab() draws the widget itself and needs no real screen. The picture goes beside the test
// program, whatever the working directory is.
void Schermafdruk(QWidget& w, const char* naam)
{
    w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam)));
}

using EersteStartTest = StartTest;

TEST_P(EersteStartTest, OkCreatesTheEmbeddedDatabaseAndReachesTheMainWindow)
{
    // The embedded first start asks a question during Start(), so its answer has to be ready
    // beforehand. On the server no such answer is prepared. The other tests here begin in the same
    // way.
    if (!OpPostgres())
        scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    ASSERT_FALSE(Meldingen().empty());
    EXPECT_NE(std::string::npos, Meldingen().front().find("Er is geen centraal instellingenbestand aangetroffen."));

    // The folder name ends in a separator, so the parts can simply be joined.
    const std::string root = GetGebruikersMap();
    const std::string centraal = root + "Instellingen/HalvorinNetwerk.ini";
    const std::string database = root + "Data/Halvorin.db";
    TIniFile c(centraal);
    // The provider type is written as "JET" although the file is an SQLite database; the settings
    // keep that name for the embedded engine.
    EXPECT_EQ("JET", c.ReadString("Algemeen", "ProviderType", ""));
    EXPECT_EQ("2", c.ReadString("Algemeen", "dbAuthentication", ""));
    EXPECT_EQ(database, c.ReadString("Algemeen", "DataSource", ""));
    EXPECT_EQ("28", c.ReadString("Algemeen", "CSIDL", ""));
    EXPECT_FALSE(c.ValueExists("Algemeen", "PassWord"));
    // Folders and database are open to their owner only: no rights for group or others.
    for (const std::string& map : {root, root + "Instellingen", root + "Data"})
        EXPECT_EQ(0700u, Modus(map)) << map;
    EXPECT_EQ(0600u, Modus(database));

    THlvDataModule& m = form.GetDataModule();
    EXPECT_EQ(62, m.DatabaseInfo.UpdateNummer);
    // The person at the computer is registered as a user of the new database without being asked
    // for a name.
    EXPECT_EQ(1, Aantal(m, "SELECT COUNT(*) FROM HlvGebruikers WHERE Gebruikersnaam = ?",
                        {ado::Value(GetWindowsGebruiker())}));
    EXPECT_EQ(1, Aantal(m, "SELECT COUNT(*) FROM HlvKantoren"));
    EXPECT_EQ(1, Aantal(m, "SELECT COUNT(*) FROM HlvSoortDocumenten WHERE Code = 'Kelvra2022'"));
    EXPECT_FALSE(m.DatabaseInfo.DbGUID.empty());
    // The settings remember which database was used last. A later start compares this with the
    // database it finds, which AnotherDatabaseEmptiesTheRecentListOnce relies on.
    EXPECT_EQ(m.DatabaseInfo.DbGUID, form.Inibestand().ReadString("Kelvra2022", "DatabaseID", ""));
    form.show();
    Schermafdruk(form, "shell_main_window_first_start.png");

    // The user's recent documents live in his settings row; a second start asks nothing and keeps them.
    form.GebruikersIni()->WriteString("Kelvra2022", "Bestandsnaam1", "Alpha BV 2021/d5");
    Sluit();
    // Clears the messages of the first start, so that an empty list below really means a silent
    // second start.
    scherm_->Wis();
    ProefDbHoofdForm& tweede = Start();
    // Still one row after two starts: the settings are updated, not added again.
    EXPECT_EQ(1, Aantal(tweede.GetDataModule(),
                        "SELECT COUNT(*) FROM HlvProgrammaGebruikers WHERE Programma = 'Kelvra2022'"));
    EXPECT_FALSE(tweede.ApplicatieBeeindigd());
    EXPECT_TRUE(Meldingen().empty()) << ::testing::PrintToString(Meldingen());
    EXPECT_EQ("Alpha BV 2021/d5", tweede.GebruikersIni()->ReadString("Kelvra2022", "Bestandsnaam1", ""));
    EXPECT_FALSE(tweede.GebruikerBevestigen());
}

TEST_P(EersteStartTest, CancelCreatesNothingAndEndsTheProgram)
{
    scherm_->ZetAntwoord(mrCancel);
    ProefDbHoofdForm& form = Start();
    EXPECT_TRUE(form.ApplicatieBeeindigd());
    EXPECT_TRUE(HeeftMelding("De gegevens voor de verbinding met de database zijn  "));
    EXPECT_TRUE(HeeftMelding("Het programma wordt afgesloten."));
    // Neither the settings file nor the data folder may be left behind, or the next start would no
    // longer be a first one.
    EXPECT_FALSE(fs::exists(GetGebruikersMap() + "Instellingen/HalvorinNetwerk.ini"));
    EXPECT_FALSE(fs::exists(GetGebruikersMap() + "Data"));
}

// Covers the case in which the settings are lost but the database is not.
TEST_P(EersteStartTest, AFileOfAnEarlierStartIsUsedAsItIs)
{
    scherm_->ZetAntwoord(mrOk);
    // Only serves to create the database that the second start has to find again.
    Start();
    Sluit();
    // The central file goes, the database stays: the next first start keeps the database and its user.
    fs::remove(GetGebruikersMap() + "Instellingen/HalvorinNetwerk.ini");
    // The local settings still point to the central file just removed. Both have to go, together
    // with the program's own settings, before the next start asks its question again.
    TIniFile(GetLokaleIniNaam()).DeleteKey("Algemeen", "HalvorinNetwerk.ini");
    fs::remove(GetProgrammaIniNaam());
    if (!OpPostgres())
        scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    // No second row appears beside the one from the earlier start.
    EXPECT_EQ(1, Aantal(form.GetDataModule(), "SELECT COUNT(*) FROM HlvProgrammaGebruikers"));
}

// These tests look at the database file and the first-start question, so they run on the embedded
// engine only.
INSTANTIATE_TEST_SUITE_P(Engines, EersteStartTest, ::testing::Values(Engine::Sqlite), EngineNaam);

// ---- Both engines.

TEST_P(StartTest, AnotherDatabaseEmptiesTheRecentListOnce)
{
    if (!OpPostgres())
        scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    form.GebruikersIni()->WriteString("Kelvra2022", "Bestandsnaam0", "Alpha BV 2021/d7");
    Sluit();
    // First the counter-example: a restart on the same database keeps the list, so the emptying
    // below can only come from the changed ID.
    EXPECT_EQ("Alpha BV 2021/d7", Start().GebruikersIni()->ReadString("Kelvra2022", "Bestandsnaam0", ""));
    Sluit();

    // Changes the remembered ID instead of the database. For the next start the two no longer
    // agree, which is the same as meeting another database. It is written between two runs, so
    // that the new start reads it.
    TIniFile(GetLokaleIniNaam()).WriteString("Kelvra2022", "DatabaseID", "{ANDERE-DATABASE}");
    ProefDbHoofdForm& derde = Start();
    EXPECT_EQ("", derde.GebruikersIni()->ReadString("Kelvra2022", "Bestandsnaam0", ""));
    // An empty list and a list that begins with an empty name are both accepted as "no recent
    // files".
    EXPECT_TRUE(derde.RecenteBestanden.empty() || derde.RecenteBestanden.front().empty());
    // The real ID is stored again, so a following start finds both equal and leaves the list
    // alone.
    EXPECT_EQ(derde.GetDataModule().DatabaseInfo.DbGUID, derde.Inibestand().ReadString("Kelvra2022", "DatabaseID", ""));
}

TEST_P(StartTest, SettingsAreStoredAtCloseInOneTransactionAndAFailureRollsBack)
{
    if (!OpPostgres())
        scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    THlvDataModule& m = form.GetDataModule();
    form.GebruikersIni()->WriteString("Kelvra2022", "RSS Productservice mode", "3");
    // Called directly instead of closing the form, so that the form and its connection are still
    // there for the checks.
    form.xq_Afsluiten();
    // Level 0 means that every transaction begun during the storing has also been ended.
    EXPECT_EQ(0, m.TransActionlevel);
    EXPECT_EQ(1, Aantal(m, "SELECT COUNT(*) FROM HlvProgrammaGebruikers WHERE GebruikerID = ?",
                        {ado::Value(m.HuidigeGebruiker.ID)}));

    // The modal-dialog guard reports a transaction left open.
    scherm_->Wis();
    {
        // This object lives only as long as the block, and with it the deliberate open
        // transaction.
        TOpzettelijkInTransactie opzet;
        m.BeginTransaction();
        // The dialog guard runs at level 1 here. It does not speak at once; the message waits
        // until the transaction is over.
        form.VoorModaleDialoog(true);
        m.RollbackTransaction();
    }
    // Told once the transaction has ended and the action speaks again.
    VoerUitNaTransacties();
    EXPECT_TRUE(HeeftMelding("Een modale dialoog wordt gestart terwijl een database transaktie niet is afgesloten"));

    // A failing store is rolled back and reported.
    m.OpenVerbinding().Execute("ALTER TABLE HlvProgrammaGebruikers RENAME TO HlvProgrammaGebruikersWeg", {});
    scherm_->Wis();
    form.xq_Afsluiten();
    // The failure too has to bring the level back to 0, or later work would run inside a
    // transaction that nobody ends.
    EXPECT_EQ(0, m.TransActionlevel);
    // The user reads what failed; the routine is only in the log.
    EXPECT_TRUE(HeeftMelding("Het bewaren van uw programma-instellingen is niet gelukt.\r\n"));
    EXPECT_FALSE(HeeftMelding("THlvDbHoofdForm.xq_Afsluiten()"));
    // Puts the table back, so that the settings can be stored normally when the test closes the
    // form.
    m.OpenVerbinding().Execute("ALTER TABLE HlvProgrammaGebruikersWeg RENAME TO HlvProgrammaGebruikers", {});
}

TEST_P(StartTest, TaxOfficeTableIsRebuiltOnceBelowVersion22)
{
    if (!OpPostgres())
        scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    THlvDataModule& m = form.GetDataModule();
    // The first start found no version anywhere: the table was filled and 22 stored.
    EXPECT_EQ(22, IniReadInteger(m, "Algemeen", "VersieNummerBelEenhedenLijst", -1));
    // The number of rows after a complete fill, kept as the measure for the rebuild below.
    const std::int64_t volledig = Aantal(m, "SELECT COUNT(*) FROM HlvInspecties");
    ASSERT_GT(volledig, 0);

    m.OpenVerbinding().Execute("DELETE FROM HlvInspecties", {});
    // 21 is below 22, so the emptied table has to be filled again and the number raised.
    IniWriteInteger(m, "Algemeen", "VersieNummerBelEenhedenLijst", 21);
    form.UpdateInspectietabel();
    EXPECT_EQ(volledig, Aantal(m, "SELECT COUNT(*) FROM HlvInspecties"));
    EXPECT_EQ(22, IniReadInteger(m, "Algemeen", "VersieNummerBelEenhedenLijst", -1));

    // The same empty table, but now with 22 stored: it stays empty. The version number decides
    // about the rebuild, not the number of rows.
    m.OpenVerbinding().Execute("DELETE FROM HlvInspecties", {});
    form.UpdateInspectietabel();
    EXPECT_EQ(0, Aantal(m, "SELECT COUNT(*) FROM HlvInspecties"));
}

TEST_P(StartTest, ErrorExportIsNewestFirstAndGoesToTheDesktopOpener)
{
    if (!OpPostgres())
        scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    THlvDataModule& m = form.GetDataModule();
    // The error routine records in the database while it is connected.
    FoutMelding("Eerste fout\r\nmet een tweede regel", true);
    // Has no WHERE because only the first error exists at this moment. It gets an old date so that
    // the order of the two is certain: 44000 days after 30 December 1899 is 18 June 2020, and .5
    // is noon.
    m.OpenVerbinding().Execute("UPDATE HlvFoutMeldingen SET Datum = ?", {ado::Value::DatumTijd(44000.5)});
    FoutMelding("Tweede fout", true);
    // If recording in the database failed, the log file says why, so its contents are added to the
    // failure.
    ASSERT_EQ(2, Aantal(m, "SELECT COUNT(*) FROM HlvFoutMeldingen")) << LeesBestand(GetLogBestandsNaam());

    std::vector<std::string> geopend;
    // Takes the place of the real opener: it collects the arguments and reports success, so that
    // no spreadsheet program starts during the test.
    const DesktopStarter vorige = ZetDesktopStarter([&](const std::string&, const std::vector<std::string>& a) {
        geopend.insert(geopend.end(), a.begin(), a.end());
        return true;
    });
    // The export asks a question first, so the answer has to be ready before the call.
    scherm_->ZetAntwoord(mrYes);
    form.ShowErrorLog();
    // The replacement refers to the local list above, so the previous starter is put back before
    // the test ends.
    ZetDesktopStarter(vorige);

    const std::string bestand = FoutmeldingenExportNaam();
    ASSERT_EQ(1u, geopend.size()) << ::testing::PrintToString(Meldingen());
    EXPECT_NE(std::string::npos, geopend[0].find("HalvorinFoutmeldingen.csv"));
    std::istringstream regels(LeesBestand(bestand));
    std::vector<std::string> lijnen;
    // Splits on the line feed only, so each line keeps its carriage return, which the last check
    // uses.
    for (std::string r; std::getline(regels, r);)
        lijnen.push_back(r);
    ASSERT_EQ(2u, lijnen.size());
    // Quoted fields; line breaks inside a field are dropped, so every row stays one line.
    EXPECT_NE(std::string::npos, lijnen[0].find(";\"Tweede fout\";"));
    // The line break is dropped without a space in its place, so "fout" and "met" run together.
    EXPECT_NE(std::string::npos, lijnen[1].find(";\"Eerste foutmet een tweede regel\";"));
    // The 44000.5 set above, written as day, month, year and time.
    EXPECT_NE(std::string::npos, lijnen[1].find(";\"18-06-2020 12:00:00\";"));
    // Ten separators make eleven fields. The count holds because no field in this line contains a
    // semicolon itself.
    EXPECT_EQ(10, std::count(lijnen[0].begin(), lijnen[0].end(), ';'));
    // The recorded user is the login name on the server, and the name of the computer's user on
    // the embedded database.
    const std::string gebruiker = OpPostgres() ? pg_.user : GetWindowsGebruiker();
    // The user is the last field: the closing quote is followed directly by the end of the line.
    EXPECT_NE(std::string::npos, lijnen[0].find(";\"" + gebruiker + "\"\r"));
}

TEST_P(StartTest, InformationLinesNameTheConnectionWithoutPassword)
{
    if (!OpPostgres())
        scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    std::vector<std::string> regels;
    EXPECT_TRUE(form.HelpdeskInfo(regels));
    // Joined into one text, so that a forbidden word is found on whichever line it stands.
    std::string alles;
    for (const auto& r : regels)
        alles += r + "\n";
    EXPECT_NE(std::string::npos, alles.find(" -- Database - gegevens -- "));
    EXPECT_NE(std::string::npos, alles.find("update: 62"));
    // The connection string may not appear at all, since on a server it can contain the password.
    EXPECT_EQ(std::string::npos, alles.find("ConnectionStr"));
    if (OpPostgres()) {
        EXPECT_NE(std::string::npos, alles.find("Server: PostgreSQL hoge beveiliging"));
        // The type of connection is still called SQLSERVER although the server is PostgreSQL.
        EXPECT_NE(std::string::npos, alles.find("Verbinding: SQLSERVER, server: " + pg_.host));
        EXPECT_EQ(std::string::npos, alles.find("Password"));
        // When password and user name are equal, the text may contain that word rightfully as the
        // user name, so the check would prove nothing and is left out.
        if (pg_.password != pg_.user) {
            EXPECT_EQ(std::string::npos, alles.find(pg_.password)) << alles;
        }
    } else {
        EXPECT_NE(std::string::npos, alles.find("Server: SQLite: "));
        // The file name follows the colon directly, so it is given without its folder.
        EXPECT_NE(std::string::npos, alles.find(" bestandsnaam:Halvorin.db"));
    }
}

TEST_P(StartTest, AMissingOfficeFallsBackToTheDefaultOfficeAndIsRemembered)
{
    if (!OpPostgres())
        scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    // Copied, because the current office is a global that the next start sets again.
    const std::int32_t kantoor = HuidigKantoor.ID;
    ASSERT_NE(0, kantoor);
    // Takes the office away from every user, so that the next start finds none for the current
    // one.
    form.GetDataModule().OpenVerbinding().Execute("UPDATE HlvGebruikers SET KantoorID = NULL", {});
    // The running form goes first, so that the office has to be determined anew from the database.
    form_.reset();

    ProefDbHoofdForm& tweede = Start();
    // The fallback is checked in three places: the current office, the settings and the user's
    // row. The last two make the choice last beyond this run.
    EXPECT_EQ(kantoor, HuidigKantoor.ID);
    EXPECT_EQ(kantoor, tweede.Inibestand().ReadInteger("Kelvra2022", "KantoorID", 0));
    EXPECT_EQ(1, Aantal(tweede.GetDataModule(), "SELECT COUNT(*) FROM HlvGebruikers WHERE KantoorID = ?",
                        {ado::Value(static_cast<std::int64_t>(kantoor))}));
    EXPECT_EQ("n", tweede.ZokWinAanwezigJN());
    // The row is added while the program runs and the answer changes from "n" to "j" at once, so
    // it is not remembered from an earlier call.
    tweede.GetDataModule().OpenVerbinding().Execute(
        "INSERT INTO HlvSoortDocumenten (Code, Toepassing) VALUES ('ZokWin2022', 'ZokWin2022')", {});
    EXPECT_EQ("j", tweede.ZokWinAanwezigJN());
}

TEST_P(StartTest, ABrokenConnectionIsRestored)
{
    if (!OpPostgres())
        scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    // Copied before the connection goes, to check afterwards that the same user is current again.
    const std::int64_t gebruiker = form.GetDataModule().HuidigeGebruiker.ID;
    form.GetDataModule().DisConnect();
    ASSERT_FALSE(form.GetDataModule().IsVerbonden());
    // Leaves only the messages of the recovery itself, since exactly one is expected.
    scherm_->Wis();
    form.HerstelVerbinding();
    EXPECT_TRUE(form.GetDataModule().IsVerbonden());
    EXPECT_EQ(gebruiker, form.GetDataModule().HuidigeGebruiker.ID);
    ASSERT_EQ(1u, scherm_->Meldingen().size()) << ::testing::PrintToString(Meldingen());
    EXPECT_EQ("De verbinding met de database is hersteld.", scherm_->Meldingen()[0].tekst);
}

// A page form's update after an action is work the user did not ask for: failing while the connection is gone
// it says nothing (the user's next action says that the connection is gone, and the update runs again once the
// connection is back); failing with the connection there, it is shown as before.
TEST_P(StartTest, APageUpdateThatFailsOnALostConnectionSaysNothing)
{
    if (!OpPostgres())
        scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    // The missing connection is what decides here: the handler is called directly, with an error
    // made for the purpose.
    form.GetDataModule().DisConnect();
    scherm_->Wis();
    form.NaarStatusMislukt(std::runtime_error("Er is geen verbinding met de databaseserver"));
    EXPECT_TRUE(Meldingen().empty()) << ::testing::PrintToString(Meldingen());
    form.HerstelVerbinding();
    ASSERT_TRUE(form.GetDataModule().IsVerbonden());
    // The recovery reports its own success, so that message has to be cleared before the list is
    // compared in full.
    scherm_->Wis();
    form.NaarStatusMislukt(std::runtime_error("Pagina niet gevonden"));
    // With a connection the error is shown, with the name of the step in front of its text.
    EXPECT_EQ(std::vector<std::string>{"UpdateNaarStatus: Pagina niet gevonden"}, Meldingen());
}

// Runs these tests on the engines chosen by the macro, which is why they ask OpPostgres() before
// preparing an answer.
HALVORIN_START_ENGINES(StartTest);

// ---- Failures that end the program before the main window.

using StartFoutTest = StartTest;

TEST_P(StartFoutTest, ADatabaseThatCannotBeUpgradedEndsTheProgram)
{
    // A database file with tables of another program and no version row is refused.
    const std::string map = GetGebruikersMap() + "Instellingen/";
    // No start has run yet in this home, so the folder for the settings has to be made here.
    fs::create_directories(map);
    const std::string db = GetGebruikersMap() + "vreemd.db";
    {
        ado::ConnectParams p;
        p.databaseFile = db;
        p.createIfMissing = true;
        // The connection is a temporary object and ends with this statement, so the file is no
        // longer held open when the program starts.
        ado::OpenConnection(p)->Execute("CREATE TABLE Vreemd (x INTEGER)", {});
    }
    // Written by hand so that the program takes the foreign file for its configured database and
    // does not ask the first-start question.
    TIniFile c(map + "HalvorinNetwerk.ini");
    c.WriteString("Algemeen", "ProviderType", "JET");
    c.WriteString("Algemeen", "Provider", "SQLite");
    c.WriteString("Algemeen", "dbAuthentication", "2");
    c.WriteString("Algemeen", "DataSource", db);
    // The local settings have to name the central file, since that is how a start finds it.
    TIniFile(GetLokaleIniNaam()).WriteString("Algemeen", "HalvorinNetwerk.ini", map + "HalvorinNetwerk.ini");
    ProefDbHoofdForm& form = Start();
    EXPECT_TRUE(form.ApplicatieBeeindigd());
    // One message, which says why; the start-up routine's name and "Database update mislukt" stay in the log.
    const auto getoond = scherm_->Meldingen();
    ASSERT_EQ(1u, getoond.size()) << ::testing::PrintToString(Meldingen());
    // Position 0: the message begins with the reason, with no routine name in front of it.
    EXPECT_EQ(0u, getoond[0].tekst.find("De database bevat tabellen, maar geen tabel HlvDatabaseInfo"))
        << getoond[0].tekst;
}

TEST_P(StartFoutTest, AUserThatCannotBeCreatedEndsTheProgram)
{
    scherm_->ZetAntwoord(mrOk);
    {
        ProefDbHoofdForm& form = Start();
        ASSERT_FALSE(form.ApplicatieBeeindigd());
        THlvDataModule& m = form.GetDataModule();
        // Without users the next start has to create the current one again, which the trigger
        // below then refuses.
        m.OpenVerbinding().Execute("DELETE FROM HlvGebruikers", {});
        // A trigger is stored in the database file itself, so it is still at work after the
        // restart.
        m.OpenVerbinding().Execute(
            "CREATE TRIGGER geen_gebruikers BEFORE INSERT ON HlvGebruikers BEGIN SELECT RAISE(ABORT, 'geweigerd'); END",
            {});
        // Ends the first run inside the block, where the references to its form and data module
        // end as well.
        form_.reset();
    }
    scherm_->Wis();
    ProefDbHoofdForm& form = Start();
    EXPECT_TRUE(form.ApplicatieBeeindigd());
    // Here the user does see the routine's name, followed by the refusal.
    EXPECT_TRUE(HeeftMelding("THlvDbHoofdForm.OnbekendeGebruikerOK()\r\nKon nieuwe gebruiker niet aanmaken: \r\n"))
        << ::testing::PrintToString(Meldingen());
}

TEST_P(StartFoutTest, ANewCentralFileReceivesTheConnectionDataWithoutPassword)
{
    // The connection data stand in the local settings only (an older set-up, with a password in it).
    scherm_->ZetAntwoord(mrOk);
    // This run only delivers a complete database for the settings below to point to.
    Start();
    Sluit();
    const std::string centraal = GetGebruikersMap() + "Instellingen/HalvorinNetwerk.ini";
    const std::string database = GetGebruikersMap() + "Data/Halvorin.db";
    // Three steps make the central settings look as if they had never existed: the file, the
    // program's own settings and the reference to the file in the local ones.
    fs::remove(centraal);
    fs::remove(GetProgrammaIniNaam());
    TIniFile lokaal(GetLokaleIniNaam());
    lokaal.DeleteKey("Algemeen", "HalvorinNetwerk.ini");
    lokaal.WriteString("Algemeen", "ProviderType", "JET");
    lokaal.WriteString("Algemeen", "Provider", "SQLite");
    lokaal.WriteString("Algemeen", "dbAuthentication", "2");
    lokaal.WriteString("Algemeen", "DataSource", database);
    // A password is put in on purpose; without it, the checks at the end would pass for the wrong
    // reason.
    lokaal.WriteString("Algemeen", "PassWord", "geheim");

    scherm_->Wis();
    // The start without a central file asks its question again.
    scherm_->ZetAntwoord(mrOk);
    ProefDbHoofdForm& form = Start();
    ASSERT_FALSE(form.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    ASSERT_TRUE(fs::exists(centraal));
    TIniFile c(centraal);
    EXPECT_EQ("28", c.ReadString("Algemeen", "CSIDL", ""));
    EXPECT_EQ("JET", c.ReadString("Algemeen", "ProviderType", ""));
    EXPECT_EQ(database, c.ReadString("Algemeen", "DataSource", ""));
    // The key may not have been copied along with the rest. The next check searches the whole text
    // for the value as well, in case it ended up under another name.
    EXPECT_FALSE(c.ValueExists("Algemeen", "PassWord"));
    EXPECT_EQ(std::string::npos, LeesBestand(centraal).find("geheim"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StartFoutTest, ::testing::Values(Engine::Sqlite), EngineNaam);

using ServerLoginTest = StartTest;

TEST_P(ServerLoginTest, ACancelledLoginIsInformationAndEndsTheProgram)
{
    // Makes the login of the test setup answer as if the user had cancelled it, so it has to be
    // set before Start().
    login_.annuleer = true;
    ProefDbHoofdForm& form = Start();
    EXPECT_TRUE(form.ApplicatieBeeindigd());
    // Exactly one message: ending the program after a cancelled login is not reported a second
    // time.
    ASSERT_EQ(1u, scherm_->Meldingen().size()) << ::testing::PrintToString(Meldingen());
    // The user's own choice is information, not an error.
    EXPECT_EQ(mtInformation, scherm_->Meldingen()[0].dialoogSoort);
    EXPECT_EQ("Login geannuleerd door gebruiker", scherm_->Meldingen()[0].tekst);
}

// Runs on the server engine only, where the start asks for a login.
INSTANTIATE_TEST_SUITE_P(Engines, ServerLoginTest, ::testing::Values(Engine::Postgres), EngineNaam);

} // namespace
} // namespace halvorin::testing
