// Client-user links, the rebuild of a personal client list, the current year and the responsible user, on
// both engines.

#include "database/office_database_fixture.h"

#include "database/client_lists.h"
#include "database/client_year_record.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sql_builder.h"

#include <gmock/gmock.h>

#include <map>

namespace halvorin::testing {
namespace {

class KlantenlijstTest : public KantoorDatabaseTest {
protected:
    std::int32_t Gebruiker(const std::string& naam)
    {
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag, BijwerkenNodig) VALUES ('" + naam + "', 1, " +
            SqlBoolean(true) + ")");
        return static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger());
    }
    // Clients 1 .. n.
    void Klanten(int n)
    {
        for (int i = 0; i < n; ++i)
            Sql("INSERT INTO HlvKlanten (Flag, TypeKlant) VALUES (1, 'v')");
    }
    void Jaar(std::int32_t klant, int jaar, const std::string& kolom, std::int32_t gebruiker,
              const char* tabel = kUitSchatVelden)
    {
        UitschatveldenRec rec;
        GetUitSchatVeldenUitTabel(klant, jaar, rec, tabel);
        rec.KlantID = klant;
        rec.Jaar = jaar;
        rec.Tabelnaam = tabel;
        if (kolom == "AccordantID")
            rec.AccordantID = gebruiker;
        else
            rec.AssistentID = gebruiker;
        BergUitSchatVelden(rec);
    }
    void Link(std::int32_t klant, std::int32_t gebruiker, const std::string& letter, int flag = 1)
    {
        Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (" + std::to_string(klant) +
            ", " + std::to_string(gebruiker) + ", '" + letter + "', " + std::to_string(flag) + ")");
    }
    std::map<int, std::string> Links(std::int32_t gebruiker)
    {
        std::map<int, std::string> uit;
        for (const auto& r : Module()
                                 .Verbinding()
                                 ->Query("SELECT KlantID, Relatie, Flag FROM HlvKlantenGebruikers WHERE GebruikerID = " +
                                             std::to_string(gebruiker),
                                         {})
                                 .rows)
            uit[static_cast<int>(r[0].AsInteger())] = r[1].AsText() + std::to_string(r[2].AsInteger());
        return uit;
    }
};

TEST_P(KlantenlijstTest, RebuildMergesBackedClientsWithTheLinks)
{
    KantoorDatabase();
    Klanten(12);
    const std::int32_t u = Gebruiker("an");
    const std::int32_t ander = Gebruiker("bob");
    EXPECT_EQ(GetHuidigJaar(), 2021) << "no document types of the client administration: the tax year";

    // Without links: reviewer of 5 (this year) and 9 (last year) gives two 'a' links.
    Jaar(5, 2021, "AccordantID", u);
    Jaar(9, 2020, "AssistentID", u);
    Jaar(10, 2019, "AccordantID", u);  // too old
    Jaar(11, 2021, "AccordantID", ander);
    MaakPersoonlijkeKlantenlijst(u);
    EXPECT_EQ(Links(u), (std::map<int, std::string>{{5, "a1"}, {9, "a1"}}));
    EXPECT_TRUE(PersoonlijkeKlantenlijstActueel() || Module().HuidigeGebruiker.ID != u);
    EXPECT_EQ(Aantal("HlvGebruikers", "ID = " + std::to_string(u) + " AND BijwerkenNodig = " + SqlBoolean(false)),
              1);

    // Links 3 'n', 5 'j', 7 'a', 8 'x' (flag 0), 2 'n' backed, 4 'j' not backed; backed 2, 5, 8, 12.
    Sql("DELETE FROM HlvKlantenGebruikers");
    Sql("DELETE FROM HlvUitSchatVelden");
    Link(2, u, "n");
    Link(3, u, "n");
    Link(4, u, "j");
    Link(5, u, "j");
    Link(7, u, "a");
    Link(8, u, "a", 0);
    for (int k : {2, 5, 8, 12})
        Jaar(k, 2021, "AssistentID", u);
    const auto& v = scherm_->Vastgelegd();
    scherm_->Wis();
    MaakPersoonlijkeKlantenlijst(u);
    EXPECT_EQ(Links(u), (std::map<int, std::string>{
                            {2, "n1"}, {3, "x0"}, {4, "j1"}, {5, "a1"}, {7, "x0"}, {8, "a1"}, {12, "a1"}}));
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front().tekst, "Aanmaken persoonlijke persoonlijke klantenlijst");
    EXPECT_EQ(v.front().getal, 5);
    EXPECT_TRUE(scherm_->Meldingen().empty());

    EXPECT_TRUE(IsKlantVanGebruiker(5, u));
    EXPECT_FALSE(IsKlantVanGebruiker(2, u)) << "'n' is no client of the user";
    EXPECT_FALSE(IsKlantVanGebruiker(7, u)) << "a removed link";
    EXPECT_TRUE(IsAssistentOfAccordant(5, 2021, u));
    EXPECT_FALSE(IsAssistentOfAccordant(5, 2020, u));
}

