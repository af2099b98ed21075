#pragma once

// "An office database at the current schema" on both engines, for every test of the database layer and of
// the subsystems above it: the starting schema, every table of the program's creators in the order the
// upgrade steps call them, and the keys those steps add to the starting tables, made by the program's own
// connect and upgrade.
//
// Use: derive from KantoorDatabaseTest, instantiate with HALVORIN_BEIDE_ENGINES, and call KantoorDatabase()
// at the start of a test; the module is then logged in (on PostgreSQL as the database's owner, a database
// administrator) and its UpdateLog is empty.

#include "database_fixture.h"

#include "database/code_table_fills.h"
#include "database/schema_operations.h"
#include "database/schema_upgrade.h"
#include "database/sql_builder.h"
#include "database/starting_schema.h"
#include "database/table_creators.h"

namespace halvorin::testing {

// Brings the module's empty database to the current schema through the program's own connect order (starting
// schema, upgrade steps, fills and repairs); fails the test when it does not come up.
inline void MaakHuidigSchema(THlvDataModule& m)
{
    ASSERT_TRUE(BijwerkenNaVerbinden(m));
    ASSERT_EQ(62, m.DatabaseInfo.UpdateNummer);
}

class KantoorDatabaseTest : public DatabaseTest {
protected:
    // The module on an office database at the current schema.
    THlvDataModule& KantoorDatabase()
    {
        THlvDataModule& m = Module();
        m.HuidigeGebruiker.Gebruikersnaam = OpPostgres() ? pg_.user : "Algemeen";
        MaakHuidigSchema(m);
        m.UpdateLog.clear();
        scherm_->Wis();
        return m;
    }

    // A server login that is only a member of er_user (PostgreSQL only); removed by VerwijderRol.
    ado::ConnectParams ErUserLogin(const std::string& naam)
    {
        beheer_->Execute("CREATE ROLE " + naam + " LOGIN PASSWORD 'wachtwoord' IN ROLE er_user", {});
        ado::ConnectParams p = ServerParameters(database_);
        p.user = naam;
        p.password = "wachtwoord";
        return p;
    }

    // The number of rows of a table.
    std::int64_t Aantal(const std::string& tabel, const std::string& conditie = "1 = 1")
    {
        return Module().Verbinding()->Query("SELECT COUNT(*) FROM " + tabel + " WHERE " + conditie, {})
            .rows[0][0]
            .AsInteger();
    }

    void Sql(const std::string& sql, const std::vector<ado::Value>& parameters = {})
    {
        Module().Verbinding()->Execute(sql, parameters);
    }
};

} // namespace halvorin::testing
