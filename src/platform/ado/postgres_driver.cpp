/*
 * Connects to a PostgreSQL server through libpq and offers statements, catalogue lookups, role
 * checks and password changes on that connection. The constructor does the whole connect and
 * either leaves an open session or throws. Query, QueryRows and Execute pass through Run, and
 * nearly all catalogue methods are fixed SQL handed to Query. Text is Windows-1252 on the
 * program's side and UTF-8 on the connection, converted at the border. Names of the tables behind
 * result columns are read once per table and kept in baseNames_.
 */
#include "platform/ado/postgres_driver.h"
#include "platform/ado/postgres_connection.h"
#include "platform/ado/postgres_values.h"
#include "platform/ado/server_roles.h"

#include "foundation/service_slots.h"
#include "foundation/text_encoding.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::ado {

HLV_INGANG(TDatabaseWachter, DatabaseWachter);

// Returns the watcher that was installed before, so a caller can put it back later. The old one is
// moved out before the new one goes in; the other way round it would be lost.
TDatabaseWachter InstalleerDatabaseWachter(TDatabaseWachter wachter)
{
    TDatabaseWachter vorige = std::move(DatabaseWachter());
    DatabaseWachter() = std::move(wachter);
    return vorige;
}

} // namespace halvorin::ado

namespace halvorin::ado::postgres {

PostgresConnection::PostgresConnection(const ConnectParams& p) : params_(p)
{
    // The kept copy of the parameters holds no password, so it has to be read from p below.
    // ChangePassword reuses this copy and fills in a login and password of its own.
    params_.password.clear();
    host_ = Cp1252ToUtf8(p.host);
    port_ = Cp1252ToUtf8(p.port);
    wachtwoord_ = Cp1252ToUtf8(p.password);
    auto add = [&](const char* key, const std::string& value) {
        // An empty value is left out altogether, so libpq falls back on its own default for that
        // key instead of receiving an empty setting.
        if (!value.empty())
            instellingen_.emplace_back(key, value);
    };
    add("dbname", Cp1252ToUtf8(p.database));
    add("user", Cp1252ToUtf8(p.user));
    add("connect_timeout", std::to_string(p.connectTimeoutSeconds));
    // Must stay UTF8: every name and message read from libpq here goes through Utf8ToCp1252, which
    // would garble text in another encoding.
    add("client_encoding", "UTF8");
    // The session's time zone and date style are fixed, so that neither a server setting nor one changed
    // while the program runs changes how the server writes a time.
    // The search path holds the program's schema alone (the server searches the catalogue before it): a
    // schema the login or the database was set to search, or "$user", never comes between. A setting of the
    // login's own gives way to the connection's.
    add("options",
        "-c standard_conforming_strings=on -c TimeZone=UTC -c DateStyle=ISO,YMD -c statement_timeout=" +
            std::to_string(p.commandTimeoutSeconds * 1000) + " -c search_path=" + kProgramSchema);
    add("application_name", kApplicationName);
    geheim_ = NieuwMerkOfGeheim();
    add("keepalives", "1");
    add("keepalives_idle", kKeepaliveNa);
    add("keepalives_interval", kKeepaliveElke);
    add("keepalives_count", kKeepaliveAantal);
    add("tcp_user_timeout", kTcpUserTimeoutMs);
    // The connection is made without blocking, its host name looked up on a thread of its own, with the
    // waiting note after a moment, so that neither a slow name service nor a server that takes the
    // connection but never answers holds up the window, and either can be given up.
    BeginVerbinden();
    bool afgebroken = false;
    // A start that has already failed skips the wait. Afterwards afgebroken tells a wait that was
    // given up from a connection that failed, and so picks the message.
    if (verbindStand_ == PGRES_POLLING_FAILED || !RondVerbindenAf(VerbindGrens(), afgebroken)) {
        // The message is built while conn_ still exists, since libpq's error text belongs to the
        // connection and goes with PQfinish.
        const std::string msg = afgebroken ? GeenVerbindingReden() : VerbindFout();
        opzoeking_.reset();
        PQfinish(conn_);
        conn_ = nullptr;
        Fail(kSource, Trim(msg));
    }
    // Statements are sent and their answers read without blocking, so that a wait can be given up.
    PQsetnonblocking(conn_, 1);
    // libpq keeps the raw this pointer for its notices, so the object must stay at the same
    // address for as long as conn_ is open.
    PQsetNoticeReceiver(conn_, &BijMededeling, this);
    // A constructor that throws never gets its destructor run, so a failure in the session setup
    // has to close conn_ here before it is passed on.
    try {
        NoemSessie();
        // Texts of the office database compare without regard to case through the case-insensitive text
        // type; an empty database that lacks it gets it when the account may install it (one that holds
        // tables already is left as it is until the program's connect has looked at them).
        Result has = Exec("SELECT 1 FROM pg_catalog.pg_type WHERE typname = 'citext' UNION ALL SELECT 1 FROM"
                          " pg_catalog.pg_class k JOIN pg_catalog.pg_namespace n ON n.oid = k.relnamespace"
                          " WHERE n.nspname = pg_catalog.current_schema() AND k.relkind IN ('r', 'p')");
        // The query gives a row if the citext type exists and one for each table in the schema. No
        // rows therefore means both are absent, the one case in which the extension is created; a
        // single table without citext already gives one row and skips it.
        if (PQresultStatus(has.get()) == PGRES_TUPLES_OK && PQntuples(has.get()) == 0)
            Exec((std::string("CREATE EXTENSION IF NOT EXISTS citext SCHEMA ") + kProgramSchema).c_str());
    } catch (...) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

// May be called again on a closed connection, as conn_ is tested and then set to null. The marks
// are dealt with first, while the connection is still there; the transaction flag and the
// remaining session state are reset after it, because none of it outlives the server session.
void PostgresConnection::Close()
{
    WisBekendeMerkenBijSluiten();
    if (conn_)
        PQfinish(conn_);
    conn_ = nullptr;
    opzoeking_.reset();
    wachtwoord_.clear();
    VergeetBewaard();
    inTrans_ = false;
    herstartLoopt_ = false;
    marks_.clear();
    oud_.VergeetMerken();
}

// Gives the number of rows the statement touched, taken from the server's command tag: "UPDATE 3"
// gives 3. A command without a count, such as CREATE TABLE, has an empty text there and gives 0.
std::int64_t PostgresConnection::Execute(std::string_view sql, const std::vector<Value>& params)
{
    Result r = Run(sql, params);
    const char* n = PQcmdTuples(r.get());
    return n && *n ? std::strtoll(n, nullptr, 10) : 0;
}

// Reads the complete answer into values. Kolommen may send lookups of its own on the same
// connection, which does not disturb r, since a PGresult stands apart from the connection that
// made it.
QueryResult PostgresConnection::Query(std::string_view sql, const std::vector<Value>& params)
{
    Result r = Run(sql, params);
    QueryResult out;
    const int cols = PQnfields(r.get());
    const int rows = PQntuples(r.get());
    std::vector<Oid> types;
    out.columns = Kolommen(r.get(), types);
    out.rows.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c)
            row.push_back(PgLeesWaarde(r.get(), i, c, types[static_cast<std::size_t>(c)]));
        out.rows.push_back(std::move(row));
    }
    return out;
}

