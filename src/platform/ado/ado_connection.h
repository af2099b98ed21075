#pragma once

// Our own small data-access layer in place of the connection, command, recordset and catalogue components the
// program was written against. Two drivers: an SQLite file (the single-file office database) and a PostgreSQL
// server (the shared office database).
//
// All texts that cross this interface are system texts (Windows-1252): SQL text, parameters, results, names
// and error messages. The drivers convert them to UTF-8 for the engines and back.
//
// Parameters are written "?" in SQL text on both engines. A connection belongs to one thread at a time; a
// thread that queries on its own opens a connection of its own.

#include "platform/ado/ado_value.h"
#include "platform/ado/commit_mark_place.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::ado {

enum class Engine { Sqlite, Postgres };

// What the connection opens. Texts are system texts. For PostgreSQL the fields go to the client library one by
// one (never through a connection string that a setting could extend).
struct ConnectParams {
    Engine engine = Engine::Sqlite;
    std::string databaseFile;      // SQLite: the database file
    bool createIfMissing = false;  // SQLite: create an empty file when there is none
    std::string host;              // PostgreSQL: host name, address or socket folder
    std::string port;              // PostgreSQL: empty for the default port
    std::string database;          // PostgreSQL: database name
    std::string user;              // PostgreSQL: empty to log in as the operating-system user
    std::string password;          // PostgreSQL: empty when none is given
    int connectTimeoutSeconds = 120;
    int commandTimeoutSeconds = 120; // the time a statement may wait for locks (SQLite) or run (PostgreSQL)
};

// The kind of a result column, as far as the layer needs it.
enum class ColumnType { Unknown, Integer, Float, Text, Blob, DateTime, Boolean };

struct ResultColumn {
    std::string name;
    ColumnType type = ColumnType::Unknown;
    std::string baseTable;  // the table and column a plain column comes from, empty for an expression
    std::string baseColumn;
};

struct QueryResult {
    std::vector<ResultColumn> columns;
    std::vector<std::vector<Value>> rows;
    // Index of a column by name, compared without regard to case; -1 when absent.
    int ColumnIndex(std::string_view name) const;
};

// Catalogue entries. Names are as the engine keeps them (PostgreSQL folds unquoted names to lower case);
// callers compare them without regard to case.
struct CatalogColumn {
    std::string name;
    std::string typeName;
    bool nullable = true;
    bool primaryKey = false;
    // The column's default as the engine keeps its expression; empty when it has none.
    std::string defaultValue;
};
struct CatalogIndex {
    std::string name;
    std::vector<std::string> columns;
    bool unique = false;
    bool primaryKey = false;
};
struct CatalogForeignKey {
    std::string name; // empty on SQLite, which keeps no names for them
    std::vector<std::string> columns;
    std::string referencedTable;
    std::vector<std::string> referencedColumns;
};

// One error the engine reported, as the error list of the connection keeps it.
struct ErrorEntry {
    std::string source;
    std::string description;
};

class Connection {
public:
    virtual ~Connection() = default;

    virtual Engine engine() const = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    // Whether the program closed the connection (Close): unlike one whose link broke, it is never made again
    // by itself.
    virtual bool Closed() const { return !IsOpen(); }

    // Runs a statement without a result set; the number of rows it changed. Throws AdoError.
    virtual std::int64_t Execute(std::string_view sql, const std::vector<Value>& params = {}) = 0;
    // Runs a query and reads all its rows. Throws AdoError.
    virtual QueryResult Query(std::string_view sql, const std::vector<Value>& params = {}) = 0;
    // Runs a query and hands its rows one at a time to perRow, without keeping them: for a long list that the
    // caller turns into rows of its own. The row is a buffer that the next row overwrites. `columns` is called
    // once, before the first row, with the result's columns; a column without a declared type may stay Unknown
    // there. The rows and their values are those that Query gives. An exception of a callback ends the query
    // and goes on to the caller. Throws AdoError.
    virtual void QueryRows(std::string_view sql, const std::vector<Value>& params,
                           const std::function<void(const std::vector<ResultColumn>& columns)>& columns,
                           const std::function<void(const std::vector<Value>& row)>& perRow);

    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
    virtual bool InTrans() const = 0;

