#include "database/schema_operations.h"

#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/sqlite_table_rebuild.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "platform/ado/replaced_database.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace halvorin {

namespace {

const char* const kAlleenServer = "Deze functie is alleen geschikt voor SQLserver en MSDE";

std::string Upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool Gelijk(const std::string& a, const std::string& b)
{
    return GelijkZonderHoofdletters(a, b);
}

bool BegintMet(const std::string& tekst, const std::string& begin)
{
    return tekst.size() >= begin.size() && Gelijk(tekst.substr(0, begin.size()), begin);
}

std::string Samen(const std::vector<std::string>& delen, const std::string& scheiding)
{
    std::string uit;
    for (std::size_t i = 0; i < delen.size(); ++i)
        uit += (i ? scheiding : std::string()) + delen[i];
    return uit;
}

THlvDataModule& Module()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen datamodule");
    return *m;
}

ado::Connection& Verbinding()
{
    ado::Connection* v = Module().Verbinding();
    if (!v)
        throw ado::AdoError("Halvorin", "Er is geen verbinding met de database");
    return *v;
}

bool OpSqlite()
{
    return Verbinding().engine() == ado::Engine::Sqlite;
}

// A statement sent straight to the engine after its log line: a failure raises.
void Direct(const std::string& sql)
{
    Module().LogSql(sql);
    Verbinding().Execute(sql, {});
}

// A rebuild of an SQLite table reported as ExecSqlCmd reports a statement: false on failure, the error kept
// as the module's last error, logged, and shown when asked.
bool Herbouw(const std::string& tabel, const std::vector<std::string>& items, bool toonFout)
{
    THlvDataModule& m = Module();
    m.LogSql(MaakLogKop());
    m.LogSql("Herbouw van tabel " + tabel + " (" + Samen(items, ", ") + ")");
    try {
        HerbouwSqliteTabel(Verbinding(), tabel, items);
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, !toonFout);
        m.LaatsteFout = e.what();
        m.LogSql(e.what());
        return false;
    }
}

// The exact engine name of the index: its mapped name, else the name as given; empty when absent.
std::string GevondenIndex(const std::string& index, const std::string& tabel)
{
    const std::string gemapt = EngineIndexNaam(tabel, index);
    std::string gevonden;
    for (const ado::CatalogIndex& ix : Verbinding().Indexes(tabel)) {
        if (Gelijk(ix.name, gemapt))
            return ix.name;
        if (gevonden.empty() && Gelijk(ix.name, index))
            gevonden = ix.name;
    }
    return gevonden;
}

// The server's object id of a table; 0 when it has none.
std::int64_t TabelOid(const std::string& naam)
{
    const ado::QueryResult r = Verbinding().Query(
        "SELECT c.oid FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        " WHERE n.nspname = pg_catalog.current_schema() AND pg_catalog.lower(c.relname) = pg_catalog.lower(?)"
        " AND c.relkind IN ('r', 'p')",
        {naam});
    return r.rows.empty() ? 0 : r.rows[0][0].AsInteger();
}

std::vector<std::string> ObjectNamen(std::int64_t parentID, const std::string& xtype)
{
    std::string sql;
    const std::string soort = Upper(Trim(xtype));
    if (soort == "PK" || soort == "UQ" || soort == "F") {
        const std::string contype = soort == "PK" ? "p" : soort == "UQ" ? "u" : "f";
        sql = "SELECT conname FROM pg_constraint WHERE conrelid = ? AND contype = '" + contype +
              "' ORDER BY conname";
    } else if (soort == "D") {
        sql = "SELECT 'DF_' || c.relname || a.attname FROM pg_attrdef d"
              " JOIN pg_class c ON c.oid = d.adrelid"
              " JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum"
              " WHERE d.adrelid = ? ORDER BY a.attnum";
    } else {
        return {};
    }
    std::vector<std::string> namen;
    for (const auto& rij : Verbinding().Query(sql, {parentID}).rows)
        namen.push_back(rij[0].AsText());
    return namen;
}

