#pragma once

// Statement routines built on the SQL text builder. They send through ExecSql or ExecSqlAantal of the module;
// the key column is "ID". Table and column names are the program's own; values arrive as ready literals of
// the builder. The routines named _UpdateTabel... elsewhere are UpdateTabel... here: C++ reserves names that
// begin with an underscore and a capital.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

// Rows deleted; nothing is sent for the value 0; a failure raises with LaatsteFout.
std::int64_t VerwijderRecords(const std::string& tabel, const std::string& kolom, std::int64_t waarde);
// Columns whose literal is empty are left out (they take their default or NULL). Errors are shown.
bool SqlInsert(const std::string& tabel, const std::vector<std::string>& kolommen,
               const std::vector<std::string>& waarden);
// With join: the target table updated from the rows of the other joined tables that meet the join condition.
bool SqlUpdateJoin(const std::string& tabel, const std::string& joinTekst, const std::string& joinConditie,
                   const std::string& set, const std::string& where, bool gebruikJoin);
bool SqlUpdate(const std::string& tabel, const std::string& set, const std::string& where);

// Rows changed, -1 on failure; an empty condition raises "_UpdateTabel: conditie niet gevuld".
std::int64_t UpdateTabel(const std::string& tabel, const std::string& kolom, const std::string& waarde,
                         const std::string& conditie);
std::int64_t UpdateTabelStr(const std::string& tabel, const std::string& kolom, const std::string& tekst,
                            const std::string& conditie);
std::int64_t UpdateTabelInt(const std::string& tabel, const std::string& kolom, std::int64_t waarde,
                            const std::string& conditie);
std::int64_t UpdateTabelBool(const std::string& tabel, const std::string& kolom, bool waarde,
                             const std::string& conditie);
// The value 0 (no date) stores NULL.
std::int64_t UpdateTabelDatumTijd(const std::string& tabel, const std::string& kolom, double waarde,
                                  const std::string& conditie);
std::int64_t UpdateTabelNull(const std::string& tabel, const std::string& kolom, const std::string& conditie);
// ID 0 sends nothing and gives 0.
std::int64_t UpdateTabelStrOpID(const std::string& tabel, const std::string& kolom, const std::string& tekst,
                                std::int64_t id);
std::int64_t UpdateTabelIntOpID(const std::string& tabel, const std::string& kolom, std::int64_t waarde,
                                std::int64_t id);
std::int64_t UpdateTabelBoolOpID(const std::string& tabel, const std::string& kolom, bool waarde, std::int64_t id);
std::int64_t UpdateTabelDatumTijdOpID(const std::string& tabel, const std::string& kolom, double waarde,
                                      std::int64_t id);

} // namespace halvorin
