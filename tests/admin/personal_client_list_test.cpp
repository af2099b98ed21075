// The personal client list on both engines: the relation letters of the moves, the three views, the names
// built from missing parts, and the file Klantenlijst.txt written and read into another user's list.

#include "admin/personal_client_list.h"
#include "database/client_lists.h"
#include "database/client_year_record.h"
#include "database/office_database_fixture.h"
#include "database/sql_builder.h"
#include "online/client_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include <map>

namespace halvorin::testing {
namespace {

class KlantenlijstTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        an_ = Gebruiker("an");
        bob_ = Gebruiker("bob");
        PersoonGegevens p;
        p.persoon.Voorvoegsels.clear();  // a missing part keeps the name
        persoon_ = p.Bewaar();
        BedrijfGegevens b;
        bedrijf_ = b.Bewaar();
        BedrijfGegevens c;
        c.bedrijf.Bedrijfsnaam = "Accordant BV";
        c.bedrijf.FiNummer = "111111110";
        c.klant.KlantGUID.clear();
        rol_ = c.Bewaar();
        UitschatveldenRec r;
        r.KlantID = rol_;
        r.Jaar = 2021;
        r.AccordantID = an_;
        BergUitSchatVelden(r);
    }
    std::int32_t Gebruiker(const std::string& naam)
    {
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag, BijwerkenNodig) VALUES ('" + naam + "', 1, " +
            SqlBoolean(true) + ")");
        return static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger());
    }
    std::map<int, std::string> Links(std::int32_t gebruiker)
    {
        std::map<int, std::string> uit;
        for (const auto& r : Module()
                                 .Verbinding()
                                 ->Query("SELECT KlantID, Relatie FROM HlvKlantenGebruikers WHERE GebruikerID = ? "
                                         "AND Flag = 1",
                                         {gebruiker})
                                 .rows)
            uit[static_cast<int>(r[0].AsInteger())] = r[1].AsText();
        return uit;
    }
    static std::vector<std::string> Namen(const std::vector<TKlantenlijstRegel>& l)
    {
        std::vector<std::string> uit;
        for (const auto& r : l)
            uit.push_back(r.Naam);
        return uit;
    }
    std::vector<TKlantenlijstRegel> links_, rechts_;
    std::int32_t an_ = 0, bob_ = 0, persoon_ = 0, bedrijf_ = 0, rol_ = 0;
};

TEST_P(KlantenlijstTest, MovesGiveTheirLettersAndRoleClientsStayOut)
{
    MaakPersoonlijkeKlantenlijst(an_);
    TKlantenlijstKeuze keuze;
    VulKlantenlijsten(an_, keuze, links_, rechts_);
    EXPECT_EQ((std::vector<std::string>{"Accordant BV"}), Namen(links_));
    EXPECT_EQ((std::vector<std::string>{"Holding BV", "Jansen,  de"}), Namen(rechts_));

    EXPECT_EQ((std::vector<char>{'n'}), VerplaatsKlanten(an_, {rol_}, false));
    MaakPersoonlijkeKlantenlijst(an_);
    VulKlantenlijsten(an_, keuze, links_, rechts_);
    EXPECT_TRUE(links_.empty());
    EXPECT_EQ(3u, rechts_.size());
    EXPECT_EQ((std::vector<char>{'a', 'j'}), VerplaatsKlanten(an_, {rol_, persoon_}, true));
    EXPECT_EQ((std::map<int, std::string>{{rol_, "a"}, {persoon_, "j"}}), Links(an_));

    // View 1 shows only the clients added by hand; the role client stands among the others.
    keuze.Weergave = 1;
    VulKlantenlijsten(an_, keuze, links_, rechts_);
    EXPECT_EQ((std::vector<std::string>{"Jansen,  de"}), Namen(links_));
    EXPECT_EQ((std::vector<std::string>{"Accordant BV", "Holding BV"}), Namen(rechts_));
    keuze.Weergave = 2;
    VulKlantenlijsten(an_, keuze, links_, rechts_);
    EXPECT_EQ((std::vector<std::string>{"Accordant BV"}), Namen(links_));
    EXPECT_TRUE(rechts_.empty());

    EXPECT_EQ((std::vector<char>{'x'}), VerplaatsKlanten(an_, {persoon_}, false));
    EXPECT_EQ((std::map<int, std::string>{{rol_, "a"}}), Links(an_));
}

