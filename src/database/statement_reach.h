#pragma once

// Which rows a statement text reaches, as far as its words show it: the data module refuses a change that
// reaches every row of its table because its condition came out empty, and every statement of a kind whose
// reach the text does not show (only the kinds the program itself sends are read and let through). The text
// is read by the lexical rules of the engine that will run it (its comments, quoted texts and names), so that
// a WHERE counts only where the engine sees the clause; a statement that would change those rules for the
// texts after it is refused. The text given must be the one the engine gets (on PostgreSQL with its
// parameters numbered).

#include "platform/ado/ado_connection.h"

#include <string_view>

namespace halvorin {

enum class TOpdrachtBereik {
    Begrensd,          // no change, or every UPDATE and DELETE has a WHERE of its own
    ZonderVoorwaarde,  // an UPDATE or DELETE without a WHERE: every row of its table
    Onzichtbaar,       // a kind the check does not read (MERGE, TRUNCATE, DO, EXECUTE, an upsert...): refused
};

TOpdrachtBereik BereikVanOpdracht(std::string_view sql, ado::Engine engine);

} // namespace halvorin