void VereisServer()
{
    if (OpSqlite())
        throw std::runtime_error(kAlleenServer);
}

} // namespace

std::string KolomDefinitie(const std::string& kolom, const std::string& typeWoord, bool nietNull)
{
    return kolom + typeWoord + (nietNull ? " NOT NULL" : " NULL");
}

std::string PrimaryKeyConstraint(const std::string& tabel, const std::vector<std::string>& kolommen)
{
    return " CONSTRAINT PK_" + tabel + " PRIMARY KEY " + "(" + Samen(kolommen, ", ") + ")";
}

std::string PrimaryKeyConstraint(const std::string& tabel, const std::string& kolom)
{
    return PrimaryKeyConstraint(tabel, std::vector<std::string>{kolom});
}

std::string UniqueConstraint(const std::string& tabel, const std::vector<std::string>& kolommen)
{
    return " CONSTRAINT UQ_" + tabel + " UNIQUE(" + Samen(kolommen, ", ") + ")";
}

std::string ForeignKeyName(const std::string& tabel, const std::vector<std::string>& kolommen)
{
    return "FK_" + tabel + Samen(kolommen, "");
}

std::string ForeignKeyConstraint(const std::string& tabel, const std::vector<std::string>& kolommen,
                                 const std::string& refTabel, const std::vector<std::string>& refKolommen)
{
    return " CONSTRAINT " + ForeignKeyName(tabel, kolommen) + " FOREIGN KEY " + " (" + Samen(kolommen, ", ") +
           ")" + " REFERENCES " + refTabel + "(" + Samen(refKolommen, ", ") + ")";
}

std::string ForeignKeyToID(const std::string& tabel, const std::string& kolom, const std::string& refTabel)
{
    return ForeignKeyConstraint(tabel, {kolom}, refTabel, {"ID"});
}

std::string EngineIndexNaam(const std::string& tabel, const std::string& index)
{
    if (!BegintMet(index, "IX_") || BegintMet(index, "IX_" + tabel + "_"))
        return index;
    return "IX_" + tabel + "_" + index.substr(3);
}

std::string IndexNaamVanEngine(const std::string& tabel, const std::string& engineNaam)
{
    const std::string voorvoegsel = "IX_" + tabel + "_";
    if (BegintMet(engineNaam, voorvoegsel) && engineNaam.size() > voorvoegsel.size())
        return "IX_" + engineNaam.substr(voorvoegsel.size());
    return engineNaam;
}

void CreateTable(const std::string& tabel, const std::vector<std::string>& items)
{
    Direct(" CREATE TABLE " + tabel + " (" + Samen(items, ",") + ")");
    AllowZeroLength(tabel);
    THlvDataModule& m = Module();
    ++m.TabelTeller;
    if (m.TabelVoortgang)
        m.TabelVoortgang(m.TabelTeller, 23);
    m.UpdateLog.push_back("Nieuwe tabel aangemaakt: " + tabel);
}

void AllowZeroLength(const std::string&)
{
    // Both engines store the empty text in every text column.
}

bool HasIndex(const std::string& index, const std::string& tabel)
{
    try {
        return !GevondenIndex(index, tabel).empty();
    } catch (const std::exception& e) {
        MeldDatabaseFout("HasIndex", "Het bijwerken van de indeling van de database", e.what());
        return false;
    }
}

bool CreateIndex(const std::vector<std::string>& kolommen, const std::string& tabel, bool skipIfExists)
{
    const std::string naam = "IX_" + Samen(kolommen, "");
    if (HasIndex(naam, tabel)) {
        if (skipIfExists)
            return true;
        DropIndex(naam, tabel);
    }
    const bool gelukt = Module().ExecSqlCmd(
        "CREATE INDEX " + EngineIndexNaam(tabel, naam) + " ON " + tabel + " (" + Samen(kolommen, ",") + ")", false);
    if (gelukt)
        Module().UpdateLog.push_back("Index aangemaakt voor " + Samen(kolommen, ",") + " in tabel " + tabel);
    return gelukt;
}

