// Client-user links, the rebuild of a personal client list, the current year and the responsible user, on
// both engines.

#include "database/office_database_fixture.h"

#include "database/client_lists.h"
#include "database/client_year_record.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "database/sql_builder.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/lock_waits.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>

namespace halvorin::testing {
namespace {

// Checks who counts as a user's client, from two sources: links set by hand or by an earlier
// rebuild, and the yearly rows that name a reviewer or assistant. MaakPersoonlijkeKlantenlijst
// brings the first in line with the second, within one transaction. The helpers plant both kinds
// of rows, and Links gives the result as a map that can be compared in one go. The last tests
// guard the links themselves: they must name an existing client and user, also when two
// connections work at once.
class KlantenlijstTest : public KantoorDatabaseTest {
protected:
    // The user starts with BijwerkenNodig set, so that a test can see the rebuild clear it.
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
        // The numbers are handed out by the table, so they run from 1 to n only when no client was
        // stored before. The tests rely on this when they name clients by fixed numbers.
        for (int i = 0; i < n; ++i)
            Sql("INSERT INTO HlvKlanten (Flag, TypeKlant) VALUES (1, 'v')");
    }
    // Sets the reviewer for "AccordantID" and the assistant for any other column name. The table
    // can be chosen, because an extra year is kept in a table of its own.
    void Jaar(std::int32_t klant, int jaar, const std::string& kolom, std::int32_t gebruiker,
              const char* tabel = kUitSchatVelden)
    {
        UitschatveldenRec rec;
        // Reads the existing row first, so that setting one role keeps the other. The keys are
        // filled in afterwards because there may be no row yet.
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
    // Goes round KoppelKlantenGebruikers, so a test can also plant a removed link with flag 0.
    void Link(std::int32_t klant, std::int32_t gebruiker, const std::string& letter, int flag = 1)
    {
        Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (" + std::to_string(klant) +
            ", " + std::to_string(gebruiker) + ", '" + letter + "', " + std::to_string(flag) + ")");
    }
    // Gives letter and flag per client, such as "a1" for a live link or "x0" for a removed one.
    // Rows with flag 0 are included, so an empty map means that no row is left at all.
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

// A client is backed when the user is its reviewer or assistant in the current year or the year
// before. With 2021 as the current year, 2020 still counts and 2019 does not.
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
    // The backing rows go as well as the links; otherwise clients 5 and 9 would still be backed
    // from the first half.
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
    // Backed clients: 2 keeps its 'n', 5 goes from 'j' to 'a', 8 is revived from flag 0, and 12
    // gets a new link. Not backed: 3 and 7 are retired to "x0", but 4 keeps its 'j'. So an 'n'
    // survives only with backing, while a 'j' needs none.
    EXPECT_EQ(Links(u), (std::map<int, std::string>{
                            {2, "n1"}, {3, "x0"}, {4, "j1"}, {5, "a1"}, {7, "x0"}, {8, "a1"}, {12, "a1"}}));
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front().tekst, "Aanmaken persoonlijke persoonlijke klantenlijst");
    EXPECT_EQ(v.front().getal, 5);
    EXPECT_TRUE(scherm_->Meldingen().empty());

    EXPECT_TRUE(IsKlantVanGebruiker(5, u));
    EXPECT_FALSE(IsKlantVanGebruiker(2, u)) << "'n' is no client of the user";
    EXPECT_FALSE(IsKlantVanGebruiker(7, u)) << "a removed link";
    // The role is looked up for the year itself: a row of 2021 says nothing about 2020.
    EXPECT_TRUE(IsAssistentOfAccordant(5, 2021, u));
    EXPECT_FALSE(IsAssistentOfAccordant(5, 2020, u));
}

// With 2020 and 2022 stored under the ZokWin codes the answer is 2021; the 2030 of the other code
// has no influence. As the year is kept after the first call, rows that should count must be
// stored before it.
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

// The rebuild is all or nothing. By the time client 6 is refused, 1 and 2 have their new links,
// and these must disappear again; client 3, which has no backing and would have been retired,
// keeps "a1".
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
    // The user's message carries the database's own refusal after the fixed opening line.
    EXPECT_THAT(meldingen[0].tekst, ::testing::HasSubstr("geweigerd"));
    // The busy mark must be cleared after a failure too, the list must not count as made, and no
    // transaction may stay open on the module.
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
    // A second call for the same client and user changes the letter instead of adding a link.
    KoppelKlantenGebruikers(1, u, 'n');
    EXPECT_EQ(Links(u), (std::map<int, std::string>{{1, "n1"}}));
    // By hand, 'x' removes the row altogether, unlike the rebuild, which keeps it as "x0".
    KoppelKlantenGebruikers(1, u, 'x');
    EXPECT_TRUE(Links(u).empty());
    // Unlinking client 0 just answers false, whereas linking client 0 throws.
    EXPECT_FALSE(OntkoppelKlantGebruiker(0, u));
    try {
        KoppelKlantenGebruikers(0, u, 'j');
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "KoppelKlantenGebruikers: KlantID = 0");
    }
    KoppelKlantenGebruikers(2, u, 'j');
    // The fragment comes straight after FROM and brings HlvKlanten with it. Only client 2 is left,
    // since the link of client 1 was removed above.
    const auto rijen = Module().Verbinding()->Query(
        "SELECT HlvKlanten.ID FROM " + SqlJoinKlantenVanGebruiker(u), {});
    ASSERT_EQ(rijen.rows.size(), 1u);
    EXPECT_EQ(rijen.rows[0][0].AsInteger(), 2);

    // Corporate income tax of period 41: the reviewer of the extra year.
    ASSERT_TRUE(CreateUitschatveldenRec(1, 2021, kUitExtraJaar));
    // Client 1 gets a different reviewer in each table: r in the extra year, u in the ordinary
    // one. The answer r then shows which table was consulted.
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