// The columns callback may be empty and is called once before the rows, also when there are none;
// perRow must be set as soon as a row can come. The same buffer is overwritten for each row, so
// perRow has to copy what it wants to keep.
void PostgresConnection::QueryRows(std::string_view sql, const std::vector<Value>& params,
               const std::function<void(const std::vector<ResultColumn>&)>& columns,
               const std::function<void(const std::vector<Value>&)>& perRow)
{
    Result r = Run(sql, params);
    const int cols = PQnfields(r.get());
    const int rows = PQntuples(r.get());
    std::vector<Oid> types;
    const std::vector<ResultColumn> kolommen = Kolommen(r.get(), types);
    if (columns)
        columns(kolommen);
    // The server's answer is converted one row at a time into one row buffer, not kept whole as values.
    std::vector<Value> row(static_cast<std::size_t>(cols));
    for (int i = 0; i < rows; ++i) {
        for (int c = 0; c < cols; ++c)
            PgLeesWaardeIn(r.get(), i, c, types[static_cast<std::size_t>(c)], row[static_cast<std::size_t>(c)]);
        perRow(row);
    }
}

// Describes the result columns and fills types with their type OIDs at the same indexes, which the
// callers need to convert the cells.
std::vector<ResultColumn> PostgresConnection::Kolommen(PGresult* r, std::vector<Oid>& types)
{
    const int cols = PQnfields(r);
    std::vector<ResultColumn> kolommen(static_cast<std::size_t>(cols));
    types.assign(static_cast<std::size_t>(cols), InvalidOid);
    for (int c = 0; c < cols; ++c) {
        ResultColumn& col = kolommen[static_cast<std::size_t>(c)];
        types[static_cast<std::size_t>(c)] = PQftype(r, c);
        col.name = Utf8ToCp1252(PQfname(r, c));
        col.type = PgKolomSoort(types[static_cast<std::size_t>(c)]);
        const Oid table = PQftable(r, c);
        const int attnum = PQftablecol(r, c);
        // Only a plain table column has a base: in "SELECT naam, count(*)" the first gets its
        // table and column looked up, while the second reports InvalidOid and is skipped. System
        // columns have negative numbers and are skipped too.
        if (table != InvalidOid && attnum > 0)
            ResolveBase(table, attnum, col);
    }
    return kolommen;
}