bool DropIndex(const std::string& index, const std::string& tabel)
{
    try {
        THlvDataModule& m = Module();
        const std::string gevonden = GevondenIndex(index, tabel);
        if (gevonden.empty()) {
            m.UpdateLog.push_back("Niet aanwezig: Index " + index + " op tabel " + tabel);
            return true;
        }
        // The name comes from the catalogue: quoted.
        const bool gelukt = m.ExecSqlCmd("DROP INDEX " + ado::QuoteIdentifier(gevonden), OpSqlite());
        m.UpdateLog.push_back((gelukt ? "Verwijderd: Index " : "Kon niet verwijderen: Index ") + index +
                              " op tabel " + tabel);
        return gelukt;
    } catch (const std::exception& e) {
        MeldDatabaseFout("DropIndex", "Het bijwerken van de indeling van de database", e.what());
        return false;
    }
}

bool DropAllIndex(const std::string& tabel)
{
    try {
        // The indexes of the primary key and of unique constraints belong to their constraint.
        std::vector<std::string> vanBeperking;
        if (!OpSqlite()) {
            const std::int64_t id = TabelOid(tabel);
            vanBeperking = ObjectNamen(id, "UQ");
            for (const std::string& pk : ObjectNamen(id, "PK"))
                vanBeperking.push_back(pk);
        }
        std::vector<std::string> namen;
        for (const ado::CatalogIndex& ix : Verbinding().Indexes(tabel)) {
            if (ix.primaryKey || ix.name.empty() || BegintMet(ix.name, "sqlite_autoindex"))
                continue;
            if (std::any_of(vanBeperking.begin(), vanBeperking.end(),
                            [&](const std::string& b) { return Gelijk(b, ix.name); }))
                continue;
            const std::string naam = IndexNaamVanEngine(tabel, ix.name);
            if (std::none_of(namen.begin(), namen.end(), [&](const std::string& n) { return Gelijk(n, naam); }))
                namen.push_back(naam);
        }
        std::sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
            return Upper(a) < Upper(b);
        });
        for (const std::string& naam : namen)
            if (!DropIndex(naam, tabel))
                return false;
        return true;
    } catch (const std::exception& e) {
        MeldDatabaseFout("DropAllIndex", "Het bijwerken van de indeling van de database", e.what());
        return false;
    }
}

bool GetForeignKey(const std::string& tabel, const std::string& kolom, std::string& naam)
{
    naam.clear();
    try {
        if (OpSqlite()) {
            for (const std::string& item : LeesSqliteTabelDefinitie(Verbinding(), tabel).items) {
                if (!IsForeignKeyItem(item))
                    continue;
                for (const std::string& k : ItemKolommen(item))
                    if (Gelijk(k, kolom)) {
                        naam = ItemNaam(item);
                        return true;
                    }
            }
            return false;
        }
        for (const ado::CatalogForeignKey& fk : Verbinding().ForeignKeys(tabel))
            for (const std::string& k : fk.columns)
                if (Gelijk(k, kolom)) {
                    naam = fk.name;
                    return true;
                }
        return false;
    } catch (const std::exception& e) {
        MeldDatabaseFout("GetForeignKey", "Het bijwerken van de indeling van de database", e.what());
        return false;
    }
}

void DropForeignKeyOfColumn(const std::string& tabel, const std::string& kolom)
{
    std::string naam;
    if (GetForeignKey(tabel, kolom, naam) && !naam.empty())
        DropConstraint(tabel, naam);
}