// A link names a client and a user that exist, and goes with either. On the office server its own functions keep
// that (once per statement, without foreign keys), also against a colleague's delete at the same moment.
TEST_P(KlantenlijstTest, ALinkNamesAClientAndAUserThatExistAndGoesWithThem)
{
    KantoorDatabase();
    Klanten(4);
    const std::int32_t an = Gebruiker("an"), bo = Gebruiker("bo");
    const std::string a = std::to_string(an), b = std::to_string(bo);
    const std::string koppel = "INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES ";
    Sql(koppel + "(1, " + a + ", 'j', 1), (2, " + a + ", 'j', 1), (2, " + b + ", 'j', 1)");
    // Writes the links as sorted text, such as "1-1 2-1 2-2 ", so that one comparison shows any
    // row added, lost or changed.
    const auto stand = [&] {
        std::string s;
        for (const auto& rij : Module().Verbinding()->Query(
                 "SELECT KlantID, GebruikerID FROM HlvKlantenGebruikers ORDER BY 1, 2", {}).rows)
            s += std::to_string(rij[0].AsInteger()) + "-" + std::to_string(rij[1].AsInteger()) + " ";
        return s;
    };
    const std::string voor = stand();
    // Covers inserting and changing a link, and renumbering a client or user that has links. The
    // second insert pairs a bad row with a good one: the whole statement must fail, so the link of
    // client 4 may not stay behind either.
    const struct {
        std::string sql;
        std::string melding; // the server's own words
    } geweigerd[] = {
        {koppel + "(99, " + a + ", 'j', 1)", "De klant met nummer 99 bestaat niet (meer)"},
        {koppel + "(3, 999, 'j', 1), (4, " + a + ", 'j', 1)", "De gebruiker met nummer 999 bestaat niet (meer)"},
        {"UPDATE HlvKlantenGebruikers SET KlantID = 99 WHERE KlantID = 1", "De klant met nummer 99"},
        {"UPDATE HlvKlantenGebruikers SET GebruikerID = 999 WHERE KlantID = 1", "De gebruiker met nummer 999"},
        {"UPDATE HlvKlanten SET ID = 99 WHERE ID = 1", "Nummer 1 is niet gewijzigd"},
        {"UPDATE HlvGebruikers SET ID = 999 WHERE ID = " + b, "Nummer " + b + " is niet gewijzigd"},
    };
    for (const auto& g : geweigerd) {
        SCOPED_TRACE(g.sql);
        try {
            Sql(g.sql);
            ADD_FAILURE() << "stored";
        } catch (const std::exception& e) {
            // Both engines must refuse, but these words come from the server's functions; the
            // database file reports its own error.
            if (OpPostgres()) {
                EXPECT_THAT(e.what(), ::testing::HasSubstr(g.melding));
            }
        }
        EXPECT_EQ(voor, stand());
    }
    // A client's and a user's delete takes their links along, and only theirs.
    Sql("DELETE FROM HlvKlanten WHERE ID = 1");
    Sql("DELETE FROM HlvGebruikers WHERE ID = " + b);
    EXPECT_EQ("2-" + a + " ", stand());
    if (!OpPostgres())
        return;

    EXPECT_TRUE(Module().Verbinding()->ForeignKeys("HlvKlantenGebruikers").empty());
    // A second session is needed, as locks do not hold up the connection that owns them.
    std::unique_ptr<ado::Connection> collega = ado::OpenConnection(ServerParameters(database_));
    // A link not yet committed holds its client: a colleague's delete of it waits (it cannot go at once), and after
    // the commit takes the link along.
    ado::Connection& eigen = *Module().Verbinding();
    eigen.BeginTrans();
    eigen.Execute(koppel + "(3, " + a + ", 'j', 1)", {});
    {
        // Makes a blocked statement fail at once. Without it this thread would wait for a commit
        // that it has to give itself, and the test would hang.
        const ado::TGeenSlotWacht nietWachten;
        EXPECT_THROW(collega->Execute("DELETE FROM HlvKlanten WHERE ID = 3", {}), std::exception);
    }
    eigen.CommitTrans();
    // The 1 counts the deleted client; the link that has just been committed goes with it, as the
    // next check shows.
    EXPECT_EQ(1, collega->Execute("DELETE FROM HlvKlanten WHERE ID = 3", {}));
    EXPECT_EQ("2-" + a + " ", stand());
    // A colleague's delete not yet committed: a link to that client waits for it, and is then refused.
    collega->BeginTrans();
    collega->Execute("DELETE FROM HlvKlanten WHERE ID = 4", {});
    {
        const ado::TGeenSlotWacht nietWachten;
        EXPECT_THROW(Sql(koppel + "(4, " + a + ", 'j', 1)"), std::exception);
    }
    collega->CommitTrans();
    // The lock is gone, so this refusal is no longer about waiting: the client really does not
    // exist, and the message says so.
    try {
        Sql(koppel + "(4, " + a + ", 'j', 1)");
        ADD_FAILURE() << "stored";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("De klant met nummer 4 bestaat niet (meer)"));
    }
    EXPECT_EQ("2-" + a + " ", stand());
}

