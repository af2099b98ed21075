// The program's schema on the office server and its administrators: who counts as one, what the
// administrator's connect does with a schema that other logins may write, and with a new database in which a
// staff login made a table before the owner's first connect. Real logins on the PostgreSQL test server, made
// as the README makes them.

#include "database/office_database_fixture.h"

#include "database/database_rights.h"
#include "database/program_objects.h"
#include "database/schema_upgrade.h"
#include "database/starting_schema.h"

#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class ProgrammaSchemaTest : public DocumentgroepenTest {
protected:
    // A login of the server, in no role of the program (removed afterwards).
    ado::ConnectParams KaleLogin(const std::string& naam)
    {
        beheer_->Execute("CREATE ROLE " + naam + " LOGIN PASSWORD 'wachtwoord'", {});
        rollen_.push_back(naam);
        ado::ConnectParams p = ServerParameters(database_);
        p.user = naam;
        p.password = "wachtwoord";
        return p;
    }

    // The owner's connect in a module of its own; the texts of the messages it showed.
    std::vector<std::string> VerbindAlsEigenaar(bool verwacht)
    {
        module_.reset();
        THlvDataModule& m = Module();
        m.HuidigeGebruiker.Gebruikersnaam = pg_.user;
        scherm_->Wis();
        EXPECT_EQ(verwacht, BijwerkenNaVerbinden(m));
        return Teksten();
    }

    std::int64_t Getal(const std::string& sql)
    {
        return Direct()->Query(sql, {}).rows.at(0).at(0).AsInteger();
    }
    std::int64_t Citext() { return Getal("SELECT COUNT(*) FROM pg_extension WHERE extname = 'citext'"); }
    bool IederMagMaken()
    {
        return Direct()
            ->Query("SELECT pg_catalog.has_schema_privilege('public', 'public', 'CREATE')", {})
            .rows[0][0]
            .AsBoolean();
    }
};

// Before the owner's first connect, on a server where every login may create in public (as on PostgreSQL 13
// and 14), Bakker made a table in the new database. The owner's connect names it and its owner, says that
// nothing was changed and how it goes; it installed nothing and took no right back. Once Bakker dropped it,
// the owner's next connect makes the office database and closes the schema.
TEST_P(ProgrammaSchemaTest, AStaffTableInANewDatabaseIsNamedWithItsOwnerAndNothingIsChanged)
{
    Direct()->Execute("GRANT CREATE ON SCHEMA public TO PUBLIC", {});
    Direct()->Execute("DROP EXTENSION IF EXISTS citext", {});
    const std::string bakker = Uniek("hv_bakker");
    const ado::ConnectParams alsBakker = KaleLogin(bakker);
    ado::OpenConnection(alsBakker)->Execute("CREATE TABLE bakker_lijst (x INTEGER)", {});

    const std::vector<std::string> gemeld = VerbindAlsEigenaar(false);
    ASSERT_EQ(1u, gemeld.size()) << ::testing::PrintToString(gemeld);
    for (const std::string& deel :
         {std::string("geen tabel HlvDatabaseInfo: het is geen Halvorin database. De database is niet"
                      " aangepast."),
          "tabel public.bakker_lijst (eigenaar " + bakker + ")",
          std::string("DROP TABLE public.bakker_lijst;")})
        EXPECT_NE(std::string::npos, gemeld[0].find(deel)) << deel << "\n" << gemeld[0];
    EXPECT_EQ(0, Citext());
    EXPECT_TRUE(IederMagMaken());
    EXPECT_EQ(0, Getal("SELECT COUNT(*) FROM pg_class WHERE relname LIKE 'hlv%'"));

    ado::OpenConnection(alsBakker)->Execute("DROP TABLE public.bakker_lijst", {});
    const std::vector<std::string> daarna = VerbindAlsEigenaar(true);
    EXPECT_EQ(1, Citext());
    EXPECT_FALSE(IederMagMaken());
    EXPECT_EQ(1, Getal("SELECT COUNT(*) FROM pg_class WHERE relname = 'hlvdatabaseinfo'"));
}

