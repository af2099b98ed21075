#pragma once

// What the office server keeps of its logins and roles, asked of its catalogue: the one place beside the driver
// that knows those catalogue queries. A database file has no logins or roles: there every answer is the empty one.

#include <optional>
#include <string>

namespace halvorin::ado {

class Connection;

// What a server login may do, for every role whose name is the login's without regard to case (any of them
// counts): administer the whole server, make roles, make databases, and own the session's database, also through
// another role.
struct LoginRights {
    bool superuser = false;
    bool createRole = false;
    bool createDatabase = false;
    bool databaseOwner = false;
};
// All false on a database file. Throws AdoError.
LoginRights RightsOfLogin(Connection& connection, const std::string& login);

// The login of the session, whether it owns the session's database, and whether it is a member of the role (also
// through another role; false when the server has no such role).
struct SessionAccess {
    std::string login;
    bool databaseOwner = false;
    bool memberOfRole = false;
};
// Nothing on a database file, where every connection reaches every table. Throws AdoError.
std::optional<SessionAccess> AccessOfSession(Connection& connection, const std::string& role);

} // namespace halvorin::ado