    // The id of the last row inserted through this connection into a table with an autonumber column.
    virtual std::int64_t LastInsertId() = 0;

    virtual std::vector<std::string> Tables() = 0;
    virtual std::vector<CatalogColumn> Columns(const std::string& table) = 0;
    // Of each name, whether the table has a column by that name (compared without regard to case); all false
    // when there is no such table.
    virtual std::vector<bool> HasColumns(const std::string& table, const std::vector<std::string>& columns);
    virtual std::vector<CatalogIndex> Indexes(const std::string& table) = 0;
    virtual std::vector<CatalogForeignKey> ForeignKeys(const std::string& table) = 0;
    // The engine's version text.
    virtual std::string ServerVersion() = 0;
    // Whether the logged-in account administers the whole server (never for a database file).
    virtual bool IsServerAdministrator() = 0;
    // Whether the login of the session is a member of the role, also through another role; never on a database
    // file, which has no roles. Throws AdoError (among others when there is no such role).
    virtual bool IsMemberOfRole(const std::string& /*role*/) { return false; }
    // Whether the login of the session (or the role, when one is named) holds the privilege (SELECT, INSERT,
    // DELETE ...) on the table named as the catalogue keeps it; always on a database file, which has no logins.
    // Throws AdoError.
    virtual bool HasTablePrivilege(const std::string& /*role*/, const std::string& /*table*/,
                                   const std::string& /*privilege*/)
    {
        return true;
    }
    // Holds a lock named by the text until the running transaction ends; another session that asks for the same
    // lock waits for it. Nothing on a database file, whose transaction holds the whole file. Throws AdoError.
    virtual void TakeTransactionLock(const std::string& /*name*/) {}
    // Whether the session takes no changes (the server's read-only state, which the session keeps from its
    // start), and makes a session that did writable again once the server takes changes. Never on a database
    // file, whose state is read at each statement. Throw AdoError.
    virtual bool SessionReadOnly() { return false; }
    virtual void MakeSessionWritable() {}
    // Gives a server login a new password after checking the old one by logging in with it. The passwords
    // never appear in SQL text: the server receives only the new password's hash. A database file has no
    // logins and refuses. Throws AdoError.
    virtual void ChangePassword(const std::string& login, const std::string& oldPassword,
                                const std::string& newPassword) = 0;

    // Session marks: a mark, named by two non-negative numbers, that a session holds until it gives it back or
    // ends, however it ends. The engine drops the marks of a session that is gone by itself: PostgreSQL a
    // session's advisory locks when its connection closes, the kernel a process's lock on a byte of the file
    // beside an SQLite database when the process ends. So a mark tells another session whether the session
    // that took something still runs.
    // Takes the mark; false when another session holds it. A mark this connection holds is taken already.
    virtual bool TakeSessionMark(std::int32_t a, std::int32_t b) = 0;
    // Gives the mark back; nothing when this connection does not hold it.
    virtual void ReleaseSessionMark(std::int32_t a, std::int32_t b) = 0;
    // Whether any session, this one included, holds the mark.
    virtual bool SessionMarkHeld(std::int32_t a, std::int32_t b) = 0;
    // Of the marks with first number a, the one with the highest second number that any session holds, this
    // one included, and who holds it.
    struct MarkHolder {
        bool held = false;   // some session holds a mark with first number a
        std::int32_t b = 0;  // the highest such mark's second number
        bool own = false;    // this connection holds it
        std::string login;   // the login of the session that holds it, where the engine has logins
        bool program = true; // that session is one of this program's (not of another client of the server)
        // The marks of other sessions cannot all be seen: the file that keeps them is not the one that other
        // running sessions may have used (SQLite, after that file was deleted or replaced).
        bool uncertain = false;
    };
    virtual MarkHolder HighestSessionMark(std::int32_t a) = 0;
    // The marks this connection holds.
    const std::set<std::pair<std::int32_t, std::int32_t>>& HeldSessionMarks() const { return marks_; }

