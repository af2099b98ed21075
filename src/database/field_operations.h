#pragma once

// How every record operation of the database layer writes and reads a field of the current row, so that empty
// values are stored one way: an integer reference of 0 is NULL, an empty or invalid date is NULL, the day
// 30-12-1899 reads as no date, and a name with accents is kept twice (the plain column without accents for
// searching and sorting, its twin with "_A" as typed). The writers set the module's RecordGewijzigd when they
// change a value, so that a store can post only when something changed.
//
// Also the row preparation of the store operations (OpenVoorBerg), the selection of one row by key
// (SelectRecord), the one-column lookups by ID, the change of a column's type and the connection's data source.
//
// Table and column names that arrive as text are looked up in the catalogue and quoted before they reach SQL;
// a name that is no table or column of the database is refused.

#include "platform/ado/ado_value.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

class THlvDataModule;
class THlvRijenSet;
class THlvAdoQuery;

// The data module; raises when there is none.
THlvDataModule& HuidigeModule();

// Write the value only when the field is NULL or holds another value, and then set RecordGewijzigd.
void WijzigVeldInt(THlvRijenSet& q, const std::string& veld, std::int64_t waarde);
void WijzigVeldTekst(THlvRijenSet& q, const std::string& veld, const std::string& waarde);
void WijzigVeldDatumTijd(THlvRijenSet& q, const std::string& veld, double waarde);
void WijzigVeldBool(THlvRijenSet& q, const std::string& veld, bool waarde);

void ZetIntVeld(THlvRijenSet& q, const std::string& veld, std::int64_t waarde);
void ZetDatumVeld(THlvRijenSet& q, const std::string& veld, const std::string& datumTekst);
void ZetDatumTijdVeld(THlvRijenSet& q, const std::string& veld, double datumTijd);
void ZetBlobTekstVeld(THlvRijenSet& q, const std::string& veld, const std::string& tekst);
// Writes veld (without accents) and veld + "_A" (as typed, trimmed); RecordGewijzigd is left alone.
void ZetTekstVeldMetAccenten(THlvRijenSet& q, const std::string& veld, const std::string& tekst);

std::int32_t GetIntVeld(const THlvRijenSet& q, const std::string& veld);
std::string GetDatumVeld(const THlvRijenSet& q, const std::string& veld);
std::string GetBlobTekstVeld(const THlvRijenSet& q, const std::string& veld);
std::string GetTekstVeldMetAccenten(const THlvRijenSet& q, const std::string& veld);
// The text of an accent pair from its two values: the twin (as typed) when it is filled and folds to the plain
// value, else the plain value (changed without its twin, it wins). Lists, printouts and exports that select
// both columns show a name through this rule.
std::string TekstMetAccenten(const std::string& plat, const std::string& metAccenten);
// A text of a record field, cut to the field's capacity of 255.
std::string GetTekst255(const THlvRijenSet& q, const std::string& veld);
double GetDatumTijd(const THlvRijenSet& q, const std::string& veld);

// The exact catalogue name of a table between double quotes; raises "Tabel ... niet gevonden in de database".
std::string GecontroleerdeTabel(const std::string& tabel);
// The column of the table between double quotes; raises "Kolom ... niet gevonden in tabel ...".
std::string GecontroleerdeKolom(const std::string& tabel, const std::string& kolom);

bool GetIntVeldBijID(const std::string& tabel, const std::string& veld, std::int64_t id, std::int32_t& waarde);
bool GetDatumTijdVeldBijID(const std::string& tabel, const std::string& veld, std::int64_t id, double& waarde);
bool GetTekstVeldBijID(const std::string& tabel, const std::string& veld, std::int64_t id, std::string& waarde);

// Opens the table for appending without reading any of its rows.
void OpenEersteRij(THlvAdoQuery& q, const std::string& tabel);
// A new row: the query is opened on the table and a row appended, RecordGewijzigd true. Otherwise the found
// row is put in edit mode and RecordGewijzigd false.
void OpenVoorBerg(bool nieuw, THlvAdoQuery& q, const std::string& tabel);
// Runs the writes on the row prepared by OpenVoorBerg and posts it; an exception cancels the edit and passes on.
void SchrijfEnPost(THlvAdoQuery& q, const std::function<void()>& schrijf);
// When a writer changed a value (RecordGewijzigd): DatumMutatie := now, into datumMutatie too, and post;
// otherwise the edit is cancelled and datumMutatie left alone.
void PostAlsGewijzigd(THlvRijenSet& q, double& datumMutatie);
// DatumMutatie := now; for a new row also DatumInvoer.
void ZetStempels(THlvRijenSet& q, bool nieuw);
// Opens the row whose key column holds the key; whether it exists.
bool OpenRecord(std::int64_t sleutel, const std::string& kolom, const std::string& tabel, THlvAdoQuery& q);
// As OpenRecord, but false for key 0 and without a new query when q already stands on that row.
bool SelectRecord(std::int64_t sleutel, const std::string& kolom, const std::string& tabel, THlvAdoQuery& q);
// The module owns no queries of its own in this program (every operation makes and frees its own), so there
// is nothing to close; kept for the callers that ask for it before a repair.
void CloseAllQuerys();

// Gives the column a new type (a column type word with its length) and allows NULL. The values are kept or
// nothing changes: one transaction on the server, one table rebuild on the database file. Errors are shown.
bool AlterKolom(const std::string& tabel, const std::string& kolom, const std::string& typeTekst);
// The database file, or the server, of the module's connection data.
std::string GetDataSource();

} // namespace halvorin
