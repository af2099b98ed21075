#pragma once

// The program's own objects on the office server and who owns them. The program's tables and the functions of
// the table of the saves' marks live in one schema (the program's schema, which every session searches alone
// after the catalogue). They are the program's only when an administrator of the database owns them
// (a superuser, or a member of the role that owns the database): an object of the program's name that another
// login made (before the administrator's first connect after an update, or beside it in a schema every login
// may write) would let that login delete or lock what colleagues store, or run its own code in their
// sessions. The administrator's connect takes no such object into use and says which they are; a save writes
// its mark in the table of marks only while the table and its functions are all an administrator's.

#include <string>
#include <vector>

namespace halvorin {

class THlvDataModule;

namespace ado {
class Connection;
}

// A table or function in the program's schema whose name is one of the program's, owned by a login that is
// no administrator of the database.
struct TVreemdObject {
    std::string soort;    // "tabel" or "functie"
    std::string naam;     // qualified with its schema; a function with its parameter types
    std::string eigenaar; // the login that owns it
    bool merkObject = false; // the table of the saves' marks or one of its functions (by name, any signature)
};

// The program's tables (every name beginning with "Hlv") and the functions of the table of the saves' marks (by
// name, of any signature) in the program's schema that a login other than an administrator owns. None on a
// database file. Throws AdoError.
std::vector<TVreemdObject> VreemdeProgrammaObjecten(ado::Connection& c);

// Whether a save may write its mark in the table of the saves' marks: the table exists, and neither it nor any
// function of its functions' names is owned by a login other than an administrator. On a database file:
// whether the table exists. A failure of the look answers false (the save marks in the return's row).
bool MerkTabelInGebruik(ado::Connection& c);

// The administrator's message about the objects: which they are, that the program does not take them into
// use, and what he does.
std::string VreemdeObjectenMelding(const std::vector<TVreemdObject>& objecten);

// The administrator's message for a database that holds tables but not the program's, of which some belong to
// other logins (a colleague's table made in a new database before the owner's first connect): which they are,
// whose, that the database was not changed, and how they are removed. Empty when every table is an
// administrator's (a database of another program). Throws AdoError.
std::string VreemdeTabellenMelding(ado::Connection& c);

// The administrator's set-up of the program's schema on the server: no login but the administrators may
// create objects in it, as from PostgreSQL 15 on for a new database's schema public when nobody granted the
// right; a server that began on an earlier version gave every login that right, and an administrator may have
// granted it to a role. Returns, for the administrator, the logins that still may because the connect could
// not take it back (the schema's owner is another role), with what the schema's owner runs; empty when none
// may. Nothing on a database file. What was taken back is logged.
std::string SluitSchemaVoorAnderen(THlvDataModule& m);

} // namespace halvorin
