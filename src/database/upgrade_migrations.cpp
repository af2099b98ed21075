/*
 * Brings the Hlv tables of an older database to a newer layout: new columns are added, filled and
 * made NOT NULL, keys are set, and old columns and rows are removed. The Upd functions first test
 * with FieldExists whether a column is there, and so skip what an earlier run did. SQLite files
 * and servers take different routes, the file by building a table again, the server by ALTER. The
 * Drop functions work on HuidigeModule() while the steps get their module as a parameter, so both
 * must be the same module. UpdTblHlvStatusCode has to run before UpdTblHlvAangifte, which reads
 * HlvStatusCode.TaakCode.
 */
#include "database/upgrade_migrations.h"

#include "database/code_table_fills.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/key_condition.h"
#include "database/last_error.h"
#include "database/schema_operations.h"
#include "database/schema_upgrade.h"
#include "database/sql_builder.h"
#include "database/sqlite_table_rebuild.h"
#include "database/table_definition.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/user_interaction.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

namespace halvorin {

namespace {

using K = TKolomSoort;

// ProviderType 0 stands for an SQLite file; the choice between rebuild and ALTER in the steps
// below rests on this one test.
bool OpSqlite(THlvDataModule& m) { return m.ConStrInfo().ProviderType == 0; }

// The type text for AddField, without a column name. It is always NULL, since rows already in the
// table have no value yet; MaakNietNull tightens the column once an UPDATE has filled it.
std::string Def(K soort) { return " " + TypeWoord(TTabelKolomDefinitie{"", soort, 0, false, {}}) + " NULL"; }

std::string Nr(std::int64_t n) { return std::to_string(n); }

// The column NOT NULL: on the server an ALTER, on a file the table built again with the column's new
// definition. Failures are shown; the answer says whether it worked.
bool IsNietNull(THlvDataModule& m, const std::string& tabel, const std::string& kolom)
{
    for (const ado::CatalogColumn& c : m.OpenVerbinding().Columns(tabel))
        if (GelijkZonderHoofdletters(c.name, kolom))
            return !c.nullable;
    // A column that is not found answers false, just as a nullable one does, so MaakNietNull then
    // still tries the change.
    return false;
}

// The caller must have filled the column first, because a NULL left in any row makes the change
// fail. A column that is NOT NULL already answers true at once, which spares a file the rebuild.
bool MaakNietNull(THlvDataModule& m, const std::string& tabel, const std::string& kolom, K soort)
{
    try {
        if (IsNietNull(m, tabel, kolom))
            return true;
        if (OpSqlite(m)) {
            ado::Connection& c = m.OpenVerbinding();
            const std::string def = " " + TypeWoord(TTabelKolomDefinitie{"", soort, 0, true, {}}) + " NOT NULL";
            m.LogSql("Herbouw van tabel " + tabel + " met " + kolom + def);
            // The table's present definition is read, only this column's part is replaced by def,
            // and the table is built again from the result.
            HerbouwSqliteTabel(c, tabel, MetKolomDefinitie(LeesSqliteTabelDefinitie(c, tabel), kolom, def));
            return true;
        }
        return m.ExecSqlCmd(" ALTER TABLE " + tabel + " ALTER COLUMN " + kolom + " SET NOT NULL", true);
    } catch (const std::exception& e) {
        ErrorMessage(e.what(), mtError, mbOKAlleen, 0, false);
        // The exception ends here, so its text is also kept in the module for code that looks at
        // the last error after a false.
        m.LaatsteFout = e.what();
        return false;
    }
}

// A migration: an exception is shown after its caption and answers false.
bool Migratie(const char* kop, const std::function<bool()>& werk)
{
    // Only exceptions are logged and shown here. A plain false from werk is passed on without a
    // message, so the call that failed inside werk has to have reported it.
    try {
        return werk();
    } catch (const std::exception& e) {
        // The log keeps the step; the user reads what failed and what to do.
        FoutMelding(std::string(kop) + e.what(), true);
        MessageDialog(DatabaseFoutTekst(kBijwerkenNaarVersie, e.what()), mtError, mbOKAlleen, 0);
        return false;
    }
}

// The first column of the rows, with NULL as 0. The list is complete before it is returned, so a
// caller can delete from the same table while walking through it.
std::vector<std::int64_t> Ids(THlvDataModule& m, const std::string& sql, const std::vector<ado::Value>& p = {})
{
    m.LogSql(sql);
    std::vector<std::int64_t> ids;
    for (const auto& rij : m.OpenVerbinding().Query(sql, p).rows)
        ids.push_back(rij[0].IsNull() ? 0 : rij[0].AsInteger());
    return ids;
}

void VerwijderAangifte(THlvDataModule& m, std::int64_t id)
{
    // The status lines go first, while the return they point to by AangifteID still exists.
    m.ExecSqlCmd("DELETE FROM HlvStatusRegel" + SqlWhere(SqlSleutel("AangifteID", id)), true);
    m.ExecSqlCmd("DELETE FROM HlvAangifte" + SqlWhere(SqlSleutel("ID", id)), true);
}

// Old layout: the return named its document by file; each row gets its client's live return document of the
// older program, or goes (with its status lines) when the client has none.
void RepareerDocumentKoppelingen(THlvDataModule& m)
{
    ado::Connection& c = m.OpenVerbinding();
    const std::string sql = " SELECT ID, KlantID, DocumentID\r\n FROM HlvAangifte" +
                            SqlWhere("(DocumentID IS NULL) or (DocumentID = 0)");
    m.LogSql(sql);
    const ado::QueryResult rijen = c.Query(sql, {});
    const std::string zoek =
        " SELECT DocumentID\r\n FROM " +
        SqlJoin("HlvKlantenDocumenten", 0, "HlvDocumenten", "HlvKlantenDocumenten.DocumentID = HlvDocumenten.ID") +
        SqlWhere(SqlAnd({"HlvKlantenDocumenten.KlantID = ?", "HlvDocumenten.SoortDocument = ?",
                         "(HlvKlantenDocumenten.Flag<>  0)", "(HlvDocumenten.Flag<>  0)"}));
    for (const auto& rij : rijen.rows) {
        const std::int64_t id = rij[0].AsInteger();
        // A return without a client passes NULL, and a comparison with NULL is never true: no
        // document is found and the return is removed below.
        const ado::QueryResult doc =
            c.Query(zoek, {rij[1].IsNull() ? ado::Value::Null() : rij[1], std::string(kSoortDocumentOudeAangifte)});
        // No row, a NULL and a 0 all count as no document, the same values that brought the return
        // into this loop.
        const std::int64_t documentID = doc.rows.empty() || doc.rows[0][0].IsNull() ? 0 : doc.rows[0][0].AsInteger();
        if (documentID != 0)
            m.ExecSqlCmd(" UPDATE HlvAangifte SET DocumentID = " + Nr(documentID) + SqlWhere(SqlSleutel("ID", id)), true);
        else
            VerwijderAangifte(m, id);
    }
}

// One return per client for 2005, period 40 and the tax kind: the others go with their status lines.
void VerwijderDubbeleAangiften2005(THlvDataModule& m, int belastingMiddel)
{
    const std::vector<std::string> sleutel{"Jaar = 2005", "Periode = 40", "BelastingMiddel = " + Nr(belastingMiddel)};
    // The grouping yields only clients with two or more such returns. Count(KlantID) does not
    // count NULLs, so returns without a client are not touched.
    for (std::int64_t klant : Ids(m, " SELECT KlantID\r\n FROM HlvAangifte" + SqlWhere(SqlAnd(sleutel)) +
                                          " GROUP BY KlantID HAVING Count(KlantID) > 1 ")) {
        std::vector<std::string> condities = sleutel;
        condities.push_back(SqlEqInt("KlantID", klant));
        std::vector<std::int64_t> aangiften =
            Ids(m, " SELECT ID\r\n FROM HlvAangifte" + SqlWhere(SqlAnd(condities)) + " ORDER BY ID");
        // The ids are in ascending order and the last one stays: of 12, 15 and 31, the returns 12
        // and 15 go and 31 is kept. Writing i + 1 on the left avoids size() - 1, which would wrap
        // round for an empty list.
        for (std::size_t i = 0; i + 1 < aangiften.size(); ++i)
            VerwijderAangifte(m, aangiften[i]);
    }
}

} // namespace

// Looks for the default under a fixed name, for example DF_HlvAangifteAanslagID for column
// AanslagID of HlvAangifte. On SQLite nothing is done, as a default there is part of the column's
// definition.
void DropDefaultConstraints(const std::string& tabel, const std::string& kolom)
{
    THlvDataModule& m = HuidigeModule();
    if (OpSqlite(m))
        return;
    // Only the default of this column: the column's name in another name is no reason to drop a default.
    if (HasDefaultConstraint(tabel, "DF_" + tabel + kolom))
        m.ExecSqlCmd(" ALTER TABLE " + tabel + " ALTER COLUMN " + kolom + " DROP DEFAULT", true);
}

// The names are collected before the first drop. It stops at the first constraint that cannot be
// dropped, and those dropped before it stay gone; on SQLite it answers true without doing
// anything.
bool DropUniqueConstraints(const std::string& tabel)
{
    THlvDataModule& m = HuidigeModule();
    if (OpSqlite(m))
        return true;
    try {
        std::vector<std::string> namen;
        GetSysObjectNames(tabel, "UQ", namen);
        for (const std::string& naam : namen)
            if (!DropConstraint(tabel, naam))
                return false;
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("DropUniqueConstraints: ") + e.what(), mtError, mbOKAlleen, 0, false);
        return false;
    }
}

