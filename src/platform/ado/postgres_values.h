#pragma once

// The PostgreSQL driver's reading of result values: the kind of a column by the server's type id, and a value of
// a result (text form) as the layer's value, in the system's texts (see postgres_driver.cpp).

#include "platform/ado/ado_connection.h"

#include <libpq-fe.h>

namespace halvorin::ado {

// The server's type id of bytea, which a blob parameter is sent as.
inline constexpr Oid kPgBytea = 17;

// The kind of a result column of the server's type.
ColumnType PgKolomSoort(Oid oid);
// The value of a result's cell, of the column's server type; a text converted to the system's texts.
Value PgLeesWaarde(const PGresult* r, int row, int col, Oid type);
// As PgLeesWaarde, into a value of a row buffer: a text goes into the value's own memory, which it keeps from row
// to row; plain ASCII is the same text in both encodings.
void PgLeesWaardeIn(const PGresult* r, int row, int col, Oid type, Value& v);

} // namespace halvorin::ado
