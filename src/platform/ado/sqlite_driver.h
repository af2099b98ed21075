#pragma once

#include "platform/ado/ado_connection.h"

namespace halvorin::ado {

// The single-file office database on SQLite. Each connection runs with foreign keys enforced, the
// write-ahead log, and waits up to the command time-out for another connection's write lock instead of failing
// at once; past a second that wait shows the installed database waiter's note with "Annuleren". Transactions begin IMMEDIATE: the write lock is taken at the start, so
// two writers never deadlock halfway.
std::unique_ptr<Connection> OpenSqliteConnection(const ConnectParams& params);

} // namespace halvorin::ado
