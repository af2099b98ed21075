#pragma once

// What SQLite's ALTER TABLE cannot do (add or drop a key or constraint, change a column's type, nullability or
// default, add a NOT NULL column without a default) is done by building the table again: a new table with the
// changed definition, the rows copied, the old table dropped, the new one renamed to the old name, and the
// old indexes made again. All of it runs in one transaction with foreign-key enforcement off, so that dropping
// the old table fires no cascade and leaves the references of other tables alone; before the commit
// `PRAGMA foreign_key_check` must find every reference satisfied. On any failure the transaction is rolled
// back: table, rows and indexes stay as they were.
//
// SQLite switches foreign-key enforcement only outside a transaction, so a rebuild cannot run inside one: it
// is refused while the connection has a transaction open.

#include "platform/ado/ado_connection.h"

#include <string>
#include <vector>

namespace halvorin {

// The definition of a table as its CREATE TABLE text holds it: the items between the outer parentheses
// (column definitions and table constraints), each trimmed and as written.
struct TSqliteTabelDefinitie {
    std::string naam;
    std::vector<std::string> items;
};

// Reads the definition of the table (found without regard to case). Throws AdoError when there is none.
TSqliteTabelDefinitie LeesSqliteTabelDefinitie(ado::Connection& verbinding, const std::string& tabel);

// Splits the inside of a CREATE TABLE text at its top-level commas (not inside parentheses or quotes).
std::vector<std::string> SplitsDefinitieItems(const std::string& binnenkant);

// Whether the item is a table constraint rather than a column definition.
bool IsBeperkingItem(const std::string& item);
// The first name of an item: the column of a column definition, the name after CONSTRAINT of a named
// constraint, empty for an unnamed constraint.
std::string ItemNaam(const std::string& item);
// The columns between the first pair of parentheses of a constraint item ("FOREIGN KEY (A, B)" gives A, B).
std::vector<std::string> ItemKolommen(const std::string& item);
// Whether the constraint item is a FOREIGN KEY, PRIMARY KEY or UNIQUE constraint.
bool IsForeignKeyItem(const std::string& item);
bool IsPrimaryKeyItem(const std::string& item);

// Builds the table again with the given items. Rows are copied for the columns that the old and the new table
// both have; the autonumber counter of the table is kept, so that no ID is handed out twice. Throws AdoError
// with the engine's message, or with "Referentie niet gevonden ..." when a reference would break.
void HerbouwSqliteTabel(ado::Connection& verbinding, const std::string& tabel,
                        const std::vector<std::string>& nieuweItems);

} // namespace halvorin

namespace halvorin {

// The column definition with its default replaced by (or given) the literal.
std::string ZetDefaultInItem(const std::string& item, const std::string& waarde);

// The items with the column's definition replaced by kolom + definitie (a new type, nullability or default);
// a column the table lacks is added after the last column.
std::vector<std::string> MetKolomDefinitie(const TSqliteTabelDefinitie& tabel, const std::string& kolom,
                                           const std::string& definitie);

} // namespace halvorin