bool DropColumnWithConstraints(const std::string& tabel, const std::string& kolom)
{
    // A column that is already gone counts as success, so a step can ask for the same drop on a
    // later run.
    if (!FieldExists(tabel, kolom))
        return true;
    // The default and the foreign key go before the column, so that DROP COLUMN does not run into
    // either; SQLite, for one, refuses to drop a column that a foreign key uses.
    DropDefaultConstraints(tabel, kolom);
    DropForeignKeyOfColumn(tabel, kolom);
    return HuidigeModule().ExecSqlCmd(" ALTER TABLE " + tabel + " DROP COLUMN " + kolom, true);
}

bool UpdTblHlvStatusCode(THlvDataModule& m)
{
    return Migratie("Fout in UpdTblHlvStatusCode:\r\n", [&m] {
        // With the column in place only the codes are filled again; the clean-up and the keys
        // below belong to the run that adds it.
        if (FieldExists("HlvStatusCode", "TaakCode")) {
            VulStatusCodes();
            return true;
        }
        if (!AddField("HlvStatusCode", "TaakCode", Def(K::Integer)))
            return false;
        // The fill must come before the DELETE. Just after AddField the column is NULL in every
        // row, so deleting first would empty the table; after the fill only codes that got no task
        // are left to go, and they would block NOT NULL.
        VulStatusCodes();
        m.ExecSqlCmd(" DELETE FROM HlvStatusCode" + SqlWhere("TaakCode IS NULL"), true);
        MaakNietNull(m, "HlvStatusCode", "TaakCode", K::Integer);
        AddForeignKey("HlvStatusCode", {"TaakCode"}, "HlvTaakCode", {"Code"});
        return true;
    });
}

