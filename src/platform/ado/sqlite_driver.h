#pragma once

#include "platform/ado/ado_connection.h"

namespace halvorin::ado {

// The single-file office database on SQLite. Each connection runs with foreign keys enforced, the
// write-ahead log, and a busy timeout of the command time-out, so that a second connection waits for a
// writer instead of failing at once. Transactions begin IMMEDIATE: the write lock is taken at the start, so
// two writers never deadlock halfway.
std::unique_ptr<Connection> OpenSqliteConnection(const ConnectParams& params);

} // namespace halvorin::ado
