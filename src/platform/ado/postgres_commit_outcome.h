#pragma once

// What became of a COMMIT whose answer never came, on the PostgreSQL server (the driver's own part; see
// postgres_driver.cpp). The user gave up waiting, the time ran out or the link broke while the COMMIT was on
// its way: the server may have applied it. Three things tell:
// - the mark: a text no other transaction gets, which the transaction wrote into a row of its own
//   (Connection::MarkCommitInOwnRow); the COMMIT was applied exactly when that row exists, whatever later
//   transactions wrote, as long as the row cannot have been cleaned away yet (kMerkRijBewaarDagen): for a
//   session that started longer ago, a missing row tells nothing. Written into a column of a row that later
//   saves write too (Connection::MarkCommitIn), the mark tells only while nobody wrote the column since: the
//   column then holds either the mark (stored) or what it held before (not stored); anything else cannot tell.
//   A number of the server's own (a transaction id) is no such proof: after a crash the server gives the lost
//   transaction's number to the next one;
// - the old connection: the session that ran the COMMIT, known for certain (TSessie): by its server process, the
//   time that process started (a later process may get the same number), compared as a time, never as a text
//   that depends on the session's time zone and date style, and by the name the connection gave it. While it
//   still runs its transaction the outcome is not known; once it has ended, or waits idle, the transaction has
//   ended and its mark is read. A session that waits idle inside its transaction never got the COMMIT: it is
//   told to end (its transaction is undone), and once it has, the mark is read; where the server does not let
//   this login end it, the outcome stays not known;
// - the look: the statements that read both, on the new connection, one at a time without blocking
//   (TUitkomstBlik).
//
// The program ends a session, or counts the marks it holds as its own, only when that session is provably one
// of its own: its process, its start and its name all three alike. The name is "Halvorin-" and a hash of a
// secret that the connection drew at random and keeps (and writes into the record of an unanswered COMMIT);
// the server makes the name from the secret, so that nobody who sees the name can tell the secret, and a
// record that does not carry a session's secret cannot name that session.

#include "platform/ado/ado_connection.h"

#include <libpq-fe.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::ado {

// 32 hexadecimal digits from the system's random source: a new mark for a transaction's COMMIT, or the secret a
// connection draws for its sessions' names.
std::string NieuwMerkOfGeheim();

// The SQL expression of the session name made from the secret that the expression `geheim` gives (a text).
std::string SessieNaamUit(const std::string& geheim);

// A server session of this program's: its process, the time that process started in seconds since 1970 (UTC)
// as the server wrote them, and the secret its name was made from (see above).
struct TSessie {
    int proces = 0;
    std::string start;
    std::string geheim;
};

// Where a transaction wrote its mark: a row of its own in the place's table, whose mark column holds it, or the
// mark column of the row whose key column holds the key.
struct TCommitMerkPlaats {
    const CommitMarkPlace* plaats = nullptr; // none: the transaction wrote no mark
    std::int64_t sleutel = 0;
    std::string merk;
    std::string vorige; // in a row's column: what the column held before the transaction wrote the mark
    // In a row of its own: the row counts only when the session whose secret the COMMIT's record carries wrote
    // it (its session column holds that session's name); a row of another session's tells nothing.
    bool eigenSessie = false;
};

// A COMMIT that was sent and never answered, and the session that ran it.
struct TOnbeantwoordeCommit {
    TSessie sessie;
    TCommitMerkPlaats merk;
};

// The name of one of the program's tables or functions, qualified with the schema the program's objects live
// in (a quoted name; empty: the name as it is), so that no object of the same name elsewhere on the session's
// search path, made by another login, is taken for it.
std::string InSchema(const std::string& schema, const std::string& naam);
// The statement that writes the mark into its row ("?" its parameters: the mark, the key), in the schema.
std::string MerkSchrijfOpdracht(const CommitMarkPlace& plaats, const std::string& schema);
// The COMMIT as one line of text, to be looked up by a later run of the program, and read back: a line names its
// place of the mark by the place's key among `plaatsen`, and holds numbers, a time, the secret and marks, each
// of its own form (or, for a session that could not be named, process 0 and neither start nor secret); false
// for any other line (also one an earlier version of the program wrote).
std::string CommitRegel(const TOnbeantwoordeCommit& commit);
bool LeesCommitRegel(const std::string& regel, std::span<const CommitMarkPlace* const> plaatsen,
                     TOnbeantwoordeCommit& commit);
// Whether the line has the form an earlier version of the program wrote (nine fields, table and column names
// among them): what became of such a save cannot be found out safely, and nothing of the line is used.
bool IsOudeCommitRegel(const std::string& regel);

