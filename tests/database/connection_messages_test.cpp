// What a user reads when a database action or a connect fails: what happened and what to do in Dutch, the
// engine's own text only as the last line, and no routine name; the log keeps the routine.

#include "database/connection_messages.h"

#include "common/temporary_home.h"
#include "foundation/error_routine.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace halvorin::testing {
namespace {

struct Geval {
    const char* serverTekst;
    const char* reden; // the line after "... is niet gelukt."
    bool detail;       // the engine's text is the last line
};

// Texts without a code, as the embedded engine and the client library give them: a reason found in the words
// leaves them to the log (an outage, a database file the user may only read); an error of no known kind shows them.
TEST(DatabaseFoutTekst, EachKindOfEngineTextGetsItsReasonAndWhatToDo)
{
    const Geval gevallen[] = {
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally",
         "De verbinding met de databaseserver is verbroken.", false},
        {"no connection to the server", "De verbinding met de databaseserver is verbroken.", false},
        {"FATAL:  terminating connection due to administrator command",
         "De verbinding met de databaseserver is verbroken.", false},
        {"connection to server at \"127.0.0.1\", port 5432 failed: Connection refused\n\tIs the server "
         "running",
         "De verbinding met de databaseserver is verbroken.", false},
        {"ERROR:  permission denied for table hlvb_kantoor",
         "Uw login heeft geen recht op dit deel van de database.", false},
        {"database is locked", "De database is op dit moment bezet door een andere gebruiker.", false},
        {"ERROR:  deadlock detected", "De database is op dit moment bezet door een andere gebruiker.", false},
        {"database or disk is full", "De schijf waarop de database staat is vol.", false},
        {"could not extend file \"base/16384/2619\": No space left on device",
         "De schijf waarop de database staat is vol.", false},
        {"database disk image is malformed", "De database is beschadigd.", false},
        {"attempt to write a readonly database", "De database kan op dit moment alleen worden gelezen.", false},
        {"ERROR:  cannot execute INSERT in a read-only transaction",
         "De database neemt op dit moment geen wijzigingen aan (de server staat op alleen lezen)", false},
        {"Klant met KlantID = 99 niet gevonden",
         "Probeer het opnieuw. Komt deze melding terug, geef dan de regel "
         "hieronder door aan de beheerder.",
         true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.serverTekst);
        const std::string tekst = DatabaseFoutTekst("Het ophalen van de kantoren", g.serverTekst);
        const std::string kop = "Het ophalen van de kantoren is niet gelukt.\r\n" + std::string(g.reden);
        EXPECT_EQ(0u, tekst.find(kop)) << tekst;
        if (!g.detail) {
            EXPECT_EQ(std::string::npos, tekst.find("\r\n(")) << tekst;
            continue;
        }
        // The engine's text is the last line, in brackets, after an empty line; it appears nowhere else.
        const std::string detail = "\r\n\r\n(" + std::string(g.serverTekst) + ")";
        ASSERT_GE(tekst.size(), detail.size());
        EXPECT_EQ(detail, tekst.substr(tekst.size() - detail.size()));
        EXPECT_EQ(tekst.find(g.serverTekst), tekst.size() - detail.size() + 5);
    }
    // A lost connection names the menu item that restores it.
    EXPECT_NE(std::string::npos,
              DatabaseFoutTekst("Het opslaan", "server closed the connection unexpectedly")
                  .find("Kies in menu Instellingen \"Verbinding met database herstellen...\""));
    // The connection's own message for a server that is down or a connection that broke keeps its one advice,
    // without the menu item stacked on it, and without the client library's words in brackets.
    const std::string geenVerbinding =
        "Er is geen verbinding met de databaseserver 127.0.0.1:5432.\r\nControleer of de server draait en of deze "
        "werkplek het netwerk bereikt, en probeer het opnieuw. Lukt dat niet, vraag dan de beheerder van de server "
        "om hulp.";
    const std::string verbroken = "De verbinding met de databaseserver 127.0.0.1:5432 is verbroken; wat u net deed "
                                  "is niet opgeslagen in de database.\r\nProbeer het opnieuw: het programma maakt "
                                  "dan zelf opnieuw verbinding.";
    for (const auto& [eigen, getoond] :
         {std::pair{geenVerbinding, geenVerbinding},
          std::pair{geenVerbinding + "\r\n(connection to server at \"127.0.0.1\", port 5432 failed: Connection "
                                     "refused)",
                    geenVerbinding},
          std::pair{verbroken + "\r\n(server closed the connection unexpectedly)", verbroken}}) {
        SCOPED_TRACE(eigen);
        EXPECT_EQ("Het openen van de aangifte is niet gelukt.\r\n" + getoond,
                  DatabaseFoutTekst("Het openen van de aangifte", eigen));
    }
    // Without an engine text there is no detail line.
    EXPECT_EQ(
        "Het opslaan is niet gelukt.\r\nProbeer het opnieuw. Komt deze melding terug, geef dan de regel "
        "hieronder door aan de beheerder.",
        DatabaseFoutTekst("Het opslaan", "  "));
}

