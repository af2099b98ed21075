#include "platform/ado/postgres_driver.h"
#include "platform/ado/host_lookup.h"
#include "platform/ado/lock_waits.h"
#include "platform/ado/postgres_commit_outcome.h"
#include "platform/ado/postgres_values.h"
#include "platform/ado/server_error.h"

#include "foundation/error_routine.h"
#include "foundation/open_transactions.h"
#include "foundation/service_slots.h"
#include "foundation/text_encoding.h"

#include <libpq-fe.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace halvorin::ado {

HLV_INGANG(TDatabaseWachter, DatabaseWachter);

TDatabaseWachter InstalleerDatabaseWachter(TDatabaseWachter wachter)
{
    TDatabaseWachter vorige = std::move(DatabaseWachter());
    DatabaseWachter() = std::move(wachter);
    return vorige;
}

namespace {

thread_local TWachtSoort huidigeWachtSoort = TWachtSoort::Antwoord;

// What the thread waits for within a scope; the wait before it again after.
struct TWachtVoor {
    explicit TWachtVoor(TWachtSoort soort) : vorige(huidigeWachtSoort) { huidigeWachtSoort = soort; }
    ~TWachtVoor() { huidigeWachtSoort = vorige; }
    TWachtVoor(const TWachtVoor&) = delete;
    TWachtVoor& operator=(const TWachtVoor&) = delete;
    TWachtSoort vorige;
};

} // namespace

TWachtSoort HuidigeWachtSoort()
{
    return huidigeWachtSoort;
}

namespace {

const std::string kSource = "PostgreSQL";

// A statement unanswered for this long puts up the waiter's note.
constexpr int kNotitieNaMs = 1000;
// How long past the statement time the program waits for a server that does not answer at all (its own
// statement time-out answers a statement that merely runs long).
constexpr int kExtraWachtSeconden = 10;
// How long making a connection goes on without anything shown before the waiting note comes: a server on
// the office network takes a connection in far less.
constexpr int kVerbindStilMs = 100;
// The most a look at the connection waits for the server, that of one frame of the screen.
constexpr int kLookMs = 15;
// How often the outcome of a COMMIT whose answer never came is looked up while the old session still runs it.
constexpr int kUitkomstElkeMs = 200;
// The most the one round of that look takes after the user gave up waiting for the COMMIT, without a note.
constexpr int kEenRondeMs = 1000;
// The connection's keepalive and user time-out: a dead network or server host is noticed within about half a
// minute, also while the session is idle.
constexpr const char* kKeepaliveNa = "10";
constexpr const char* kKeepaliveElke = "5";
constexpr const char* kKeepaliveAantal = "3";
constexpr const char* kTcpUserTimeoutMs = "20000";

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The statement's first word in capitals, past white space and opening brackets.
std::string EersteWoord(std::string_view sql)
{
    std::size_t i = 0;
    while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '('))
        ++i;
    std::size_t j = i;
    while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j])))
        ++j;
    std::string woord;
    for (std::size_t k = i; k < j; ++k)
        woord += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[k])));
    return woord;
}

// A savepoint of the caller's own (SAVEPOINT, RELEASE, ROLLBACK TO) runs without the statement's savepoint
// around it: releasing that one would take the caller's savepoint along.
bool EigenSavepoint(std::string_view sql)
{
    const std::string woord = EersteWoord(sql);
    return woord == "SAVEPOINT" || woord == "RELEASE" || woord == "ROLLBACK";
}

// Whether a statement is one the connection keeps prepared: a query or a change of rows. Statements that
// change the schema, the transaction or the session run unprepared, as they run once.
bool KeptPrepared(std::string_view sql)
{
    const std::string woord = EersteWoord(sql);
    return woord == "SELECT" || woord == "INSERT" || woord == "UPDATE" || woord == "DELETE" || woord == "WITH" ||
           woord == "VALUES";
}

// Whether a statement drops the session's prepared statements on the server.
bool DropsPrepared(std::string_view sql)
{
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    auto begint = [&](const char* woord) {
        const std::size_t n = std::strlen(woord);
        if (sql.size() - i < n)
            return false;
        for (std::size_t k = 0; k < n; ++k)
            if (std::toupper(static_cast<unsigned char>(sql[i + k])) != woord[k])
                return false;
        return true;
    };
    return begint("DISCARD") || begint("DEALLOCATE");
}

// The name the program's sessions give the server as they connect, by which a session of another client is told
// apart. Once connected the session takes a name of its own (see postgres_commit_outcome.h): this one, a dash
// and the hash of the connection's secret.
constexpr const char* kApplicationName = "Halvorin";

class PostgresConnection final : public Connection {
public:
    explicit PostgresConnection(const ConnectParams& p) : params_(p)
    {
        params_.password.clear();
        host_ = Cp1252ToUtf8(p.host);
        port_ = Cp1252ToUtf8(p.port);
        wachtwoord_ = Cp1252ToUtf8(p.password);
        auto add = [&](const char* key, const std::string& value) {
            if (!value.empty())
                instellingen_.emplace_back(key, value);
        };
        add("dbname", Cp1252ToUtf8(p.database));
        add("user", Cp1252ToUtf8(p.user));
        add("connect_timeout", std::to_string(p.connectTimeoutSeconds));
        add("client_encoding", "UTF8");
        // The session's time zone and date style are fixed, so that neither a server setting nor one changed
        // while the program runs changes how the server writes a time.
        add("options",
            "-c standard_conforming_strings=on -c TimeZone=UTC -c DateStyle=ISO,YMD -c statement_timeout=" +
                std::to_string(p.commandTimeoutSeconds * 1000));
        add("application_name", kApplicationName);
        geheim_ = NieuwCommitMerk();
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
        if (verbindStand_ == PGRES_POLLING_FAILED || !RondVerbindenAf(VerbindGrens(), afgebroken)) {
            const std::string msg = afgebroken ? GeenVerbindingReden() : VerbindFout();
            opzoeking_.reset();
            PQfinish(conn_);
            conn_ = nullptr;
            Fail(kSource, Trim(msg));
        }
        // Statements are sent and their answers read without blocking, so that a wait can be given up.
        PQsetnonblocking(conn_, 1);
        PQsetNoticeReceiver(conn_, &BijMededeling, this);
        try {
            // Texts of the office database compare without regard to case through the case-insensitive text
            // type; a database that lacks it gets it when the account may install it.
            Result has = Exec("SELECT 1 FROM pg_type WHERE typname = 'citext'");
            if (PQresultStatus(has.get()) == PGRES_TUPLES_OK && PQntuples(has.get()) == 0)
                Exec("CREATE EXTENSION IF NOT EXISTS citext");
            NoemSessie();
        } catch (...) {
            PQfinish(conn_);
            conn_ = nullptr;
            throw;
        }
    }

    ~PostgresConnection() override { Close(); }