// lastval() is the value last drawn from any sequence in this session, so call it straight after
// the insert, before another statement draws one. If the session has not drawn any yet, the server
// reports an error and gives no row.
std::int64_t PostgresConnection::LastInsertId()
{
    const QueryResult r = Query("SELECT lastval()", {});
    return r.rows.empty() ? 0 : r.rows[0][0].AsInteger();
}

std::vector<std::string> PostgresConnection::Tables()
{
    std::vector<std::string> out;
    // The loop runs over a member of the temporary result, which keeps the whole temporary alive
    // until the loop ends. Putting a function call that returns a reference in place of .rows
    // could lose that.
    for (const auto& row :
         Query("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
               " WHERE n.nspname = pg_catalog.current_schema() AND c.relkind IN ('r', 'p')"
               " ORDER BY c.relname",
               {})
             .rows)
        out.push_back(row[0].AsText());
    return out;
}

// Lists the columns in table order, matching the table name without regard to case. Dropped
// columns stay in pg_attribute and are filtered out. A table without a primary key has no ix row,
// so the key test yields null, which COALESCE turns into false.
std::vector<CatalogColumn> PostgresConnection::Columns(const std::string& table)
{
    std::vector<CatalogColumn> out;
    const QueryResult r =
        Query("SELECT a.attname, pg_catalog.format_type(a.atttypid, a.atttypmod), NOT a.attnotnull,"
              " COALESCE(a.attnum = ANY(ix.indkey), false), pg_catalog.pg_get_expr(df.adbin, df.adrelid)"
              " FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid"
              " JOIN pg_namespace n ON n.oid = t.relnamespace"
              " LEFT JOIN pg_index ix ON ix.indrelid = t.oid AND ix.indisprimary"
              " LEFT JOIN pg_attrdef df ON df.adrelid = t.oid AND df.adnum = a.attnum"
              " WHERE n.nspname = pg_catalog.current_schema()"
              " AND pg_catalog.lower(t.relname) = pg_catalog.lower(?) AND t.relkind IN ('r', 'p')"
              " AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
              {table});
    for (const auto& row : r.rows)
        out.push_back({row[0].AsText(), row[1].AsText(), row[2].AsInteger() != 0, row[3].AsInteger() != 0,
                       row[4].AsText()});
    return out;
}

// Answers for all names with one query; the result has the same length and order as columns. An
// unknown table gives no rows and so false throughout. Both sides are lowercased before comparing,
// so "KlantNr" finds klantnr.
std::vector<bool> PostgresConnection::HasColumns(const std::string& table, const std::vector<std::string>& columns)
{
    const QueryResult r =
        Query("SELECT pg_catalog.lower(a.attname) FROM pg_attribute a"
              " JOIN pg_class t ON t.oid = a.attrelid JOIN pg_namespace n ON n.oid = t.relnamespace"
              " WHERE n.nspname = pg_catalog.current_schema()"
              " AND pg_catalog.lower(t.relname) = pg_catalog.lower(?) AND t.relkind IN ('r', 'p')"
              " AND a.attnum > 0 AND NOT a.attisdropped",
              {table});
    std::vector<bool> heeft;
    for (const std::string& kolom : columns) {
        std::string klein = kolom;
        for (char& ch : klein)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        heeft.push_back(std::any_of(r.rows.begin(), r.rows.end(),
                                    [&](const std::vector<Value>& rij) { return rij[0].AsText() == klein; }));
    }
    return heeft;
}

