/*
 * Reads and writes single fields of open row sets, and looks up values by ID or changes a column's
 * type on the current connection. A save runs through OpenVoorBerg, then the field setters, then
 * PostAlsGewijzigd; they share the module's RecordGewijzigd flag, which a comparing setter raises
 * when the stored value differs, so an unchanged existing row is cancelled rather than posted.
 * Table and column names for the lookups by ID and for AlterKolom are first resolved against the
 * catalogue, and an unknown name throws.
 */
#include "database/field_operations.h"

#include "database/data_module.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/sqlite_table_rebuild.h"
#include "foundation/accents.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "database/key_condition.h"

#include <cmath>
#include <stdexcept>

namespace halvorin {

// Throws instead of answering null, so callers can use the reference without a check of their own.
THlvDataModule& HuidigeModule()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen datamodule");
    return *m;
}

namespace {

THlvDataModule& Module()
{
    return HuidigeModule();
}

ado::Connection& Verbinding()
{
    ado::Connection* v = Module().Verbinding();
    if (!v)
        throw ado::AdoError("Halvorin", "Er is geen verbinding met de database");
    return *v;
}

std::string EngineNaam()
{
    return Verbinding().engine() == ado::Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

// The flag belongs to the module, not to the row set: two saves whose steps interleave between
// OpenVoorBerg and PostAlsGewijzigd would see each other's changes.
void Gewijzigd()
{
    Module().RecordGewijzigd = true;
}

// Answers the name as the catalogue spells it, not as the caller did. That matters once the name
// is quoted, because PostgreSQL compares quoted identifiers case by case.
std::string CatalogusTabel(const std::string& tabel)
{
    const std::string naam = Verbinding().FindTable(Trim(tabel));
    if (naam.empty())
        throw ado::AdoError(EngineNaam(), "Tabel " + tabel + " niet gevonden in de database");
    return naam;
}

// Expects a table name that CatalogusTabel already resolved, and like it answers the catalogue's
// own spelling.
std::string CatalogusKolom(const std::string& catalogusTabel, const std::string& kolom)
{
    for (const ado::CatalogColumn& c : Verbinding().Columns(catalogusTabel))
        if (GelijkZonderHoofdletters(c.name, Trim(kolom)))
            return c.name;
    throw ado::AdoError(EngineNaam(), "Kolom " + kolom + " niet gevonden in tabel " + catalogusTabel);
}

// The one value of the row with the ID, on a read-only forward-only query; false for ID 0 or no row.
bool WaardeBijID(const std::string& tabel, const std::string& veld, std::int64_t id, ado::Value& waarde)
{
    // ID 0 means no record here, so no query is made and waarde keeps what it held.
    if (id == 0)
        return false;
    THlvAdoQuery q(" SELECT " + GecontroleerdeKolom(tabel, veld) + " AS WAARDE\r\n FROM " +
                       GecontroleerdeTabel(tabel) + SqlWhere(SqlSleutel("ID", id)),
                   4);
    if (q.Eof())
        return false;
    waarde = q.FieldByName("WAARDE");
    return true;
}

} // namespace

void WijzigVeldInt(THlvRijenSet& q, const std::string& veld, std::int64_t waarde)
{
    const ado::Value& v = q.FieldByName(veld);
    // NULL differs from every value, 0 included: writing 0 over NULL stores 0 and marks the record
    // changed. ZetIntVeld is the one that turns 0 into NULL.
    if (v.IsNull() || v.AsInteger() != waarde) {
        q.SetField(veld, ado::Value(waarde));
        Gewijzigd();
    }
}

void WijzigVeldTekst(THlvRijenSet& q, const std::string& veld, const std::string& waarde)
{
    const ado::Value& v = q.FieldByName(veld);
    if (v.IsNull() || v.AsText() != waarde) {
        q.SetField(veld, ado::Value(waarde));
        Gewijzigd();
    }
}

void WijzigVeldDatumTijd(THlvRijenSet& q, const std::string& veld, double waarde)
{
    const ado::Value& v = q.FieldByName(veld);
    if (v.IsNull() || v.AsDateTime() != waarde) {
        q.SetField(veld, ado::Value::DatumTijd(waarde));
        Gewijzigd();
    }
}

void WijzigVeldBool(THlvRijenSet& q, const std::string& veld, bool waarde)
{
    const ado::Value& v = q.FieldByName(veld);
    if (v.IsNull() || v.AsBoolean() != waarde) {
        q.SetField(veld, ado::Value::Boolean(waarde));
        Gewijzigd();
    }
}

namespace {
// Clears the field, but marks the record changed only when it held something, so clearing an empty
// field does not cause a save.
void MaakLeeg(THlvRijenSet& q, const std::string& veld)
{
    if (!q.FieldByName(veld).IsNull()) {
        q.SetField(veld, ado::Value::Null());
        Gewijzigd();
    }
}
} // namespace

void ZetIntVeld(THlvRijenSet& q, const std::string& veld, std::int64_t waarde)
{
    if (waarde != 0)
        WijzigVeldInt(q, veld, waarde);
    else
        MaakLeeg(q, veld);
}

// Text without digits or without a valid date clears the field, it does not leave the old date
// standing.
void ZetDatumVeld(THlvRijenSet& q, const std::string& veld, const std::string& datumTekst)
{
    const std::string cijfers = AlleenCijfers(datumTekst);
    if (!cijfers.empty() && IsGeldigeDatumTekst(cijfers)) {
        const double d = TekstNaarDatumTijd(cijfers, "");
        const ado::Value& v = q.FieldByName(veld);
        // A stored value on the same day with a time part counts as equal.
        if (v.IsNull() || std::fabs(std::floor(v.AsDateTime()) - d) > 1e-8) {
            q.SetField(veld, ado::Value::DatumTijd(d));
            Gewijzigd();
        }
        return;
    }
    MaakLeeg(q, veld);
}

// A value within 1e-8 of zero stands for no date and is stored as NULL. Others are compared
// exactly, so unlike in ZetDatumVeld a different time on the same day is a change.
void ZetDatumTijdVeld(THlvRijenSet& q, const std::string& veld, double datumTijd)
{
    if (std::fabs(datumTijd) < 1e-8)
        MaakLeeg(q, veld);
    else
        WijzigVeldDatumTijd(q, veld, datumTijd);
}

void ZetBlobTekstVeld(THlvRijenSet& q, const std::string& veld, const std::string& tekst)
{
    if (tekst.empty()) {
        // An empty text is stored as NULL, which GetBlobTekstVeld reads back as an empty text.
        MaakLeeg(q, veld);
    } else if (tekst != GetBlobTekstVeld(q, veld)) {
        q.SetField(veld, ado::Value::Blob(tekst));
        Gewijzigd();
    }
}

void ZetTekstVeldMetAccenten(THlvRijenSet& q, const std::string& veld, const std::string& tekst)
{
    const std::string t = Trim(tekst);
    q.SetField(veld, ado::Value(RemoveAccents(t)));
    q.SetField(veld + "_A", ado::Value(t));
}

std::int32_t GetIntVeld(const THlvRijenSet& q, const std::string& veld)
{
    return static_cast<std::int32_t>(q.FieldByName(veld).AsInteger());
}

std::string GetDatumVeld(const THlvRijenSet& q, const std::string& veld)
{
    const ado::Value& v = q.FieldByName(veld);
    if (v.IsNull())
        return {};
    // The small addition keeps a value that rounding left just under a whole day on that day:
    // 44999.9999999999 gives 45000, not 44999. Day zero, 30-12-1899, reads as no date.
    const std::string t = DatumNaarTekst(std::floor(v.AsDateTime() + 1e-9));
    return t == "30121899" ? std::string() : t;
}

std::string GetBlobTekstVeld(const THlvRijenSet& q, const std::string& veld)
{
    const ado::Value& v = q.FieldByName(veld);
    return v.IsNull() ? std::string() : v.AsBytes();
}

std::string GetTekstVeldMetAccenten(const THlvRijenSet& q, const std::string& veld)
{
    // A table without the "_A" twin column is allowed: the plain column is then the answer.
    return TekstMetAccenten(q.AsString(veld), q.HasField(veld + "_A") ? q.AsString(veld + "_A") : std::string())
        .substr(0, 255);
}

std::string TekstMetAccenten(const std::string& plat, const std::string& metAccenten)
{
    // The plain column changed by a program that ignores the twin wins.
    return !metAccenten.empty() && RemoveAccents(metAccenten) == plat ? metAccenten : plat;
}

std::string GetTekst255(const THlvRijenSet& q, const std::string& veld)
{
    return q.AsString(veld).substr(0, 255);
}

double GetDatumTijd(const THlvRijenSet& q, const std::string& veld)
{
    return q.FieldByName(veld).AsDateTime();
}

std::string GecontroleerdeTabel(const std::string& tabel)
{
    return ado::QuoteIdentifier(CatalogusTabel(tabel));
}

std::string GecontroleerdeKolom(const std::string& tabel, const std::string& kolom)
{
    return ado::QuoteIdentifier(CatalogusKolom(CatalogusTabel(tabel), kolom));
}

// On false, for ID 0 or a missing row, waarde is left untouched, so a caller can set a default
// beforehand. The date and text variants do the same.
bool GetIntVeldBijID(const std::string& tabel, const std::string& veld, std::int64_t id, std::int32_t& waarde)
{
    ado::Value v;
    if (!WaardeBijID(tabel, veld, id, v))
        return false;
    waarde = static_cast<std::int32_t>(v.AsInteger());
    return true;
}

bool GetDatumTijdVeldBijID(const std::string& tabel, const std::string& veld, std::int64_t id, double& waarde)
{
    ado::Value v;
    if (!WaardeBijID(tabel, veld, id, v))
        return false;
    waarde = v.AsDateTime();
    return true;
}

bool GetTekstVeldBijID(const std::string& tabel, const std::string& veld, std::int64_t id, std::string& waarde)
{
    ado::Value v;
    if (!WaardeBijID(tabel, veld, id, v))
        return false;
    waarde = v.AsText();
    return true;
}

void OpenEersteRij(THlvAdoQuery& q, const std::string& tabel)
{
    // The columns only: a condition no row meets, so neither a row nor a blob is read.
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM " + tabel + "\r\n WHERE 1 = 0");
}

// Call this before the setters, as it resets RecordGewijzigd. A new row starts as changed and is
// therefore posted even when no setter finds a difference; an existing row starts as unchanged.
void OpenVoorBerg(bool nieuw, THlvAdoQuery& q, const std::string& tabel)
{
    THlvDataModule& m = Module();
    if (nieuw) {
        OpenEersteRij(q, tabel);
        q.Append();
        m.RecordGewijzigd = true;
    } else {
        // A query that is already open keeps its current row; only a closed one is run.
        if (!q.Active())
            q.Open();
        q.Edit();
        m.RecordGewijzigd = false;
    }
}

void SchrijfEnPost(THlvAdoQuery& q, const std::function<void()>& schrijf)
{
    try {
        schrijf();
        q.Post();
    } catch (...) {
        // A failure in the callback or in the post drops the pending edit before the error goes on
        // to the caller.
        q.Cancel();
        throw;
    }
}

// datumMutatie gets the new time only when the row is posted; after a cancel it still holds the
// caller's value.
void PostAlsGewijzigd(THlvRijenSet& q, double& datumMutatie)
{
    if (!Module().RecordGewijzigd) {
        q.Cancel();
        return;
    }
    datumMutatie = Nu();
    q.SetField("DatumMutatie", ado::Value::DatumTijd(datumMutatie));
    q.Post();
}

void ZetStempels(THlvRijenSet& q, bool nieuw)
{
    // Read once, so a new row gets exactly the same time in both columns.
    const double nu = Nu();
    q.SetField("DatumMutatie", ado::Value::DatumTijd(nu));
    if (nieuw)
        q.SetField("DatumInvoer", ado::Value::DatumTijd(nu));
}

bool OpenRecord(std::int64_t sleutel, const std::string& kolom, const std::string& tabel, THlvAdoQuery& q)
{
    q.Close();
    q.OpenSQL(" SELECT *\r\n FROM " + tabel + SqlWhere(tabel + "." + kolom + "=" + std::to_string(sleutel)));
    return !q.Eof();
}

bool SelectRecord(std::int64_t sleutel, const std::string& kolom, const std::string& tabel, THlvAdoQuery& q)
{
    if (sleutel == 0)
        return false;
    // The row already loaded is reused when its key matches, without reading the database again.
    // Use OpenRecord where values changed by others must be seen.
    if (q.Active() && !q.Eof() && q.HasField(kolom) && q.FieldByName(kolom).AsInteger() == sleutel)
        return true;
    return OpenRecord(sleutel, kolom, tabel, q);
}

void CloseAllQuerys()
{
}

// Errors do not leave this function: an unknown name or a failed conversion is kept in
// LaatsteFout, reported, and answered with false. On both engines the column accepts NULL
// afterwards.
bool AlterKolom(const std::string& tabel, const std::string& kolom, const std::string& typeTekst)
{
    THlvDataModule& m = Module();
    try {
        const std::string catTabel = CatalogusTabel(tabel);
        const std::string catKolom = CatalogusKolom(catTabel, kolom);
        const std::string type = Trim(typeTekst);
        if (Verbinding().engine() == ado::Engine::Postgres) {
            // One statement: the server converts every value or changes nothing.
            const std::string k = ado::QuoteIdentifier(catKolom);
            // The USING cast converts the existing values; without it PostgreSQL refuses a change
            // for which it has no implicit or assignment cast, such as text to integer.
            return m.ExecSqlCmd(" ALTER TABLE " + ado::QuoteIdentifier(catTabel) + " ALTER COLUMN " + k + " TYPE " +
                                    type + " USING " + k + "::" + type + ", ALTER COLUMN " + k + " DROP NOT NULL",
                                true);
        }
        // The database file cannot change a column's type: the table is built again with the new definition,
        // its rows copied as they are, in one transaction.
        const TSqliteTabelDefinitie def = LeesSqliteTabelDefinitie(Verbinding(), catTabel);
        HerbouwSqliteTabel(Verbinding(), def.naam, MetKolomDefinitie(def, catKolom, " " + type + " NULL"));
        return true;
    } catch (const std::exception& e) {
        m.LaatsteFout = e.what();
        FoutMelding(e.what());
        return false;
    }
}

std::string GetDataSource()
{
    return Module().ConStrInfo().DataSource;
}

} // namespace halvorin
