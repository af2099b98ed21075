// Linking a client to a user's personal list, on both engines.

#include "workflow_fixture.h"

#include "database/client_lists.h"
#include "workflow/client_user_link.h"

namespace halvorin::testing {
namespace {

class KlantKoppelingTest : public WerkstroomTest {};
HALVORIN_BEIDE_ENGINES(KlantKoppelingTest);

TEST_P(KlantKoppelingTest, LinksAtOnceAsksAfterARemovalAndLeavesALiveLink)
{
    THlvDataModule& m = KantoorDatabase();
    const std::int32_t gebruiker = Gebruiker("Jan");
    const std::int32_t klant = Klant("Bakkerij BV");
    const auto relatie = [&] {
        return Module()
            .Verbinding()
            ->Query("SELECT Relatie FROM HlvKlantenGebruikers WHERE KlantID = ? AND "
                    "GebruikerID = ?",
                    {klant, gebruiker})
            .rows[0][0]
            .AsText();
    };

    // No link row: linked without a question.
    EXPECT_TRUE(KoppelKlantMetGebruiker(klant, gebruiker, 'j'));
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_EQ(relatie(), "j");
    // A live link: nothing happens.
    EXPECT_FALSE(KoppelKlantMetGebruiker(klant, gebruiker, 'a'));
    EXPECT_EQ(relatie(), "j");

    // Removed by hand: asked; No leaves it, Yes links.
    KoppelKlantenGebruikers(klant, gebruiker, 'n');
    scherm_->ZetAntwoord(mrNo);
    EXPECT_FALSE(KoppelKlantMetGebruiker(klant, gebruiker, 'j'));
    EXPECT_EQ(relatie(), "n");
    scherm_->ZetAntwoord(mrYes);
    EXPECT_TRUE(KoppelKlantMetGebruiker(klant, gebruiker, 'j'));
    EXPECT_EQ(relatie(), "j");
    auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(meldingen.size(), 2u);
    EXPECT_EQ(meldingen[0].tekst,
              "Wilt u klant Bakkerij BV toevoegen aan de \r\npersoonlijke klantenlijst van Jan? ");
    EXPECT_EQ(meldingen[0].dialoogSoort, mtConfirmation);
    EXPECT_EQ(meldingen[0].knoppen, mbJaNee);

    // A list operator in an auto-filter database is asked about rights.
    scherm_->Wis();
    m.AutoFilterDatabase = true;
    m.LijstOperator = true;
    KoppelKlantenGebruikers(klant, gebruiker, 'n');
    scherm_->ZetAntwoord(mrYes);
    EXPECT_TRUE(KoppelKlantMetGebruiker(klant, gebruiker, 'j'));
    meldingen = scherm_->Meldingen();
    ASSERT_EQ(meldingen.size(), 1u);
    EXPECT_EQ(meldingen[0].tekst,
              "Gebruiker Jan heeft \r\ngeen rechten op de de gegevens van klant Bakkerij BV\r\n"
              "Wilt u deze Gebruiker die rechten geven?   ");

    // A failure is reported.
    scherm_->Wis();
    EXPECT_FALSE(KoppelKlantMetGebruiker(0, gebruiker, 'j'));
    meldingen = scherm_->Meldingen();
    ASSERT_EQ(meldingen.size(), 1u);
    EXPECT_EQ(meldingen[0].tekst.rfind("fout in KoppelKlantMetGebruiker:", 0), 0u);
}

} // namespace
} // namespace halvorin::testing