    // A look at the connection that costs the server nothing: reads what the server sent meanwhile, without
    // waiting, and makes a connection found closed again (with its marks), waiting at most about a second for
    // the server. True when the connection is open afterwards. While a statement or a transaction runs it
    // changes nothing. A database file is always open.
    virtual bool CheckConnection() { return IsOpen(); }
    // Whether a statement is waiting for its answer (a look or a statement from a timer meanwhile must wait).
    virtual bool Busy() const { return false; }
    // Whether a look began making a closed connection again and its server has not answered yet: later looks
    // carry it on without waiting.
    virtual bool Connecting() const { return false; }
    // The server processes of sessions this connection gave up in the middle of a statement and that have not
    // been seen to end: the marks they may still hold count as this connection's.
    virtual std::vector<int> GivenUpSessionProcesses() const { return {}; }
    // How many times the connection was made again since it was opened: a session that ended (a server that
    // restarted, a connection given up) lost its marks for that time.
    std::uint64_t Reconnections() const { return reconnections_; }
    // The marks this connection held and could not take again when it was made again: another session took
    // them while the connection was gone.
    const std::set<std::pair<std::int32_t, std::int32_t>>& LostSessionMarks() const { return lostMarks_; }

    // Writes a mark of the running transaction (a text no other transaction gets) into the row whose key column
    // holds `key`, in a text column, so that should the answer to its COMMIT never come, the outcome is read from
    // whether that row holds the mark: the transaction's own write, never a number of the server's that a crash
    // can give to another transaction. The last row named counts. Nothing on a database file, whose COMMIT is
    // answered on this machine. Throws AdoError.
    virtual void MarkCommitIn(const CommitMarkPlace& /*place*/, std::int64_t /*key*/) {}
    // As MarkCommitIn, but the mark is a new row of the place's table of its own (its mark column holds it, with
    // the other columns given), so that no later transaction can write over it: the outcome is read from whether
    // the row exists. A transaction has one such row: a second call adds nothing. The connection deletes the
    // rows of its marks once their outcome is known, in the next transaction that writes a mark into the
    // table and when it closes. Throws AdoError.
    virtual void MarkCommitInOwnRow(const CommitMarkPlace& /*place*/,
                                    const std::vector<std::pair<std::string, Value>>& /*columns*/)
    {
    }

    // Makes the rows of marks of the place (a row of its own with the columns the server fills in) deletable by a
    // login other than the table's owner only where they are rows of a session of its own connection (one whose
    // secret it holds: it cannot be told from the name others see), or old rows of sessions that have ended (as
    // CleanOldMarkRows cleans them); reading and adding rows stay as they are. Left as it is where that holds
    // already; nothing on a database file, which has no logins. Throws AdoError.
    virtual void MakeMarkRowsOwn(const CommitMarkPlace& /*place*/) {}
    // Deletes the rows of marks of the place that no program needs any more: older than kMerkRijBewaarDagen
    // by the server's clock, and written by a session that no longer runs (no session has its process and
    // name). A lock that another session holds on the table or a row is waited for a moment only: the statement
    // then fails, and the rows wait for a later connect. The number of rows deleted; nothing on a database file.
    // Throws AdoError.
    virtual std::int64_t CleanOldMarkRows(const CommitMarkPlace& /*place*/) { return 0; }

