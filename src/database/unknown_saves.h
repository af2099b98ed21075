#pragma once

// Saves of a return whose COMMIT got no answer and whose outcome the program did not know yet when it ended
// (closed, or its connection closed). The program remembers each such save while it runs; as the connection
// closes, those still not known are written to a file of the user's own (beside the local settings), and the
// next start on the same database finds out from the save's mark what became of each and tells the user.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvDataModule;

// The save of the return named `naam` under the connection's number `transactie` (see
// ado::Connection::UnknownCommitTransaction) was left not known; nothing for number 0.
void OnthoudOnbekendeOpslag(std::int64_t transactie, const std::string& naam);
// Its outcome became known while the program ran.
void VergeetOnbekendeOpslag(std::int64_t transactie);
// As the module's connection closes: the saves of that connection still not known go into the file; when another
// program of the user holds the file's lock longer than a moment, into a side file of their own, and the user is
// told where they wait. When they cannot be written at all (a folder that may not be written, a full disk, a file
// that cannot be read and so may not be written over), the user is told at once which returns to look at, since no
// later start can tell them.
void BewaarOnbekendeOpslagen(THlvDataModule& module);
// After the connect: what became of the saves an earlier run left in the file for this database, told to the user
// in one message once found out; one still not known (its server session still runs it) stays for a later start.
// The file holds only what the program wrote: a line of another form, or one whose save is none the program
// makes (see ado::Connection::OutcomeOfRecordedCommit), is dropped and logged, never told; a line an earlier
// version wrote is told as a save whose outcome cannot be found out, without any look. What is read of the file,
// and looked up at one start, is capped. Two programs of one user read and rewrite the file one after the other
// (the system's lock on a lock file beside it, held only while the file is read or written, never across a look at
// the server, and ending with the program that holds it; file_lock.h): no line another program wrote meanwhile is
// lost. The lines of the side files that closes without the lock wrote are taken into the file. A file that cannot
// be read or rewritten now stays as it is for a later start, which tells what it holds.
void MeldOnbekendeOpslagenVanVorigeKeer(THlvDataModule& module);
// The file (for tests).
std::string OnbekendeOpslagenBestand();

} // namespace halvorin
