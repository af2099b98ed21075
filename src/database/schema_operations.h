#pragma once

// The data-definition routines of the data module: column and constraint texts, CREATE TABLE, indexes,
// foreign keys, adding and dropping columns and defaults, the catalogue lookups, and the grants to the role
// er_user. They work on the module's connection, write each statement to the module log, and append each
// change to the module's UpdateLog.
//
// Names reach these statements only from the program's own table definitions. A name read from the database
// (a storage table) is first looked up in the catalogue and then quoted.
//
// Engines:
// - Index names are global to a schema on both engines, so an index is kept under "IX_" + table + "_" +
//   columns; every routine here takes and reports the usual name "IX_" + columns (EngineIndexNaam maps).
// - SQLite cannot add or drop a constraint, nor change a column's type, nullability or default, with ALTER
//   TABLE: those routines build the table again (sqlite_table_rebuild.h). PostgreSQL uses its ALTER forms.
// - The catalogue lookups by object kind (GetSysObjectID and the like) answer from PostgreSQL's catalogue; on
//   an SQLite file they raise "Deze functie is alleen geschikt voor SQLserver en MSDE".
// - No width of a text column is enforced on either engine, and both accept the empty text, so that
//   AllowZeroLength has nothing to do.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

// Column and constraint texts.
std::string KolomDefinitie(const std::string& kolom, const std::string& typeWoord, bool nietNull);
std::string PrimaryKeyConstraint(const std::string& tabel, const std::vector<std::string>& kolommen);
std::string PrimaryKeyConstraint(const std::string& tabel, const std::string& kolom);
std::string UniqueConstraint(const std::string& tabel, const std::vector<std::string>& kolommen);
std::string ForeignKeyName(const std::string& tabel, const std::vector<std::string>& kolommen);
std::string ForeignKeyConstraint(const std::string& tabel, const std::vector<std::string>& kolommen,
                                 const std::string& refTabel, const std::vector<std::string>& refKolommen);
std::string ForeignKeyToID(const std::string& tabel, const std::string& kolom, const std::string& refTabel);

// The name an index has in the engine, and back ("IX_KlantID" of HlvAangifte is "IX_HlvAangifte_KlantID").
std::string EngineIndexNaam(const std::string& tabel, const std::string& index);
std::string IndexNaamVanEngine(const std::string& tabel, const std::string& engineNaam);

// Raises the engine's error. Counts the table, tells the progress callback, logs "Nieuwe tabel aangemaakt: ".
void CreateTable(const std::string& tabel, const std::vector<std::string>& items);
void AllowZeroLength(const std::string& tabel);

bool HasIndex(const std::string& index, const std::string& tabel);
bool CreateIndex(const std::vector<std::string>& kolommen, const std::string& tabel, bool skipIfExists);
bool DropIndex(const std::string& index, const std::string& tabel);
// Drops every index of the table but those of its primary key and unique constraints.
bool DropAllIndex(const std::string& tabel);

// The name of the first foreign key the column takes part in; false when none.
bool GetForeignKey(const std::string& tabel, const std::string& kolom, std::string& naam);
void DropForeignKeyOfColumn(const std::string& tabel, const std::string& kolom);
// A key that already references the wanted columns is left alone (true, no log line).
bool AddForeignKey(const std::string& tabel, const std::vector<std::string>& kolommen, const std::string& refTabel,
                   const std::vector<std::string>& refKolommen);
bool AddForeignKey(const std::string& tabel, const std::string& kolom, const std::string& refTabel);

// Raises "Fout in TableExists:\r\n" + the error when the catalogue cannot be read.
bool TableExists(const std::string& tabel);
// Raises "\"" + kolom + "\" heeft spaties in de veldnaam" for a name with blanks around it.
bool FieldExists(const std::string& tabel, const std::string& kolom);
// definitie: the type word followed by " NULL" or " NOT NULL". False without a message for a user who is no
// database administrator; an engine error passes to the caller.
bool AddField(const std::string& tabel, const std::string& kolom, const std::string& definitie);
// AddField for each (column, definition) in order, with the table's columns read once: a column that is there
// already costs no catalogue read of its own. False at the first column that is not added.
bool AddFields(const std::string& tabel, const std::vector<std::pair<std::string, std::string>>& velden);
bool DropField(const std::string& tabel, const std::string& kolom);
bool DropConstraint(const std::string& tabel, const std::string& beperking);
bool RemovePrimaryKeys(const std::string& tabel);

// Catalogue lookups of the server. xtype: "PK" primary key, "UQ" unique constraint, "F" foreign key, "D" column
// default (named "DF_" + table + column). The id of a table is its object id; 0 when there is none.
std::int64_t GetSysObjectID(const std::string& naam);
std::string GetSysObjectName(std::int64_t parentID, const std::string& xtype);
std::string GetPrimaryKeyName(const std::string& tabel);
void GetSysObjectNames(const std::string& tabel, const std::string& xtype, std::vector<std::string>& lijst);

bool HasDefaultConstraint(const std::string& tabel, const std::string& naam);
// Gives the column the default; a column that already has a default keeps it. Failures are logged only.
void SetColumnDefault(const std::string& tabel, const std::string& kolom, const std::string& waarde);
void SetColumnDefaultInt(const std::string& tabel, const std::string& kolom, std::int64_t waarde);

// "GRANT " + rechten + " ON " + the table + " TO er_user" on a secured database (the table found in the
// catalogue and quoted); nothing on an unsecured one. Through ExecSqlCmd with the error shown.
bool GrantTabel(const std::string& tabel, const std::string& rechten, const std::string& rol = "er_user");
// The GRANT statements for a table of the server, found in the catalogue as `naam`: the rights on the table and,
// when they include INSERT, the use of its autonumber's sequence (which reading the new ID needs).
std::vector<std::string> GrantOpdrachten(const std::string& naam, const std::string& rechten, const std::string& rol);

} // namespace halvorin