TEST_P(KlantenlijstTest, CurrentYearFromTheClientAdministrationTypes)
{
    KantoorDatabase();
    Sql("INSERT INTO HlvSoortDocumenten (Code, Jaar) VALUES ('ZokWin2020', '2020')");
    Sql("INSERT INTO HlvSoortDocumenten (Code, Jaar) VALUES ('ZokWin2022', '2022')");
    Sql("INSERT INTO HlvSoortDocumenten (Code, Jaar) VALUES ('Ander2030', '2030')");
    EXPECT_EQ(GetHuidigJaar(), 2021);
    Sql("DELETE FROM HlvSoortDocumenten");
    EXPECT_EQ(GetHuidigJaar(), 2021) << "read once per module";
}

TEST_P(KlantenlijstTest, AFailingRebuildLeavesTheLinksAsTheyWere)
{
    KantoorDatabase();
    Klanten(6);
    const std::int32_t u = Gebruiker("an");
    Link(3, u, "a");
    for (int k : {1, 2, 6})
        Jaar(k, 2021, "AccordantID", u);
    // Client 6 is refused by the table, after 1 and 2 and before the retirement of 3.
    WeigerKlant("HlvKlantenGebruikers", "INSERT", 6);
    MaakPersoonlijkeKlantenlijst(u);
    EXPECT_EQ(Links(u), (std::map<int, std::string>{{3, "a1"}}));
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(meldingen.size(), 1u);
    EXPECT_THAT(meldingen[0].tekst,
                ::testing::StartsWith("Het bijwerken van de klantenlijst is niet gelukt.\r\n"));
    EXPECT_THAT(meldingen[0].tekst, ::testing::HasSubstr("geweigerd"));
    EXPECT_FALSE(Module().KlantenlijstBezig);
    EXPECT_FALSE(Module().KlantenlijstGemaakt);
    EXPECT_EQ(Module().TransActionlevel, 0);
}

TEST_P(KlantenlijstTest, LinksByHandAndTheResponsibleUser)
{
    KantoorDatabase();
    Klanten(2);
    const std::int32_t u = Gebruiker("an");
    const std::int32_t r = Gebruiker("rev");
    KoppelKlantenGebruikers(1, u, 'j');
    KoppelKlantenGebruikers(1, u, 'n');
    EXPECT_EQ(Links(u), (std::map<int, std::string>{{1, "n1"}}));
    KoppelKlantenGebruikers(1, u, 'x');
    EXPECT_TRUE(Links(u).empty());
    EXPECT_FALSE(OntkoppelKlantGebruiker(0, u));
    try {
        KoppelKlantenGebruikers(0, u, 'j');
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "KoppelKlantenGebruikers: KlantID = 0");
    }
    KoppelKlantenGebruikers(2, u, 'j');
    const auto rijen = Module().Verbinding()->Query(
        "SELECT HlvKlanten.ID FROM " + SqlJoinKlantenVanGebruiker(u), {});
    ASSERT_EQ(rijen.rows.size(), 1u);
    EXPECT_EQ(rijen.rows[0][0].AsInteger(), 2);

    // Corporate income tax of period 41: the reviewer of the extra year.
    ASSERT_TRUE(CreateUitschatveldenRec(1, 2021, kUitExtraJaar));
    Jaar(1, 2021, "AccordantID", r, kUitExtraJaar);
    Jaar(1, 2021, "AccordantID", u);
    const std::int32_t a = GetAangifteID(1, 2021, 41, 4, 0);
    ASSERT_NE(a, 0);
    EXPECT_EQ(BepaalVerantwoordelijkeGebruiker(a, 300), r);
    // A task in the workflow with its assignee comes first.
    BijwerkenPlanning(a, 300, 0, u);
    EXPECT_EQ(BepaalVerantwoordelijkeGebruiker(a, 300), u);
    // Nothing known: the current user.
    Module().HuidigeGebruiker.ID = 77;
    EXPECT_EQ(BepaalVerantwoordelijkeGebruiker(999999, 300), 77);
}

HALVORIN_BEIDE_ENGINES(KlantenlijstTest);

} // namespace
} // namespace halvorin::testing
