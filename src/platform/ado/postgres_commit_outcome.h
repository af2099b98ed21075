#pragma once

// What became of a COMMIT whose answer never came, on the PostgreSQL server (the driver's own part; see
// postgres_driver.cpp). The user gave up waiting, the time ran out or the link broke while the COMMIT was on
// its way: the server may have applied it. Three things tell:
// - the mark: a text no other transaction gets, which the transaction wrote into a row of its own
//   (Connection::MarkCommitInOwnRow); the COMMIT was applied exactly when that row exists, whatever later
//   transactions wrote. Written into a column of a row that later saves write too (Connection::MarkCommitIn),
//   the mark tells only while nobody wrote the column since: the column then holds either the mark (stored)
//   or what it held before (not stored); anything else cannot tell. A number of the server's own (a
//   transaction id) is no such proof: after a crash the server gives the lost transaction's number to the
//   next one;
// - the old connection: the session that ran the COMMIT, known by its server process and the time that
// process
//   started (a later process may get the same number), compared as a time, never as a text that depends on
//   the session's time zone and date style. While it still runs its transaction the outcome is not known;
//   once it has ended, or waits idle, the transaction has ended and its mark is read. A session that waits
//   idle inside its transaction never got the COMMIT: it is told to end (its transaction is undone), and once
//   it has, the mark is read; where the server does not let this login end it, it counts as not running;
// - the look: the statements that read both, on the new connection, one at a time without blocking
// (TUitkomstBlik).

#include "platform/ado/ado_connection.h"

#include <libpq-fe.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace halvorin::ado {

// A new mark for a transaction's COMMIT: 32 hexadecimal digits from the system's random source.
std::string NieuwCommitMerk();

// Where a transaction wrote its mark: a row of its own in the table, whose mark column holds it (eigenRij),
// or the mark column of the row whose key column holds the key.
struct TCommitMerkPlaats {
    std::string tabel, sleutelKolom, merkKolom;
    std::int64_t sleutel = 0;
    bool eigenRij = false;
    std::string merk;   // empty: the transaction wrote none
    std::string vorige; // in a row's column: what the column held before the transaction wrote the mark
};

// A COMMIT that was sent and never answered.
struct TOnbeantwoordeCommit {
    int proces = 0;          // the server process of the session that ran it
    std::string
        sessieStart; // the time that process started, in seconds since 1970 (UTC) as the server wrote them
    TCommitMerkPlaats merk;
};

// The statement that writes the mark into its row ("?" its parameters: the mark, the key).
std::string MerkSchrijfOpdracht(const TCommitMerkPlaats& plaats);
// The COMMIT as one line of text, to be looked up by a later run of the program, and read back; false when
// the line is no such text.
std::string CommitRegel(const TOnbeantwoordeCommit& commit);
bool LeesCommitRegel(const std::string& regel, TOnbeantwoordeCommit& commit);

// One look at the outcome, on a connection that is open and idle: the mark first (found: stored), else whether
// the old session still runs its transaction, and once it no longer does the mark once more. Statements are sent
// and read without blocking: Stap takes one look at the socket (kijk waits at most ms for it) and says whether
// the look has its answer. The caller waits between the rounds of a session that still runs.
class TUitkomstBlik {
public:
    enum class Stand { Klaar, Bezig, Fout };
    using TKijk = std::function<Stand(int ms)>;

    TUitkomstBlik(PGconn* conn, const TOnbeantwoordeCommit& commit, TKijk kijk);
    // One step; true when the look has ended (Uitkomst then holds its result).
    bool Stap(int ms);
    // Stored or not stored once known; Unknown while the old session still runs the transaction, or when the
    // server could not be asked (Fout); NotKnowable when the transaction wrote no mark, or a later
    // transaction wrote over the column that held it.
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
    TKijk kijk_;
    Vraag vraag_ = Vraag::Merk;
    bool gevraagd_ = false, fout_ = false, looptNog_ = false, klaar_ = false;
    Connection::CommitOutcome uitkomst_ = Connection::CommitOutcome::Unknown;
};

// The sessions this program gave up in the middle of a statement (their server stopped answering, or the user
// gave up waiting) and that have not been seen to end: the marks they still hold count as the connection's, and
// one of them that still runs a COMMIT whose outcome is not known is let finish it.
class TOudeSessies {
public:
    void Verlaten(int proces);
    const std::vector<int>& Processen() const { return verlaten_; }
    // The processes as an array literal for the server.
    std::string Lijst() const;
    // The given-up sessions are told to end, but those that still run a COMMIT whose outcome is not known.
    void BeeindigNaHerverbinden(Connection& c) const;
    // Whether the process is one of the given-up sessions.
    bool IsVerlaten(int proces) const;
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
    std::vector<int> verlaten_;
    std::set<std::pair<std::int32_t, std::int32_t>> viaOud_;
};

// The messages of an unanswered COMMIT found not stored, and whose outcome is not known yet; `server` names the
// server.
std::string NietOpgeslagenNaGeenAntwoord(const std::string& server);
std::string NogNietBekendNaGeenAntwoord(const std::string& server);
// The message of an unanswered COMMIT whose outcome cannot be found out (the transaction wrote no mark).
std::string NietNaTeGaanNaGeenAntwoord(const std::string& server);

} // namespace halvorin::ado
