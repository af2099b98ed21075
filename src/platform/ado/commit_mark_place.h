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
    constexpr bool OwnRow() const { return !keyColumn || !*keyColumn; }
};

} // namespace halvorin::ado
