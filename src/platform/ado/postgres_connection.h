#pragma once

// The connection of the PostgreSQL driver (see postgres_driver.h): one class, whose parts stand in files by what
// they do. postgres_driver.cpp makes the connection, runs queries and reads the catalogue;
// postgres_statements.cpp sends statements and waits for their answers; postgres_transactions.cpp runs
// transactions and keeps the marks of sessions and of COMMITs; postgres_reconnection.cpp names the session and
// makes a lost connection again. Only the driver's own files include this header.

#include "platform/ado/ado_connection.h"
#include "platform/ado/host_lookup.h"
#include "platform/ado/postgres_commit_outcome.h"

#include "foundation/open_transactions.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace halvorin::ado::postgres {

inline const std::string kSource = "PostgreSQL";

// A statement unanswered for this long puts up the waiter's note.
inline constexpr int kNotitieNaMs = 1000;
// How long past the statement time the program waits for a server that does not answer at all (its own
// statement time-out answers a statement that merely runs long).
inline constexpr int kExtraWachtSeconden = 10;
// How long making a connection goes on without anything shown before the waiting note comes: a server on
// the office network takes a connection in far less.
inline constexpr int kVerbindStilMs = 100;
// The most a look at the connection waits for the server, that of one frame of the screen.
inline constexpr int kLookMs = 15;
// How often the outcome of a COMMIT whose answer never came is looked up while the old session still runs it.
inline constexpr int kUitkomstElkeMs = 200;
// The most the one round of that look takes after the user gave up waiting for the COMMIT, without a note.
inline constexpr int kEenRondeMs = 1000;
// The connection's keepalive and user time-out: a dead network or server host is noticed within about half a
// minute, also while the session is idle.
inline constexpr const char* kKeepaliveNa = "10";
inline constexpr const char* kKeepaliveElke = "5";
inline constexpr const char* kKeepaliveAantal = "3";
inline constexpr const char* kTcpUserTimeoutMs = "20000";

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The statement's first word in capitals, past white space and opening brackets.
std::string EersteWoord(std::string_view sql);
// A savepoint of the caller's own (SAVEPOINT, RELEASE, ROLLBACK TO) runs without the statement's savepoint
// around it: releasing that one would take the caller's savepoint along.
bool EigenSavepoint(std::string_view sql);
// Whether a statement is one the connection keeps prepared: a query or a change of rows. Statements that
// change the schema, the transaction or the session run unprepared, as they run once.
bool KeptPrepared(std::string_view sql);
// Whether a statement drops the session's prepared statements on the server.
bool DropsPrepared(std::string_view sql);

// What the thread waits for within a scope; the wait before it again after.
struct TWachtVoor {
    explicit TWachtVoor(TWachtSoort soort);
    ~TWachtVoor();
    TWachtVoor(const TWachtVoor&) = delete;
    TWachtVoor& operator=(const TWachtVoor&) = delete;
    TWachtSoort vorige;
};

// The name the program's sessions give the server as they connect, by which a session of another client is told
// apart. Once connected the session takes a name of its own (see postgres_commit_outcome.h): this one, a dash
// and the hash of the connection's secret.
inline constexpr const char* kApplicationName = "Halvorin";
// The session's setting that holds the secrets of its connection's sessions (NoemSessie).
inline constexpr const char* kGeheimenInstelling = "halvorin.geheimen";

class PostgresConnection final : public Connection {
public:
    explicit PostgresConnection(const ConnectParams& p);

    ~PostgresConnection() override { Close(); }