bool AddForeignKey(const std::string& tabel, const std::vector<std::string>& kolommen, const std::string& refTabel,
                   const std::vector<std::string>& refKolommen)
{
    const auto zelfde = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), Gelijk);
    };
    for (const ado::CatalogForeignKey& fk : Verbinding().ForeignKeys(tabel))
        if (zelfde(fk.columns, kolommen) && Gelijk(fk.referencedTable, refTabel) &&
            zelfde(fk.referencedColumns, refKolommen))
            return true;
    const std::string beperking = ForeignKeyConstraint(tabel, kolommen, refTabel, refKolommen);
    bool gelukt;
    if (OpSqlite()) {
        // One rebuild that drops the keys the columns take part in and adds the new one.
        std::vector<std::string> items;
        for (const std::string& item : LeesSqliteTabelDefinitie(Verbinding(), tabel).items) {
            bool weg = false;
            if (IsForeignKeyItem(item))
                for (const std::string& k : ItemKolommen(item))
                    weg = weg || std::any_of(kolommen.begin(), kolommen.end(),
                                             [&](const std::string& c) { return Gelijk(c, k); });
            if (!weg)
                items.push_back(item);
        }
        items.push_back(Trim(beperking));
        gelukt = Herbouw(tabel, items, false);
    } else {
        for (const std::string& k : kolommen)
            DropForeignKeyOfColumn(tabel, k);
        gelukt = Module().ExecSqlCmd(" ALTER TABLE " + tabel + " ADD " + beperking, false);
    }
    if (gelukt)
        Module().UpdateLog.push_back("Referentie toegevoegd in " + tabel + ":  " + beperking);
    return gelukt;
}

bool AddForeignKey(const std::string& tabel, const std::string& kolom, const std::string& refTabel)
{
    return AddForeignKey(tabel, std::vector<std::string>{kolom}, refTabel, {"ID"});
}