bool UpdTblHlvStatusRegel(THlvDataModule& m)
{
    return Migratie("Fout in UpdTblHlvStatusRegel:\r\n", [&m] {
        const std::string t = "HlvStatusRegel";
        // Columns of the old layout; one that is not there is passed over by
        // DropColumnWithConstraints.
        for (const char* oud : {"GegsKlantVragen", "InvoerAfgerond", "AangControleren", "AkkKlantVragen",
                                "KlantStuurtZelf"})
            DropColumnWithConstraints(t, oud);
        if (!FieldExists(t, "TaakCode")) {
            if (!AddField(t, "TaakCode", Def(K::Integer)))
                return false;
            // The three updates touch only rows still without a task, so their order decides:
            // status 2000 gets 200, status 3300 gets 300, and what is left, such as 4000 or a NULL
            // status, gets 600. After the last one no NULL remains to stop MaakNietNull.
            const std::string leeg = "TaakCode IS NULL";
            m.ExecSqlCmd(" UPDATE HlvStatusRegel SET TaakCode = 200" +
                             SqlWhere(SqlAnd({leeg, "StatusCode IN (1000,2000)"})), true);
            m.ExecSqlCmd(" UPDATE HlvStatusRegel SET TaakCode = 300" +
                             SqlWhere(SqlAnd({leeg, "StatusCode IN (3000,3300)"})), true);
            m.ExecSqlCmd(" UPDATE HlvStatusRegel SET TaakCode = 600" + SqlWhere(leeg), true);
            MaakNietNull(m, t, "TaakCode", K::Integer);
            AddForeignKey(t, {"TaakCode"}, "HlvTaakCode", {"Code"});
        }
        if (!FieldExists(t, "Flag")) {
            if (!AddField(t, "Flag", Def(K::Integer)))
                return false;
            // Lines that were there before the column existed all get Flag 1.
            m.ExecSqlCmd(" UPDATE HlvStatusRegel SET Flag = 1" + SqlWhere("Flag IS NULL"), true);
            MaakNietNull(m, t, "Flag", K::Integer);
        }
        if (!FieldExists(t, "DatumInvoer")) {
            if (!AddField(t, "DatumInvoer", Def(K::DatumTijd)))
                return false;
            // The time of the original entry is not known, so old lines get the day of the
            // upgrade; floor drops the fraction that holds the time, as 45000.75 becomes 45000.
            m.ExecSqlCmd(" UPDATE HlvStatusRegel SET DatumInvoer = " + SqlDatumWaarde(std::floor(Nu())) +
                             SqlWhere("DatumInvoer IS NULL"), true);
            MaakNietNull(m, t, "DatumInvoer", K::DatumTijd);
        }
        return true;
    });
}

