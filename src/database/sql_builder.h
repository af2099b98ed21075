#pragma once

// The SQL text builder: WHERE conditions, column lists, joins, literals and column type words for the
// connected provider (0: the SQLite database file, 1: the PostgreSQL server; see sql_dialect.h). The provider
// is read from the data module's connection data at every call (provider 0 when there is no module).
//
// An empty condition means no condition: every condition builder returns an empty text for an empty value
// (or 0 where said), and the joiners and SqlWhere drop empty conditions.
//
// Values reach SQL only through the literal routines here (SqlTekst, SqlQuotes inside quotes, SqlInt64,
// SqlBoolean, the date routines), which write them so that the engine reads them back as the same data, or as
// bound parameters of the statement routines. No other code pastes outside text into SQL.

#include "database/sql_dialect.h"
#include "platform/ado/ado_value.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// The provider type the builder writes for now, and its dialect.
int HuidigProviderType();
SqlDialect HuidigDialect();

// Column type words, set by ZetSqlTypen when the module connects; another provider type leaves them as they are.
extern std::string SqlTypeAutoNummer;
extern std::string SqlTypeInteger;
extern std::string SqlTypeChar;
extern std::string SqlTypeVarChar;
extern std::string SqlTypeBoolean;
extern std::string SqlTypeBlob;
extern std::string SqlTypeValuta;
extern std::string SqlTypeDatumTijd;
void ZetSqlTypen(int providerType);

// Join words by kind 0..3.
extern const char* const SqlJoinWoorden[4];

// Clauses and column lists.
std::string SqlWhere(std::string_view conditie);
std::string SqlOrderBy(std::string_view kolommen);
std::string SqlFieldList(std::string_view tabel, const std::vector<std::string>& kolommen);
std::string SqlFieldList2(std::string_view tabel1, const std::vector<std::string>& kolommen1,
                          std::string_view tabel2, const std::vector<std::string>& kolommen2);
std::string SqlFieldList3(std::string_view tabel1, const std::vector<std::string>& kolommen1,
                          std::string_view tabel2, const std::vector<std::string>& kolommen2,
                          std::string_view tabel3, const std::vector<std::string>& kolommen3);
std::string SqlJoin(std::string_view links, int soort, std::string_view rechts, std::string_view conditie);

// Conditions; f is a column name, possibly qualified.
std::string SqlCompareInt(std::string_view f, std::string_view teken, std::int64_t n);
std::string SqlEqInt(std::string_view f, std::int64_t n);
std::string SqlNeInt(std::string_view f, std::int64_t n);
std::string SqlQuotes(std::string_view tekst);
// With quote false the value is a column or a ready literal and is written as it is.
std::string SqlCompareStr(std::string_view f, std::string_view teken, std::string_view waarde, bool quote);
std::string SqlEqStr(std::string_view f, std::string_view waarde, bool quote);
std::string SqlNeStr(std::string_view f, std::string_view waarde, bool quote);
std::string SqlEqBool(std::string_view f, bool waarde);
// Up to two characters: begins with; three or more: contains. "%" and "_" in the value match themselves.
std::string SqlLike(std::string_view f, std::string_view waarde);
// Parameter forms for values typed by users or read from settings: the condition holds a "?" and the value
// is appended to the statement's parameters; nothing of it reaches the SQL text. Empty for an empty value
// (no parameter is added then).
std::string SqlEqStrParam(std::string_view f, std::string_view waarde, std::vector<ado::Value>& parameters);
std::string SqlLikeParam(std::string_view f, std::string_view waarde, std::vector<ado::Value>& parameters);
// SqlLikeParam for a search of names and other texts: the column in its search form (TekstGevouwen) against the
// value in the same form (ZoekVorm), so that "\xE7a va" finds "Ca Va" and "M\xFCller" finds "Muller" on both
// engines, whichever side has the accents.
std::string SqlZoekParam(std::string_view f, std::string_view waarde, std::vector<ado::Value>& parameters);
std::string SqlLtDate(std::string_view f, double datum);
std::string SqlGtDate(std::string_view f, double datum);
std::string SqlEqDatum(std::string_view f, std::string_view datumTekst);
std::string SqlLeDatum(std::string_view f, std::string_view datumTekst);
std::string SqlGeDatum(std::string_view f, std::string_view datumTekst);
std::string SqlTussenDatums(std::string_view f, std::string_view van, std::string_view tot);
std::string SqlJoinConditions(const std::vector<std::string>& condities, std::string_view woord);
std::string SqlAnd(const std::vector<std::string>& condities);
std::string SqlOr(const std::vector<std::string>& condities);
// The list is a ready comma list of literals.
std::string SqlIn(std::string_view f, std::string_view lijst);
std::string SqlIntList(const std::vector<std::int64_t>& lijst);
std::string SqlSetList(const std::bitset<256>& set);
std::string SqlInInts(std::string_view f, const std::vector<std::int64_t>& lijst);
std::string SqlFlagFilter(bool ookVerwijderd);

// Literals and expressions.
std::string SqlBoolean(bool waarde);
std::string SqlInt64(bool forceer, std::int64_t waarde);
// The first n characters between single quotes, quotes inside doubled; empty for an empty text.
std::string SqlTekst(std::string_view tekst, std::size_t n);
// A date text "ddmmyyyy" as a date literal.
std::string SqlDatum(std::string_view datumTekst);
std::string SqlDatumWaarde(double datum);
// A date-time value as a literal; a value below 0.1 (no date) is NULL.
std::string SqlDatumTijd(double datumTijd);
std::string SqlDatumTijdWaarde(double datumTijd);
std::string SqlDatumTijdTekst(std::string_view datumTekst);
std::string ConcatFields(std::string_view conditie, std::string_view dan, std::string_view anders,
                         std::string_view alias);
std::string SqlVarChar(int n);
int MaxTekstLengte();

// The clause that keeps only the first n rows of a sorted query (appended after ORDER BY).
std::string SqlEersteRijen(int n);

} // namespace halvorin
