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
        if (HasFatalFailure())
            for (const auto& x : scherm_->Meldingen())
                ADD_FAILURE() << x.tekst;
        m.UpdateLog.clear();
        scherm_->Wis();
        return m;
    }

    // The texts of the messages shown since the last look; they are forgotten.
    std::vector<std::string> Teksten()
    {
        std::vector<std::string> t;
        for (const auto& m : scherm_->Meldingen())
            t.push_back(m.tekst);
        scherm_->Wis();
        return t;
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

    // Makes the engine refuse, with the text "geweigerd", the INSERT, UPDATE or DELETE (actie) of the row of the
    // table whose KlantID is klant, as a server refuses a write it may not do; GeenWeigering takes that away.
    void WeigerKlant(const std::string& tabel, const std::string& actie, std::int32_t klant)
    {
        const std::string rij = actie == "INSERT" ? "NEW" : "OLD", nummer = std::to_string(klant);
        if (OpPostgres()) {
            Sql("CREATE OR REPLACE FUNCTION weiger() RETURNS trigger AS $$ BEGIN IF " + rij + ".KlantID = " +
                nummer + " THEN RAISE EXCEPTION 'geweigerd'; END IF; RETURN " + rij + "; END $$ LANGUAGE plpgsql");
            Sql("CREATE TRIGGER weiger BEFORE " + actie + " ON " + tabel + " FOR EACH ROW EXECUTE FUNCTION weiger()");
        } else {
            Sql("CREATE TRIGGER weiger BEFORE " + actie + " ON " + tabel + " WHEN " + rij + ".KlantID = " + nummer +
                " BEGIN SELECT RAISE(ABORT, 'geweigerd'); END");
        }
    }
    void GeenWeigering(const std::string& tabel)
    {
        Sql("DROP TRIGGER weiger" + (OpPostgres() ? " ON " + tabel : std::string()));
    }
};

// An office database with the server's document groups and logins made by the test (PostgreSQL only),
// removed again with the test database afterwards.
class DocumentgroepenTest : public KantoorDatabaseTest {
protected:
    void TearDown() override
    {
        if (beheer_) {
            module_.reset();
            VerwijderDatabase();
            for (auto it = rollen_.rbegin(); it != rollen_.rend(); ++it)
                beheer_->Execute("DROP ROLE IF EXISTS " + *it, {});
        }
        KantoorDatabaseTest::TearDown();
    }

    // A name unique on the shared test server.
    static std::string Uniek(const std::string& basis)
    {
        static int teller = 0;
        return basis + "_" + std::to_string(getpid()) + "_" + std::to_string(++teller);
    }

    // A document group as the administrator makes it: its role, its storage table granted to that role only
    // (the statements of the README).
    std::string MaakGroep(const std::string& basis)
    {
        const std::string groep = Uniek(basis);
        beheer_->Execute("CREATE ROLE " + groep + " NOLOGIN", {});
        rollen_.push_back(groep);
        const std::string t = "HlvB_" + groep;
        Sql("CREATE TABLE " + t + " (ID INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, Blob BYTEA,"
            " DocumentID INTEGER, KlantID INTEGER, Jaar INTEGER)");
        Sql("CREATE INDEX IX_" + t + "_DocumentID ON " + t + " (DocumentID)");
        Sql("REVOKE ALL ON " + t + " FROM PUBLIC");
        Sql("GRANT SELECT, INSERT, UPDATE, DELETE ON " + t + " TO " + groep);
        Sql("GRANT USAGE, SELECT ON SEQUENCE " + t + "_id_seq TO " + groep);
        return groep;
    }

    // A server login in er_user and the roles (removed afterwards).
    void MaakServerLogin(const std::string& login, const std::vector<std::string>& rollen)
    {
        ErUserLogin(login);
        rollen_.push_back(login);
        for (const std::string& rol : rollen)
            beheer_->Execute("GRANT " + rol + " TO " + login, {});
    }

    // The module logged in again as another login of the server.
    THlvDataModule& AlsLogin(const std::string& login)
    {
        module_.reset();
        module_ = std::make_unique<THlvDataModule>();
        module_->ConStrInfo() = Velden();
        module_->Verbind(login, "wachtwoord");
        module_->HuidigeGebruiker.Gebruikersnaam = login;
        return *module_;
    }

    std::vector<std::string> rollen_;
};

} // namespace halvorin::testing