bool TableExists(const std::string& tabel)
{
    const std::string naam = Trim(tabel);
    if (DocumentgroepVanOpslagtabel(naam).empty())
        return false;
    try {
        ado::Connection& v = Verbinding();
        // On SQLite a plain ASCII name is looked up by itself (the engine compares ASCII names without regard
        // to case, as here) instead of listing every table.
        if (v.engine() == ado::Engine::Sqlite &&
            std::all_of(naam.begin(), naam.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return !v.Query("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                            "ESCAPE '\\' AND name = ? COLLATE NOCASE",
                            {naam})
                        .rows.empty();
        for (const std::string& t : v.Tables())
            if (Gelijk(t, naam))
                return true;
        return false;
    } catch (const ado::AdoDatabaseVervangen&) {
        // A replaced database keeps its kind, so that a caller can answer it as such.
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Fout in TableExists:\r\n") + e.what());
    }
}

bool FieldExists(const std::string& tabel, const std::string& kolom)
{
    if (kolom != Trim(kolom))
        throw std::runtime_error("\"" + kolom + "\" heeft spaties in de veldnaam");
    const std::vector<ado::CatalogColumn> kolommen = Verbinding().Columns(tabel);
    if (kolommen.empty())
        throw ado::AdoError(OpSqlite() ? "SQLite" : "PostgreSQL", "Tabel " + tabel + " niet gevonden in de database");
    return std::any_of(kolommen.begin(), kolommen.end(),
                       [&](const ado::CatalogColumn& c) { return Gelijk(c.name, kolom); });
}

bool AddField(const std::string& tabel, const std::string& kolom, const std::string& definitie)
{
    if (FieldExists(tabel, kolom))
        return true;
    THlvDataModule& m = Module();
    if (!IsDbBeheerder(m))
        return false;
    const std::string def = Upper(definitie);
    if (OpSqlite() && def.find("NOT NULL") != std::string::npos && def.find("DEFAULT") == std::string::npos) {
        // SQLite adds no NOT NULL column without a default: the table is built again with it.
        m.LogSql("Herbouw van tabel " + tabel + " met veld " + kolom + definitie);
        HerbouwSqliteTabel(Verbinding(), tabel,
                           MetKolomDefinitie(LeesSqliteTabelDefinitie(Verbinding(), tabel), kolom, definitie));
    } else {
        Direct("ALTER TABLE " + tabel + " ADD " + kolom + definitie);
    }
    m.UpdateLog.push_back("Veld " + kolom + " toegevoegd aan tabel " + tabel);
    return true;
}

bool AddFields(const std::string& tabel, const std::vector<std::pair<std::string, std::string>>& velden)
{
    std::vector<std::string> namen;
    namen.reserve(velden.size());
    for (const auto& veld : velden)
        namen.push_back(veld.first);
    const std::vector<bool> aanwezig = Verbinding().HasColumns(tabel, namen);
    for (std::size_t i = 0; i < velden.size(); ++i)
        // A column not found (or a missing table, or a name with blanks) takes AddField's own road: its own
        // look-up, messages and log.
        if (!aanwezig[i] && !AddField(tabel, velden[i].first, velden[i].second))
            return false;
    return true;
}

bool DropField(const std::string& tabel, const std::string& kolom)
{
    if (!FieldExists(tabel, kolom))
        return true;
    THlvDataModule& m = Module();
    if (!IsDbBeheerder(m))
        return false;
    Direct("ALTER TABLE " + tabel + " DROP " + kolom);
    m.UpdateLog.push_back("Veld " + kolom + " verwijderd uit tabel " + tabel);
    return true;
}

bool DropConstraint(const std::string& tabel, const std::string& beperking)
{
    THlvDataModule& m = Module();
    try {
        if (OpSqlite()) {
            std::vector<std::string> items;
            bool gevonden = false;
            for (const std::string& item : LeesSqliteTabelDefinitie(Verbinding(), tabel).items) {
                if (IsBeperkingItem(item) && Gelijk(ItemNaam(item), Trim(beperking)))
                    gevonden = true;
                else
                    items.push_back(item);
            }
            if (!gevonden)
                throw ado::AdoError("SQLite", "Beperking " + beperking + " niet gevonden in tabel " + tabel);
            return Herbouw(tabel, items, true);
        }
        // The constraint's exact name from the catalogue, quoted; a name the catalogue lacks goes as it is,
        // so that the server names what is wrong.
        std::string naam = beperking;
        const ado::QueryResult r = Verbinding().Query("SELECT conname FROM pg_constraint WHERE conrelid = ?"
                                                      " AND pg_catalog.lower(conname) = pg_catalog.lower(?)",
                                                      {TabelOid(tabel), Trim(beperking)});
        if (!r.rows.empty())
            naam = ado::QuoteIdentifier(r.rows[0][0].AsText());
        return m.ExecSqlCmd(" ALTER TABLE " + tabel + " DROP " + " CONSTRAINT " + naam, true);
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, false);
        m.LaatsteFout = e.what();
        return false;
    }
}

bool RemovePrimaryKeys(const std::string& tabel)
{
    std::string naam;
    if (OpSqlite()) {
        // The table's named primary key; a table without one (or with an autonumber as its key) has none to drop,
        // as on the server.
        for (const std::string& item : LeesSqliteTabelDefinitie(Verbinding(), tabel).items)
            if (IsPrimaryKeyItem(item) && Gelijk(ItemNaam(item), "PK_" + tabel))
                naam = ItemNaam(item);
    } else {
        naam = GetPrimaryKeyName(tabel);
    }
    if (naam.empty())
        return false;
    return DropConstraint(tabel, naam);
}

std::int64_t GetSysObjectID(const std::string& naam)
{
    VereisServer();
    return TabelOid(naam);
}

std::string GetSysObjectName(std::int64_t parentID, const std::string& xtype)
{
    VereisServer();
    const std::vector<std::string> namen = ObjectNamen(parentID, xtype);
    return namen.empty() ? std::string() : namen.front();
}

std::string GetPrimaryKeyName(const std::string& tabel)
{
    const std::int64_t id = GetSysObjectID(tabel);
    return id == 0 ? std::string() : GetSysObjectName(id, "PK");
}

void GetSysObjectNames(const std::string& tabel, const std::string& xtype, std::vector<std::string>& lijst)
{
    lijst.clear();
    const std::int64_t id = GetSysObjectID(tabel);
    if (id != 0)
        lijst = ObjectNamen(id, xtype);
}

bool HasDefaultConstraint(const std::string& tabel, const std::string& naam)
{
    std::vector<std::string> namen;
    GetSysObjectNames(tabel, "D", namen);
    return std::any_of(namen.begin(), namen.end(), [&](const std::string& n) { return Gelijk(Trim(n), Trim(naam)); });
}

void SetColumnDefault(const std::string& tabel, const std::string& kolom, const std::string& waarde)
{
    THlvDataModule& m = Module();
    try {
        if (OpSqlite()) {
            std::vector<std::string> items = LeesSqliteTabelDefinitie(Verbinding(), tabel).items;
            for (const ado::CatalogColumn& c : Verbinding().Columns(tabel))
                if (Gelijk(c.name, kolom) && Trim(c.defaultValue) == Trim(waarde))
                    return;
            bool gevonden = false;
            for (std::string& item : items)
                if (!IsBeperkingItem(item) && Gelijk(ItemNaam(item), kolom)) {
                    item = ZetDefaultInItem(item, waarde);
                    gevonden = true;
                }
            if (!gevonden)
                throw ado::AdoError("SQLite", "Veld " + kolom + " niet gevonden in tabel " + tabel);
            Herbouw(tabel, items, false);
            return;
        }
        if (HasDefaultConstraint(tabel, "DF_" + tabel + kolom))
            return;
        m.ExecSqlCmd(" ALTER TABLE " + tabel + " ALTER COLUMN " + kolom + " SET DEFAULT " + waarde, false);
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, true);
        m.LaatsteFout = e.what();
    }
}