// Two separate parts, each behind its own column test: the task code taken from the current status
// line, and the move away from the layout with Bestandsnaam.
bool UpdTblHlvAangifte(THlvDataModule& m)
{
    return Migratie("Fout in UpdTblHlvAangifte:\r\n", [&m] {
        const std::string t = "HlvAangifte";
        if (!FieldExists(t, "HuidigeTaakCode")) {
            if (!AddField(t, "HuidigeTaakCode", Def(K::Integer)))
                return false;
            ado::Connection& c = m.OpenVerbinding();
            const std::string taakSql =
                " SELECT HlvStatusCode.TaakCode as TaakCdNaStatus\r\n FROM " +
                SqlJoin("HlvStatusRegel", 0, "HlvStatusCode", "HlvStatusRegel.StatusCode = HlvStatusCode.Code") +
                SqlWhere("HlvStatusRegel.ID = ?");
            const std::string sql = " SELECT ID, HuidigeStatusID\r\n FROM HlvAangifte" + SqlWhere("HuidigeTaakCode IS NULL");
            m.LogSql(sql);
            for (const auto& rij : c.Query(sql, {}).rows) {
                const ado::QueryResult taak = c.Query(taakSql, {rij[1].IsNull() ? ado::Value(0) : rij[1]});
                std::int64_t code = taak.rows.empty() || taak.rows[0][0].IsNull() ? 0 : taak.rows[0][0].AsInteger();
                // Task 700 of a status is stored on the return as 999; other codes are taken over
                // unchanged, so 300 stays 300.
                if (code == 700)
                    code = 999;
                if (!m.ExecSqlCmd(" UPDATE HlvAangifte SET HuidigeTaakCode = " + Nr(code) +
                                      SqlWhere(SqlSleutel("ID", rij[0].AsInteger())),
                                  true))
                    GooiLaatsteFout();
            }
            MaakNietNull(m, t, "HuidigeTaakCode", K::Integer);
            AddForeignKey(t, {"HuidigeTaakCode"}, "HlvTaakCode", {"Code"});
        }
        // Bestandsnaam is the mark of the old layout and is dropped last. An exception before that
        // leaves it in place, and the next run enters this part again.
        if (FieldExists(t, "Bestandsnaam")) {
            // The order matters: a DocumentID that is NULL or 0 has to be repaired before the
            // column becomes NOT NULL and gets its foreign key, and the double returns of 2005
            // have to go before the unique key is added.
            RepareerDocumentKoppelingen(m);
            MaakNietNull(m, t, "DocumentID", K::Integer);
            AddForeignKey(t, "DocumentID", "HlvDocumenten");
            VerwijderDubbeleAangiften2005(m, 1);
            VerwijderDubbeleAangiften2005(m, 4);
            if (OpSqlite(m)) {
                ado::Connection& c = m.OpenVerbinding();
                auto items = LeesSqliteTabelDefinitie(c, t).items;
                // SQLite cannot add a unique key to an existing table with ALTER TABLE, so the
                // constraint is appended to the definition read from the file and the table is
                // built again with it.
                items.push_back(UniqueConstraint(t, {"KlantID", "Jaar", "Periode", "BelastingMiddel", "SubNummer"}));
                HerbouwSqliteTabel(c, t, items);
            } else {
                m.ExecSqlCmd(" ALTER TABLE HlvAangifte ADD " +
                                 UniqueConstraint(t, {"KlantID", "Jaar", "Periode", "BelastingMiddel", "SubNummer"}),
                             true);
            }
            DropColumnWithConstraints(t, "AanslagID");
            DropColumnWithConstraints(t, "Bestandsnaam");
        }
        return true;
    });
}