// A login that is a member of the role that owns the database is an administrator in every question: the
// rights of the program, and the owner of the program's objects. His first connect makes the tables, as the
// owner's (so that every administrator may change them); neither his next connect nor the owner's names any
// of them as another login's, and saves mark in the table of marks.
TEST_P(ProgrammaSchemaTest, AMemberOfTheOwnersRoleIsAnAdministratorEverywhere)
{
    // The program's roles, which only a login with the right to make roles makes (rights of a role are not
    // passed on to its members); they belong to the whole server.
    for (const std::string& rol : ProgrammaRollen())
        if (beheer_->Query("SELECT 1 FROM pg_roles WHERE rolname = ?", {ado::Value(rol)}).rows.empty())
            beheer_->Execute("CREATE ROLE " + rol + " NOLOGIN", {});
    const std::string lid = Uniek("hv_lid");
    KaleLogin(lid);
    beheer_->Execute("GRANT " + pg_.user + " TO " + lid, {});
    for (int keer = 0; keer < 2; ++keer) {
        SCOPED_TRACE(keer);
        THlvDataModule& m = AlsLogin(lid);
        EXPECT_TRUE(IsDbBeheerder(m));
        scherm_->Wis();
        EXPECT_TRUE(BijwerkenNaVerbinden(m));
        EXPECT_EQ(std::vector<std::string>{}, Teksten());
        EXPECT_EQ(0u, VreemdeProgrammaObjecten(*m.Verbinding()).size());
        EXPECT_TRUE(MerkTabelInGebruik(*m.Verbinding()));
    }
    EXPECT_EQ(1, Getal("SELECT COUNT(*) FROM pg_class WHERE relname = 'hlvdatabaseinfo' AND"
                       " pg_catalog.pg_get_userbyid(relowner) = '" +
                       pg_.user + "'"));
    EXPECT_EQ(std::vector<std::string>{}, VerbindAlsEigenaar(true));
}

// The schema belongs to another role than the database's owner (as public of a database made on PostgreSQL 13
// or 14 belongs to the server's superuser), who let every login and the staff group create in it. The owner's
// connect cannot take that back: it says whose the schema is, which logins still may, and what the schema's
// owner runs. After he ran it, the connect says nothing.
TEST_P(ProgrammaSchemaTest, AnOwnerWhoDoesNotOwnTheSchemaIsToldWhatItsOwnerRuns)
{
    KantoorDatabase();
    const std::string baas = Uniek("hv_baas");
    beheer_->Execute("CREATE ROLE " + baas + " NOLOGIN", {});
    rollen_.push_back(baas);
    beheer_->Execute("GRANT " + baas + " TO " + pg_.user, {});
    {
        auto als = Direct();
        als->Execute("ALTER SCHEMA public OWNER TO " + baas, {});
        als->Execute("SET ROLE " + baas, {});
        als->Execute("GRANT CREATE ON SCHEMA public TO PUBLIC", {});
        als->Execute("GRANT CREATE ON SCHEMA public TO er_user", {});
    }
    beheer_->Execute("REVOKE " + baas + " FROM " + pg_.user, {});

    const std::vector<std::string> gemeld = VerbindAlsEigenaar(true);
    ASSERT_EQ(1u, gemeld.size()) << ::testing::PrintToString(gemeld);
    for (const std::string& deel : {"schema public is van " + baas + ", niet van de eigenaar van de database",
                                    std::string("van de database: PUBLIC, er_user"),
                                    std::string("REVOKE CREATE ON SCHEMA public FROM PUBLIC, er_user;")})
        EXPECT_NE(std::string::npos, gemeld[0].find(deel)) << deel << "\n" << gemeld[0];
    EXPECT_TRUE(IederMagMaken());

    beheer_->Execute("GRANT " + baas + " TO " + pg_.user, {});
    {
        auto als = Direct();
        als->Execute("SET ROLE " + baas, {});
        als->Execute("REVOKE CREATE ON SCHEMA public FROM PUBLIC, er_user", {});
    }
    beheer_->Execute("REVOKE " + baas + " FROM " + pg_.user, {});
    EXPECT_EQ(std::vector<std::string>{}, VerbindAlsEigenaar(true));
}

INSTANTIATE_TEST_SUITE_P(Server, ProgrammaSchemaTest, ::testing::Values(TestEngine::Postgres), EngineNaam);

} // namespace
} // namespace halvorin::testing
