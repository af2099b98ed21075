#pragma once

// "An office database at the current schema" on both engines, for every test of the database layer and of
// the subsystems above it: the starting schema, every table of the program's creators in the order the
// upgrade steps call them, and the keys those steps add to the starting tables.
//
// Use: derive from KantoorDatabaseTest, instantiate with HALVORIN_BEIDE_ENGINES, and call KantoorDatabase()
// at the start of a test; the module is then logged in (on PostgreSQL as the database's owner, a database
// administrator) and its UpdateLog is empty.
//
// When the program's own connect and upgrade exist, MaakHuidigSchema's body becomes that connect and upgrade.

#include "database_fixture.h"

#include "database/code_table_fills.h"
#include "database/schema_operations.h"
#include "database/sql_builder.h"
#include "database/starting_schema.h"
#include "database/table_creators.h"

namespace halvorin::testing {

// Brings the module's empty database to the current schema; fails the test when a part fails.
inline void MaakHuidigSchema(THlvDataModule&)
{
    ASSERT_NO_THROW(MaakStartSchema());
    for (const TTabelMaker& maker : TabelMakersInVolgorde())
        ASSERT_TRUE(maker.maak(1)) << maker.tabel;
    // The keys from the starting tables to the program's tables, as the upgrade steps add them.
    ASSERT_TRUE(AddForeignKey("HlvKantoren", "ZvmID", "HlvZVM"));
    ASSERT_TRUE(AddForeignKey("HlvGebruikers", {"FunctieCode"}, "HlvFunctieCode", {"Code"}));
    ASSERT_TRUE(AddForeignKey("HlvAanslagen", "AangifteID", "HlvAangifte"));
    ASSERT_TRUE(AddForeignKey("HlvEKA", "OntvangstInfoID", "HlvOntvangstInfo"));
    // The column a later step adds to a program table.
    ASSERT_TRUE(AddField("HlvSubBedrijven", "SubKlantGUID", SqlVarChar(40) + " NULL"));
    // The code tables, filled as the upgrade fills them.
    ASSERT_NO_THROW(VulAlleCodeTabellen());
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
