#pragma once

// Who may write a return and its records now. Every routine of the database that writes a return's document row
// (name, description, group, flag), its row of HlvAangifte, its tasks and status rows, or the users of its
// client for it asks here, inside the transaction of its write, so that no road past the screens writes a
// return that another program holds: this program holds the return's lock, or nobody does (free, a lock
// left behind by a program that no longer runs). The lock row stays read until the write's transaction ends,
// so a colleague cannot take the return in between. On the office server the server itself refuses the same
// (return_lock_triggers.h), also to a login outside the program.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvorin {

// A write of a return refused: what() is the one message for the user, naming who holds the return.
class TAangifteGeweigerd : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A return deleted (Flag 0) that was to be opened or written: what() says so, by whom and when where known.
class TAangifteVerwijderd : public TAangifteGeweigerd {
public:
    using TAangifteGeweigerd::TAangifteGeweigerd;
};

// Why the return may not be written now by this program's user (empty when it may): another program that still
// runs holds it (also one of the same login), or a colleague took it out. `kop` is the message's first line;
// empty gives "De aangifte <naam> is niet gewijzigd.". Reads the lock row for the write that follows.
std::string AangifteGeweigerd(std::int64_t documentID, const std::string& kop = {});

// For a write of the return or its records, inside its transaction: throws TAangifteVerwijderd for a deleted
// return (unless the write stores the document anew, which brings it back: ookVerwijderd), TAangifteGeweigerd
// when AangifteGeweigerd refuses. Nothing for document 0 or a row that does not exist.
void EisAangifteSchrijfRecht(std::int64_t documentID, bool ookVerwijderd = false);
// The same for a write of a row of HlvAangifte (its document; nothing without one).
void EisAangifteInfoSchrijfRecht(std::int64_t aangifteID);

// For a write of a row of the client's own (a VAT year row, a link between the client and a user), inside its
// transaction: the row is shared by several returns of the client, so it may be written while this program
// holds one of them, or while no other running program holds any; otherwise TAangifteGeweigerd names the
// first return held elsewhere and its holder. The returns are those of the client (klant), or of the client's
// VAT year and sub-number (btwJaar). A user's own link to a client stays his to change (his personal list).
void EisKlantSchrijfRecht(std::int32_t klantID, std::int32_t gebruikerID);
// The same for many clients at once (a move of a personal client list), asking the store once for the clients
// with a return somebody holds.
void EisKlantenSchrijfRecht(const std::vector<std::int32_t>& klanten, std::int32_t gebruikerID);
void EisBtwJaarSchrijfRecht(std::int32_t klantID, std::int32_t jaar, std::int32_t subNummer);

// The message about a deleted return: that it was deleted, and by whom and when where the database holds it
// (the last user who wrote the return's use, which a delete writes).
std::string VerwijderdMelding(std::int64_t documentID);

} // namespace halvorin