    // What the last CommitTrans came to. Answered: the engine answered it (a failure was thrown as ever). The
    // others are of a COMMIT that was sent and never answered, found out afterwards on a new connection:
    // stored (the call returned), not stored, or not known yet (both thrown). NotKnowable: the transaction
    // wrote no mark (the database has no place for it), or a later transaction wrote over it: what became of
    // the COMMIT cannot be found out, then or later.
    enum class CommitOutcome { Answered, StoredAfterLostAnswer, NotStored, Unknown, NotKnowable };
    CommitOutcome LastCommitOutcome() const { return commitUitkomst_; }
    // The connection's number of the COMMIT whose outcome the last CommitTrans left not yet known; 0 otherwise.
    std::int64_t UnknownCommitTransaction() const { return onbekendeTransactie_; }
    // What became of the COMMIT of that number, found out on the server from its mark (MarkCommitIn): stored or
    // not stored once that is known; Unknown while the session that ran it still runs its transaction, when the
    // transaction wrote no mark, or when the server could not be asked. With `wachten` the look waits (with the
    // waiter's note) while that session runs on, until the user gives the wait up or its time passes; without,
    // it takes one round, with no note. An outcome once known is told the same at every later ask.
    virtual CommitOutcome CommitOutcomeOf(std::int64_t /*transactie*/, bool /*wachten*/)
    {
        return CommitOutcome::Unknown;
    }
    // The COMMIT of that number whose outcome is not known yet, as one line of text that a later run of the
    // program hands to OutcomeOfRecordedCommit; empty when there is none.
    virtual std::string UnknownCommitRecord(std::int64_t /*transactie*/) { return {}; }
    // What became of such a COMMIT of an earlier run, looked up once without a wait; Unknown while its
    // session still runs it or when the server could not be asked. A mark in a row of its own counts only when
    // the session whose secret the record carries wrote that row: another's row, or a record of a session that
    // could not be named, or one an earlier version of the program wrote, is NotKnowable (the last two without a
    // look). Nothing (no look at all) for a record that is none this connection writes: one that does not parse,
    // or that names a place of a mark not among `places` (the places the program writes marks to).
    virtual std::optional<CommitOutcome> OutcomeOfRecordedCommit(const std::string& /*record*/,
                                                                 std::span<const CommitMarkPlace* const> /*places*/)
    {
        return std::nullopt;
    }

    // The errors of the last failed call (until ClearErrors).
    const std::vector<ErrorEntry>& Errors() const { return errors_; }
    void ClearErrors() { errors_.clear(); }

    // The exact name of a table as the catalogue keeps it (found without regard to case); empty when none.
    std::string FindTable(const std::string& name);

protected:
    [[noreturn]] void Fail(const std::string& source, const std::string& description);
    std::vector<ErrorEntry> errors_;
    std::set<std::pair<std::int32_t, std::int32_t>> marks_;
    std::uint64_t reconnections_ = 0;
    std::set<std::pair<std::int32_t, std::int32_t>> lostMarks_;
    CommitOutcome commitUitkomst_ = CommitOutcome::Answered;
    std::int64_t onbekendeTransactie_ = 0;
};

// How the calling thread waits for a statement that the server has not answered within a second: returns
// once klaar() is true; calls annuleer() when the user gives up waiting, after which klaar() is true at its next
// call and the statement fails with the message that the server does not answer. Without an installed waiter
// the thread waits until the answer or the time limit.
using TDatabaseWachter =
    std::function<void(const std::function<bool()>& klaar, const std::function<void()>& annuleer)>;
// Installs the waiter (an empty one for the plain wait); returns the one installed before.
TDatabaseWachter InstalleerDatabaseWachter(TDatabaseWachter wachter);
// What the calling thread waits for while the waiter runs, so that its note can say so: a statement's answer, the
// server taking the connection, the answer to a save's COMMIT, or the look at what became of a save whose COMMIT
// got no answer.
enum class TWachtSoort { Antwoord, Verbinding, Opslaan, UitkomstOpslaan };
TWachtSoort HuidigeWachtSoort();

// A session that holds what the calling thread's statement waits for: its login, the program it named itself
// after (empty when it gave none) and since when its transaction runs (seconds since 1970; unknown when the
// server does not show it to this login).
struct TSlotHouder {
    std::string login;
    std::string programma;
    std::optional<std::int64_t> sinds;
};
// The sessions that hold what the calling thread's statement waits for, while the waiter runs; empty while they
// are not known (not yet asked, nobody, or the server would not tell).
std::vector<TSlotHouder> HuidigeSlotHouders();

// Opens a connection; throws AdoError with the engine's message when it cannot.
std::unique_ptr<Connection> OpenConnection(const ConnectParams& params);

// An identifier between double quotes, as both engines read it.
std::string QuoteIdentifier(std::string_view name);

// The SQL text as the engine receives it: on PostgreSQL with its "?" parameters numbered "$1", "$2", ...;
// on SQLite as it is.
std::string SqlAlsVerstuurd(Engine engine, std::string_view sql);

} // namespace halvorin::ado
