/*
 * Asks the PostgreSQL catalogue who administers the database and who owns or may create objects in
 * the program's schema. Small helpers return pieces of SQL, which the public functions put into
 * larger queries, so membership and administrator tests are worded alike throughout. The functions
 * that take a connection check the engine first and return an empty answer for anything but
 * PostgreSQL. Catalogue tables and functions are written with their pg_catalog prefix, so the
 * search path plays no part in finding them. Only TakeBackSchemaCreate changes anything on the
 * server.
 */
#include "platform/ado/server_roles.h"

#include "platform/ado/ado_connection.h"

#include <algorithm>

namespace halvorin::ado {

namespace {

// The role of the session's database owner.
const char* const kEigenaarRol = "(SELECT d.datdba FROM pg_catalog.pg_database d"
                                 " WHERE d.datname = pg_catalog.current_database())";

// SQL: whether the role `rol` (an expression, its oid or its name) is a member of the database owner's role.
std::string LidVanEigenaarSql(const std::string& rol)
{
    // The argument goes into the SQL unquoted, so it must be an expression such as r.oid or
    // current_user, not a bare name. MEMBER also counts indirect membership, and a role counts as
    // a member of itself.
    return std::string("pg_catalog.pg_has_role(") + rol + ", " + kEigenaarRol + ", 'MEMBER')";
}

// SQL: whether the role with the object id `rol` is an administrator of the database. The one definition:
// every question about administrators asks this, or the two parts of it (RightsOfLogin).
std::string BeheerderSql(const std::string& rol)
{
    // The outer brackets keep the OR together, as callers put NOT in front of the whole.
    return "(EXISTS (SELECT 1 FROM pg_catalog.pg_roles s WHERE s.oid = " + rol + " AND s.rolsuper) OR " +
           LidVanEigenaarSql(rol) + ")";
}

// Makes an SQL string literal by doubling each single quote: a'b becomes 'a''b'.
std::string Literal(const std::string& tekst)
{
    std::string uit = "'";
    for (char c : tekst)
        uit += c == '\'' ? std::string("''") : std::string(1, c);
    return uit + "'";
}

// Lists who holds CREATE on the schema, leaving out its owner and the administrators. The names
// come back quoted, ready to be put into a REVOKE.
std::vector<std::string> MagMaken(Connection& connection, const std::string& schema)
{
    std::vector<std::string> rollen;
    // Grantee 0 stands for PUBLIC and has no row in pg_roles, hence the LEFT JOIN and the separate
    // test for 0. DISTINCT is needed because a role that got the right from two grantors has two
    // entries. A schema without a stored list of grants yields no rows.
    const QueryResult r = connection.Query(
        "SELECT DISTINCT CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE pg_catalog.quote_ident(r.rolname) END"
        " FROM pg_catalog.pg_namespace n CROSS JOIN LATERAL pg_catalog.aclexplode(n.nspacl) a"
        " LEFT JOIN pg_catalog.pg_roles r ON r.oid = a.grantee WHERE n.nspname = " +
            Literal(schema) + " AND a.privilege_type = 'CREATE' AND a.grantee <> n.nspowner" +
            " AND (a.grantee = 0 OR NOT " + BeheerderSql("a.grantee") + ") ORDER BY 1",
        {});
    for (const auto& rij : r.rows)
        rollen.push_back(rij[0].AsText());
    return rollen;
}

} // namespace

const char* WerkAlsEigenaarSql()
{
    // The last argument, false, makes the role hold for the session and not just for the
    // transaction. The WHERE does the choosing: for a superuser, the owner himself or a login
    // outside the owner's role no row is left, so set_config is not called. The tests use
    // session_user, which an earlier change of role does not alter.
    return "SELECT pg_catalog.set_config('role', pg_catalog.pg_get_userbyid(d.datdba), false)"
           " FROM pg_catalog.pg_database d JOIN pg_catalog.pg_roles r ON r.rolname = session_user"
           " WHERE d.datname = pg_catalog.current_database() AND NOT r.rolsuper AND r.oid <> d.datdba"
           " AND pg_catalog.pg_has_role(session_user, d.datdba, 'MEMBER')";
}

LoginRights RightsOfLogin(Connection& connection, const std::string& login)
{
    LoginRights rights;
    if (connection.engine() != Engine::Postgres)
        return rights;
    // Role names are matched without regard to case, as logins are.
    const std::string lid = LidVanEigenaarSql("r.oid");
    const QueryResult r = connection.Query("SELECT r.rolsuper, r.rolcreaterole, r.rolcreatedb, " + lid +
                                               " FROM pg_catalog.pg_roles r"
                                               " WHERE pg_catalog.lower(r.rolname) = pg_catalog.lower(?)",
                                           {Value(login)});
    // Roles named Kassa and kassa both match one login, so a right held by either is counted. A
    // login without a role gives no rows and leaves all four false.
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
    const std::string eigenaar = LidVanEigenaarSql("current_user");
    // Both memberships are asked of current_user, the role in force at that moment. The role name
    // is passed twice because each question mark takes a value of its own.
    const QueryResult r =
        connection.Query("SELECT current_user, " + eigenaar +
                             ", EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = CAST(? AS name))"
                             " AND pg_catalog.pg_has_role(current_user, CAST(? AS name), 'MEMBER')",
                         {Value(role), Value(role)});
    if (r.rows.empty())
        return std::nullopt;
    return SessionAccess{r.rows[0][0].AsText(), r.rows[0][1].AsBoolean(), r.rows[0][2].AsBoolean()};
}

std::vector<ForeignObject> ForeignObjects(Connection& connection, const std::string& tablePrefix,
                                          const std::string& markTable,
                                          const std::vector<std::string>& functions)
{
    std::vector<ForeignObject> uit;
    if (connection.engine() != Engine::Postgres)
        return uit;
    // Builds the list of function names as an SQL array with one question mark for each. The cast
    // is needed for an empty list, since PostgreSQL cannot tell the type of a bare ARRAY[]; such a
    // list then matches no function.
    std::string namen = "CAST(ARRAY[";
    // The order follows the question marks in the joined statement: the mark table in the select
    // list, the prefix in the WHERE, then the function names. Moving a condition in the SQL means
    // moving its value here.
    std::vector<Value> waarden{Value(markTable), Value(tablePrefix)};
    for (std::size_t i = 0; i < functions.size(); ++i) {
        namen += i ? ", pg_catalog.lower(?)" : "pg_catalog.lower(?)";
        waarden.emplace_back(functions[i]);
    }
    namen += "] AS text[])";
    const std::string inSchema = " WHERE n.nspname = " + Literal(kProgramSchema);
    // The relkind letters take in ordinary and partitioned tables, views, materialized views and
    // foreign tables; indexes and sequences are left out.
    const std::string tabellen =
        "SELECT 'tabel', pg_catalog.quote_ident(n.nspname) || '.' || pg_catalog.quote_ident(k.relname),"
        " pg_catalog.pg_get_userbyid(k.relowner), pg_catalog.lower(k.relname) = pg_catalog.lower(?)"
        " FROM pg_catalog.pg_class k JOIN pg_catalog.pg_namespace n ON n.oid = k.relnamespace" +
        inSchema + " AND k.relkind IN ('r', 'p', 'v', 'm', 'f')" +
        " AND pg_catalog.starts_with(pg_catalog.lower(k.relname), pg_catalog.lower(?))" + " AND NOT " +
        BeheerderSql("k.relowner");
    // The argument types in the name tell overloads apart. The last column is a plain true because
    // only functions asked for by name get this far.
    const std::string functies =
        "SELECT 'functie', pg_catalog.quote_ident(n.nspname) || '.' || pg_catalog.quote_ident(p.proname) ||"
        " '(' || pg_catalog.pg_get_function_identity_arguments(p.oid) || ')',"
        " pg_catalog.pg_get_userbyid(p.proowner), true"
        " FROM pg_catalog.pg_proc p JOIN pg_catalog.pg_namespace n ON n.oid = p.pronamespace" +
        inSchema + " AND pg_catalog.lower(p.proname) = ANY(" + namen + ")" + " AND NOT " +
        BeheerderSql("p.proowner");
    // Descending on the first column puts tabel before functie; within each kind the rows go by
    // name.
    const QueryResult r =
        connection.Query(tabellen + " UNION ALL " + functies + " ORDER BY 1 DESC, 2", waarden);
    for (const auto& rij : r.rows)
        uit.push_back({rij[0].AsText(), rij[1].AsText(), rij[2].AsText(), rij[3].AsBoolean()});
    return uit;
}

SchemaCreateRights TakeBackSchemaCreate(Connection& connection)
{
    SchemaCreateRights rechten;
    if (connection.engine() != Engine::Postgres)
        return rechten;
    const QueryResult s =
        connection.Query("SELECT pg_catalog.quote_ident(n.nspname), pg_catalog.pg_get_userbyid(n.nspowner),"
                         " pg_catalog.pg_has_role(current_user, n.nspowner, 'MEMBER')"
                         " FROM pg_catalog.pg_namespace n WHERE n.nspname = " +
                             Literal(kProgramSchema),
                         {});
    // Without the schema there is nothing to take back, and the result keeps its defaults, with
    // sessionOwnsSchema still true.
    if (s.rows.empty())
        return rechten;
    rechten.schema = s.rows[0][0].AsText();
    rechten.owner = s.rows[0][1].AsText();
    rechten.sessionOwnsSchema = s.rows[0][2].AsBoolean();
    // Taken before the first REVOKE, as it is both the list to work through and the base for
    // telling what was revoked.
    const std::vector<std::string> voor = MagMaken(connection, kProgramSchema);
    // A right that the session did not grant, nor owns the schema of, is left by the server with a warning
    // only.
    for (const std::string& rol : voor)
        connection.Execute("REVOKE CREATE ON SCHEMA " + rechten.schema + " FROM " + rol, {});
    // The list is read again because a REVOKE that runs without an error may still have changed
    // nothing. If PUBLIC and kassa were listed before and only kassa is left, PUBLIC is reported
    // as revoked and kassa as remaining.
    rechten.remaining = MagMaken(connection, kProgramSchema);
    for (const std::string& rol : voor)
        if (std::find(rechten.remaining.begin(), rechten.remaining.end(), rol) == rechten.remaining.end())
            rechten.revoked.push_back(rol);
    return rechten;
}

} // namespace halvorin::ado