void SetColumnDefaultInt(const std::string& tabel, const std::string& kolom, std::int64_t waarde)
{
    SetColumnDefault(tabel, kolom, std::to_string(waarde));
}

bool GrantTabel(const std::string& tabel, const std::string& rechten, const std::string& rol)
{
    THlvDataModule& m = Module();
    if (!IsBeveiligdeDatabase(m))
        return true;
    const std::string naam = Verbinding().FindTable(Trim(tabel));
    if (naam.empty()) {
        const std::string fout = "Tabel " + tabel + " niet gevonden in de database";
        ErrorMessage(fout, mtError, mbOKAlleen, 0, false);
        m.LaatsteFout = fout;
        return false;
    }
    bool gelukt = true;
    for (const std::string& sql : GrantOpdrachten(naam, rechten, rol))
        gelukt = m.ExecSqlCmd(sql, true) && gelukt;
    return gelukt;
}

std::vector<std::string> GrantOpdrachten(const std::string& naam, const std::string& rechten, const std::string& rol)
{
    std::vector<std::string> opdrachten{"GRANT " + rechten + " ON " + ado::QuoteIdentifier(naam) + " TO " + rol};
    if (Upper(rechten).find("INSERT") == std::string::npos)
        return opdrachten;
    const ado::QueryResult r =
        Verbinding().Query("SELECT pg_get_serial_sequence(?, a.attname) FROM pg_attribute a"
                           " WHERE a.attrelid = ?::regclass AND a.attidentity <> '' AND NOT a.attisdropped",
                           {ado::QuoteIdentifier(naam), ado::QuoteIdentifier(naam)});
    for (const auto& rij : r.rows)
        if (!rij[0].IsNull())
            opdrachten.push_back("GRANT USAGE, SELECT ON SEQUENCE " + rij[0].AsText() + " TO " + rol);
    return opdrachten;
}

} // namespace halvorin