// One look at the outcome, on a connection that is open and idle: the mark first (found: stored), else whether
// the old session still runs its transaction, and once it no longer does the mark once more. Statements are sent
// and read without blocking: Stap takes one look at the socket (kijk waits at most ms for it) and says whether
// the look has its answer. The caller waits between the rounds of a session that still runs.
class TUitkomstBlik {
public:
    enum class Stand { Klaar, Bezig, Fout };
    using TKijk = std::function<Stand(int ms)>;

    // `schema`: the schema of the place's table (InSchema).
    TUitkomstBlik(PGconn* conn, const TOnbeantwoordeCommit& commit, std::string schema, TKijk kijk);
    // One step; true when the look has ended (Uitkomst then holds its result).
    bool Stap(int ms);
    // Stored or not stored once known; Unknown while the old session still runs the transaction, or when the
    // server could not be asked (Fout); NotKnowable when the transaction wrote no mark, a later transaction
    // wrote over the column that held it, or its row of its own is missing and may have been cleaned away.
    Connection::CommitOutcome Uitkomst() const { return uitkomst_; }
    // The old session still ran its transaction at the last round: a next round may tell more.
    bool LooptNog() const { return looptNog_; }
    // The server could not be asked (the connection broke, or a statement failed).
    bool Fout() const { return fout_; }
    // A statement is sent and its answer not read: the connection is in the middle of it.
    bool Gevraagd() const { return gevraagd_; }
    // Begins a new round (the caller's wait between rounds is over).
    void NieuweRonde();

private:
    enum class Vraag { Merk, Sessie, Beeindig, MerkNaEinde };
    bool Verstuur();
    bool Verwerk(PGresult* r);

    PGconn* conn_;
    const TOnbeantwoordeCommit& commit_;
    std::string schema_;
    TKijk kijk_;
    Vraag vraag_ = Vraag::Merk;
    bool gevraagd_ = false, fout_ = false, looptNog_ = false, klaar_ = false;
    Connection::CommitOutcome uitkomst_ = Connection::CommitOutcome::Unknown;
};

// The sessions this program gave up in the middle of a statement (their server stopped answering, or the user
// gave up waiting) and that have not been seen to end: the marks they still hold count as the connection's, and
// one of them that still runs a COMMIT whose outcome is not known is let finish it. A session counts as one of
// them only while its process, start and name are all alike (kIsVerlaten): a session that got the process
// number of one that ended is another's, whoever's it is.
class TOudeSessies {
public:
    // The condition that the session of pg_stat_activity named `s` is one of the given-up sessions, with its
    // three parameters (Parameters).
    static const std::string kIsVerlaten;
    void Verlaten(const TSessie& sessie);
    std::vector<int> Processen() const;
    std::vector<Value> Parameters() const { return Parameters(verlaten_); }
    // The given-up sessions are told to end, but those that still run a COMMIT whose outcome is not known.
    void BeeindigNaHerverbinden(Connection& c) const;
    // A mark such a session still holds for the connection.
    void HoudtMerk(std::int32_t a, std::int32_t b) { viaOud_.insert({a, b}); }
    // Forgets a mark held through a given-up session; false when it was not one.
    bool VergeetMerk(std::int32_t a, std::int32_t b) { return viaOud_.erase({a, b}) > 0; }
    bool HeeftMerken() const { return !viaOud_.empty(); }
    // Takes over the marks a given-up session held, once it has ended.
    void NeemMerkenOver(Connection& c);
    // Forgets the given-up sessions that have ended: their marks are gone, and a later session of the server
    // with the same process number is not this program's.
    void VergeetBeeindigde(Connection& c);
    void VergeetMerken() { viaOud_.clear(); }

    // The COMMITs whose outcome is not known yet, by the number the connection gave them.
    std::map<std::int64_t, TOnbeantwoordeCommit> onbeslist;
    // Those whose outcome was found out later: each one that asks after such a COMMIT is told the same.
    std::map<std::int64_t, Connection::CommitOutcome> beslist;

private:
    static std::vector<Value> Parameters(const std::vector<TSessie>& sessies);
    std::vector<TSessie> verlaten_;
    std::set<std::pair<std::int32_t, std::int32_t>> viaOud_;
};

// The messages of an unanswered COMMIT found not stored, and whose outcome is not known yet; `server` names the
// server.
std::string NietOpgeslagenNaGeenAntwoord(const std::string& server);
std::string NogNietBekendNaGeenAntwoord(const std::string& server);
// The message of an unanswered COMMIT whose outcome cannot be found out (the transaction wrote no mark).
std::string NietNaTeGaanNaGeenAntwoord(const std::string& server);

} // namespace halvorin::ado
