#pragma once

// The program's own objects on the office server and who owns them. The program's tables and the functions of
// the table of the saves' marks live in one schema (the first of the session's search path, where the
// program's connect makes them). They are the program's only when an administrator of the database owns them
// (a superuser or the database's owner): an object of the program's name that another login made (before the
// administrator's first connect after an update, or beside it in a schema every login may write) would let that
// login delete or lock what colleagues store, or run its own code in their sessions. The administrator's
// connect takes no such object into use and says which they are; a save writes its mark in the table of marks
// only while the table and its functions are all an administrator's.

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

// The administrator's set-up of the program's schema on the server: no login may create objects in it but its
// owner (and superusers), as from PostgreSQL 15 on for a new database's schema public; a server that began on
// an earlier version gave every login that right. Nothing on a database file; a login that may not take the
// right back (not the schema's owner) changes nothing, which is logged.
void SluitSchemaVoorAnderen(THlvDataModule& m);

} // namespace halvorin