    Engine engine() const override { return Engine::Postgres; }
    bool IsOpen() const override { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

    bool Closed() const override { return !conn_; }
    bool Busy() const override { return bezig_; }

    // Never waits: a connection found closed is begun again here and carried a step further at each later
    // look, so that a server that cannot be reached never holds up the screen that looks.
    bool CheckConnection() override
    {
        if (!conn_ || bezig_ || inTrans_)
            return IsOpen();
        if (!herstartLoopt_) {
            LeesWatBinnenkwam();
            if (PQstatus(conn_) == CONNECTION_OK) {
                oud_.VergeetBeeindigde(*this);
                oud_.NeemMerkenOver(*this);
                return true;
            }
            if (!BeginHerstart())
                return false;
        }
        // A frame's time at most: a server that answers at all takes a connection within it.
        const auto frame = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLookMs);
        Poging poging = Poging::Bezig;
        for (auto nu = std::chrono::steady_clock::now(); poging == Poging::Bezig && nu < frame;
             nu = std::chrono::steady_clock::now())
            poging = VerbindStap(static_cast<int>(
                std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(frame - nu).count())));
        if (poging == Poging::Bezig) {
            // An attempt that outlives the connection time-out is given up; the next look begins afresh.
            if (std::chrono::steady_clock::now() >= herstartGrens_)
                herstartLoopt_ = false;
            return false;
        }
        herstartLoopt_ = false;
        if (PQstatus(conn_) != CONNECTION_OK)
            return false;
        NaHerverbinden();
        return true;
    }

    bool Connecting() const override { return herstartLoopt_; }
    std::vector<int> GivenUpSessions() const override { return oud_.Processen(); }

    void Close() override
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

    std::int64_t Execute(std::string_view sql, const std::vector<Value>& params) override
    {
        Result r = Run(sql, params);
        const char* n = PQcmdTuples(r.get());
        return n && *n ? std::strtoll(n, nullptr, 10) : 0;
    }

    QueryResult Query(std::string_view sql, const std::vector<Value>& params) override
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

    void QueryRows(std::string_view sql, const std::vector<Value>& params,
                   const std::function<void(const std::vector<ResultColumn>&)>& columns,
                   const std::function<void(const std::vector<Value>&)>& perRow) override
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

    // The result's columns with their names, kinds and the table columns they come from; types gets the
    // server's type of each.
    std::vector<ResultColumn> Kolommen(PGresult* r, std::vector<Oid>& types)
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
            if (table != InvalidOid && attnum > 0)
                ResolveBase(table, attnum, col);
        }
        return kolommen;
    }

    void BeginTrans() override
    {
        commitUitkomst_ = CommitOutcome::Answered;
        HerstelVerbinding();
        Simple("BEGIN");
        kortInTransactie_ = false;
        merk_ = TCommitMerkPlaats{};
        gewistInTransactie_.clear();
        inTrans_ = true;
        losTeLaten_ = false;
    }

    // A COMMIT whose answer never came (the user gave up waiting, the time ran out, the link broke) may have
    // been applied: the server got it. Its outcome is found out on a new connection from the mark the
    // transaction wrote (see postgres_commit_outcome.h), and only then told: stored (the call returns as a
    // commit does), not stored, or not yet known when the old session goes on with it longer than the user waits.
    void CommitTrans() override
    {
        inTrans_ = false;
        commitUitkomst_ = CommitOutcome::Answered;
        onbekendeTransactie_ = 0;
        // Whether the transaction changed anything at all, and the session that runs it.
        TOnbeantwoordeCommit commit;
        bool veranderd = false;
        {
            Result r = Exec("SELECT txid_current_if_assigned() IS NOT NULL");
            if (PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) == 1)
                veranderd = PQgetvalue(r.get(), 0, 0)[0] == 't';
        }
        if (sessie_.proces == PQbackendPID(conn_))
            commit.sessie = sessie_;
        commit.merk = std::move(merk_);
        merk_ = TCommitMerkPlaats{};
        opgegeven_ = false;
        geannuleerd_ = false;
        auto gewist = std::move(gewistInTransactie_);
        gewistInTransactie_.clear();
        try {
            TWachtVoor opslaan(TWachtSoort::Opslaan);
            Simple("COMMIT");
            // The rows of the marks deleted are gone; this mark's row is known stored.
            for (const auto& [plaats, merken] : gewist)
                for (const std::string& merk : merken)
                    teWissen_[plaats].erase(merk);
            OutcomeBekend(commit.merk, CommitOutcome::StoredAfterLostAnswer);
            return;
        } catch (const AdoError&) {
            // An answer that refused the COMMIT is its outcome; so is one of a transaction that changed nothing.
            if (!veranderd || (!opgegeven_ && PQstatus(conn_) == CONNECTION_OK))
                throw;
        }
        // The user who gave up waiting for the COMMIT gave up the wait: what became of it is looked at once,
        // without another wait and its note.
        ZoekCommitUitkomst(std::move(commit), !geannuleerd_);
    }

    void MarkCommitIn(const CommitMarkPlace& plaats, std::int64_t key) override
    {
        if (!inTrans_)
            Fail(kSource, "Een merk van het opslaan kan alleen binnen een transactie worden geschreven");
        if (plaats.OwnRow())
            Fail(kSource, std::string("De plaats van het merk van het opslaan is een eigen rij: ") + plaats.key);
        if (merk_.merk.empty())
            merk_.merk = NieuwCommitMerk();
        merk_.plaats = &plaats;
        merk_.sleutel = key;
        // What the column held before: the row stays this transaction's until it ends.
        const QueryResult r = Query(std::string("SELECT ") + plaats.markColumn + " FROM " + plaats.table +
                                        " WHERE " + plaats.keyColumn + " = ? FOR UPDATE",
                                    {Value(key)});
        merk_.vorige = r.rows.empty() || r.rows[0][0].IsNull() ? std::string() : r.rows[0][0].AsText();
        Execute(MerkSchrijfOpdracht(plaats), {Value(merk_.merk), Value(key)});
    }

    void MarkCommitInOwnRow(const CommitMarkPlace& plaats,
                            const std::vector<std::pair<std::string, Value>>& columns) override
    {
        if (!inTrans_)
            Fail(kSource, "Een merk van het opslaan kan alleen binnen een transactie worden geschreven");
        if (!plaats.OwnRow())
            Fail(kSource, std::string("De plaats van het merk van het opslaan is geen eigen rij: ") + plaats.key);
        // One row per transaction: a second mark of the same transaction is in it already.
        if (!merk_.merk.empty() && merk_.plaats == &plaats)
            return;
        // The rows of earlier marks whose outcome is known go with this transaction.
        if (const auto oud = teWissen_.find(&plaats); oud != teWissen_.end() && !oud->second.empty()) {
            Execute(std::string("DELETE FROM ") + plaats.table + " WHERE " + plaats.markColumn +
                        " = ANY(CAST(? AS text[]))",
                    {Value(MerkLijst(oud->second))});
            gewistInTransactie_[&plaats].insert(oud->second.begin(), oud->second.end());
        }
        if (merk_.merk.empty())
            merk_.merk = NieuwCommitMerk();
        merk_.plaats = &plaats;
        merk_.sleutel = 0;
        merk_.vorige.clear();
        std::string namen = plaats.markColumn, vragen = "?";
        std::vector<Value> waarden{Value(merk_.merk)};
        for (const auto& [naam, waarde] : columns) {
            namen += ", " + naam;
            vragen += ", ?";
            waarden.push_back(waarde);
        }
        Execute(std::string("INSERT INTO ") + plaats.table + " (" + namen + ") VALUES (" + vragen + ")", waarden);
    }

    std::string UnknownCommitRecord(std::int64_t nummer) override
    {
        const auto gevonden = oud_.onbeslist.find(nummer);
        return gevonden == oud_.onbeslist.end() ? std::string() : CommitRegel(gevonden->second);
    }

    std::optional<CommitOutcome> OutcomeOfRecordedCommit(const std::string& record,
                                                         std::span<const CommitMarkPlace* const> places) override
    {
        TOnbeantwoordeCommit commit;
        if (!LeesCommitRegel(record, places, commit))
            return std::nullopt;
        const CommitOutcome uitkomst = KijkNaarUitkomst(commit, false);
        OutcomeBekend(commit.merk, uitkomst);
        return uitkomst;
    }

    CommitOutcome CommitOutcomeOf(std::int64_t nummer, bool wachten) override
    {
        if (const auto bekend = oud_.beslist.find(nummer); bekend != oud_.beslist.end())
            return bekend->second;
        const auto gevonden = oud_.onbeslist.find(nummer);
        if (gevonden == oud_.onbeslist.end())
            return CommitOutcome::Unknown;
        const CommitOutcome uitkomst = KijkNaarUitkomst(gevonden->second, wachten);
        if (uitkomst != CommitOutcome::Unknown) {
            OutcomeBekend(gevonden->second.merk, uitkomst);
            oud_.onbeslist.erase(nummer);
            oud_.beslist[nummer] = uitkomst;
        }
        return uitkomst;
    }

    void RollbackTrans() override
    {
        inTrans_ = false;
        Simple("ROLLBACK");
    }
    bool InTrans() const override { return inTrans_; }

    std::int64_t LastInsertId() override
    {
        const QueryResult r = Query("SELECT lastval()", {});
        return r.rows.empty() ? 0 : r.rows[0][0].AsInteger();
    }

    std::vector<std::string> Tables() override
    {
        std::vector<std::string> out;
        for (const auto& row : Query("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
                                     " WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p')"
                                     " ORDER BY c.relname",
                                     {})
                                   .rows)
            out.push_back(row[0].AsText());
        return out;
    }

    std::vector<CatalogColumn> Columns(const std::string& table) override
    {
        std::vector<CatalogColumn> out;
        const QueryResult r = Query(
            "SELECT a.attname, format_type(a.atttypid, a.atttypmod), NOT a.attnotnull,"
            " COALESCE(a.attnum = ANY(ix.indkey), false), pg_get_expr(df.adbin, df.adrelid)"
            " FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid"
            " JOIN pg_namespace n ON n.oid = t.relnamespace"
            " LEFT JOIN pg_index ix ON ix.indrelid = t.oid AND ix.indisprimary"
            " LEFT JOIN pg_attrdef df ON df.adrelid = t.oid AND df.adnum = a.attnum"
            " WHERE n.nspname = current_schema() AND lower(t.relname) = lower(?) AND t.relkind IN ('r', 'p')"
            " AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
            {table});
        for (const auto& row : r.rows)
            out.push_back({row[0].AsText(), row[1].AsText(), row[2].AsInteger() != 0, row[3].AsInteger() != 0,
                           row[4].AsText()});
        return out;
    }

    std::vector<CatalogIndex> Indexes(const std::string& table) override
    {
        std::vector<CatalogIndex> out;
        const QueryResult r = Query(
            "SELECT i.relname, ix.indisunique, ix.indisprimary,"
            " array_to_string(ARRAY(SELECT a.attname FROM unnest(ix.indkey) WITH ORDINALITY k(num, ord)"
            " JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.num ORDER BY k.ord), chr(1))"
            " FROM pg_index ix JOIN pg_class t ON t.oid = ix.indrelid JOIN pg_class i ON i.oid = ix.indexrelid"
            " JOIN pg_namespace n ON n.oid = t.relnamespace"
            " WHERE n.nspname = current_schema() AND lower(t.relname) = lower(?) ORDER BY i.relname",
            {table});
        for (const auto& row : r.rows)
            out.push_back({row[0].AsText(), Split(row[3].AsText()), row[1].AsInteger() != 0,
                           row[2].AsInteger() != 0});
        return out;
    }

    std::vector<CatalogForeignKey> ForeignKeys(const std::string& table) override
    {
        std::vector<CatalogForeignKey> out;
        const QueryResult r = Query(
            "SELECT c.conname,"
            " array_to_string(ARRAY(SELECT a.attname FROM unnest(c.conkey) WITH ORDINALITY k(num, ord)"
            " JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.num ORDER BY k.ord), chr(1)),"
            " rt.relname,"
            " array_to_string(ARRAY(SELECT a.attname FROM unnest(c.confkey) WITH ORDINALITY k(num, ord)"
            " JOIN pg_attribute a ON a.attrelid = c.confrelid AND a.attnum = k.num ORDER BY k.ord), chr(1))"
            " FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid JOIN pg_class rt ON rt.oid = c.confrelid"
            " JOIN pg_namespace n ON n.oid = t.relnamespace"
            " WHERE c.contype = 'f' AND n.nspname = current_schema() AND lower(t.relname) = lower(?)"
            " ORDER BY c.conname",
            {table});
        for (const auto& row : r.rows)
            out.push_back({row[0].AsText(), Split(row[1].AsText()), row[2].AsText(), Split(row[3].AsText())});
        return out;
    }

    std::string ServerVersion() override
    {
        const char* v = conn_ ? PQparameterStatus(conn_, "server_version") : nullptr;
        return v ? v : "";
    }

    bool IsServerAdministrator() override
    {
        const QueryResult r = Query("SELECT rolsuper FROM pg_roles WHERE rolname = current_user", {});
        return !r.rows.empty() && r.rows[0][0].AsInteger() != 0;
    }

    bool IsMemberOfRole(const std::string& role) override
    {
        const QueryResult r = Query("SELECT pg_has_role(session_user, CAST(? AS name), 'MEMBER')", {Value(role)});
        return !r.rows.empty() && r.rows[0][0].AsInteger() != 0;
    }

    // Session-level advisory locks of the two-number form: the server keeps them across transactions and
    // rollbacks and drops them when the session ends, also when its program was killed.
    bool TakeSessionMark(std::int32_t a, std::int32_t b) override
    {
        if (marks_.count({a, b}))
            return true;
        const QueryResult r =
            Query("SELECT pg_try_advisory_lock(CAST(? AS integer), CAST(? AS integer))", {Value(a), Value(b)});
        if (r.rows.empty() || r.rows[0][0].AsInteger() == 0)
            return false;
        marks_.insert({a, b});
        return true;
    }

    void ReleaseSessionMark(std::int32_t a, std::int32_t b) override
    {
        // A mark that a given-up session still holds goes when that session ends.
        if (!marks_.erase({a, b}) || oud_.VergeetMerk(a, b) || !IsOpen())
            return;
        Query("SELECT pg_advisory_unlock(CAST(? AS integer), CAST(? AS integer))", {Value(a), Value(b)});
    }

    bool SessionMarkHeld(std::int32_t a, std::int32_t b) override
    {
        if (marks_.count({a, b}))
            return true;
        const QueryResult r = Query("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND"
                                    " objsubid = 2 AND classid::bigint = ? AND objid::bigint = ? AND database ="
                                    " (SELECT oid FROM pg_database WHERE datname = current_database())",
                                    {Value(static_cast<std::int64_t>(a)), Value(static_cast<std::int64_t>(b))});
        return !r.rows.empty() && r.rows[0][0].AsInteger() > 0;
    }

    // Read from the server's lock table, with the login and the client name of the holding session from its
    // activity view: any session of the database may take an advisory lock, also one of another client or of
    // a login outside the program's roles.
    MarkHolder HighestSessionMark(std::int32_t a) override
    {
        // A mark a given-up session held is taken over once that session has ended, before anyone asks.
        oud_.NeemMerkenOver(*this);
        oud_.VergeetBeeindigde(*this);
        MarkHolder h = HoogsteMerk(a);
        if (!h.held && oud_.HeeftMerken()) {
            oud_.NeemMerkenOver(*this);
            h = HoogsteMerk(a);
        }
        return h;
    }

    // The highest mark; one that a session this program gave up still holds counts as this connection's.
    MarkHolder HoogsteMerk(std::int32_t a)
    {
        std::vector<Value> waarden = oud_.Parameters();
        waarden.insert(waarden.end(), {Value(std::string(kApplicationName)),
                                       Value(std::string(kApplicationName) + "-%"),
                                       Value(static_cast<std::int64_t>(a))});
        const QueryResult r = Query(
            "SELECT l.objid::bigint, l.pid = pg_backend_pid() OR " + TOudeSessies::kIsVerlaten +
                ", COALESCE(s.usename::text, ''), COALESCE(s.application_name = ? OR s.application_name LIKE ?, false)"
                " FROM pg_locks l LEFT JOIN pg_stat_activity s ON s.pid = l.pid"
                " WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 AND l.classid::bigint = ? AND"
                " l.database = (SELECT oid FROM pg_database WHERE datname = current_database())"
                " ORDER BY l.objid::bigint DESC LIMIT 1",
            waarden);
        MarkHolder h;
        if (r.rows.empty())
            return h;
        const auto& rij = r.rows[0];
        h.held = true;
        // A key outside the program's numbers (a negative second number reads as a large one) counts as the
        // highest there can be.
        h.b = static_cast<std::int32_t>(std::min<std::int64_t>(rij[0].AsInteger(), INT32_MAX));
        h.own = rij[1].AsInteger() != 0;
        h.login = rij[2].AsText();
        h.program = rij[3].AsInteger() != 0;
        return h;
    }

    void ChangePassword(const std::string& login, const std::string& oldPassword,
                        const std::string& newPassword) override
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
        char* hash = PQencryptPasswordConn(conn_, password.c_str(), user.c_str(), nullptr);
        if (!hash)
            Fail(kSource, Trim(Utf8ToCp1252(PQerrorMessage(conn_))));
        std::string literal;
        for (const char* c = hash; *c; ++c)
            literal += *c == '\'' ? std::string("''") : std::string(1, *c);
        PQfreemem(hash);
        Execute("ALTER ROLE " + QuoteIdentifier(login) + " PASSWORD '" + Utf8ToCp1252(literal) + "'", {});
    }