bool UpdTblHlvGebruikers(THlvDataModule& m)
{
    return Migratie("Fout in UpdTblHlvGebruikers:\r\n", [&m] {
        if (FieldExists("HlvGebruikers", "Flag"))
            return true;
        if (!AddField("HlvGebruikers", "Flag", Def(K::Integer)))
            return false;
        // Existing users get Flag 1 between adding the column and making it NOT NULL, which would
        // fail on their NULLs.
        m.ExecSqlCmd(" UPDATE HlvGebruikers SET Flag = 1" + SqlWhere("Flag IS NULL"), true);
        MaakNietNull(m, "HlvGebruikers", "Flag", K::Integer);
        return true;
    });
}

// Makes SubNummer a filled NOT NULL column and, on a server, puts the unique key and the indexes
// of HlvAangifte back around it. It can be run again: a table already in that state is left after
// the first checks.
bool RepareerHlvAangifteUniqueContraint(THlvDataModule& m)
{
    try {
        const std::string nul = " UPDATE HlvAangifte SET SubNummer =  0 " + SqlWhere("SubNummer IS NULL ");
        // Turning NULL into 0 can break the unique key, for instance when a client has one return
        // with NULL and one with 0 for the same year, period and tax kind. A first failure is
        // therefore not final: the hook gets the chance to remove doubles, and the same UPDATE is
        // tried once more. Without a hook, or when it answers false, the repair stops here.
        if (!m.ExecSqlCmd(nul, false)) {
            const auto& ontdubbel = UpgradeHaken().OntDubbelAangifteInfo;
            if (!(ontdubbel && ontdubbel(m)) || !m.ExecSqlCmd(nul, true))
                return false;
        }
        // A table already as wanted (the column NOT NULL, on the server with its unique key) is left alone.
        std::vector<std::string> uniek;
        // Only a server is asked for its keys; for a file the list stays empty and the NOT NULL
        // test alone decides.
        if (!OpSqlite(m))
            GetSysObjectNames("HlvAangifte", "UQ", uniek);
        const bool heeftUniek = std::any_of(uniek.begin(), uniek.end(),
                                            [](const std::string& n) { return GelijkZonderHoofdletters(n, "UQ_HlvAangifte"); });
        if (IsNietNull(m, "HlvAangifte", "SubNummer") && (OpSqlite(m) || heeftUniek))
            return true;
        // On a server the unique keys and indexes go before the column is altered; the indexes are
        // not touched when a unique key could not be dropped.
        if (!OpSqlite(m) && !(DropUniqueConstraints("HlvAangifte") && DropAllIndex("HlvAangifte")))
            return false;
        if (!MaakNietNull(m, "HlvAangifte", "SubNummer", K::Integer))
            return false;
        // Puts back what was dropped above, now over a SubNummer without NULLs. A file skips this,
        // since nothing was dropped there.
        if (!OpSqlite(m)) {
            m.ExecSqlCmd(" ALTER TABLE HlvAangifte ADD " +
                             UniqueConstraint("HlvAangifte", {"KlantID", "Jaar", "Periode", "BelastingMiddel", "SubNummer"}),
                         true);
            CreateIndex({"KlantID", "Jaar", "Periode"}, "HlvAangifte", true);
            CreateIndex({"HuidigeStatusID"}, "HlvAangifte", true);
        }
        return true;
    } catch (const std::exception& e) {
        MeldDatabaseFout("RepareerHlvAangifteUniqueContraint",
                         "Het bijwerken van de indeling van de database", e.what());
        return false;
    }
}

} // namespace halvorin
