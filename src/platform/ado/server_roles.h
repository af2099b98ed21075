#pragma once

// What the office server keeps of its logins and roles, asked of its catalogue: the one place beside the
// driver that knows those catalogue queries. A database file has no logins or roles: there every answer is
// the empty one.

#include <optional>
#include <string>
#include <vector>

namespace halvorin::ado {

class Connection;

// The schema that holds the program's tables and functions on the office server. Every session of the program
// searches it alone, after the catalogue (which the server searches first), whatever search path the login or
// the database was given: so a login with a schema of its own in front, or an object another login made in a
// schema of the search path, never stands in for one of the program's.
inline constexpr const char* kProgramSchema = "public";

// An administrator of the database is a superuser, or a member (also through another role) of the role that
// owns the database: the owner himself, and whoever the owner's role was granted to. Every question below
// that concerns administrators asks it so.

// The statement with which a session of an administrator who is a member of the database owner's role (not
// the owner himself, nor a superuser) works as that role from then on, as the owner's other logins do: the
// tables and functions his connect makes are the owner's, so every administrator may change them. Nothing for
// any other login.
const char* WerkAlsEigenaarSql();

// What a server login may do, for every role whose name is the login's without regard to case (any of them
// counts): administer the whole server, make roles, make databases, and own the session's database, also
// through another role (superuser or databaseOwner: an administrator).
struct LoginRights {
    bool superuser = false;
    bool createRole = false;
    bool createDatabase = false;
    bool databaseOwner = false;
};
// All false on a database file. Throws AdoError.
LoginRights RightsOfLogin(Connection& connection, const std::string& login);

// The login of the session, whether it owns the session's database (also through another role), and whether
// it is a member of the role (also through another role; false when the server has no such role).
struct SessionAccess {
    std::string login;
    bool databaseOwner = false;
    bool memberOfRole = false;
};
// Nothing on a database file, where every connection reaches every table. Throws AdoError.
std::optional<SessionAccess> AccessOfSession(Connection& connection, const std::string& role);

// A table (or view) or function in the program's schema that a role owns which is no administrator.
struct ForeignObject {
    std::string kind;        // "tabel" or "functie"
    std::string name;        // qualified with its schema; a function with its parameter types
    std::string owner;       // the login that owns it
    bool markObject = false; // the table `markTable`, or a function of one of the names asked for
};
// The tables and views whose name begins with `tablePrefix` (without regard to case; empty for every one),
// and the functions of the names in `functions` (of any signature), in the program's schema, that no
// administrator owns: tables first, by name. None on a database file. Throws AdoError.
std::vector<ForeignObject> ForeignObjects(Connection& connection, const std::string& tablePrefix,
                                          const std::string& markTable,
                                          const std::vector<std::string>& functions);

// Who may make objects in the program's schema beside its administrators, after the session took that right
// back from every one of them that it could.
struct SchemaCreateRights {
    std::string schema;                 // the program's schema, quoted
    std::string owner;                  // the role that owns the schema (it may always make objects there)
    bool sessionOwnsSchema = true;      // false: the session could take back nothing that the owner granted
    std::vector<std::string> revoked;   // quoted role names, "PUBLIC" for every login
    std::vector<std::string> remaining; // the same, for the roles that still may
};
// Takes the right to make objects in the program's schema back from PUBLIC and from every role that is no
// administrator. A right the session may not take back (the schema belongs to another owner, as the server's
// superuser owns public of a database made on PostgreSQL 13 or 14, or another role granted it) stays, and is
// named in `remaining`. Nothing on a database file. Throws AdoError.
SchemaCreateRights TakeBackSchemaCreate(Connection& connection);

} // namespace halvorin::ado