// An office database from before: the links with their foreign keys and an earlier function of the server. The
// administrator's next connect puts the server's own keeping in their place.
TEST_P(KlantenlijstTest, AnEarlierOfficeDatabaseGetsTheServersKeepingOfTheLinksAtTheNextConnect)
{
    if (!OpPostgres())
        GTEST_SKIP() << "the database file keeps its foreign keys";
    THlvDataModule& m = KantoorDatabase();
    Klanten(1);
    const std::string an = std::to_string(Gebruiker("an"));
    // PostgreSQL does not drop a function while triggers still use it, so the four triggers go
    // first.
    for (const char* tabel : {"HlvKlanten", "HlvGebruikers"})
        for (const char* trigger : {"hlv_klant_koppeling_d", "hlv_klant_koppeling_u"})
            Sql(std::string("DROP TRIGGER ") + trigger + " ON " + tabel);
    Sql("DROP FUNCTION hlv_klant_koppeling()");
    // The earlier function does nothing. If it stayed in place once the foreign keys were gone,
    // links to missing clients would be accepted.
    Sql("CREATE OR REPLACE FUNCTION hlv_klant_slot() RETURNS trigger LANGUAGE plpgsql AS $$\n-- hlv-klant-slot 2\n"
        "BEGIN RETURN NULL; END $$");
    Sql("ALTER TABLE HlvKlantenGebruikers ADD FOREIGN KEY (KlantID) REFERENCES HlvKlanten (ID) ON DELETE CASCADE");
    Sql("ALTER TABLE HlvKlantenGebruikers ADD FOREIGN KEY (GebruikerID) REFERENCES HlvGebruikers (ID) ON DELETE CASCADE");
    // Makes sure that the old state is really there; otherwise the empty list after the upgrade
    // would prove nothing.
    ASSERT_EQ(2u, m.Verbinding()->ForeignKeys("HlvKlantenGebruikers").size());

    // Called directly here to stand for the administrator's connect.
    MaakHuidigSchema(m);
    EXPECT_TRUE(m.Verbinding()->ForeignKeys("HlvKlantenGebruikers").empty());
    const std::string koppel = "INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES ";
    try {
        Sql(koppel + "(99, " + an + ", 'j', 1)");
        ADD_FAILURE() << "stored";
    } catch (const std::exception& e) {
        // A foreign key would refuse this too, but in other words; the text shows that the
        // server's function does it.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("De klant met nummer 99 bestaat niet (meer)"));
    }
    Sql(koppel + "(1, " + an + ", 'j', 1)");
    // The foreign keys with their cascade are gone, so the link can only disappear through the new
    // functions.
    Sql("DELETE FROM HlvGebruikers WHERE ID = " + an);
    EXPECT_EQ(0, Aantal("HlvKlantenGebruikers"));
}

HALVORIN_BEIDE_ENGINES(KlantenlijstTest);

} // namespace
} // namespace halvorin::testing
