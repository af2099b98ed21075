// The user at start-up: the user-data dialog for a new user or for last year's settings, and the document
// group of the user's settings row.

#include "start_fixture.h"

#include "shell/database_start.h"

namespace halvorin::testing {
namespace {

// Starts the main form on each engine and checks what a start does with the user's settings row.
// Most tests start once, change the row by SQL through the open form, drop the form and start
// again. The fixture replaces the user-data dialog by a counter that returns a chosen answer.
// OpPostgres() separates the secured database, where the dialog or its Cancel has consequences,
// from the other case.
class GebruikerTest : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        GebruikerGegevensDialoog() = [this](QWidget*) {
            ++dialogen;
            return antwoord;
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is.
        GebruikerGegevensDialoog() = nullptr;
        StartTest::TearDown();
    }
    ProefDbHoofdForm& StartMetOk()
    {
        // Outside Postgres the start needs one OK from the screen, which must be ready before
        // Start() runs.
        if (!OpPostgres())
            scherm_->ZetAntwoord(mrOk);
        return Start();
    }
    void Sql(ProefDbHoofdForm& form, const std::string& sql, const std::vector<ado::Value>& p = {})
    {
        form.GetDataModule().OpenVerbinding().Execute(sql, p);
    }

    int dialogen = 0;
    int antwoord = mrOk;
};

TEST_P(GebruikerTest, ANewUserSeesTheDialogOnce)
{
    antwoord = mrCancel;
    ProefDbHoofdForm& form = StartMetOk();
    EXPECT_EQ(1, dialogen);
    // Cancel ends the program only in a secured database.
    EXPECT_EQ(OpPostgres(), form.ApplicatieBeeindigd());
    if (form.ApplicatieBeeindigd())
        return;
    // The counter is not reset, so a total of 1 after the second start proves that the dialog
    // stayed away.
    Sluit();
    Start();
    EXPECT_EQ(1, dialogen);
}

TEST_P(GebruikerTest, AUserWithoutSettingsRowAsksOnlyInASecuredDatabase)
{
    ProefDbHoofdForm& form = StartMetOk();
    ASSERT_FALSE(form.ApplicatieBeeindigd());
    // Runs before the form is dropped, because Sql uses the form's own connection.
    Sql(form, "DELETE FROM HlvProgrammaGebruikers");
    form_.reset();
    // Forgets the dialog of the first start, so that only the second one counts.
    dialogen = 0;
    ProefDbHoofdForm& tweede = Start();
    EXPECT_FALSE(tweede.ApplicatieBeeindigd());
    EXPECT_EQ(OpPostgres() ? 1 : 0, dialogen);
}

TEST_P(GebruikerTest, LastYearsSettingsAreTakenAndMustBeConfirmedWhenSecured)
{
    ProefDbHoofdForm& form = StartMetOk();
    ASSERT_FALSE(form.ApplicatieBeeindigd());
    form.GebruikersIni()->WriteString("Kelvra2022", "Vorig", "ja");
    Sluit();
    Start();
    // Renaming the row to 2021 makes this year's settings look like last year's, so the next start
    // finds no row for Kelvra2022.
    Sql(*form_, "UPDATE HlvProgrammaGebruikers SET Programma = 'Kelvra2021'");
    form_.reset();

    dialogen = 0;
    antwoord = mrCancel;
    ProefDbHoofdForm& tweede = Start();
    // The default is empty, so "ja" can only come from the settings that were taken over.
    EXPECT_EQ("ja", tweede.GebruikersIni()->ReadString("Kelvra2022", "Vorig", ""));
    EXPECT_EQ(OpPostgres() ? 1 : 0, dialogen);
    EXPECT_EQ(OpPostgres(), tweede.ApplicatieBeeindigd());
}

TEST_P(GebruikerTest, ARemovedDocumentGroupIsReportedAndTheCurrentGroupStays)
{
    ProefDbHoofdForm& form = StartMetOk();
    ASSERT_FALSE(form.ApplicatieBeeindigd());
    const std::string eerste = form.GetDataModule().HuidigeOpslagtabel;
    Sluit();
    Start();
    Sql(*form_, "UPDATE HlvProgrammaGebruikers SET OpslagTabel = 'HlvB_verdwenen'");
    form_.reset();

    scherm_->Wis();
    ProefDbHoofdForm& tweede = Start();
    EXPECT_FALSE(tweede.ApplicatieBeeindigd());
    // The message names the group without the "HlvB_" prefix of the table name.
    EXPECT_TRUE(HeeftMelding("Documentgroep verdwenen niet gevonden of niet toegankelijk."))
        << ::testing::PrintToString(Meldingen());
    EXPECT_EQ(eerste, tweede.GetDataModule().HuidigeOpslagtabel);
    if (OpPostgres()) {
        EXPECT_EQ("HlvB_" + groep_, eerste);
    }
}

TEST_P(GebruikerTest, OnlyADatabaseManagerMayChangeTheCentralFile)
{
    ProefDbHoofdForm& beheerder = StartMetOk();
    ASSERT_FALSE(beheerder.ApplicatieBeeindigd()) << ::testing::PrintToString(Meldingen());
    EXPECT_TRUE(beheerder.NetwerkIniSchrijfbaar());
    // The second half needs database roles, so it runs on Postgres only.
    if (!OpPostgres())
        return;
    form_.reset();

    // A login of the office that is a member of the program's user role and of the document group only.
    const std::string login = "medewerker_" + groep_;
    beheer_->Execute("CREATE ROLE " + login + " LOGIN PASSWORD 'wachtwoord' IN ROLE er_user, " + groep_, {});
    login_.gebruiker = login;
    login_.wachtwoord = "wachtwoord";
    ProefDbHoofdForm& medewerker = Start();
    // Both results are copied because the form is destroyed before they are checked. The checks
    // wait until after the clean-up, since a failing ASSERT returns at once and would leave the
    // role and database behind.
    const bool beeindigd = medewerker.ApplicatieBeeindigd();
    const bool schrijfbaar = medewerker.NetwerkIniSchrijfbaar();
    form_.reset();
    // The database goes first: PostgreSQL refuses to drop a role that still owns objects or holds
    // privileges.
    VerwijderTestDatabase(*beheer_, database_);
    beheer_->Execute("DROP ROLE " + login, {});
    ASSERT_FALSE(beeindigd) << ::testing::PrintToString(Meldingen());
    EXPECT_FALSE(schrijfbaar);
}

HALVORIN_START_ENGINES(GebruikerTest);

TEST(VorigJaar, CodeIsTheLettersFollowedBy2021)
{
    // Only the year at the end changes: "Kelvra2022" keeps "Kelvra" and gets 2021. The capital
    // inside "ZokWin" does not cut the name short.
    EXPECT_EQ("Kelvra2021", VorigJaarProgramma("Kelvra2022"));
    EXPECT_EQ("ZokWin2021", VorigJaarProgramma("ZokWin2022"));
}

} // namespace
} // namespace halvorin::testing
