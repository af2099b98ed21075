// The data module: login by the authentication kinds, failures and their messages, nested transactions,
// record locks under two connections, remembered logins.

#include "database_fixture.h"

#include "database/connection_messages.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/text_scrambler.h"
#include "database/transactions.h"
#include "foundation/error_routine.h"
#include "foundation/login_scrambler.h"
#include "foundation/settings_folders.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace halvorin::testing {
namespace {

// Answers the login dialog from a script; an exhausted script cancels.
class GescriptLoginScherm : public TLoginScherm {
public:
    // Members are initialised in the order they are declared, so vorige_ comes last and the dialog
    // is installed once both containers exist. The dialog it replaces is kept for the destructor.
    GescriptLoginScherm() : vorige_(InstalleerLoginScherm(this)) {}
    // Puts the former dialog back. Objects of this class must therefore end in the reverse order
    // of their creation, as local variables do.
    ~GescriptLoginScherm() override { InstalleerLoginScherm(vorige_); }

    void Antwoord(std::string gebruiker, std::string wachtwoord) { antwoorden_.push_back({gebruiker, wachtwoord}); }
    bool Toon(const std::string& kop, std::string& gebruiker, std::string& wachtwoord) override
    {
        // The heading is stored before the script is looked at, so a cancelled dialog counts too:
        // koppen.size() is the number of times the dialog was asked, not the number of answers
        // given.
        koppen.push_back(kop);
        if (antwoorden_.empty())
            return false;
        gebruiker = antwoorden_.front().first;
        wachtwoord = antwoorden_.front().second;
        antwoorden_.pop_front();
        return true;
    }
    std::vector<std::string> koppen;

private:
    std::deque<std::pair<std::string, std::string>> antwoorden_;
    TLoginScherm* vorige_;
};

// Reads the bytes unchanged, with \r\n left as it is. A file that cannot be opened gives an empty
// string instead of an error, so a test that looks for the absence of a text also needs a text
// that must be present.
std::string LeesBestand(const std::string& naam)
{
    std::ifstream in(naam, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DataModule : public DatabaseTest {
protected:
    // A module with the test database's connection data, not yet logged in.
    THlvDataModule& NieuweModule(int soort)
    {
        // The new module is built before the old one is destroyed, and a reference returned by an
        // earlier call is invalid from here on. Tests that call this twice must go on with the
        // newest reference or with module_.
        module_ = std::make_unique<THlvDataModule>();
        module_->ConStrInfo() = Velden();
        module_->ConStrInfo().dbAuthentication = soort;
        // Fixed names in place of those of the machine, so that the expected login names are the
        // same wherever the tests run.
        module_->Omgeving().WindowsGebruiker = [] { return std::string("jvdberg"); };
        module_->Omgeving().WindowsAccount = [] { return std::string("KANTOOR\\jvdberg"); };
        return *module_;
    }

    void MaakLockTabel()
    {
        // No blank stands between a column name and its type constant, so the constant has to
        // bring it. LockGebruikerID may be NULL, which means the row is free. A failing ASSERT
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(ExecSql("CREATE TABLE HlvUitSchatVelden (ID" + SqlTypeAutoNummer + ", KlantID" +
                                SqlTypeInteger + ", Jaar" + SqlTypeInteger + ", LockGebruikerID" + SqlTypeInteger +
                                ")",
                            false))
            << Module().LaatsteFout;
    }

    // Joins the texts of the captured messages into one string, so that a single search can show
    // that a password occurs in none of them.
    std::string AlleMeldingen()
    {
        std::string alles;
        for (const auto& m : scherm_->Vastgelegd())
            alles += m.tekst + "\n";
        return alles;
    }
};

// The kinds differ in where the login name comes from, so each login is checked by
// HuidigeGebruiker.Gebruikersnaam as well as by its result. SQLite covers kinds 2 and 0,
// PostgreSQL kinds 4, 1 and 3.
TEST_P(DataModule, LogsInByTheKindsOfItsEngine)
{
    GescriptLoginScherm login;
    if (!OpPostgres()) {
        EXPECT_TRUE(NieuweModule(2).Inloggen());
        EXPECT_EQ("jvdberg", module_->HuidigeGebruiker.Gebruikersnaam);
        EXPECT_TRUE(NieuweModule(0).Inloggen());
        EXPECT_EQ("Algemeen", module_->HuidigeGebruiker.Gebruikersnaam);
        // The script is empty, so a dialog would have been cancelled; no heading at all shows that
        // neither kind asked for one.
        EXPECT_TRUE(login.koppen.empty());
        return;
    }
    // Kind 4: the user name and password of the login dialog.
    login.Antwoord(pg_.user, pg_.password);
    EXPECT_TRUE(NieuweModule(4).Inloggen());
    EXPECT_EQ(pg_.user, module_->HuidigeGebruiker.Gebruikersnaam);
    ASSERT_EQ(1u, login.koppen.size());
    EXPECT_EQ("Inloggen SQL-server", login.koppen[0]);

    // Kind 1: the account of the settings, the Windows user as login name.
    THlvDataModule& een = NieuweModule(1);
    // Stands in for the settings file: the account is expected under the section "Algemeen", and a
    // key other than the two known ones reads as empty.
    een.Omgeving().LeesInstelling = [this](const std::string& sectie, const std::string& sleutel) {
        EXPECT_EQ("Algemeen", sectie);
        return sleutel == "UserID" ? pg_.user : sleutel == "PassWord" ? pg_.password : std::string();
    };
    EXPECT_TRUE(een.Inloggen());
    EXPECT_EQ("jvdberg", een.HuidigeGebruiker.Gebruikersnaam);

    // Kind 3: the operating-system account through the server's local socket, no password.
    const std::string osGebruiker = THlvDataModule().Omgeving().WindowsGebruiker();
    try {
        // The name comes from the operating system and may hold capitals or signs that SQL accepts
        // only in a quoted identifier.
        beheer_->Execute("CREATE ROLE " + ado::QuoteIdentifier(osGebruiker) + " LOGIN", {});
    } catch (const ado::AdoError&) {
        // made by a test running beside this one
    }
    THlvDataModule& drie = NieuweModule(3);
    // The socket directory takes the place of the host name; over TCP the same server asks for a
    // password, which this kind does not have.
    drie.ConStrInfo().DataSource = pg_.socketDir + ":" + pg_.port;
    EXPECT_TRUE(drie.Inloggen());
    // The program's login name is the account with its domain, while the database role is the
    // plain operating-system user.
    EXPECT_EQ("KANTOOR\\jvdberg", drie.HuidigeGebruiker.Gebruikersnaam);
    // Still the one heading of kind 4: kinds 1 and 3 did not open the dialog.
    EXPECT_EQ(1u, login.koppen.size());
}

TEST_P(DataModule, FailedConnectionNamesTheConnectionButNeverThePassword)
{
    THlvDataModule& m = NieuweModule(OpPostgres() ? 1 : 2);
    if (OpPostgres()) {
        m.ConStrInfo().UserID = pg_.user;
        m.ConStrInfo().PassWord = "Geheim\xE9!";
        // The rejected password is put both in the connection fields and in the settings, so it is
        // wrong whichever of the two the login uses.
        m.Omgeving().LeesInstelling = [](const std::string&, const std::string& k) {
            return k == "UserID" ? std::string("halvorin_test") : std::string("Geheim\xE9!");
        };
    } else {
        // SQLite by default creates a database file that does not exist; here the login has to
        // fail instead of starting with an empty database.
        m.ConStrInfo().DataSource = map_.filePath("ontbreekt.db").toStdString();
    }
    EXPECT_FALSE(m.IsVerbonden());
    try {
        m.Inloggen();
        FAIL() << "connected";
    } catch (const std::runtime_error& e) {
        const std::string tekst = e.what();
        // A position of 0 means that the message begins with this line, where a plain search would
        // also accept it further on.
        EXPECT_EQ(0u, tekst.find("Verbinding met database kon niet tot stand worden gebracht\r\n")) << tekst;
        EXPECT_NE(std::string::npos, tekst.find("GEEN HalvorinNetwerk.Ini in gebruik.")) << tekst;
        if (OpPostgres()) {
            EXPECT_NE(std::string::npos, tekst.find("Password=\"********\";")) << tekst;
            EXPECT_NE(std::string::npos, tekst.find("Login is           : UserID=halvorin_test")) << tekst;
        }
        // The search uses the unaccented first part of the password, so it would also find a
        // password whose last bytes were converted to another encoding.
        EXPECT_EQ(std::string::npos, tekst.find("Geheim"));
    }
    // The engine's own error list stays readable after the exception. Each engine's text begins
    // with a line break and the engine name, and it must be free of the password as well.
    const std::string fouten = m.GetAdoFoutTekst();
    EXPECT_EQ(0u, fouten.find(OpPostgres() ? "\r\nPostgreSQL, " : "\r\nSQLite, ")) << fouten;
    EXPECT_EQ(std::string::npos, fouten.find("Geheim"));
    EXPECT_FALSE(m.IsVerbonden());
}

// Logins with a user name and password exist only on the database server.
class ServerLogin : public DataModule {};

// The login counts its attempts: the first and second refusal each show a box and, on Retry, open
// the dialog again; the third throws without a box. That makes three dialogs but two boxes.
TEST_P(ServerLogin, WrongPasswordGivesTwoRetryDialogsThenTheThirdFailurePropagates)
{
    GescriptLoginScherm login;
    // Three answers are needed: with two, the third dialog would be a cancel and not a third
    // refused password.
    for (const char* fout : {"fout-een", "fout-twee", "fout-drie"})
        login.Antwoord(pg_.user, fout);
    scherm_->ZetAntwoord(mrRetry);
    scherm_->ZetAntwoord(mrRetry);
    THlvDataModule& m = NieuweModule(4);
    // Switched on before the login, so that the log covers the failing attempts that the searches
    // below are about.
    m.ZetModuleLog(true);
    EXPECT_THROW(m.Inloggen(), std::runtime_error);
    EXPECT_EQ(3u, login.koppen.size());
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(2u, meldingen.size());
    for (const auto& melding : meldingen) {
        EXPECT_EQ(mtWarning, melding.dialoogSoort);
        EXPECT_EQ(Knop(mbAbort) | Knop(mbRetry), melding.knoppen);
        // One line says what failed, the next gives the reason: no second line in between.
        EXPECT_EQ(0u, melding.tekst.find("Kon geen verbinding maken met de database:\r\n"
                                         "De gebruikersnaam of het wachtwoord is onjuist."))
            << melding.tekst;
        // This sentence opens the long text of the thrown exception; the box gives the short
        // reason in its place.
        EXPECT_EQ(std::string::npos, melding.tekst.find("kon niet tot stand worden gebracht")) << melding.tekst;
    }
    // No password in any message, nor in the program log or the module log.
    module_.reset();
    // The module is gone by now, so its log is closed before it is read. The boxes, the program
    // log and the module log are searched as one text.
    const std::string logs = AlleMeldingen() + LeesBestand(GetLogBestandsNaam()) +
                             LeesBestand(GetInstellingenMap() + GetProgrammaNaam() + "_dataModule.log");
    // The text that must be present comes first, since an empty string would pass the next check
    // without proving anything. "fout-" is the shared beginning of the three passwords, so one
    // search covers them.
    EXPECT_NE(std::string::npos, logs.find("Kon geen verbinding"));
    EXPECT_EQ(std::string::npos, logs.find("fout-"));
}

// A server that does not answer: the box with Opnieuw says to choose Opnieuw, not to start the program again.
TEST_P(ServerLogin, AnUnreachableServerInTheRetryBoxPointsToItsOpnieuwButton)
{
    GescriptLoginScherm login;
    login.Antwoord(pg_.user, pg_.password);
    // One Abort is enough: the box appears after the first failure and the login ends there with
    // EAlGemeld, without a second attempt.
    scherm_->ZetAntwoord(mrAbort);
    THlvDataModule& m = NieuweModule(4);
    // Port 1 of this machine: no database server listens there, the connection is refused.
    m.ConStrInfo().DataSource = pg_.host + ":1";
    EXPECT_THROW(m.Inloggen(), EAlGemeld);
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(1u, meldingen.size());
    EXPECT_EQ(Knop(mbAbort) | Knop(mbRetry), meldingen[0].knoppen);
    EXPECT_NE(std::string::npos, meldingen[0].tekst.find("is niet bereikbaar")) << meldingen[0].tekst;
    EXPECT_NE(std::string::npos, meldingen[0].tekst.find("kies Opnieuw")) << meldingen[0].tekst;
    EXPECT_EQ(std::string::npos, meldingen[0].tekst.find("start het programma opnieuw")) << meldingen[0].tekst;
}

// Login kind 3 gives no password; a server whose pg_hba.conf line for the database asks one (the test server's
// TCP line) is named as the cause, with the line this login kind needs, instead of a wrong password.
TEST_P(ServerLogin, AnOperatingSystemLoginAskedForAPasswordIsToldWhichPgHbaLineItNeeds)
{
    GescriptLoginScherm login;
    THlvDataModule& m = NieuweModule(3);
    // Same kind and same server as in the successful kind 3 login, but by TCP instead of the
    // socket directory; that difference alone makes the server ask for a password.
    m.ConStrInfo().DataSource = pg_.host + ":" + pg_.port;
    try {
        m.Inloggen();
        FAIL() << "connected without a password";
    } catch (const std::runtime_error& e) {
        const std::string tekst = e.what();
        EXPECT_NE(std::string::npos, tekst.find("vraagt een wachtwoord, maar deze manier van aanmelden")) << tekst;
        EXPECT_NE(std::string::npos, tekst.find("peer")) << tekst;
        EXPECT_NE(std::string::npos, tekst.find("gss")) << tekst;
        // The advised line holds the name of this test's own database, so it has to be built from
        // the connection data.
        EXPECT_NE(std::string::npos, tekst.find("local   " + database_ + "   all   peer")) << tekst;
        EXPECT_EQ(std::string::npos, tekst.find("wachtwoord is onjuist")) << tekst;
    }
    EXPECT_TRUE(login.koppen.empty()) << "kind 3 never asks for a password";
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(ServerLogin, CancelledLoginAndAbortedRetry)
{
    {
        // An empty script makes the first dialog a cancel. The inner scope ends this dialog object
        // before the second one is installed, so each restores the right predecessor.
        GescriptLoginScherm login;
        try {
            NieuweModule(4).Inloggen();
            FAIL() << "no cancel";
        } catch (const ELoginCancelled& e) {
            EXPECT_STREQ("Login geannuleerd door gebruiker", e.what());
        }
    }
    GescriptLoginScherm login;
    login.Antwoord(pg_.user, "fout");
    scherm_->ZetAntwoord(mrAbort);
    EXPECT_THROW(NieuweModule(4).Inloggen(), std::runtime_error);
    // Abort ends the login after one refused password; a Retry would have opened a second dialog.
    EXPECT_EQ(1u, login.koppen.size());
}

TEST_P(ServerLogin, MigrationAccountNeedsNoDialogNorRememberedLogin)
{
    GescriptLoginScherm login;
    // A remembered pair that would fail, were it read.
    SchrijfVersleuteldeInlog("String73", "String31", "niemand", "fout", true);
    THlvDataModule& m = NieuweModule(4);
    // The network settings hold the migration account in scrambled form, so the module has to
    // unscramble both values before it can connect.
    const std::string gebruiker = VersleutelTekst(pg_.user), wachtwoord = VersleutelTekst(pg_.password);
    m.Omgeving().NetwerkIniNaam = [] { return std::string("/kantoor/HalvorinNetwerk.ini"); };
    // The lambda refers to the local texts, so it may be called only while this test body runs.
    // Outside the section "Migratie" it allows remembering, so that the stored pair would be
    // eligible if the migration account did not come first.
    m.Omgeving().LeesNetwerkIni = [&](const std::string& sectie, const std::string& sleutel) {
        if (sectie == "Migratie")
            return sleutel == "User" ? gebruiker : wachtwoord;
        return std::string(sleutel == "OnthoudWachtwoord" ? "1" : "");
    };
    EXPECT_TRUE(m.Inloggen());
    EXPECT_EQ(pg_.user, m.HuidigeGebruiker.Gebruikersnaam);
    EXPECT_TRUE(login.koppen.empty());
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

// The remembered pair lives in the user's own local settings file; a password with accents survives.
TEST_P(ServerLogin, RemembersTheLoginOnlyWhenTheOfficeAllowsIt)
{
    // Roles belong to the whole server, so the database name is used to keep them apart between
    // tests. The literal is split because \x takes every hexadecimal digit that follows: without
    // the split, the "c" would become part of the \x80 escape.
    const std::string rol = "rol_" + database_, wachtwoord = "W\xE9\x80" "cht'w\xEBrd";
    // The password contains an apostrophe, which has to be doubled within the SQL literal.
    beheer_->Execute("CREATE ROLE " + rol + " LOGIN PASSWORD '" + SqlQuotes(wachtwoord) + "'", {});
    // Gives a module a network settings file in which only OnthoudWachtwoord has a value. The
    // inner lambda copies onthoud, because the module calls it after this helper has returned.
    auto instellen = [](THlvDataModule& m, const std::string& onthoud) {
        m.Omgeving().NetwerkIniNaam = [] { return std::string("/kantoor/HalvorinNetwerk.ini"); };
        m.Omgeving().LeesNetwerkIni = [onthoud](const std::string&, const std::string& sleutel) {
            return sleutel == "OnthoudWachtwoord" ? onthoud : std::string();
        };
    };
    {
        GescriptLoginScherm login;
        login.Antwoord(rol, wachtwoord);
        instellen(NieuweModule(4), "1");
        ASSERT_TRUE(module_->Inloggen());
        std::string g, w;
        // Read from the store itself, not through the module: the pair must have been written by
        // the login and come back byte for byte, accents included.
        ASSERT_TRUE(LeesVersleuteldeInlog("String73", "String31", false, g, w));
        EXPECT_EQ(rol, g);
        EXPECT_EQ(wachtwoord, w);
        // The modes are compared as a whole, so one read bit for the group or for others already
        // fails. The file holds a password and belongs to its owner alone.
        EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                  std::filesystem::status(GetLokaleIniNaam()).permissions());
    }
    {
        // The next start logs in without the dialog, once per run.
        GescriptLoginScherm login;
        // No answer is scripted: if the stored pair were not used, the dialog would cancel and the
        // login would fail.
        instellen(NieuweModule(4), "1");
        ASSERT_TRUE(module_->Inloggen());
        EXPECT_TRUE(login.koppen.empty());
        EXPECT_EQ(rol, module_->HuidigeGebruiker.Gebruikersnaam);
        // The login above has used this module's one attempt, so a second read is refused. A new
        // module starts with a fresh attempt.
        std::string g, w;
        EXPECT_FALSE(module_->LeesOnthoudenInlog(g, w));
    }
    {
        // The office switched remembering off: the pair is removed after the next login.
        GescriptLoginScherm login;
        login.Antwoord(rol, wachtwoord);
        instellen(NieuweModule(4), "0");
        ASSERT_TRUE(module_->Inloggen());
        // The pair of the first block was still stored, yet the dialog was opened: with "0" it is
        // not used, and the login then removes it.
        EXPECT_EQ(1u, login.koppen.size());
        std::string g, w;
        EXPECT_FALSE(LeesVersleuteldeInlog("String73", "String31", true, g, w));
    }
    {
        // Never kept for an administrator of the whole server (the test server trusts its local socket).
        SchrijfVersleuteldeInlog("String73", "String31", rol, wachtwoord, true);
        GescriptLoginScherm login;
        // The password does not matter, because the server accepts this role on its socket without
        // checking one.
        login.Antwoord("postgres", "x");
        THlvDataModule& m = NieuweModule(4);
        instellen(m, "1");
        // Marks the stored pair as already tried. Otherwise the module would log in with it as the
        // ordinary role, and the administrator's login would not be tested.
        m.OnthoudenInlogGeprobeerd = true;
        m.ConStrInfo().DataSource = pg_.socketDir + ":" + pg_.port;
        ASSERT_TRUE(m.Inloggen());
        std::string g, w;
        // The pair stored beforehand belonged to another role and is gone too: an administrator's
        // login clears the store and does not merely skip the writing.
        EXPECT_FALSE(LeesVersleuteldeInlog("String73", "String31", true, g, w));
    }
    // A role is no part of the test database and would stay on the server after that database is
    // dropped.
    VerwijderRol(rol);
}

// BeginTransaction and EndTransaction count levels, and the outermost end alone commits or rolls
// back. A rollback on an inner level is remembered until then.
TEST_P(DataModule, NestedRollbackUndoesTheWholeTransactionOnce)
{
    THlvDataModule& m = Module();
    ASSERT_TRUE(ExecSql("CREATE TABLE T (ID" + SqlTypeAutoNummer + ", A" + SqlTypeInteger + ")", false));
    m.BeginTransaction();
    m.BeginTransaction();
    ASSERT_EQ(1, ExecSqlAantal("INSERT INTO T (A) VALUES (1)"));
    m.RollbackTransaction();
    EXPECT_TRUE(m.InTransactie());
    // The insert itself succeeds although the rollback is already decided; callers on the outer
    // level need no special path.
    ASSERT_EQ(1, ExecSqlAantal("INSERT INTO T (A) VALUES (2)")); // the outer level goes on
    m.EndTransaction();
    EXPECT_FALSE(m.InTransactie());
    EXPECT_FALSE(m.RollbackGevraagd);
    // Both rows are gone: 1 from before the inner rollback, and 2 from after it. The request is
    // cleared by the end, so it cannot reach the next transaction.
    EXPECT_EQ(0, THlvDataSet(3, "SELECT * FROM T").GetRecordCount());

    m.BeginTransaction();
    m.BeginTransaction();
    ExecSqlAantal("INSERT INTO T (A) VALUES (3)");
    m.EndTransaction();
    // Direct() reads outside the module's transaction, so it sees committed rows only. The inner
    // end brings the level from 2 to 1 and commits nothing.
    EXPECT_EQ(0, Direct()->Query("SELECT * FROM T", {}).rows.size()); // not before the outermost end
    m.EndTransaction();
    EXPECT_EQ(1u, Direct()->Query("SELECT * FROM T", {}).rows.size());
    m.EndTransaction(); // an end too many changes nothing
    // The level stops at 0. At -1, the next BeginTransaction would only come back to 0 and its
    // work would not count as a transaction.
    EXPECT_EQ(0, m.TransActionlevel);
    // Nor does a rollback too many (a caller's rollback after a failed outermost end): the next transaction
    // is committed.
    m.RollbackTransaction();
    EXPECT_FALSE(m.RollbackGevraagd);
    m.BeginTransaction();
    ExecSqlAantal("INSERT INTO T (A) VALUES (6)");
    m.EndTransaction();
    EXPECT_EQ(2u, Direct()->Query("SELECT * FROM T", {}).rows.size());
    // Leaves row 3 as the only one, the starting point for the counts below.
    ASSERT_EQ(1, ExecSqlAantal("DELETE FROM T WHERE A = 6"));

    // THlvTransactie ties a transaction to a scope. Leaving it by an exception rolls back, so row
    // 4 disappears and the count stays 1.
    try {
        THlvTransactie t;
        ExecSqlAantal("INSERT INTO T (A) VALUES (4)");
        throw std::runtime_error("afgebroken");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(1, THlvDataSet(3, "SELECT * FROM T").GetRecordCount());
    {
        // Leaving the scope normally commits: row 5 joins row 3, which makes 2.
        THlvTransactie t;
        ExecSqlAantal("INSERT INTO T (A) VALUES (5)");
    }
    EXPECT_EQ(2, THlvDataSet(3, "SELECT * FROM T").GetRecordCount());
}

TEST_P(DataModule, OpenTransactionsAreRolledBackAndLoggedAtTheEnd)
{
    THlvDataModule& m = Module();
    ASSERT_TRUE(ExecSql("CREATE TABLE T (ID" + SqlTypeAutoNummer + ", A" + SqlTypeInteger + ")", false));
    m.BeginTransaction();
    m.BeginTransaction();
    ExecSqlAantal("INSERT INTO T (A) VALUES (1)");
    // Destroys the module with two levels open. It has to roll back, write the level to the
    // program log and withdraw itself as the current module, without showing a box.
    module_.reset();
    EXPECT_EQ(nullptr, GetHlvDataModule());
    EXPECT_EQ(0u, Direct()->Query("SELECT * FROM T", {}).rows.size());
    EXPECT_NE(std::string::npos, LeesBestand(GetLogBestandsNaam())
                                     .find("Er zijn nog openstaande transacties: TransActionlevel = 2"));
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(DataModule, LockIsTakenOnlyWhileTheRowIsFree)
{
    Module();
    MaakLockTabel();
    ASSERT_EQ(1, ExecSqlAantal("INSERT INTO HlvUitSchatVelden (KlantID, Jaar) VALUES (1, 2021)"));
    const std::string sql = "SELECT * FROM HlvUitSchatVelden WHERE KlantID = 1";
    // Starts at a value that is no user, so that a holder reported by LockRecord can be told from
    // one that was not filled in.
    std::int64_t houder = -1;

    THlvAdoQuery vrij(sql, 0);
    EXPECT_TRUE(LockRecord(vrij, 5, houder));
    EXPECT_EQ(5, Direct()->Query("SELECT LockGebruikerID FROM HlvUitSchatVelden", {}).rows[0][0].AsInteger());

    THlvAdoQuery eigen(sql, 0);
    // A lock is not granted twice, not even to its own holder: user 5 is refused and gets 5 back
    // as the holder.
    EXPECT_FALSE(LockRecord(eigen, 5, houder));
    EXPECT_EQ(5, houder);

    UnLockRecord(eigen);
    EXPECT_TRUE(Direct()->Query("SELECT LockGebruikerID FROM HlvUitSchatVelden", {}).rows[0][0].IsNull());

    // Read while free; another workstation takes it before this one writes: only the first wins.
    THlvAdoQuery verouderd(sql, 0);
    EXPECT_EQ(1, Direct()->Execute("UPDATE HlvUitSchatVelden SET LockGebruikerID = 7 WHERE LockGebruikerID IS NULL",
                                   {}));
    // The other workstation's 7 is both reported and kept. LockRecord may write only where the
    // field is still NULL, and the holder must come from the present row, not from what was read
    // earlier.
    EXPECT_FALSE(LockRecord(verouderd, 5, houder));
    EXPECT_EQ(7, houder);
    EXPECT_EQ(7, Direct()->Query("SELECT LockGebruikerID FROM HlvUitSchatVelden", {}).rows[0][0].AsInteger());
    // A refused lock must also close the transaction it opened, or the caller's later work would
    // stay uncommitted.
    EXPECT_EQ(0, Module().TransActionlevel);

    // The same race with a query that binds its key: the holder is read again with the same parameter.
    ASSERT_EQ(1, Direct()->Execute("UPDATE HlvUitSchatVelden SET LockGebruikerID = NULL", {}));
    THlvAdoQuery metParameter("SELECT * FROM HlvUitSchatVelden WHERE KlantID = ?", 0, {ado::Value(1)});
    // A different holder than the 7 used before, so that an old value cannot pass for a new read.
    ASSERT_EQ(1, Direct()->Execute("UPDATE HlvUitSchatVelden SET LockGebruikerID = 8", {}));
    EXPECT_FALSE(LockRecord(metParameter, 5, houder));
    EXPECT_EQ(8, houder);
    EXPECT_EQ(0, Module().TransActionlevel);

    THlvAdoQuery nul(sql, 0);
    try {
        // The row is still held by 8, yet the call throws instead of returning false: user 0 is a
        // caller's error, whatever the state of the lock.
        LockRecord(nul, 0, houder);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("LockRecord: GEbrID = 0", e.what());
    }
    THlvAdoQuery leeg("SELECT * FROM HlvUitSchatVelden WHERE KlantID = 2", 0);
    try {
        // A query without a row has nothing to lock. That is an error too, and the message carries
        // the SQL so that the query can be traced.
        LockRecord(leeg, 5, houder);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ("LockRecord: HlvQuery.EOF\r\nSELECT * FROM HlvUitSchatVelden WHERE KlantID = 2",
                  std::string(e.what()));
    }
}

// Both sides use user 5, so reading the holder back would show 5 to each of them and make both
// believe they had won. The winner has to follow from whether its own update changed the row.
TEST_P(DataModule, TwoSessionsOfTheSameUserNeverBothGetTheLock)
{
    Module();
    MaakLockTabel();
    ASSERT_EQ(1, ExecSqlAantal("INSERT INTO HlvUitSchatVelden (KlantID, Jaar) VALUES (1, 2021)"));
    const std::string sql = "SELECT * FROM HlvUitSchatVelden WHERE KlantID = 1";
    // Both sessions read the row while it is free; then both try to take it.
    int eersteWint = 0, tweedeWint = 0;
    for (int ronde = 0; ronde < 200; ++ronde) {
        THlvAdoQuery eerste(sql, 0), tweede(sql, 0);
        // Both queries are opened before either one locks, so the second decides with a row it saw
        // as free.
        eerste.Open();
        tweede.Open();
        std::int64_t houderEerste = -1, houderTweede = -1;
        eersteWint += LockRecord(eerste, 5, houderEerste) ? 1 : 0;
        if (LockRecord(tweede, 5, houderTweede)) {
            ++tweedeWint;
        } else {
            EXPECT_EQ(5, houderTweede);
        }
        // A fresh query releases the lock, so every round starts with a free row. The first
        // session therefore wins 200 times and the second never does.
        THlvAdoQuery vrij(sql, 0);
        UnLockRecord(vrij);
    }
    EXPECT_EQ(200, eersteWint);
    EXPECT_EQ(0, tweedeWint);
    EXPECT_EQ(0, Module().TransActionlevel);
}

TEST_P(DataModule, TheModuleLogIsPrivateAndHoldsNoBoundValues)
{
    THlvDataModule& m = Module();
    ASSERT_TRUE(ExecSql("CREATE TABLE Klant (ID" + SqlTypeInteger + " PRIMARY KEY, Naam" + SqlTypeVarChar + ")",
                        false));
    m.ZetModuleLog(true);
    const std::string sql = "INSERT INTO Klant (ID, Naam) VALUES (?, ?)";
    // The values go in as parameters, so the statement text has question marks where the log must
    // not show a name or a number.
    ASSERT_EQ(1, m.ExecSqlRows(sql, {ado::Value(4711), ado::Value(std::string("Geheime Klant B.V."))}));
    // A second row with the same key fails; the engine's detail of the failure names the key's value.
    EXPECT_EQ(-1, m.ExecSqlRows(sql, {ado::Value(4711), ado::Value(std::string("Andere Geheime B.V."))}));
    // A failure gives -1 and leaves its reason in LaatsteFout. With PostgreSQL that text names the
    // duplicate key 4711, and the caller may see it; the log may not.
    EXPECT_FALSE(m.LaatsteFout.empty());
    if (OpPostgres()) {
        EXPECT_NE(std::string::npos, m.LaatsteFout.find("4711")) << m.LaatsteFout;
    }
    module_.reset();  // closes the log

    const std::string log = GetInstellingenMap() + GetProgrammaNaam() + "_dataModule.log";
    struct stat st {};
    ASSERT_EQ(0, ::stat(log.c_str(), &st));
    // The mask 0777 removes the file type bits from the mode, leaving the permissions: read and
    // write for the owner, nothing for others.
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    const std::string inhoud = LeesBestand(log);
    // Shows that the statement was logged, which gives the two searches for missing values their
    // meaning. "Geheim" occurs in both names.
    EXPECT_NE(std::string::npos, inhoud.find("INSERT INTO Klant (ID, Naam) VALUES (?, ?)"));
    EXPECT_EQ(std::string::npos, inhoud.find("Geheim"));
    EXPECT_EQ(std::string::npos, inhoud.find("4711"));
}

TEST_P(DataModule, DoubleLocksPerUserAndYear)
{
    Module();
    MaakLockTabel();
    // User 5 holds two rows in 2021 and one in 2020, user 6 one in 2020, and one row is free. So
    // 2021 has a double lock and 2020 has none.
    for (const char* rij : {"(1, 2021, 5)", "(2, 2021, 5)", "(3, 2020, 5)", "(4, 2020, 6)", "(5, 2020, NULL)"})
        ASSERT_EQ(1, ExecSqlAantal(std::string("INSERT INTO HlvUitSchatVelden (KlantID, Jaar, LockGebruikerID) "
                                               "VALUES ") +
                                   rij));
    EXPECT_TRUE(HeeftDubbeleLocks(2021));
    EXPECT_FALSE(HeeftDubbeleLocks(2020));
    // Year 0 asks for every year; the pair of 2021 makes it true.
    EXPECT_TRUE(HeeftDubbeleLocks(0));
    // One lock in each of two years is no double lock, also when every year is asked at once.
    ASSERT_EQ(1, ExecSqlAantal("DELETE FROM HlvUitSchatVelden WHERE KlantID = 2"));
    // User 5 now holds one row in 2021 and one in 2020. Counting per user alone would give 2 and a
    // wrong yes, so the count has to be per user and year.
    EXPECT_FALSE(HeeftDubbeleLocks(0));
}

TEST_P(DataModule, PasswordChangeChecksTheOldPasswordAndLogsNeither)
{
    if (!OpPostgres()) {
        // SQLite has no user passwords to change: the call reports this in a box and returns
        // false, without an exception.
        EXPECT_FALSE(Module().WijzigWachtwoord("a", "b", "c"));
        ASSERT_EQ(1u, scherm_->Meldingen().size());
        EXPECT_EQ(0u,
                  scherm_->Meldingen()[0].tekst.find("Het vervangen van het wachtwoord is niet gelukt.\r\n"));
        return;
    }
    // Both passwords are awkward on purpose: apostrophes, a backslash, bytes above 127 and, in the
    // new one, a complete SQL statement. Put into a command unquoted, the new one would end its
    // literal early and the rest would run as SQL.
    const std::string rol = "rol_" + database_, oud = "Oud'ww\xE9\\", nieuw = "Nieuw'; DROP ROLE x; --\x80";
    beheer_->Execute("CREATE ROLE " + rol + " LOGIN PASSWORD 'Oud''ww\xE9\\'", {});
    GescriptLoginScherm login;
    login.Antwoord(rol, oud);
    THlvDataModule& m = NieuweModule(4);
    ASSERT_TRUE(m.Inloggen());
    m.ZetModuleLog(true);

    // Being logged in is not enough: the old password given here is checked, and a wrong one gives
    // a box and changes nothing.
    EXPECT_FALSE(m.WijzigWachtwoord("verkeerd", nieuw, rol));
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ(0u, scherm_->Meldingen()[0].tekst.find("Het vervangen van het wachtwoord is niet gelukt.\r\n"));
    EXPECT_TRUE(m.WijzigWachtwoord(oud, nieuw, rol));

    // New connections are the proof, because the session that is already open does not show which
    // password the server now accepts.
    ado::ConnectParams p = ServerParameters(database_);
    p.user = rol;
    p.password = nieuw;
    EXPECT_NO_THROW(ado::OpenConnection(p));
    p.password = oud;
    EXPECT_THROW(ado::OpenConnection(p), ado::AdoError);

    module_.reset();
    const std::string logs = AlleMeldingen() + LeesBestand(GetLogBestandsNaam()) +
                             LeesBestand(GetInstellingenMap() + GetProgrammaNaam() + "_dataModule.log");
    // Also finds the quoted form, since a doubled apostrophe still begins with "Oud'". The other
    // two searches cover the new password and the mistyped old one.
    EXPECT_EQ(std::string::npos, logs.find("Oud'"));
    EXPECT_EQ(std::string::npos, logs.find("DROP ROLE"));
    EXPECT_EQ(std::string::npos, logs.find("verkeerd"));
    VerwijderRol(rol);
}

HALVORIN_BEIDE_ENGINES(DataModule);
// ServerLogin inherits the helpers of DataModule but not its tests, which belong to their own
// suite; so nothing runs twice on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, ServerLogin, ::testing::Values(TestEngine::Postgres), EngineNaam);

// Needs no database, because LeesOnthoudenInlog can be called without a connection; hence a plain
// TEST without the fixture.
TEST(RememberedLogin, MigrationSlaveCredentialsComeBeforeTheStoredPair)
{
    QTemporaryDir map;
    // The settings folders are moved to a temporary directory. This has to come before the first
    // request for a folder, or the test would write to the user's own settings.
    setenv("XDG_DATA_HOME", map.filePath("data").toStdString().c_str(), 1);
    setenv("XDG_CONFIG_HOME", map.filePath("config").toStdString().c_str(), 1);
    std::filesystem::create_directories(GetInstellingenMap());
    THlvDataModule m;
    SchrijfVersleuteldeInlog("String73", "String31", "opgeslagen", "bewaard", true);
    // Captured by reference below, so that changing it later changes the answer of the installed
    // reader.
    std::string onthoud = "0";
    m.Omgeving().NetwerkIniNaam = [] { return std::string("/kantoor/HalvorinNetwerk.ini"); };
    m.Omgeving().LeesNetwerkIni = [&](const std::string&, const std::string& sleutel) {
        return sleutel == "OnthoudWachtwoord" ? onthoud : std::string();
    };
    m.MigratieGebruiker = "migratie";
    m.MigratieWachtwoord = "geheim";
    std::string g, w;
    // Remembering is switched off with "0" at this point and the migration account is still
    // returned: it does not depend on that setting.
    EXPECT_TRUE(m.LeesOnthoudenInlog(g, w));
    EXPECT_EQ("migratie", g);
    EXPECT_EQ("geheim", w);
    // The stored pair was not tried: it is still there for the first read without the migration account.
    m.MigratieGebruiker.clear();
    // Clearing the user name is enough to switch the migration account off, although its password
    // is still set. The value "2" allows the stored pair to be read, just as "1" does.
    onthoud = "2";
    EXPECT_TRUE(m.LeesOnthoudenInlog(g, w));
    EXPECT_EQ("opgeslagen", g);
    EXPECT_EQ("bewaard", w);
}

TEST(TextScrambler, RoundTripsPrintableTextsWithARandomHeader)
{
    std::string alle;
    for (int c = 32; c <= 131; ++c)
        alle += static_cast<char>(c);
    const std::string een = VersleutelTekst(alle), twee = VersleutelTekst(alle);
    // The header adds three characters: the 100 codes from 32 to 131 become 103.
    EXPECT_EQ(alle.size() + 3, een.size());
    EXPECT_EQ(alle, OntsleutelTekst(een));
    EXPECT_EQ(alle, OntsleutelTekst(twee));
    // Two random headers can be equal by chance, so up to five more attempts are made before the
    // test decides that the result never varies.
    bool verschilt = een != twee;
    for (int i = 0; i < 5 && !verschilt; ++i)
        verschilt = VersleutelTekst(alle) != een;
    EXPECT_TRUE(verschilt);
    // Read as unsigned, because codes above 127 are negative where char is signed. The output
    // range 33 to 132 is as wide as the input range and contains no space.
    for (unsigned char c : een) {
        EXPECT_GE(c, 33);
        EXPECT_LE(c, 132);
    }
    const std::string leeg = VersleutelTekst("");
    EXPECT_EQ(3u, leeg.size());
    EXPECT_EQ("", OntsleutelTekst(leeg));
    // Shorter than the header, so there is nothing to unscramble: the answer is an empty text, not
    // an error.
    EXPECT_EQ("", OntsleutelTekst("ab"));
}

} // namespace
} // namespace halvorin::testing
