// Taking back the company client that the new-return wizard stored for a return whose first save is known not
// stored, on both engines: only the wizard's own rows go; a client a colleague meanwhile gave a contact person,
// linked himself to or holds open stays with all of that, and a colleague's link that is being written while the
// client is taken back is waited for, never removed with the client.

#include "database/office_database_fixture.h"

#include "database/client_lists.h"
#include "database/client_saving.h"
#include "database/clients.h"
#include "database/users.h"

#include <functional>
#include <thread>

namespace halvorin::testing {
namespace {

class NieuweKlantTerug : public KantoorDatabaseTest {
public:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        THlvDataModule& m = KantoorDatabase();
        eigen_ = MaakGebruiker("jansen", "Jansen");
        collega_ = MaakGebruiker("pietersen", "Pietersen");
        m.HuidigeGebruiker.ID = eigen_;
    }

    std::int32_t MaakGebruiker(const std::string& login, const std::string& achternaam)
    {
        THlvGebruikerRec g;
        g.Gebruikersnaam = login;
        g.GebrAchternaam = achternaam;
        BergGebruiker(g);
        return g.ID;
    }

    // The company as the wizard's company dialog stores it, with the user's own link.
    std::int32_t WizardKlant()
    {
        HlvKlantenRec k;
        HlvBedrijvenRec b;
        HlvAdressenRec bezoek, post;
        k.TypeKlant = "v";
        b.Bedrijfsnaam = "Drukkerij Het Anker B.V.";
        b.BetaaltVPB = 1;
        bezoek.Plaats = "Utrecht";
        SaveBedrijf(k, b, bezoek, post);
        KoppelKlantenGebruikers(k.ID, eigen_, 'a');
        return k.ID;
    }

    // A contact person as a colleague's company dialog stores it: the company saved again, by him.
    void CollegaGeeftContactpersoon(std::int32_t klant)
    {
        HlvKlantenRec pk;
        HlvPersonenRec p;
        HlvAdressenRec pa;
        p.Achternaam = "de Vries";
        SavePersoon(pk, p, pa);
        HlvKlantenRec k;
        HlvBedrijvenRec b;
        HlvAdressenRec bezoek, post;
        OpenBedrijf(klant, k, b, bezoek, post);
        b.ContactPersoonID = pk.ID;
        b.Telefoon = "030-1234567";
        SaveBedrijf(k, b, bezoek, post);
    }

    std::int64_t Rijen(std::int32_t klant)
    {
        const std::string k = std::to_string(klant);
        return Aantal("HlvKlanten", "ID = " + k) + Aantal("HlvBedrijven", "KlantID = " + k) +
               Aantal("HlvKlantenGebruikers", "KlantID = " + k);
    }

    // A colleague's own connection to the database.
    std::unique_ptr<ado::Connection> Collega() const { return Direct(); }

    std::int32_t eigen_ = 0, collega_ = 0;
};

TEST_P(NieuweKlantTerug, OnlyAClientWithNothingButTheWizardsOwnRowsIsTakenBack)
{
    struct Geval {
        const char* wat;
        std::function<void(NieuweKlantTerug&, std::int32_t)> collega; // what a colleague did meanwhile
        bool terug;
    };
    const Geval gevallen[] = {
        {"nothing", [](NieuweKlantTerug&, std::int32_t) {}, true},
        {"a contact person and a telephone number",
         [](NieuweKlantTerug& t, std::int32_t klant) { t.CollegaGeeftContactpersoon(klant); }, false},
        {"a link of his own",
         [](NieuweKlantTerug& t, std::int32_t klant) { KoppelKlantenGebruikers(klant, t.collega_, 'a'); }, false},
        {"an assessment", [](NieuweKlantTerug& t, std::int32_t klant) {
             t.Collega()->Execute("INSERT INTO HlvAanslagen (KlantID, Jaar) VALUES (?, 2021)", {klant});
         },
         false},
        {"an EKA", [](NieuweKlantTerug& t, std::int32_t klant) {
             t.Collega()->Execute("INSERT INTO HlvEKA (KlantID) VALUES (?)", {klant});
         },
         false},
        {"the client open in his dialog",
         [](NieuweKlantTerug& t, std::int32_t klant) {
             t.Collega()->Execute("UPDATE HlvKlanten SET LockGebruikerID = ? WHERE ID = ?", {t.collega_, klant});
         },
         false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const std::int32_t klant = WizardKlant();
        const std::string stand = NieuweKlantStand(klant);
        const std::int64_t adressen = Aantal("HlvAdressen");
        g.collega(*this, klant);
        const std::int64_t rijen = Rijen(klant);
        EXPECT_EQ(g.terug, VerwijderOngebruikteNieuweKlant(klant, stand));
        if (g.terug) {
            EXPECT_EQ(0, Rijen(klant));
            EXPECT_EQ(adressen - 1, Aantal("HlvAdressen"));
        } else {
            EXPECT_EQ(rijen, Rijen(klant));
        }
    }
}

// A colleague links himself to the client in a transaction of his that is still open when the client is taken
// back: the look waits for the client's row and then finds the link, so that the client and the link stay.
TEST_P(NieuweKlantTerug, AColleaguesLinkWrittenMeanwhileIsWaitedForAndKept)
{
    if (!OpPostgres())
        GTEST_SKIP() << "a waiting session is seen in pg_locks";
    const std::int32_t klant = WizardKlant();
    const std::string stand = NieuweKlantStand(klant);
    auto collega = Direct();
    collega->Execute("BEGIN", {});
    collega->Execute("INSERT INTO HlvKlantenGebruikers (KlantID, GebruikerID, Relatie, Flag) VALUES (?, ?, 'a', 1)",
                     {klant, collega_});
    std::thread commit([&] {
        // The colleague commits once the take-back waits for him.
        auto kijk = Direct();
        for (int i = 0; i < 60000; ++i) {
            if (kijk->Query("SELECT COUNT(*) FROM pg_locks WHERE NOT granted", {}).rows[0][0].AsInteger() > 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        collega->Execute("COMMIT", {});
    });
    const bool terug = VerwijderOngebruikteNieuweKlant(klant, stand);
    commit.join();
    EXPECT_FALSE(terug);
    EXPECT_EQ(1, Aantal("HlvKlanten", "ID = " + std::to_string(klant)));
    EXPECT_EQ(1, Aantal("HlvKlantenGebruikers", "GebruikerID = " + std::to_string(collega_)));
}

HALVORIN_BEIDE_ENGINES(NieuweKlantTerug);

} // namespace
} // namespace halvorin::testing