// A server's error carries its code (SQLSTATE): the code decides the reason, whatever the words, and a reason
// known by its code leaves the server's English text to the log.
TEST(DatabaseFoutTekst, TheServersCodeDecidesTheReason)
{
    struct CodeGeval {
        const char* code;
        const char* serverTekst;
        const char* reden;
        bool detail;   // the server's text is the last line
    };
    const CodeGeval gevallen[] = {
        {"25006", "ERROR:  cannot execute UPDATE in a read-only transaction", kGeenWijzigingen, false},
        {"57P01", "FATAL:  terminating connection due to administrator command",
         "De verbinding met de databaseserver is verbroken.", false},
        {"57P05", "FATAL:  terminating connection due to idle-session timeout",
         "De verbinding met de databaseserver is verbroken.", false},
        {"08006", "could not receive data from server", "De verbinding met de databaseserver is verbroken.", false},
        {"42501", "ERROR:  de kantoorregels staan dit niet toe", "Uw login heeft geen recht op dit deel van de database.",
         false},
        {"55P03", "ERROR:  canceling statement due to lock timeout",
         "De database is op dit moment bezet door een andere gebruiker.", false},
        // A trigger's own error that happens to say "permission denied" is no lost right.
        {"P0001", "ERROR:  permission denied by the office's rule",
         "Probeer het opnieuw. Komt deze melding terug, geef dan de regel hieronder door aan de beheerder.", true},
        // A server in another language: its code still tells the reason.
        {"25006", "FEHLER:  kann UPDATE nicht in einer Read-only-Transaktion ausf\xFChren", kGeenWijzigingen, false},
    };
    for (const CodeGeval& g : gevallen) {
        SCOPED_TRACE(std::string(g.code) + " " + g.serverTekst);
        const std::string tekst = DatabaseFoutTekst("Het opslaan", g.serverTekst, g.code);
        EXPECT_EQ(0u, tekst.find("Het opslaan is niet gelukt.\r\n" + std::string(g.reden))) << tekst;
        EXPECT_EQ(g.detail, tekst.find(g.serverTekst) != std::string::npos) << tekst;
    }
}

TEST(DatabaseFoutTekst, OneBoxForTheUserWithoutTheRoutine)
{
    TemporaryHome home;
    // The log beside the settings, where the routine goes.
    std::filesystem::create_directories(GetInstellingenMap());
    ScopedRecordingInteraction scherm;
    MeldDatabaseFout("GetKantoren ( SELECT * FROM HlvKantoren)", "Het ophalen van de kantoren",
                     "server closed the connection unexpectedly");
    ASSERT_EQ(1u, scherm->Meldingen().size()) << scherm->Meldingen().back().tekst;
    const std::string getoond = scherm->Meldingen()[0].tekst;
    EXPECT_EQ(mtError, scherm->Meldingen()[0].dialoogSoort);
    EXPECT_EQ(0u, getoond.find("Het ophalen van de kantoren is niet gelukt.\r\nDe verbinding"));
    EXPECT_EQ(std::string::npos, getoond.find("GetKantoren"));
    EXPECT_EQ(std::string::npos, getoond.find("SELECT"));
    std::ifstream log(GetLogBestandsNaam());
    const std::string gelogd((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, gelogd.find("Fout in GetKantoren ( SELECT * FROM HlvKantoren):")) << gelogd;
}

} // namespace
} // namespace halvorin::testing