private:
    static std::string Trim(std::string s)
    {
        while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
            s.pop_back();
        return s;
    }

    static std::vector<std::string> Split(const std::string& s)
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

    // The user's message for a connection that broke: what happened and what to do; `code` is the server's code
    // of the error with which it ended the session (SluitCode).
    std::string Verbroken(const std::string& code) const
    {
        return "De verbinding met de databaseserver " + ServerNaam() + " is verbroken" + RedenVerbroken(code) +
               "; wat u net deed is niet opgeslagen in de database.\r\nProbeer het opnieuw: het programma maakt " +
               "dan zelf opnieuw verbinding.";
    }

    // Why the server ended the session, in words, by the code of its error; its own (English) text is not shown.
    static std::string RedenVerbroken(const std::string& code)
    {
        if (code == "57P01" || code == "57P03")
            return " doordat de server werd gestopt";
        if (code == "57P05" || code == "25P03")
            return " doordat de server een verbinding die te lang wachtte heeft be\xEBindigd";
        if (code == "57P02")
            return " doordat de server onverwacht stopte";
        return std::string();
    }

    // The code of the error with which the server ended the session: the failed statement's, else the one that
    // came while the session was idle.
    std::string SluitCode(const PGresult* r) const
    {
        const char* code = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        return code && *code ? std::string(code) : sluitCode_;
    }

    // An error the server sends while no statement runs (the reason it ends the session) reaches the client as
    // a notice: its code is kept for the message, and the notice goes on to libpq's own handling.
    static void BijMededeling(void* zelf, const PGresult* r)
    {
        const char* ernst = PQresultErrorField(r, PG_DIAG_SEVERITY_NONLOCALIZED);
        const char* code = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        if (ernst && code && (std::string_view(ernst) == "FATAL" || std::string_view(ernst) == "PANIC"))
            static_cast<PostgresConnection*>(zelf)->sluitCode_ = code;
        else if (const char* tekst = PQresultErrorMessage(r))
            std::fputs(tekst, stderr);
    }

    std::string ServerNaam() const
    {
        return params_.host + (params_.port.empty() ? std::string() : ":" + params_.port);
    }

    // A server that restarted, or that ended an idle session, closes its end of the connection; the client
    // sees it only when it reads. Before a statement outside a transaction whatever the server sent is read;
    // a connection found closed is made again once with the same data (the login of this session), without
    // blocking and with the waiting note, and the session marks are taken again. An attempt a look began goes
    // on from where it is. Inside a transaction the transaction's work is gone with the session: the statement
    // fails, so that the caller rolls back.
    void HerstelVerbinding()
    {
        // A statement from a timer while the connection is being made waits for nothing: it fails.
        if (bezig_)
            Fail(kSource, "De verbinding met de databaseserver wacht nog op het antwoord op een vorige opdracht");
        if (!herstartLoopt_) {
            LeesWatBinnenkwam();
            if (PQstatus(conn_) == CONNECTION_OK)
                return;
            if (inTrans_) {
                inTrans_ = false;
                Fail(kSource, Verbroken(SluitCode(nullptr)));
            }
            BeginHerstart();
        }
        bool afgebroken = false;
        const bool gelukt = herstartLoopt_ && RondVerbindenAf(herstartGrens_, afgebroken);
        herstartLoopt_ = false;
        if (!gelukt) {
            // The new session has none of the old one's prepared statements.
            VergeetBewaard();
            // The client library's (English) reason goes to the log; the user reads the Dutch one.
            if (!afgebroken)
                FoutMelding("Geen verbinding met de databaseserver " + ServerNaam() + ": " + Trim(VerbindFout()),
                            true);
            Fail(kSource, "Er is geen verbinding met de databaseserver " + ServerNaam() + ".\r\n" +
                              "Controleer of de server draait en of deze werkplek het netwerk bereikt, en probeer " +
                              "het opnieuw. Lukt dat niet, vraag dan de beheerder van de server om hulp." +
                              (afgebroken ? "\r\n(" + GeenVerbindingReden() + ")" : std::string()));
        }
        NaHerverbinden();
    }

    // Reads, without waiting, whatever the server sent while the session was idle (the notice that it is shutting
    // down, the end of the connection), so that a closed connection shows as closed.
    void LeesWatBinnenkwam()
    {
        for (int i = 0; i < 4 && PQstatus(conn_) == CONNECTION_OK; ++i) {
            pollfd p{PQsocket(conn_), POLLIN, 0};
            if (p.fd < 0 || ::poll(&p, 1, 0) <= 0)
                break;
            if (!PQconsumeInput(conn_))
                break;
            while (!PQisBusy(conn_)) {
                PGresult* oud = PQgetResult(conn_);
                if (!oud)
                    break;
                PQclear(oud);
            }
        }
    }

    // The end of the time a connection may take to be made.
    std::chrono::steady_clock::time_point VerbindGrens() const
    {
        return std::chrono::steady_clock::now() + std::chrono::seconds(std::max(1, params_.connectTimeoutSeconds));
    }

    // Why a connection was not made when it was given up before the server answered.
    std::string GeenVerbindingReden() const
    {
        return "de server gaf binnen " + std::to_string(std::max(1, params_.connectTimeoutSeconds)) +
               " seconden geen antwoord, of het wachten werd afgebroken";
    }

    // Begins making the connection again with the same data (the password as the connection keeps it); false
    // when it failed at once (the server refused).
    bool BeginHerstart()
    {
        herstartLoopt_ = false;
        if (const char* wachtwoord = conn_ ? PQpass(conn_) : nullptr)
            wachtwoord_ = wachtwoord;
        BeginVerbinden();
        if (verbindStand_ == PGRES_POLLING_FAILED)
            return false;
        herstartLoopt_ = true;
        herstartGrens_ = VerbindGrens();
        return true;
    }

    // Begins making a connection: a host name is looked up first on a thread of its own (VerbindStap begins the
    // connection itself once the addresses are there), anything else is begun at once.
    void BeginVerbinden()
    {
        verbindFout_.clear();
        opzoeking_.reset();
        if (HostNaamTeZoeken(host_)) {
            opzoeking_ = std::make_unique<TNaamOpzoeking>(host_);
            verbindStand_ = PGRES_POLLING_WRITING;
            return;
        }
        StartVerbinding(TVerbindDoelen{host_, std::string(), port_});
    }

    // Begins the connection to the given addresses with the connection's settings, in place of the one
    // before; the password is handed to it and forgotten here.
    void StartVerbinding(const TVerbindDoelen& doelen)
    {
        std::vector<const char*> keys, values;
        for (const auto& [key, value] : instellingen_) {
            keys.push_back(key.c_str());
            values.push_back(value.c_str());
        }
        const std::pair<const char*, const std::string*> doel[] = {
            {"host", &doelen.host}, {"hostaddr", &doelen.hostaddr}, {"port", &doelen.port}, {"password", &wachtwoord_}};
        for (const auto& [key, value] : doel)
            if (!value->empty()) {
                keys.push_back(key);
                values.push_back(value->c_str());
            }
        keys.push_back(nullptr);
        values.push_back(nullptr);
        // expand_dbname 0: the database name is only a name, never read as further connection settings.
        PGconn* nieuw = PQconnectStartParams(keys.data(), values.data(), 0);
        wachtwoord_.clear();
        if (conn_)
            PQfinish(conn_);
        conn_ = nieuw;
        verbindStand_ = conn_ && PQstatus(conn_) != CONNECTION_BAD ? PGRES_POLLING_WRITING : PGRES_POLLING_FAILED;
        if (!conn_)
            verbindFout_ = "out of memory";
    }

    // Why making the connection failed, in the client library's words.
    std::string VerbindFout() const
    {
        return Utf8ToCp1252(!verbindFout_.empty() ? verbindFout_ : conn_ ? PQerrorMessage(conn_) : "");
    }

    enum class Poging { Bezig, Gelukt, Mislukt };

    // One step of making the connection, waiting at most ms for the host name's addresses or the socket.
    Poging VerbindStap(int ms)
    {
        if (opzoeking_) {
            if (!opzoeking_->Klaar(ms))
                return Poging::Bezig;
            TVerbindDoelen doelen;
            const bool gevonden = opzoeking_->Doelen(port_, doelen, verbindFout_);
            opzoeking_.reset();
            if (!gevonden) {
                wachtwoord_.clear();
                verbindStand_ = PGRES_POLLING_FAILED;
                return Poging::Mislukt;
            }
            StartVerbinding(doelen);
            return verbindStand_ == PGRES_POLLING_FAILED ? Poging::Mislukt : Poging::Bezig;
        }
        if (verbindStand_ == PGRES_POLLING_OK)
            return Poging::Gelukt;
        if (verbindStand_ == PGRES_POLLING_FAILED)
            return Poging::Mislukt;
        const int fd = PQsocket(conn_);
        if (fd < 0) {
            verbindStand_ = PGRES_POLLING_FAILED;
            return Poging::Mislukt;
        }
        pollfd p{fd, static_cast<short>(verbindStand_ == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int n = ::poll(&p, 1, ms);
        if (n < 0 && errno != EINTR) {
            verbindStand_ = PGRES_POLLING_FAILED;
            return Poging::Mislukt;
        }
        if (n <= 0)
            return Poging::Bezig;
        verbindStand_ = PQconnectPoll(conn_);
        if (verbindStand_ == PGRES_POLLING_OK)
            return Poging::Gelukt;
        return verbindStand_ == PGRES_POLLING_FAILED ? Poging::Mislukt : Poging::Bezig;
    }

    // Carries a connection attempt (begun again, or the first) to its end: the first moment without anything
    // shown, then with the installed waiter, whose cancel gives the attempt up, as does the time limit. True when
    // the connection was made; afgebroken tells a give-up from a refusal.
    bool RondVerbindenAf(std::chrono::steady_clock::time_point grens, bool& afgebroken)
    {
        bezig_ = true;
        struct Einde {
            bool& bezig;
            ~Einde() { bezig = false; }
        } einde{bezig_};
        TWachtVoor verbinding(TWachtSoort::Verbinding);
        Poging poging = Poging::Bezig;
        afgebroken = !WachtOp([&](int ms) { return (poging = VerbindStap(ms)) != Poging::Bezig; }, grens,
                              kVerbindStilMs);
        return poging == Poging::Gelukt;
    }

    // Gives the new session its name, made by the server from the connection's secret, and reads its process and
    // start: what knows it again as this program's should it be given up (see postgres_commit_outcome.h).
    // Throws AdoError.
    void NoemSessie()
    {
        sessie_ = TSessie{};
        const std::string sql = "SELECT set_config('application_name', " + SessieNaamUit("CAST($1 AS text)") +
                                ", false), extract(epoch FROM backend_start)::text FROM pg_stat_activity"
                                " WHERE pid = pg_backend_pid()";
        const char* waarden[1] = {geheim_.c_str()};
        Result r = Uitvoer([&] {
            return PQsendQueryParams(conn_, sql.c_str(), 1, nullptr, waarden, nullptr, nullptr, 0);
        });
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1)
            return;
        sessie_.proces = PQbackendPID(conn_);
        sessie_.start = PQgetvalue(r.get(), 0, 1);
        sessie_.geheim = geheim_;
    }

    // After the connection was made again: the new session has none of the old one's prepared statements, and
    // the marks the server dropped with the old session are taken again; one that another session took since
    // stays his. A session this program gave up (its server stopped answering) may still hold marks: it is told
    // to end, and its marks count as this connection's until it has.
    void NaHerverbinden()
    {
        PQsetnonblocking(conn_, 1);
        sluitCode_.clear();
        VergeetBewaard();
        baseNames_.clear();
        ++reconnections_;
        try {
            NoemSessie();
        } catch (const AdoError&) {
        }
        // A session still busy with a COMMIT whose outcome is not known yet is let finish it.
        oud_.BeeindigNaHerverbinden(*this);
        std::set<std::pair<std::int32_t, std::int32_t>> merken;
        merken.swap(marks_);
        for (const auto& [a, b] : merken) {
            try {
                // A holder found gone by the time it is looked up ended just now: the mark is tried again.
                for (int poging = 0; poging < 3 && !TakeSessionMark(a, b); ++poging) {
                    const Houder houder = MerkHouder(a, b);
                    if (houder == Houder::Geen)
                        continue;
                    if (houder == Houder::Verlaten) {
                        marks_.insert({a, b});
                        oud_.HoudtMerk(a, b);
                    } else {
                        lostMarks_.insert({a, b});
                    }
                    break;
                }
            } catch (const AdoError&) {
            }
        }
    }

    // Who holds the mark: nobody, one of the sessions this program gave up, or another session.
    enum class Houder { Geen, Verlaten, Ander };
    Houder MerkHouder(std::int32_t a, std::int32_t b)
    {
        std::vector<Value> waarden = oud_.Parameters();
        waarden.insert(waarden.end(), {Value(static_cast<std::int64_t>(a)), Value(static_cast<std::int64_t>(b))});
        const QueryResult r = Query("SELECT " + TOudeSessies::kIsVerlaten +
                                        " FROM pg_locks l LEFT JOIN pg_stat_activity s ON s.pid = l.pid"
                                        " WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 AND"
                                        " l.classid::bigint = ? AND l.objid::bigint = ? AND l.database ="
                                        " (SELECT oid FROM pg_database WHERE datname = current_database())",
                                    waarden);
        if (r.rows.empty())
            return Houder::Geen;
        return r.rows[0][0].AsInteger() != 0 ? Houder::Verlaten : Houder::Ander;
    }

    void RequireOpen()
    {
        if (!conn_)
            Fail(kSource, "De verbinding met de database is gesloten");
    }

    void Simple(const char* sql)
    {
        RequireOpen();
        Result r = Exec(sql);
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            const std::string msg = Trim(Utf8ToCp1252(r ? PQresultErrorMessage(r.get()) : PQerrorMessage(conn_)));
            if (PQstatus(conn_) != CONNECTION_OK)
                Fail(kSource, Verbroken(SluitCode(r.get())));
            const char* staat = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
            FailMetCode(msg, staat ? staat : "");
        }
    }

    // A statement of a look from a timer (KortWachten) waits for a row or table that another session holds a
    // moment only, and then fails with the server's code for a lock not available: the look tries again at its
    // next turn, before the waiting note would show. Every other statement waits as the server's setting says.
    // Inside a transaction the short wait is set for that transaction alone, before each statement and its
    // savepoint (a rollback to an earlier savepoint would undo it); outside one, for the session.
    void ZetLockWacht()
    {
        const bool kort = KortWachten();
        if (inTrans_) {
            if (kort || kortInTransactie_ || kortSessie_) {
                Simple(kort ? "SET LOCAL lock_timeout = 200" : "SET LOCAL lock_timeout TO DEFAULT");
                kortInTransactie_ = kort;
            }
        } else if (kort || kortSessie_) {
            Simple(kort ? "SET lock_timeout = 200" : "RESET lock_timeout");
            kortSessie_ = kort;
        }
    }

    // As Fail, with the server's code of the error.
    [[noreturn]] void FailMetCode(const std::string& msg, const std::string& code)
    {
        errors_.clear();
        errors_.push_back({kSource, msg});
        throw AdoServerFout(kSource, msg, code);
    }

    // One statement without parameters, as PQexec runs it, but waited for as every statement is.
    Result Exec(const char* sql)
    {
        return Uitvoer([&] { return PQsendQuery(conn_, sql); });
    }

    enum class Stand { Klaar, Bezig, Fout };

    // One look at the socket, waiting at most ms: sends what is still buffered and reads what came in.
    Stand Kijk(int ms)
    {
        const int fd = PQsocket(conn_);
        if (fd < 0)
            return Stand::Fout;
        pollfd p{fd, static_cast<short>(POLLIN | (teVersturen_ ? POLLOUT : 0)), 0};
        const int n = ::poll(&p, 1, ms);
        if (n < 0)
            return errno == EINTR ? Stand::Bezig : Stand::Fout;
        if (n > 0 && teVersturen_) {
            const int rest = PQflush(conn_);
            if (rest < 0)
                return Stand::Fout;
            teVersturen_ = rest == 1;
        }
        if (n > 0 && (p.revents & (POLLIN | POLLERR | POLLHUP)) && !PQconsumeInput(conn_))
            return Stand::Fout;
        return !teVersturen_ && !PQisBusy(conn_) ? Stand::Klaar : Stand::Bezig;
    }

    // Waits until stap reports the end of what it waits for; stap(ms) takes one look, waiting at most ms. The
    // first stilMs without anything shown (almost every wait ends far sooner), then with the installed waiter
    // (the note with "Annuleren"). False when the user cancelled or the time limit passed first.
    bool WachtOp(const std::function<bool(int)>& stap, std::chrono::steady_clock::time_point grens, int stilMs)
    {
        using Klok = std::chrono::steady_clock;
        const auto notitie = std::min(grens, Klok::now() + std::chrono::milliseconds(stilMs));
        auto tot = [](Klok::time_point t) {
            return static_cast<int>(
                std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(t - Klok::now()).count()));
        };
        bool klaar = stap(0);
        while (!klaar && Klok::now() < notitie)
            klaar = stap(tot(notitie));
        if (klaar)
            return true;
        bool opgegeven = false;
        geannuleerd_ = false;
        auto kijk = [&] {
            if (!klaar && !opgegeven) {
                klaar = stap(0);
                opgegeven = !klaar && Klok::now() >= grens;
            }
            return klaar || opgegeven;
        };
        const TDatabaseWachter wachter = DatabaseWachter();
        if (wachter) {
            try {
                wachter(kijk, [&] {
                    opgegeven = true;
                    geannuleerd_ = !klaar;
                });
            } catch (...) {
                opgegeven = true;
            }
        }
        while (!kijk())
            klaar = stap(std::min(200, tot(grens)));
        return klaar;
    }

    // Waits until the answer to what was sent can be read. A statement unanswered after a second puts up the
    // installed waiter (the note with "Annuleren"); the user's cancel, or no answer within the time limit,
    // gives the connection up: a server that does not answer may be stopped or cut off, and a connection in the
    // middle of a statement cannot be used for another. The next statement makes a new one.
    void WachtOpAntwoord()
    {
        const int rest = PQflush(conn_);
        if (rest < 0)
            return;
        teVersturen_ = rest == 1;
        if (!teVersturen_ && !PQisBusy(conn_))
            return;
        const auto grens = std::chrono::steady_clock::now() +
                           std::chrono::seconds(std::max(1, params_.commandTimeoutSeconds) + kExtraWachtSeconden);
        Stand stand = Stand::Bezig;
        WachtOp([&](int ms) { return (stand = Kijk(ms)) != Stand::Bezig; }, grens, kNotitieNaMs);
        if (stand == Stand::Bezig) {
            GeefOp();
            Fail(kSource, GeenAntwoord());
        }
    }

    // What became of a COMMIT whose answer never came (see CommitTrans); the given-up session is let finish it
    // meanwhile, also after a later connection is made again, as long as its outcome is not known. Not yet
    // known: the COMMIT stays under its number for a later look (CommitOutcomeOf).
    void ZoekCommitUitkomst(TOnbeantwoordeCommit commit, bool wachten)
    {
        const std::int64_t nummer = ++onbeantwoord_;
        TOnbeantwoordeCommit& bewaard = oud_.onbeslist[nummer] = std::move(commit);
        commitUitkomst_ = KijkNaarUitkomst(bewaard, wachten);
        if (commitUitkomst_ != CommitOutcome::Unknown) {
            OutcomeBekend(bewaard.merk, commitUitkomst_);
            oud_.onbeslist.erase(nummer);
        }
        if (commitUitkomst_ == CommitOutcome::StoredAfterLostAnswer)
            return;
        if (commitUitkomst_ == CommitOutcome::NotStored)
            Fail(kSource, NietOpgeslagenNaGeenAntwoord(ServerNaam()));
        if (commitUitkomst_ == CommitOutcome::NotKnowable)
            Fail(kSource, NietNaTeGaanNaGeenAntwoord(ServerNaam()));
        onbekendeTransactie_ = nummer;
        Fail(kSource, NogNietBekendNaGeenAntwoord(ServerNaam()));
    }

    // The outcome of the COMMIT, looked up on the server (the connection made again where it was lost). While
    // the old session still runs the transaction the look is repeated every kUitkomstElkeMs, each time without
    // blocking, within one wait with the waiter's note: "Annuleren" or the statement time ends the look at once.
    // The connection counts as busy for the whole look, so that a look at the connection or a statement from a
    // timer starts nothing on it and no wait begins inside this one. Unknown when the server could not be asked.
    // Without `wachten` the look takes one round only, with no note: a session that still runs the transaction
    // leaves the outcome not known.
    CommitOutcome KijkNaarUitkomst(const TOnbeantwoordeCommit& commit, bool wachten)
    {
        if (wachten) {
            try {
                HerstelVerbinding();
            } catch (const AdoError&) {
                return CommitOutcome::Unknown;
            }
        } else {
            // The connection is made again without a note too: a server that does not take it within the round
            // leaves the outcome not known (the attempt goes on at the next statement or look).
            const auto grens = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEenRondeMs);
            bool open = CheckConnection();
            while (!open && herstartLoopt_ && std::chrono::steady_clock::now() < grens)
                open = CheckConnection();
            if (!open)
                return CommitOutcome::Unknown;
        }
        bezig_ = true;
        struct Einde {
            bool& bezig;
            ~Einde() { bezig = false; }
        } einde{bezig_};
        using Klok = std::chrono::steady_clock;
        TUitkomstBlik blik(conn_, commit, [this](int ms) {
            const Stand stand = Kijk(ms);
            return stand == Stand::Klaar   ? TUitkomstBlik::Stand::Klaar
                   : stand == Stand::Bezig ? TUitkomstBlik::Stand::Bezig
                                           : TUitkomstBlik::Stand::Fout;
        });
        auto volgende = Klok::now();
        auto stap = [&](int ms) {
            if (blik.LooptNog()) {
                if (Klok::now() < volgende) {
                    std::this_thread::sleep_for(std::min(std::chrono::milliseconds(ms),
                                                         std::chrono::duration_cast<std::chrono::milliseconds>(
                                                             volgende - Klok::now())));
                    return false;
                }
                blik.NieuweRonde();
            }
            if (!blik.Stap(ms))
                return false;
            volgende = Klok::now() + std::chrono::milliseconds(kUitkomstElkeMs);
            return !blik.LooptNog();
        };
        if (wachten) {
            TWachtVoor uitkomst(TWachtSoort::UitkomstOpslaan);
            const auto grens =
                Klok::now() + std::chrono::seconds(std::max(1, params_.commandTimeoutSeconds) + kExtraWachtSeconden);
            WachtOp(stap, grens, kUitkomstElkeMs);
        } else {
            // The round's statements, each answered at once by a server that answers at all; one that is not
            // answered within the look's short time leaves the outcome not known.
            const auto grens = Klok::now() + std::chrono::milliseconds(kEenRondeMs);
            while (!blik.Stap(kLookMs) && Klok::now() < grens) {
            }
        }
        // A look given up with its question unanswered leaves the connection in the middle of a statement.
        if (blik.Gevraagd())
            GeefOp();
        return blik.Uitkomst();
    }

    // A mark in a row of its own whose COMMIT is known stored: its row is deleted later (MarkCommitInOwnRow).
    void OutcomeBekend(const TCommitMerkPlaats& merk, CommitOutcome uitkomst)
    {
        if (merk.plaats && merk.plaats->OwnRow() && !merk.merk.empty() &&
            uitkomst == CommitOutcome::StoredAfterLostAnswer)
            teWissen_[merk.plaats].insert(merk.merk);
    }

    static std::string MerkLijst(const std::set<std::string>& merken)
    {
        std::string lijst = "{";
        for (const std::string& m : merken)
            lijst += (lijst.size() > 1 ? "," : "") + m;
        return lijst + "}";
    }

    // The rows of the marks known stored are deleted as the connection closes: the statement is sent without
    // waiting for its answer, so that a server that does not answer holds up nothing. A row left behind (the
    // server never got it) is deleted by nobody and harms nothing: no mark is ever made twice.
    void WisBekendeMerkenBijSluiten()
    {
        if (!IsOpen() || bezig_ || inTrans_ || PQtransactionStatus(conn_) != PQTRANS_IDLE)
            return;
        for (const auto& [plaats, merken] : teWissen_) {
            if (merken.empty())
                continue;
            const std::string sql = std::string("DELETE FROM ") + plaats->table + " WHERE " + plaats->markColumn +
                                    " = ANY(CAST($1 AS text[]))";
            const std::string lijst = MerkLijst(merken);
            const char* waarden[1] = {lijst.c_str()};
            if (PQsendQueryParams(conn_, sql.c_str(), 1, nullptr, waarden, nullptr, nullptr, 0)) {
                PQflush(conn_);
                break;
            }
        }
        teWissen_.clear();
    }

    // Gives the connection up in the middle of a statement: its socket is shut, so that libpq sees it closed.
    // The server's session may go on holding its marks until it notices; the next connection tells it to end.
    void GeefOp()
    {
        opgegeven_ = true;
        oud_.Verlaten(sessie_);
        const int fd = PQsocket(conn_);
        if (fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
        for (int i = 0; i < 8 && PQstatus(conn_) == CONNECTION_OK; ++i)
            PQconsumeInput(conn_);
        inTrans_ = false;
        teVersturen_ = false;
    }

    // Sends with `zend` and reads the whole answer: the first failed result, else the last one; none when the
    // statement could not be sent (the connection's error says why).
    Result Uitvoer(const std::function<int()>& zend)
    {
        RequireOpen();
        if (bezig_)
            Fail(kSource, "De verbinding met de databaseserver wacht nog op het antwoord op een vorige opdracht");
        if (!zend())
            return Result();
        bezig_ = true;
        struct Einde {
            bool& bezig;
            ~Einde() { bezig = false; }
        } einde{bezig_};
        Result uit;
        bool kopie = false;
        for (;;) {
            WachtOpAntwoord();
            PGresult* r = PQgetResult(conn_);
            if (!r)
                break;
            if (const ExecStatusType st = PQresultStatus(r);
                st == PGRES_COPY_IN || st == PGRES_COPY_OUT || st == PGRES_COPY_BOTH) {
                PQclear(r);
                kopie = true;
                if (!BeeindigKopie(st))
                    break;
                continue;
            }
            const ExecStatusType eerder = uit ? PQresultStatus(uit.get()) : PGRES_COMMAND_OK;
            if (eerder == PGRES_COMMAND_OK || eerder == PGRES_TUPLES_OK || eerder == PGRES_EMPTY_QUERY)
                uit.reset(r);
            else
                PQclear(r);
            if (PQstatus(conn_) != CONNECTION_OK)
                break;
        }
        if (kopie)
            Fail(kSource, "Opdracht geweigerd: het programma wisselt geen gegevens uit met COPY.");
        return uit;
    }

    // The program sends no COPY; one that came through anyway is ended so that the connection stays usable:
    // a COPY FROM STDIN gets its end with an error (the server rolls it back), the rows of a COPY TO STDOUT are
    // read and thrown away, waited for as an answer is (the note after a second, its cancel and the time limit
    // give the connection up). A COPY BOTH (replication) gives the connection up. False when the connection was
    // given up.
    bool BeeindigKopie(ExecStatusType soort)
    {
        if (soort == PGRES_COPY_IN)
            return PQputCopyEnd(conn_, "Opdracht geweigerd") == 1;
        if (soort == PGRES_COPY_OUT) {
            bool einde = false;
            const auto grens = std::chrono::steady_clock::now() +
                               std::chrono::seconds(std::max(1, params_.commandTimeoutSeconds) + kExtraWachtSeconden);
            const bool gelezen = WachtOp(
                [&](int ms) {
                    for (;;) {
                        char* rij = nullptr;
                        const int n = PQgetCopyData(conn_, &rij, 1);
                        if (rij)
                            PQfreemem(rij);
                        if (n < 0)
                            return einde = true;
                        if (n == 0)
                            return Kijk(ms) == Stand::Fout;
                    }
                },
                grens, kNotitieNaMs);
            if (gelezen && einde)
                return true;
        }
        GeefOp();
        return false;
    }

    // The user's message for a server that stopped answering.
    std::string GeenAntwoord() const
    {
        return "De databaseserver " + ServerNaam() + " geeft geen antwoord; wat u net deed is niet opgeslagen in " +
               "de database.\r\nUw gegevens staan nog op het scherm. Probeer het straks opnieuw: het programma " +
               "maakt dan zelf opnieuw verbinding. Blijft de server zwijgen, vraag dan de beheerder van de server " +
               "om hulp.";
    }

    // A statement the connection knows by its text (and which of its parameters are blobs, which the server
    // receives as bytea): its text numbered for the server, and once it has run a second time the name of the
    // prepared statement the server keeps for it in this session.
    struct Bewaard {
        std::string sleutel;
        std::string tekst;
        int aantal = 0;
        std::string naam;    // empty while it is not prepared
        bool gezien = false; // it has run before
    };

    // The kept entry of the statement, taken to the front; a new one (not yet prepared) when there is none, or
    // nullptr for a statement that is not kept prepared.
    Bewaard* ZoekBewaard(std::string_view sql, const std::vector<Value>& params)
    {
        if (!KeptPrepared(sql))
            return nullptr;
        std::string sleutel(sql);
        sleutel += '\0';
        for (const Value& v : params)
            sleutel += v.kind() == Value::Kind::Blob ? 'b' : '-';
        if (const auto found = bewaardIndex_.find(sleutel); found != bewaardIndex_.end()) {
            bewaard_.splice(bewaard_.begin(), bewaard_, found->second);
            return &bewaard_.front();
        }
        if (bewaard_.size() >= kBewaardMax) {
            // The statement used longest ago makes room; the server forgets its prepared form too.
            VergeetOp(std::prev(bewaard_.end()));
        }
        Bewaard nieuw;
        nieuw.sleutel = std::move(sleutel);
        nieuw.tekst = NumberParameters(Cp1252ToUtf8(sql), nieuw.aantal);
        bewaard_.push_front(std::move(nieuw));
        bewaardIndex_.emplace(std::string_view(bewaard_.front().sleutel), bewaard_.begin());
        return &bewaard_.front();
    }

    // Forgets a kept statement; its prepared form on the server is dropped later (LaatVrij).
    void VergeetOp(std::list<Bewaard>::iterator it)
    {
        if (!it->naam.empty())
            vrijTeLaten_.push_back(std::move(it->naam));
        bewaardIndex_.erase(std::string_view(it->sleutel));
        bewaard_.erase(it);
    }

    // Drops the prepared forms of forgotten statements on the server, outside a transaction only: there a
    // statement that fails (one the session dropped itself) spoils nothing.
    void LaatVrij()
    {
        if (inTrans_ || vrijTeLaten_.empty())
            return;
        for (const std::string& naam : vrijTeLaten_)
            Exec(("DEALLOCATE " + naam).c_str());
        vrijTeLaten_.clear();
    }

    void Vergeet(Bewaard* b)
    {
        for (auto it = bewaard_.begin(); it != bewaard_.end(); ++it)
            if (&*it == b) {
                VergeetOp(it);
                return;
            }
    }

    // Forgets every kept statement without telling the server: its session is gone or dropped them itself.
    void VergeetBewaard()
    {
        bewaardIndex_.clear();
        bewaard_.clear();
        vrijTeLaten_.clear();
    }

    // Runs one statement; inside a transaction it runs under a savepoint that a failure rolls back to.
    // Queries and changes of rows are prepared on the server the second time their text runs, and run from
    // that prepared form after that, so that the server does not parse and plan them again.
    Result Run(std::string_view sql, const std::vector<Value>& params)
    {
        RequireOpen();
        HerstelVerbinding();
        ZetLockWacht();
        if (sql.find('\0') != std::string_view::npos)
            Fail(kSource, "De SQL-tekst bevat een NUL-teken");
        LaatVrij();
        Bewaard* bewaard = ZoekBewaard(sql, params);
        std::string eenmalig;
        int count = 0;
        if (bewaard) {
            count = bewaard->aantal;
        } else {
            eenmalig = NumberParameters(Cp1252ToUtf8(sql), count);
        }
        if (count != static_cast<int>(params.size()))
            Fail(kSource, "Aantal parameters klopt niet met de SQL-tekst");

        std::vector<std::string> storage(params.size());
        std::vector<const char*> values(params.size());
        std::vector<int> lengths(params.size()), formats(params.size());
        std::vector<Oid> types(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            const Value& v = params[i];
            switch (v.kind()) {
            case Value::Kind::Null: values[i] = nullptr; continue;
            case Value::Kind::Integer: storage[i] = std::to_string(v.AsInteger()); break;
            case Value::Kind::Float: {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.21Lg", v.AsFloat());
                storage[i] = buf;
                break;
            }
            case Value::Kind::DateTime: storage[i] = DatumTijdNaarIso(v.AsDateTime()); break;
            case Value::Kind::Text:
                if (v.AsBytes().find('\0') != std::string::npos)
                    Fail(kSource, "Een tekst met een NUL-teken kan niet in de database worden opgeslagen");
                storage[i] = Cp1252ToUtf8(v.AsBytes());
                break;
            case Value::Kind::Blob:
                storage[i] = v.AsBytes();
                formats[i] = 1;
                types[i] = kPgBytea;
                break;
            }
            values[i] = storage[i].data();
            lengths[i] = static_cast<int>(storage[i].size());
        }
        const int n = static_cast<int>(params.size());

        // The savepoint of the statement before is released in the same round trip that sets this one's; a
        // savepoint of the caller's own is set or ended with none of the statements' savepoints open.
        const bool savepoint = inTrans_ && !EigenSavepoint(sql);
        if (savepoint)
            Simple(losTeLaten_ ? "RELEASE SAVEPOINT halvorin_statement; SAVEPOINT halvorin_statement"
                               : "SAVEPOINT halvorin_statement");
        else if (inTrans_ && losTeLaten_)
            Simple("RELEASE SAVEPOINT halvorin_statement");
        losTeLaten_ = savepoint;
        Result r;
        for (int poging = 0;; ++poging) {
            // Prepared at its second run: a statement that runs once only costs the server no more than before.
            bool klaar = true;
            if (bewaard && bewaard->naam.empty() && bewaard->gezien) {
                const std::string naam = "halvorin_" + std::to_string(++volgnummer_);
                r = Uitvoer([&] { return PQsendPrepare(conn_, naam.c_str(), bewaard->tekst.c_str(), n, types.data()); });
                klaar = PQresultStatus(r.get()) == PGRES_COMMAND_OK;
                if (klaar)
                    bewaard->naam = naam;
            }
            if (klaar && bewaard && !bewaard->naam.empty())
                r = Uitvoer([&] {
                    return PQsendQueryPrepared(conn_, bewaard->naam.c_str(), n, values.data(), lengths.data(),
                                               formats.data(), 0);
                });
            else if (klaar)
                r = Uitvoer([&] {
                    return PQsendQueryParams(conn_, bewaard ? bewaard->tekst.c_str() : eenmalig.c_str(), n,
                                             types.data(), values.data(), lengths.data(), formats.data(), 0);
                });
            if (bewaard)
                bewaard->gezien = true;
            const ExecStatusType status = PQresultStatus(r.get());
            if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
                break;
            const std::string msg = Trim(Utf8ToCp1252(r ? PQresultErrorMessage(r.get()) : PQerrorMessage(conn_)));
            if (PQstatus(conn_) != CONNECTION_OK)
                Fail(kSource, Verbroken(SluitCode(r.get())));
            if (savepoint)
                Exec("ROLLBACK TO SAVEPOINT halvorin_statement");
            const char* staat = r ? PQresultErrorField(r.get(), PG_DIAG_SQLSTATE) : nullptr;
            const std::string code = staat ? staat : "";
            if (bewaard) {
                // A prepared statement whose result no longer fits the schema (the table has other columns
                // now), or that the server no longer has, is prepared again and run once more: the failed run
                // changed nothing. After an error of the data or of locks it stays kept; after any other
                // error it is forgotten, so that no statement stays kept that cannot run.
                if ((code == "0A000" || code == "26000") && !bewaard->naam.empty() && poging == 0) {
                    if (code == "0A000")
                        vrijTeLaten_.push_back(bewaard->naam);
                    bewaard->naam.clear();
                    continue;
                }
                const bool houden = code.rfind("22", 0) == 0 || code.rfind("23", 0) == 0 ||
                                    code.rfind("40", 0) == 0 || code.rfind("55", 0) == 0 ||
                                    code.rfind("57", 0) == 0;
                if (!houden)
                    Vergeet(bewaard);
            }
            FailMetCode(msg.empty() ? std::string("Onbekende fout van de databaseserver") : msg, code);
        }
        if (!bewaard && DropsPrepared(sql))
            VergeetBewaard();
        return r;
    }

    // The table and column names of a result column, read from the catalogue once per table.
    void ResolveBase(Oid table, int attnum, ResultColumn& col)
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
            Result r = Exec(sql.c_str());
            if (PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
                for (int i = 0; i < PQntuples(r.get()); ++i) {
                    names.table = Utf8ToCp1252(PQgetvalue(r.get(), i, 0));
                    names.columns[std::atoi(PQgetvalue(r.get(), i, 1))] = Utf8ToCp1252(PQgetvalue(r.get(), i, 2));
                }
            }
            found = baseNames_.emplace(table, std::move(names)).first;
        }
        col.baseTable = found->second.table;
        auto c = found->second.columns.find(attnum);
        if (c != found->second.columns.end())
            col.baseColumn = c->second;
    }

    struct TableNames {
        std::string table;
        std::map<int, std::string> columns;
    };

    static constexpr std::size_t kBewaardMax = 128;
    std::list<Bewaard> bewaard_; // most recently run first
    // By key; the keys are views of those in bewaard_, whose entries stay where they are.
    std::unordered_map<std::string_view, std::list<Bewaard>::iterator> bewaardIndex_;
    std::uint64_t volgnummer_ = 0; // a prepared statement's name is never used twice in a session
    std::vector<std::string> vrijTeLaten_; // names of prepared statements forgotten, still on the server

    PGconn* conn_ = nullptr;
    ConnectParams params_; // without the password
    // What the connection is made with, in the client library's encoding: the host and port settings, the
    // other settings, and the password only until a connection that takes it has been begun (after that the
    // connection keeps it).
    std::string host_, port_;
    std::vector<std::pair<std::string, std::string>> instellingen_;
    std::string wachtwoord_;
    std::unique_ptr<TNaamOpzoeking> opzoeking_; // the host name's lookup, while a connection waits for it
    std::string verbindFout_;                    // why the connection was not begun (its name not found)
    std::string sluitCode_; // the code of the error with which the server ended an idle session
    TTransactieVlag inTrans_;
    // The last statement's savepoint is still set: the next statement of the transaction releases it (a COMMIT
    // or ROLLBACK ends it with the transaction).
    bool losTeLaten_ = false;
    bool kortSessie_ = false;       // the session's lock wait is the short one of a look (ZetLockWacht)
    bool kortInTransactie_ = false; // so is the running transaction's
    bool bezig_ = false;        // a statement waits for its answer (a look from a timer meanwhile leaves it)
    bool teVersturen_ = false;  // part of the statement is still to be sent
    bool opgegeven_ = false;    // the connection was given up in the middle of a statement
    bool geannuleerd_ = false;  // the last wait ended with the user's "Annuleren"
    bool herstartLoopt_ = false; // the connection is being made again (a look began it)
    PostgresPollingStatusType verbindStand_ = PGRES_POLLING_WRITING;
    std::chrono::steady_clock::time_point herstartGrens_;
    // The sessions given up in the middle of a statement, the marks they hold for this connection, and the
    // COMMITs whose outcome is not known yet (numbered by onbeantwoord_).
    TOudeSessies oud_;
    // The rows of marks whose COMMIT is known stored, to delete, by their place; those deleted by the running
    // transaction.
    std::map<const CommitMarkPlace*, std::set<std::string>> teWissen_;
    std::map<const CommitMarkPlace*, std::set<std::string>> gewistInTransactie_;
    std::int64_t onbeantwoord_ = 0;
    TCommitMerkPlaats merk_; // where the running transaction wrote the mark of its COMMIT
    // The secret from which every session of the connection makes its name, and the session now: its process
    // and start, read as the session was made (no start while it could not be read).
    std::string geheim_;
    TSessie sessie_;
    std::map<Oid, TableNames> baseNames_;
};

} // namespace

std::string NumberParameters(std::string_view sql, int& count)
{
    std::string out;
    out.reserve(sql.size() + 16);
    count = 0;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            // A quoted literal or name; a doubled quote stays inside it.
            out += c;
            ++i;
            while (i < sql.size()) {
                out += sql[i];
                if (sql[i] == c) {
                    if (i + 1 < sql.size() && sql[i + 1] == c) {
                        out += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const std::size_t end = sql.find('\n', i);
            const std::size_t stop = end == std::string_view::npos ? sql.size() : end;
            out.append(sql.substr(i, stop - i));
            i = stop;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const std::size_t end = sql.find("*/", i + 2);
            const std::size_t stop = end == std::string_view::npos ? sql.size() : end + 2;
            out.append(sql.substr(i, stop - i));
            i = stop;
        } else if (c == '?') {
            out += '$';
            out += std::to_string(++count);
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::unique_ptr<Connection> OpenPostgresConnection(const ConnectParams& params)
{
    return std::make_unique<PostgresConnection>(params);
}

} // namespace halvorin::ado
