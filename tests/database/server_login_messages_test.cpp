// What the office server's administrator is told when a login lacks a right the program needs: the owner's
// first login without the right to create roles, and a login that is no member of er_user.

#include "database/office_database_fixture.h"

#include "database/schema_upgrade.h"
#include "database/starting_schema.h"
#include "foundation/error_routine.h"

namespace halvorin::testing {
namespace {

class ServerLoginMeldingen : public DocumentgroepenTest {};

TEST_P(ServerLoginMeldingen, AMissingRightIsSaidInWordsWithTheStatementThatGivesIt)
{
    if (!OpPostgres())
        GTEST_SKIP() << "only the server has roles";
    KantoorDatabase();
    // A login without the right to create roles, as an owner made without it.
    const std::string login = Uniek("zonder_createrole");
    beheer_->Execute("CREATE ROLE " + login + " LOGIN PASSWORD 'wachtwoord'", {});
    rollen_.push_back(login);
    THlvDataModule& m = AlsLogin(login);
    const std::string rol = Uniek("er_proef");
    try {
        MaakRolAlsNodig(rol);
        ADD_FAILURE() << "the role was made";
        rollen_.push_back(rol);
    } catch (const std::exception& e) {
        const std::string melding = e.what();
        EXPECT_NE(std::string::npos, melding.find("De login " + login + " mag geen rollen aanmaken")) << melding;
        EXPECT_NE(std::string::npos, melding.find("ALTER ROLE " + login + " CREATEROLE;")) << melding;
        EXPECT_EQ(std::string::npos, melding.find("permission denied")) << melding;
    }
    // A role that is there already needs no right.
    EXPECT_NO_THROW(MaakRolAlsNodig("er_user"));
    (void)m;
}

TEST_P(ServerLoginMeldingen, ALoginOutsideErUserIsToldHowToGetIn)
{
    if (!OpPostgres())
        GTEST_SKIP() << "only the server has roles";
    KantoorDatabase();
    const std::string buiten = Uniek("buiten"), binnen = Uniek("binnen");
    beheer_->Execute("CREATE ROLE " + buiten + " LOGIN PASSWORD 'wachtwoord'", {});
    rollen_.push_back(buiten);
    MaakServerLogin(binnen, {});
    {
        THlvDataModule& m = AlsLogin(buiten);
        scherm_->Wis();
        EXPECT_FALSE(BijwerkenNaVerbinden(m));
        const auto meldingen = scherm_->Meldingen();
        ASSERT_EQ(1u, meldingen.size());   // one sentence, no bare server error after it
        EXPECT_NE(std::string::npos, meldingen[0].tekst.find("GRANT er_user TO " + buiten + ";")) << meldingen[0].tekst;
        // A failure after it is not written to the error log, which the login may not write either.
        scherm_->Wis();
        ErrorMessage("Database update mislukt", mtError, mbOKAlleen, 0, false);
        for (const auto& x : scherm_->Meldingen())
            EXPECT_EQ(std::string::npos, x.tekst.find("permission denied")) << x.tekst;
    }
    // A member of er_user passes.
    THlvDataModule& m = AlsLogin(binnen);
    scherm_->Wis();
    EXPECT_TRUE(BijwerkenNaVerbinden(m));
    for (const auto& x : scherm_->Meldingen())
        ADD_FAILURE() << x.tekst;
}

HALVORIN_BEIDE_ENGINES(ServerLoginMeldingen);

} // namespace
} // namespace halvorin::testing