// The key columns come back as one text joined by character 1, which Split takes apart; the
// ordinality keeps them in index order. An expression in an index has column number 0 and matches
// no attribute, so an index on (jaar, lower(naam)) lists only jaar.
std::vector<CatalogIndex> PostgresConnection::Indexes(const std::string& table)
{
    std::vector<CatalogIndex> out;
    const QueryResult r = Query(
        "SELECT i.relname, ix.indisunique, ix.indisprimary,"
        " pg_catalog.array_to_string(ARRAY(SELECT a.attname"
        " FROM pg_catalog.unnest(ix.indkey) WITH ORDINALITY k(num, ord)"
        " JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.num ORDER BY k.ord), pg_catalog.chr(1))"
        " FROM pg_index ix JOIN pg_class t ON t.oid = ix.indrelid JOIN pg_class i ON i.oid = ix.indexrelid"
        " JOIN pg_namespace n ON n.oid = t.relnamespace"
        " WHERE n.nspname = pg_catalog.current_schema()"
        " AND pg_catalog.lower(t.relname) = pg_catalog.lower(?) ORDER BY i.relname",
        {table});
    for (const auto& row : r.rows)
        out.push_back({row[0].AsText(), Split(row[3].AsText()), row[1].AsInteger() != 0,
                       row[2].AsInteger() != 0});
    return out;
}

// The two column lists run in parallel: the first local column refers to the first referenced
// column, and so on. Ordering both by ordinality keeps those pairs together, so neither ORDER BY
// can be dropped.
std::vector<CatalogForeignKey> PostgresConnection::ForeignKeys(const std::string& table)
{
    std::vector<CatalogForeignKey> out;
    const QueryResult r = Query(
        "SELECT c.conname,"
        " pg_catalog.array_to_string(ARRAY(SELECT a.attname"
        " FROM pg_catalog.unnest(c.conkey) WITH ORDINALITY k(num, ord)"
        " JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.num ORDER BY k.ord),"
        " pg_catalog.chr(1)),"
        " rt.relname,"
        " pg_catalog.array_to_string(ARRAY(SELECT a.attname"
        " FROM pg_catalog.unnest(c.confkey) WITH ORDINALITY k(num, ord)"
        " JOIN pg_attribute a ON a.attrelid = c.confrelid AND a.attnum = k.num ORDER BY k.ord),"
        " pg_catalog.chr(1))"
        " FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid JOIN pg_class rt ON rt.oid = c.confrelid"
        " JOIN pg_namespace n ON n.oid = t.relnamespace"
        " WHERE c.contype = 'f' AND n.nspname = pg_catalog.current_schema()"
        " AND pg_catalog.lower(t.relname) = pg_catalog.lower(?) ORDER BY c.conname",
        {table});
    for (const auto& row : r.rows)
        out.push_back({row[0].AsText(), Split(row[1].AsText()), row[2].AsText(), Split(row[3].AsText())});
    return out;
}

// Needs no query: libpq keeps the value the server reported at connect. A closed connection gives
// an empty text.
std::string PostgresConnection::ServerVersion()
{
    const char* v = conn_ ? PQparameterStatus(conn_, "server_version") : nullptr;
    return v ? v : "";
}

bool PostgresConnection::IsServerAdministrator()
{
    const QueryResult r = Query("SELECT rolsuper FROM pg_roles WHERE rolname = current_user", {});
    return !r.rows.empty() && r.rows[0][0].AsInteger() != 0;
}

// Asks about session_user, the login itself, whereas IsServerAdministrator looks at current_user,
// which SET ROLE changes. A role that does not exist makes the server raise an error instead of
// answering false.
bool PostgresConnection::IsMemberOfRole(const std::string& role)
{
    const QueryResult r =
        Query("SELECT pg_catalog.pg_has_role(session_user, CAST(? AS name), 'MEMBER')", {Value(role)});
    return !r.rows.empty() && r.rows[0][0].AsInteger() != 0;
}

bool PostgresConnection::HasTablePrivilege(const std::string& role, const std::string& table, const std::string& privilege)
{
    // The server reads this argument as an identifier and would fold an unquoted name to lower
    // case, so a table with capitals is found only when quoted.
    const Value tabel(QuoteIdentifier(table));
    const QueryResult r =
        role.empty()
            ? Query("SELECT pg_catalog.has_table_privilege(?, ?)", {tabel, Value(privilege)})
            : Query("SELECT pg_catalog.has_table_privilege(?, ?, ?)", {Value(role), tabel, Value(privilege)});
    return !r.rows.empty() && r.rows[0][0].AsBoolean();
}

