#pragma once

// What a user is told when the program cannot connect to its database: what happened and what to do, in
// Dutch, with the server's own text kept only as the last line. The start-up routine's name and the
// connection data go to the log, not into the message.

#include <stdexcept>
#include <string>

namespace halvorin {

class THlvDataModule;

// Raised when the reason of a failed start was shown to the user already: the caller ends the program
// without a second message.
class EAlGemeld : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the connect message may say beside the server's text: the box it stands in offers "Opnieuw", the
// login kind logs in as the operating-system user, without a password, and the login that was tried.
struct TVerbindingsOmstandigheden {
    bool opnieuwKnop = false;
    bool besturingssysteemLogin = false;
    std::string login;   // the login that was tried, named where the server does not know it
};

// The message for a connect that failed with the server's (or the database file's) text. `server` names the
// server and port, or the database file; `database` the database on the server (empty for a file).
std::string VerbindingsMelding(const std::string& serverTekst, const std::string& server, const std::string& database,
                               const TVerbindingsOmstandigheden& omstandigheden = {});

// The message for a database action that failed: `handeling` says in plain words what was being done ("Het
// bijwerken van de klantenlijst"), the reason and what to do follow from the engine's text. Where the server gave
// a code (SQLSTATE; of the last failed statement with this text when not given) the code decides the reason, else
// the engine's words do. The engine's (English) text stays out of a message whose reason is known (the caller
// logs it); only an error of no known kind shows it, as the last line.
std::string DatabaseFoutTekst(const std::string& handeling, const std::string& serverTekst);
std::string DatabaseFoutTekst(const std::string& handeling, const std::string& serverTekst, const std::string& code);

// Whether the engine refused a change because the database accepts none: a database file that this account may
// not write, or a server set to read-only. By the server's code where it gave one (of the error, else of the
// last failed statement with this text), else by the embedded engine's text.
bool IsAlleenLezenFout(const std::exception& fout);

// Whether an action failed because the server cannot be reached or the connection was lost: the connection's own
// message for that, or the engine's text or code (of the last failed statement with this text) saying so.
bool IsVerbindingWeg(const std::string& serverTekst);

// Whether a statement failed because another session held what it needed (a row or table lock, the database
// file's write lock, a deadlock): it may be tried again later. By the server's code as IsAlleenLezenFout.
bool IsBezetFout(const std::exception& fout);

// The server's code (SQLSTATE) for a write refused because the session is read-only (the database set to accept
// no changes).
inline constexpr const char* kServerAlleenLezen = "25006";

// What a change refused by a database that accepts no changes (a server set to read-only) is told: nothing was
// stored, and who can change that.
inline constexpr const char* kGeenWijzigingen =
    "De database neemt op dit moment geen wijzigingen aan (de server staat op alleen lezen); wat u deed is niet "
    "opgeslagen.\r\nVraag de beheerder van de database de server weer wijzigingen te laten aannemen.";

// Whether the database takes changes at this moment, asked before an action that must write (a new return):
// empty when it does (or when that cannot be found out: the action then runs and meets the refusal itself), else
// the message that tells the user why not, as DatabaseFoutTekst says it for `handeling` (the engine's text goes
// to the log). A database file that this account may not write refuses a statement that writes (one that changes
// no row, rolled back); a server set to read-only says so for the session, after the session was set to write
// again where the server allows it now.
std::string GeenWijzigingenMelding(THlvDataModule& module, const std::string& handeling);

// What the upgrade of a database to this version of the program is called in its messages.
inline constexpr const char* kBijwerkenNaarVersie =
    "Het bijwerken van de database naar deze versie van het programma";

// Writes the routine and the engine's text to the log (and the error table), and shows the user
// DatabaseFoutTekst in one error box; a database file put back while the program had it open is shown once.
void MeldDatabaseFout(const std::string& routine, const std::string& handeling,
                      const std::string& serverTekst);

} // namespace halvorin