// One move of many clients: each client's role (this year or the year before, for this user) and the link it
// had (none, added, removed by hand, retired, by role) decide its letter; a colleague's links stay as they are.
// Moved in and out again, both as one move each.
TEST_P(KlantenlijstTest, AMoveOfManyClientsGivesEachItsLetterAndLeavesColleaguesLinks)
{
    struct Geval {
        const char* wat;
        int rolJaar;           // a year in which an is reviewer of the client; 0: none
        bool rolVanBob;        // bob is the client's assistant this year
        const char* link;      // an's link before the move: "" none, else its letter ("x": Flag 0)
        char naarBinnen, naarBuiten;
    };
    const Geval gevallen[] = {
        {"no role, no link", 0, false, "", 'j', 'x'},
        {"role this year", 2021, false, "", 'a', 'n'},
        {"role last year", 2020, false, "", 'a', 'n'},
        {"role two years ago", 2019, false, "", 'j', 'x'},
        {"role of a colleague", 0, true, "", 'j', 'x'},
        {"added by hand", 0, false, "j", 'j', 'x'},
        {"removed by hand", 2021, false, "n", 'a', 'n'},
        {"retired link", 0, false, "x", 'j', 'x'},
        {"retired link of a role client", 2020, false, "x", 'a', 'n'},
        {"link by role", 2021, true, "a", 'a', 'n'},
    };
    std::vector<std::int32_t> klanten;
    std::vector<char> binnen, buiten;
    for (const Geval& g : gevallen) {
        BedrijfGegevens b;
        b.bedrijf.Bedrijfsnaam = g.wat;
        b.bedrijf.FiNummer.clear();
        b.klant.KlantGUID.clear();
        const std::int32_t klant = b.Bewaar();
        klanten.push_back(klant);
        binnen.push_back(g.naarBinnen);
        buiten.push_back(g.naarBuiten);
        if (g.rolJaar != 0 || g.rolVanBob) {
            UitschatveldenRec r;
            r.KlantID = klant;
            r.Jaar = g.rolJaar != 0 ? g.rolJaar : 2021;
            r.AccordantID = g.rolJaar != 0 ? an_ : 0;
            r.AssistentID = g.rolVanBob ? bob_ : 0;
            BergUitSchatVelden(r);
        }
        if (*g.link)
            Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (?, ?, ?, ?)",
                {klant, an_, std::string(g.link), std::string(g.link) == "x" ? 0 : 1});
        // Bob's own link on every client, which no move of an's touches.
        Sql("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (?, ?, 'j', 1)",
            {klant, bob_});
    }
    const auto alleLinks = [&](std::int32_t gebruiker) {
        std::map<int, std::string> uit;
        for (const auto& r : Module()
                                 .Verbinding()
                                 ->Query("SELECT KlantID, Relatie, Flag FROM HlvKlantenGebruikers WHERE "
                                         "GebruikerID = ?",
                                         {gebruiker})
                                 .rows)
            uit[static_cast<int>(r[0].AsInteger())] = r[1].AsText() + std::to_string(r[2].AsInteger());
        return uit;
    };
    const std::map<int, std::string> vanBob = alleLinks(bob_);

    EXPECT_EQ(binnen, VerplaatsKlanten(an_, klanten, true));
    std::map<int, std::string> verwacht;
    for (std::size_t i = 0; i < klanten.size(); ++i)
        verwacht[klanten[i]] = std::string(1, binnen[i]) + "1";
    EXPECT_EQ(verwacht, alleLinks(an_));

    EXPECT_EQ(buiten, VerplaatsKlanten(an_, klanten, false));
    verwacht.clear();
    for (std::size_t i = 0; i < klanten.size(); ++i)
        if (buiten[i] == 'n')
            verwacht[klanten[i]] = "n1";
    EXPECT_EQ(verwacht, alleLinks(an_));
    EXPECT_EQ(vanBob, alleLinks(bob_));

    // Client 0 among them fails the whole move: no link changed.
    std::vector<std::int32_t> metNul = klanten;
    metNul.push_back(0);
    EXPECT_THROW(VerplaatsKlanten(an_, metNul, true), std::exception);
    EXPECT_EQ(verwacht, alleLinks(an_));
}

