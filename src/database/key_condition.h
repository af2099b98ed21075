#pragma once

// The condition on a key for statements and look-ups that name one row, and the statement meant for a whole
// table.
//
// SqlEqInt leaves a 0 out, so that a list filter without a value falls away; a key of 0 names no row, so its
// condition stays and finds nothing. The data module refuses an UPDATE or DELETE without a WHERE (a condition
// that came out empty must not reach every row), and a change whose rows its text does not show
// (statement_reach.h); ExecSqlHeleTabel runs one that is meant for every row.

#include "platform/ado/ado_value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// "(f = n)", also for 0.
std::string SqlSleutel(std::string_view f, std::int64_t n);

// Runs an UPDATE or DELETE on every row of its table, on purpose; rows changed, -1 on failure (as ExecSqlRows).
std::int64_t ExecSqlHeleTabel(const std::string& sql, const std::vector<ado::Value>& parameters = {});

} // namespace halvorin