// The server answers with the text "on" or "off". It is also "on" for a server in recovery, such
// as a standby.
bool PostgresConnection::SessionReadOnly()
{
    const QueryResult r = Query("SHOW transaction_read_only", {});
    return !r.rows.empty() && !r.rows[0].empty() && r.rows[0][0].AsText() == "on";
}

// Proves the old password by logging in with it on a second connection, then sets the new one over
// this connection, whose account must therefore be allowed to alter the login.
void PostgresConnection::ChangePassword(const std::string& login, const std::string& oldPassword,
                    const std::string& newPassword)
{
    RequireOpen();
    ConnectParams check = params_;
    check.user = login;
    check.password = oldPassword;
    try {
        PostgresConnection probe(check);
    } catch (const AdoError& e) {
        Fail(kSource, e.what());
    }
    const std::string user = Cp1252ToUtf8(login);
    const std::string password = Cp1252ToUtf8(newPassword);
    // The password is hashed on this side, so the statement carries only the hash and not the
    // readable password. The null algorithm lets libpq ask the server which one it uses.
    char* hash = PQencryptPasswordConn(conn_, password.c_str(), user.c_str(), nullptr);
    if (!hash)
        Fail(kSource, Trim(Utf8ToCp1252(PQerrorMessage(conn_))));
    std::string literal;
    // ALTER ROLE takes no bound parameters, so the hash goes into the SQL as a literal with each
    // quote doubled: a'b becomes a''b.
    for (const char* c = hash; *c; ++c)
        literal += *c == '\'' ? std::string("''") : std::string(1, *c);
    PQfreemem(hash);
    Execute("ALTER ROLE " + QuoteIdentifier(login) + " PASSWORD '" + Utf8ToCp1252(literal) + "'", {});
}

std::string PostgresConnection::Trim(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// Takes apart the lists joined by character 1. Empty text gives an empty list, not one empty name.
// The <= lets a closing separator count: "a" plus a separator has size 2, start becomes 2, and an
// empty last part is added.
std::vector<std::string> PostgresConnection::Split(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= s.size() && !s.empty()) {
        const std::size_t end = s.find('\x01', start);
        out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

// Fills in the table and column name behind a result column, reading all columns of a table at its
// first use so that later results need no lookup.
void PostgresConnection::ResolveBase(Oid table, int attnum, ResultColumn& col)
{
    auto found = baseNames_.find(table);
    // A column added since the table was read makes it read again.
    if (found != baseNames_.end() && !found->second.columns.count(attnum)) {
        baseNames_.erase(found);
        found = baseNames_.end();
    }
    if (found == baseNames_.end()) {
        TableNames names;
        const std::string sql = "SELECT c.relname, a.attnum, a.attname FROM pg_class c JOIN pg_attribute a ON "
                                "a.attrelid = c.oid WHERE c.oid = " +
                                std::to_string(table) + " AND a.attnum > 0";
        // Goes through Exec and not Query: Query would call Kolommen, whose pg_class columns would
        // lead back here without end.
        Result r = Exec(sql.c_str());
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
            for (int i = 0; i < PQntuples(r.get()); ++i) {
                names.table = Utf8ToCp1252(PQgetvalue(r.get(), i, 0));
                names.columns[std::atoi(PQgetvalue(r.get(), i, 1))] = Utf8ToCp1252(PQgetvalue(r.get(), i, 2));
            }
        }
        // A failed read stores an entry without columns. This call then leaves the names empty,
        // and the next one finds the column missing, drops the entry and reads again.
        found = baseNames_.emplace(table, std::move(names)).first;
    }
    col.baseTable = found->second.table;
    auto c = found->second.columns.find(attnum);
    if (c != found->second.columns.end())
        col.baseColumn = c->second;
}

} // namespace halvorin::ado::postgres

namespace halvorin::ado {

// Returns a connection that is already open; a failed connect comes out as the constructor's
// exception, never as a null pointer.
std::unique_ptr<Connection> OpenPostgresConnection(const ConnectParams& params)
{
    return std::make_unique<postgres::PostgresConnection>(params);
}

} // namespace halvorin::ado
