// Opening an EKA in a secured database (PostgreSQL): only a login with the right on the EKA document group
// gets the viewer; another gets the warning and nothing opens.

#include "workflow/workflow_fixture.h"

#include "database/data_module.h"
#include "database/users.h"
#include "foundation/user_interaction.h"
#include "workflow/ui/eka_viewer.h"

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

// Gives a test two server logins that differ only in their document group and opens the same EKA
// as each of them. Login() makes the server login with its roles, adds the matching row to
// HlvGebruikers and returns that row's ID, which the test puts into HuidigeGebruiker after
// AlsLogin(). It reads the ID as the highest in the table, so nothing else may insert users in
// between.
class EkaRechten : public DocumentgroepenTest {
protected:
    std::int32_t Login(const std::string& basis, const std::vector<std::string>& rollen, std::string& login)
    {
        login = Uniek(basis);
        MaakServerLogin(login, rollen);
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES (?, 1)", {login});
        return static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger());
    }
};
INSTANTIATE_TEST_SUITE_P(Server, EkaRechten, ::testing::Values(TestEngine::Postgres), EngineNaam);

TEST_P(EkaRechten, WithoutTheRightOnTheEkaGroupTheViewerDoesNotOpen)
{
    KantoorDatabase();
    const std::string groep = MaakGroep("eka"), ander = MaakGroep("ander");
    std::string wel, niet;
    // Both logins share er_zokop, so the document group alone decides the outcome.
    const std::int32_t idWel = Login("wel", {"er_zokop", groep}, wel);
    const std::int32_t idNiet = Login("niet", {"er_zokop", ander}, niet);
    Sql("INSERT INTO HlvKlanten (Flag, TypeKlant) VALUES (1, 'v')");
    const auto klant = Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvKlanten", {}).rows[0][0].AsInteger();
    // The name of the blob table ties the document to a group: HlvB_ followed by the group that
    // only the first login has.
    Sql("INSERT INTO HlvDocumenten (Flag, Blobtabel) VALUES (1, ?)", {"HlvB_" + groep});
    const auto document = Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvDocumenten", {}).rows[0][0].AsInteger();
    Sql("INSERT INTO HlvEKA (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {klant, document});
    const auto eka = static_cast<std::int32_t>(
        Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvEKA", {}).rows[0][0].AsInteger());
    Sql("INSERT INTO HlvEKA (KlantID, Flag) VALUES (?, 1)", {klant});
    // Counts on consecutive IDs: nothing else may insert into HlvEKA between the two inserts.
    const auto zonderDocument = eka + 1;

    THlvDataModule& m = AlsLogin(niet);
    m.HuidigeGebruiker.ID = idNiet;
    ASSERT_EQ(m.ConStrInfo().dbAuthentication >= 3, true) << "the server login is a secured one";
    scherm_->Wis();
    EXPECT_FALSE(OpenEKA(eka));
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst,
              "Uw inlog (" + niet + ")\n\rheeft geen recht op de documentgroep voor EKA's/SBA's");
    scherm_->Wis();
    // Still the login without the right, yet the message is about the EKA not being found, not
    // about the group.
    EXPECT_FALSE(OpenEKA(zonderDocument));
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst, "OpenEKA: Geen bijbehorende EKA/SBA gevonden");

    THlvDataModule& m2 = AlsLogin(wel);
    m2.HuidigeGebruiker.ID = idWel;
    scherm_->Wis();
    EXPECT_TRUE(OpenEKA(eka));
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

} // namespace
} // namespace halvorin::testing
