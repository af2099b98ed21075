#include "platform/ado/server_roles.h"

#include "platform/ado/ado_connection.h"

namespace halvorin::ado {

LoginRights RightsOfLogin(Connection& connection, const std::string& login)
{
    LoginRights rights;
    if (connection.engine() != Engine::Postgres)
        return rights;
    // Role names are matched without regard to case, as logins are.
    const QueryResult r = connection.Query(
        "SELECT r.rolsuper, r.rolcreaterole, r.rolcreatedb,"
        " pg_has_role(r.oid, d.datdba, 'MEMBER')"
        " FROM pg_roles r, pg_database d WHERE d.datname = current_database() AND lower(r.rolname) = lower(?)",
        {Value(login)});
    for (const auto& row : r.rows) {
        rights.superuser = rights.superuser || row[0].AsBoolean();
        rights.createRole = rights.createRole || row[1].AsBoolean();
        rights.createDatabase = rights.createDatabase || row[2].AsBoolean();
        rights.databaseOwner = rights.databaseOwner || row[3].AsBoolean();
    }
    return rights;
}

std::optional<SessionAccess> AccessOfSession(Connection& connection, const std::string& role)
{
    if (connection.engine() != Engine::Postgres)
        return std::nullopt;
    const QueryResult r = connection.Query(
        "SELECT current_user,"
        " (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()) = current_user,"
        " EXISTS (SELECT 1 FROM pg_roles WHERE rolname = CAST(? AS name))"
        "   AND pg_has_role(current_user, CAST(? AS name), 'MEMBER')",
        {Value(role), Value(role)});
    if (r.rows.empty())
        return std::nullopt;
    return SessionAccess{r.rows[0][0].AsText(), r.rows[0][1].AsBoolean(), r.rows[0][2].AsBoolean()};
}

} // namespace halvorin::ado
