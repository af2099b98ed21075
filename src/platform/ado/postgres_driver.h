#pragma once

#include "platform/ado/ado_connection.h"

namespace halvorin::ado {

// The shared office database on a PostgreSQL server. The connection is made from the separate fields of the
// parameters (never from a connection string), talks UTF-8 with standard-conforming string literals, and runs
// every statement inside a transaction under a savepoint, so that a failed statement undoes only itself, as it
// does on SQLite, instead of spoiling the rest of the transaction.
std::unique_ptr<Connection> OpenPostgresConnection(const ConnectParams& params);

// The SQL text with its "?" parameters numbered "$1", "$2", ... for the server; question marks inside string
// literals, quoted names and comments are left alone. `count` receives the number of parameters.
std::string NumberParameters(std::string_view sql, int& count);

} // namespace halvorin::ado