// A move of thousands of clients at once: each gets its link with its letter (the role clients too, and the links
// there before), a colleague's links stay; and a move the engine refuses at its last client, after the statements
// for the others ran, leaves every link as it was and raises the engine's reason.
TEST_P(KlantenlijstTest, AMoveOfThousandsOfClientsIsWholeOrNothing)
{
    constexpr int kVeel = 5000;
    const auto inStukken = [&](const std::string& kop, const std::function<std::string(int)>& rij) {
        for (int van = 0; van < kVeel; van += 500) {
            std::string sql = kop + " VALUES ";
            for (int i = van; i < van + 500; ++i)
                sql += (i > van ? "," : "") + rij(i);
            Sql(sql);
        }
    };
    inStukken("INSERT INTO HlvKlanten (Klantnummer, Flag)", [](int i) { return "('V" + std::to_string(i) + "', 1)"; });
    std::vector<std::int32_t> klanten;
    for (const auto& r :
         Module().Verbinding()->Query("SELECT ID FROM HlvKlanten WHERE Klantnummer LIKE 'V%' ORDER BY ID", {}).rows)
        klanten.push_back(static_cast<std::int32_t>(r[0].AsInteger()));
    ASSERT_EQ(static_cast<std::size_t>(kVeel), klanten.size());
    const auto klant = [&](int i) { return std::to_string(klanten[static_cast<std::size_t>(i)]); };
    inStukken("INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam)",
              [&](int i) { return "(" + klant(i) + ", 'Veel " + std::to_string(i) + "')"; });
    // An is reviewer of every tenth client; of every seventh he added the link by hand, of the one after it the
    // link is retired; bob has the others in his list.
    std::vector<char> binnen, buiten;
    Module().BeginTransaction();
    for (int i = 0; i < kVeel; ++i) {
        const bool rol = i % 10 == 0;
        binnen.push_back(rol ? 'a' : 'j');
        buiten.push_back(rol ? 'n' : 'x');
        if (rol) {
            UitschatveldenRec r;
            r.KlantID = klanten[static_cast<std::size_t>(i)];
            r.Jaar = 2021;
            r.AccordantID = an_;
            BergUitSchatVelden(r);
        }
    }
    Module().EndTransaction();
    inStukken("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag)", [&](int i) {
        const std::string link = i % 7 == 0 ? std::to_string(an_) + ", 'j', 1"
                                 : i % 7 == 1 ? std::to_string(an_) + ", 'x', 0"
                                              : std::to_string(bob_) + ", 'j', 1";
        return "(" + klant(i) + ", " + link + ")";
    });
    const auto alleLinks = [&] {
        std::map<std::pair<int, int>, std::string> uit;
        for (const auto& r : Module()
                                 .Verbinding()
                                 ->Query("SELECT KlantID, GebruikerID, Relatie, Flag FROM HlvKlantenGebruikers", {})
                                 .rows)
            uit[{static_cast<int>(r[0].AsInteger()), static_cast<int>(r[1].AsInteger())}] =
                r[2].AsText() + std::to_string(r[3].AsInteger());
        return uit;
    };
    const auto weiger = [&](const char* actie, bool naarLijst) {
        SCOPED_TRACE(actie);
        const auto voor = alleLinks();
        // A client without a link of an's and without a role: its link is new, and deleted again.
        WeigerKlant("HlvKlantenGebruikers", actie, klanten[kVeel - 3]);
        try {
            VerplaatsKlanten(an_, klanten, naarLijst);
            ADD_FAILURE() << "the move was not refused";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("geweigerd"));
        }
        GeenWeigering("HlvKlantenGebruikers");
        EXPECT_EQ(0, Module().TransActionlevel);
        EXPECT_TRUE(voor == alleLinks());
    };

    weiger("INSERT", true);
    auto verwacht = alleLinks();
    EXPECT_EQ(binnen, VerplaatsKlanten(an_, klanten, true));
    for (int i = 0; i < kVeel; ++i)
        verwacht[{klanten[static_cast<std::size_t>(i)], an_}] = std::string(1, binnen[static_cast<std::size_t>(i)]) + "1";
    EXPECT_TRUE(verwacht == alleLinks());

    weiger("DELETE", false);
    EXPECT_EQ(buiten, VerplaatsKlanten(an_, klanten, false));
    for (int i = 0; i < kVeel; ++i) {
        const std::pair<int, int> sleutel{klanten[static_cast<std::size_t>(i)], an_};
        if (buiten[static_cast<std::size_t>(i)] == 'n')
            verwacht[sleutel] = "n1";
        else
            verwacht.erase(sleutel);
    }
    EXPECT_TRUE(verwacht == alleLinks());
}

TEST_P(KlantenlijstTest, FileWithACompanyAndAPersonLinksBothForAnotherUser)
{
    const std::string tekst = KlantenlijstTekst({bedrijf_, persoon_});
    EXPECT_EQ("123456782\r\n123456782\r\n", tekst);
    // The company's and the person's numbers are the same here; each line finds the person first.
    const std::string eigen = KlantenlijstTekst({rol_, persoon_});
    EXPECT_EQ("111111110\r\n123456782\r\n", eigen);
    EXPECT_EQ(2, LeesKlantenlijst(bob_, eigen));
    EXPECT_EQ((std::map<int, std::string>{{rol_, "j"}, {persoon_, "j"}}), Links(bob_));
    EXPECT_EQ(0, LeesKlantenlijst(bob_, "111111110  \r\n"));

    // The rebuild turns the link of a client with a role into "a".
    EXPECT_EQ(1, LeesKlantenlijst(an_, "111111110\r\n"));
    MaakPersoonlijkeKlantenlijst(an_);
    EXPECT_EQ((std::map<int, std::string>{{rol_, "a"}}), Links(an_));
}

HALVORIN_BEIDE_ENGINES(KlantenlijstTest);

} // namespace
} // namespace halvorin::testing
