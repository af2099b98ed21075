#include "database/program_objects.h"

#include "database/data_module.h"
#include "database/save_mark_places.h"
#include "platform/ado/ado_connection.h"

#include <exception>

namespace halvorin {

namespace {

// The logins that administer the database: superusers and the database's owner.
const char* const kBeheerders = "(SELECT r.oid FROM pg_roles r WHERE r.rolsuper OR r.oid = (SELECT d.datdba FROM"
                                " pg_database d WHERE d.datname = current_database()))";

} // namespace

std::vector<TVreemdObject> VreemdeProgrammaObjecten(ado::Connection& c)
{
    std::vector<TVreemdObject> uit;
    if (c.engine() != ado::Engine::Postgres)
        return uit;
    const std::string beheerders = kBeheerders;
    const ado::QueryResult r = c.Query(
        "SELECT 'tabel', quote_ident(n.nspname) || '.' || quote_ident(k.relname), pg_get_userbyid(k.relowner),"
        " lower(k.relname) = lower(?) FROM pg_class k JOIN pg_namespace n ON n.oid = k.relnamespace"
        " WHERE n.nspname = current_schema() AND k.relkind IN ('r', 'p', 'v', 'm', 'f')"
        " AND lower(k.relname) LIKE 'hlv%' AND k.relowner NOT IN " + beheerders +
            " UNION ALL SELECT 'functie', quote_ident(n.nspname) || '.' || quote_ident(p.proname) || '(' ||"
            " pg_get_function_identity_arguments(p.oid) || ')', pg_get_userbyid(p.proowner), true"
            " FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
            " WHERE n.nspname = current_schema() AND lower(p.proname) IN (lower(?), lower(?))"
            " AND p.proowner NOT IN " + beheerders + " ORDER BY 1 DESC, 2",
        {ado::Value(std::string(kOpslagMerkenTabel)), ado::Value(std::string(kOpslagMerkRij.deleteFunction)),
         ado::Value(std::string(kOpslagMerkRij.cleanFunction))});
    for (const auto& rij : r.rows)
        uit.push_back({rij[0].AsText(), rij[1].AsText(), rij[2].AsText(), rij[3].AsBoolean()});
    return uit;
}

bool MerkTabelInGebruik(ado::Connection& c)
{
    try {
        if (c.FindTable(kOpslagMerkenTabel).empty())
            return false;
        for (const TVreemdObject& o : VreemdeProgrammaObjecten(c))
            if (o.merkObject)
                return false;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string VreemdeObjectenMelding(const std::vector<TVreemdObject>& objecten)
{
    std::string lijst;
    for (const TVreemdObject& o : objecten)
        lijst += "  " + o.soort + " " + o.naam + " (eigenaar " + o.eigenaar + ")\r\n";
    return "De database bevat tabellen of functies met de naam van een onderdeel van het programma die niet van een "
           "beheerder van de database zijn, maar van een andere login:\r\n\r\n" +
           lijst +
           "\r\nHet programma neemt ze niet in gebruik. Laat ze verwijderen door hun eigenaar of door de beheerder "
           "van de server (DROP TABLE, DROP FUNCTION) en meld daarna opnieuw aan als beheerder.";
}

void SluitSchemaVoorAnderen(THlvDataModule& m)
{
    ado::Connection* c = m.Verbinding();
    if (!c || c->engine() != ado::Engine::Postgres)
        return;
    try {
        const ado::QueryResult r =
            c->Query("SELECT quote_ident(current_schema()), has_schema_privilege('public', current_schema(), "
                     "'CREATE')",
                     {});
        if (r.rows.empty() || r.rows[0][0].IsNull() || !r.rows[0][1].AsBoolean())
            return;
        const std::string sql = "REVOKE CREATE ON SCHEMA " + r.rows[0][0].AsText() + " FROM PUBLIC";
        m.LogSql(sql);
        c->Execute(sql, {});
        // A login that is not the schema's owner takes nothing back, and the server only warns.
        const ado::QueryResult na =
            c->Query("SELECT has_schema_privilege('public', current_schema(), 'CREATE')", {});
        if (na.rows.at(0)[0].AsBoolean())
            m.LogSql("Iedere login mag nog objecten maken in schema " + r.rows[0][0].AsText() +
                     ": alleen de eigenaar van het schema kan dat recht intrekken");
    } catch (const std::exception& e) {
        m.LogSql(e.what());
    }
}

} // namespace halvorin
