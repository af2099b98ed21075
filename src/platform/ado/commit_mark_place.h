#pragma once

namespace halvorin::ado {

// A place where a transaction writes the mark of its COMMIT (Connection::MarkCommitIn, MarkCommitInOwnRow): a
// constant of the program's own code. The names become part of statements; they never come from anywhere else.
// A record of an unanswered COMMIT (Connection::UnknownCommitRecord) names its place by the key alone.
struct CommitMarkPlace {
    const char* key; // a short name of the place, the same in every version of the program
    const char* table;
    const char* markColumn;
    const char* keyColumn; // the key column of the row whose mark column takes the mark; empty: a row of its own
    // Of a row of its own, the columns the server fills in itself as a row is written: the name of the session
    // that wrote it (see the PostgreSQL driver's session names), that session's process, and the time (UTC);
    // empty: the table has none. With them a login deletes only the rows of its own sessions, and old rows of
    // sessions that have ended (Connection::MakeMarkRowsOwn, CleanOldMarkRows).
    const char* sessionColumn = "";
    const char* processColumn = "";
    const char* writtenColumn = "";
    // Of such a row, the server's functions through which a login deletes rows without any right to delete on
    // the table (a right to delete would also let a login lock the whole table and so hold every colleague's
    // save): the first deletes the rows of the marks given that a session of its own connection wrote, the
    // second the old rows of sessions that have ended; each returns how many it deleted. Empty: rows are
    // deleted by DELETE (the rights and the table's rules decide which).
    const char* deleteFunction = "";
    const char* cleanFunction = "";
    constexpr bool OwnRow() const { return !keyColumn || !*keyColumn; }
};

// How long a row of its own (OwnRow) is kept at least, counted by the server's clock from when it was written.
// A program that is killed never deletes the row of its last save, so the rows of programs that no longer run
// are cleaned away once they are this old (see the program's connect). A row written by a session is never
// older than that session: a mark whose row is missing is read as "not stored" only while the session that
// wrote it started less than this period ago (one day of it kept as a margin for the server's clock); later
// its row may have been cleaned, and what became of the save cannot be found out any more.
inline constexpr int kMerkRijBewaarDagen = 30;

} // namespace halvorin::ado