    Engine engine() const override { return Engine::Postgres; }
    bool IsOpen() const override { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

    bool Closed() const override { return !conn_; }
    bool Busy() const override { return bezig_; }

    // Never waits: a connection found closed is begun again here and carried a step further at each later
    // look, so that a server that cannot be reached never holds up the screen that looks.
    bool CheckConnection() override;

    bool Connecting() const override { return herstartLoopt_; }
    std::vector<int> GivenUpSessionProcesses() const override { return oud_.Processen(); }

    void Close() override;

    std::int64_t Execute(std::string_view sql, const std::vector<Value>& params) override;

    QueryResult Query(std::string_view sql, const std::vector<Value>& params) override;

    void QueryRows(std::string_view sql, const std::vector<Value>& params,
                   const std::function<void(const std::vector<ResultColumn>&)>& columns,
                   const std::function<void(const std::vector<Value>&)>& perRow) override;

    // The result's columns with their names, kinds and the table columns they come from; types gets the
    // server's type of each.
    std::vector<ResultColumn> Kolommen(PGresult* r, std::vector<Oid>& types);

    void BeginTrans() override;

    // A COMMIT whose answer never came (the user gave up waiting, the time ran out, the link broke) may have
    // been applied: the server got it. Its outcome is found out on a new connection from the mark the
    // transaction wrote (see postgres_commit_outcome.h), and only then told: stored (the call returns as a
    // commit does), not stored, or not yet known when the old session goes on with it longer than the user waits.
    void CommitTrans() override;

    void MarkCommitIn(const CommitMarkPlace& plaats, std::int64_t key) override;

    void MarkCommitInOwnRow(const CommitMarkPlace& plaats,
                            const std::vector<std::pair<std::string, Value>>& columns) override;

    std::string UnknownCommitRecord(std::int64_t nummer) override;

    std::optional<CommitOutcome> OutcomeOfRecordedCommit(const std::string& record,
                                                         std::span<const CommitMarkPlace* const> places) override;

    void MakeMarkRowsOwn(const CommitMarkPlace& plaats) override;

    std::int64_t CleanOldMarkRows(const CommitMarkPlace& plaats) override;

    CommitOutcome CommitOutcomeOf(std::int64_t nummer, bool wachten) override;

    void RollbackTrans() override;
    bool InTrans() const override { return inTrans_; }

    std::int64_t LastInsertId() override;

    std::vector<std::string> Tables() override;

    std::vector<CatalogColumn> Columns(const std::string& table) override;

    // Read from the catalogue alone, so that it never waits for a lock another session holds on the table.
    std::vector<bool> HasColumns(const std::string& table, const std::vector<std::string>& columns) override;

    std::vector<CatalogIndex> Indexes(const std::string& table) override;

    std::vector<CatalogForeignKey> ForeignKeys(const std::string& table) override;

    std::string ServerVersion() override;

    bool IsServerAdministrator() override;

    bool IsMemberOfRole(const std::string& role) override;

    bool HasTablePrivilege(const std::string& role, const std::string& table, const std::string& privilege) override;

    // An advisory lock of the transaction, its key a hash of the name.
    void TakeTransactionLock(const std::string& naam) override;

    bool SessionReadOnly() override;

    void MakeSessionWritable() override { Execute("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE", {}); }

    // Session-level advisory locks of the two-number form: the server keeps them across transactions and
    // rollbacks and drops them when the session ends, also when its program was killed.
    bool TakeSessionMark(std::int32_t a, std::int32_t b) override;

    void ReleaseSessionMark(std::int32_t a, std::int32_t b) override;

    bool SessionMarkHeld(std::int32_t a, std::int32_t b) override;

    // Read from the server's lock table, with the login and the client name of the holding session from its
    // activity view: any session of the database may take an advisory lock, also one of another client or of
    // a login outside the program's roles.
    MarkHolder HighestSessionMark(std::int32_t a) override;

    // The highest mark; one that a session this program gave up still holds counts as this connection's.
    MarkHolder HoogsteMerk(std::int32_t a);

    void ChangePassword(const std::string& login, const std::string& oldPassword,
                        const std::string& newPassword) override;

private:
    static std::string Trim(std::string s);

    static std::vector<std::string> Split(const std::string& s);

    // The user's message for a connection that broke: what happened and what to do; `code` is the server's code
    // of the error with which it ended the session (SluitCode).
    std::string Verbroken(const std::string& code) const;

    // Why the server ended the session, in words, by the code of its error; its own (English) text is not shown.
    static std::string RedenVerbroken(const std::string& code);

    // The code of the error with which the server ended the session: the failed statement's, else the one that
    // came while the session was idle.
    std::string SluitCode(const PGresult* r) const;

    // An error the server sends while no statement runs (the reason it ends the session) reaches the client as
    // a notice: its code is kept for the message, and the notice goes on to libpq's own handling.
    static void BijMededeling(void* zelf, const PGresult* r);

    std::string ServerNaam() const;

    // A server that restarted, or that ended an idle session, closes its end of the connection; the client
    // sees it only when it reads. Before a statement outside a transaction whatever the server sent is read;
    // a connection found closed is made again once with the same data (the login of this session), without
    // blocking and with the waiting note, and the session marks are taken again. An attempt a look began goes
    // on from where it is. Inside a transaction the transaction's work is gone with the session: the statement
    // fails, so that the caller rolls back.
    void HerstelVerbinding();

    // Reads, without waiting, whatever the server sent while the session was idle (the notice that it is shutting
    // down, the end of the connection), so that a closed connection shows as closed.
    void LeesWatBinnenkwam();

    // The end of the time a connection may take to be made.
    std::chrono::steady_clock::time_point VerbindGrens() const;

    // Why a connection was not made when it was given up before the server answered.
    std::string GeenVerbindingReden() const;

    // Begins making the connection again with the same data (the password as the connection keeps it); false
    // when it failed at once (the server refused).
    bool BeginHerstart();

    // Begins making a connection: a host name is looked up first on a thread of its own (VerbindStap begins the
    // connection itself once the addresses are there), anything else is begun at once.
    void BeginVerbinden();

    // Begins the connection to the given addresses with the connection's settings, in place of the one
    // before; the password is handed to it and forgotten here.
    void StartVerbinding(const TVerbindDoelen& doelen);

    // Why making the connection failed, in the client library's words.
    std::string VerbindFout() const;

    enum class Poging { Bezig, Gelukt, Mislukt };

    // One step of making the connection, waiting at most ms for the host name's addresses or the socket.
    Poging VerbindStap(int ms);

    // Carries a connection attempt (begun again, or the first) to its end: the first moment without anything
    // shown, then with the installed waiter, whose cancel gives the attempt up, as does the time limit. True when
    // the connection was made; afgebroken tells a give-up from a refusal.
    bool RondVerbindenAf(std::chrono::steady_clock::time_point grens, bool& afgebroken);

    // Gives the new session its name, made by the server from the connection's secret, and reads its process and
    // start: what knows it again as this program's should it be given up (see postgres_commit_outcome.h). The
    // session also keeps the secrets of its connection's sessions (its own and those of earlier runs whose saves
    // it was told), which only it can read: rows of marks those sessions wrote are its to delete
    // (MakeMarkRowsOwn). Throws AdoError.
    void NoemSessie();

    // After the connection was made again: the new session has none of the old one's prepared statements, and
    // the marks the server dropped with the old session are taken again; one that another session took since
    // stays his. A session this program gave up (its server stopped answering) may still hold marks: it is told
    // to end, and its marks count as this connection's until it has.
    void NaHerverbinden();

    // Who holds the mark: nobody, one of the sessions this program gave up, or another session.
    enum class Houder { Geen, Verlaten, Ander };
    Houder MerkHouder(std::int32_t a, std::int32_t b);

    void RequireOpen();

    void Simple(const char* sql);

    // A statement of a look from a timer (KortWachten) waits for a row or table that another session holds a
    // moment only, and then fails with the server's code for a lock not available: the look tries again at its
    // next turn, before the waiting note would show. One that may not wait at all (NietWachten) gives up at once
    // (the server's shortest wait, a millisecond: a zero would mean no limit). Every other statement waits as the
    // server's setting says. Inside a transaction the short wait is set for that transaction alone, before each
    // statement and its savepoint (a rollback to an earlier savepoint would undo it); outside one, for the
    // session.
    void ZetLockWacht();

    // As Fail, with the server's code of the error.
    [[noreturn]] void FailMetCode(const std::string& msg, const std::string& code);

    // One statement without parameters, as PQexec runs it, but waited for as every statement is.
    Result Exec(const char* sql);

    enum class Stand { Klaar, Bezig, Fout };

    // One look at the socket, waiting at most ms: sends what is still buffered and reads what came in.
    Stand Kijk(int ms);

    // Waits until stap reports the end of what it waits for; stap(ms) takes one look, waiting at most ms. The
    // first stilMs without anything shown (almost every wait ends far sooner), then with the installed waiter
    // (the note with "Annuleren"). False when the user cancelled or the time limit passed first.
    bool WachtOp(const std::function<bool(int)>& stap, std::chrono::steady_clock::time_point grens, int stilMs);

    // Waits until the answer to what was sent can be read. A statement unanswered after a second puts up the
    // installed waiter (the note with "Annuleren"); the user's cancel, or no answer within the time limit,
    // gives the connection up: a server that does not answer may be stopped or cut off, and a connection in the
    // middle of a statement cannot be used for another. The next statement makes a new one.
    void WachtOpAntwoord();

    // What became of a COMMIT whose answer never came (see CommitTrans); the given-up session is let finish it
    // meanwhile, also after a later connection is made again, as long as its outcome is not known. Not yet
    // known: the COMMIT stays under its number for a later look (CommitOutcomeOf).
    void ZoekCommitUitkomst(TOnbeantwoordeCommit commit, bool wachten);

    // The outcome of the COMMIT, looked up on the server (the connection made again where it was lost). While
    // the old session still runs the transaction the look is repeated every kUitkomstElkeMs, each time without
    // blocking, within one wait with the waiter's note: "Annuleren" or the statement time ends the look at once.
    // The connection counts as busy for the whole look, so that a look at the connection or a statement from a
    // timer starts nothing on it and no wait begins inside this one. Unknown when the server could not be asked.
    // Without `wachten` the look takes one round only, with no note: a session that still runs the transaction
    // leaves the outcome not known.
    CommitOutcome KijkNaarUitkomst(const TOnbeantwoordeCommit& commit, bool wachten);

    // A mark in a row of its own whose COMMIT is known stored: its row is deleted later (MarkCommitInOwnRow).
    void OutcomeBekend(const TCommitMerkPlaats& merk, CommitOutcome uitkomst);

    static std::string MerkLijst(const std::set<std::string>& merken);
    // The statement that deletes the rows of the marks given (one parameter, written as `parameter`: MerkLijst)
    // of the place: through its function where it has one, else by DELETE; its names in the program's schema.
    std::string WisMerkenOpdracht(const CommitMarkPlace& plaats, const std::string& parameter) const;
    // The condition that a row of marks (its columns prefixed with `p`) was written by a session whose secret
    // this session holds (NoemSessie).
    static std::string EigenMerkRij(const CommitMarkPlace& plaats, const std::string& p);
    // Makes the place's functions (deleteFunction, cleanFunction) where they are missing, in the table's schema,
    // and takes every right to delete, change or empty the table from the logins other than its owner.
    void MaakMerkFuncties(const CommitMarkPlace& plaats);
    void InEigenTransactie(const std::function<void()>& werk);

    // The secrets of the sessions whose rows of marks are this connection's, as one text.
    std::string EigenGeheimen() const;

    // The condition that a row of marks (its columns prefixed with `p`) is old and its session has ended.
    static std::string OudeMerkRij(const CommitMarkPlace& plaats, const std::string& p);

    // The rows of the marks known stored are deleted as the connection closes: the statement is sent without
    // waiting for its answer, so that a server that does not answer holds up nothing. A row left behind (the
    // server never got it) is deleted by nobody and harms nothing: no mark is ever made twice.
    void WisBekendeMerkenBijSluiten();

    // Gives the connection up in the middle of a statement: its socket is shut, so that libpq sees it closed.
    // The server's session may go on holding its marks until it notices; the next connection tells it to end.
    void GeefOp();

    // Sends with `zend` and reads the whole answer: the first failed result, else the last one; none when the
    // statement could not be sent (the connection's error says why).
    Result Uitvoer(const std::function<int()>& zend);

    // The program sends no COPY; one that came through anyway is ended so that the connection stays usable:
    // a COPY FROM STDIN gets its end with an error (the server rolls it back), the rows of a COPY TO STDOUT are
    // read and thrown away, waited for as an answer is (the note after a second, its cancel and the time limit
    // give the connection up). A COPY BOTH (replication) gives the connection up. False when the connection was
    // given up.
    bool BeeindigKopie(ExecStatusType soort);

    // The user's message for a server that stopped answering.
    std::string GeenAntwoord() const;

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
    Bewaard* ZoekBewaard(std::string_view sql, const std::vector<Value>& params);

    // Forgets a kept statement; its prepared form on the server is dropped later (LaatVrij).
    void VergeetOp(std::list<Bewaard>::iterator it);

    // Drops the prepared forms of forgotten statements on the server, outside a transaction only: there a
    // statement that fails (one the session dropped itself) spoils nothing.
    void LaatVrij();

    void Vergeet(Bewaard* b);

    // Forgets every kept statement without telling the server: its session is gone or dropped them itself.
    void VergeetBewaard();

    // Runs one statement; inside a transaction it runs under a savepoint that a failure rolls back to.
    // Queries and changes of rows are prepared on the server the second time their text runs, and run from
    // that prepared form after that, so that the server does not parse and plan them again.
    Result Run(std::string_view sql, const std::vector<Value>& params);

    // The table and column names of a result column, read from the catalogue once per table.
    void ResolveBase(Oid table, int attnum, ResultColumn& col);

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
    // The session's and the running transaction's short lock wait in milliseconds (ZetLockWacht); 0: the
    // server's setting.
    int kortSessie_ = 0;
    int kortInTransactie_ = 0;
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
    // The schema the program's objects live in, as a quoted name: the first schema of the session's search path
    // as the session began (the one the catalogue's lists read), read by NoemSessie. The program's own tables and
    // functions that this driver names are qualified with it (InSchema), so that an object of the same name that
    // another login made in another schema of the search path is never taken for one of the program's. Empty
    // when the search path names no schema that exists.
    std::string schema_;
    TSessie sessie_;
    // The secrets of earlier runs' sessions whose saves this connection was told stored.
    std::vector<std::string> geheimen_;
    std::map<Oid, TableNames> baseNames_;
};

} // namespace halvorin::ado::postgres
