// Two users plan the same return, each in his own program (a data module and connection of his own), on both
// engines. Both read the planning; the colleague stores a change first; then the user stores his. Every road of
// the planning page stores through BewaarPlanning and the status object's BergTaken: what the user did not
// change is never written back from his copy, what he changed is written against the value he read, and a
// field the colleague changed first keeps the colleague's value, the user being told.

#include "two_programs.h"

#include "workflow/status_object.h"
#include "workflow/status_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class PlanningLaatsteSchrijver : public MetCollega<WerkstroomTest> {
protected:
    // One program's view of the return: its status object and the planning page's copy.
    struct TProgramma {
        TStatusObject status;
        TPlanningKopie kopie;
        void Lees(std::int32_t aangifte)
        {
            status.VulstatusObject(aangifte, 0);
            VulPlanning(kopie, status);
        }
        void Bewaar() { BewaarPlanning(kopie, status, "HlvUitSchatVelden"); }
    };

    // A return at Invoeren: Voorbereiden 1 hour, Invoeren 2 hours, both with a date, nobody assigned.
    std::int32_t Aangifte300()
    {
        const std::int32_t a = Aangifte(Klant("Bakkerij De Korst BV"), 2021, 4, 40, 0, 300);
        Taak(a, 200, true, 0, "01022022", 60);
        Taak(a, 300, true, 0, "01032022", 120);
        return a;
    }
};
HALVORIN_BEIDE_ENGINES(PlanningLaatsteSchrijver);

void Uren(TPlanningKopie& k, int taak, int uren)
{
    k.Regels[static_cast<std::size_t>(taak)].Uren = uren;
    k.Regels[static_cast<std::size_t>(taak)].Minuten = 0;
}

// The roads of the two users: the colleague stores first, then the user stores what his copy holds.
TEST_P(PlanningLaatsteSchrijver, AColleaguesNewerChangeIsKeptAndTheUserToldWhatWasNotStored)
{
    KantoorDatabase();
    const std::int32_t piet = Gebruiker("Piet");
    const std::int32_t jan = Gebruiker("Jan");
    struct TGeval {
        const char* naam;
        std::function<void(TPlanningKopie&)> collega; // what the colleague changes and stores first
        std::function<void(TPlanningKopie&)> eigen;   // what the user changes afterwards in his older copy
        bool alleenLezen;                              // the user opened the return read-only
        // The stored rows afterwards: Werklast of 200 and 300, PlanningsDatum and assignee of 300.
        std::int64_t werklast200, werklast300;
        const char* datum300;
        bool piet300;
        // The user's changes that were not stored, by field.
        std::vector<TTaakVeld> nietBewaard;
    };
    const TGeval gevallen[] = {
        {"another task", [](TPlanningKopie& k) { Uren(k, 1, 5); }, [](TPlanningKopie& k) { Uren(k, 0, 3); }, false,
         180, 300, "01032022", false, {}},
        {"another field of the same task", [](TPlanningKopie& k) { Uren(k, 1, 5); },
         [](TPlanningKopie& k) { k.Regels[1].PlanningsDatum = "15032022"; }, false, 60, 300, "15032022", false, {}},
        {"the same field", [](TPlanningKopie& k) { Uren(k, 1, 5); }, [](TPlanningKopie& k) { Uren(k, 1, 4); }, false,
         60, 300, "01032022", false, {TTaakVeld::Werklast}},
        {"the same field to the same value", [](TPlanningKopie& k) { Uren(k, 1, 5); },
         [](TPlanningKopie& k) { Uren(k, 1, 5); }, false, 60, 300, "01032022", false, {}},
        {"nothing changed by the user (his next Ctrl+S)", [](TPlanningKopie& k) { Uren(k, 1, 5); },
         [](TPlanningKopie&) {}, false, 60, 300, "01032022", false, {}},
        {"the same assignee field", [piet](TPlanningKopie& k) { k.Regels[1].ToegewezenAan = piet; },
         [jan](TPlanningKopie& k) { k.Regels[1].ToegewezenAan = jan; }, false, 60, 120, "01032022", true,
         {TTaakVeld::ToegewezenAan}},
        {"a return opened read-only", [](TPlanningKopie& k) { Uren(k, 1, 5); },
         [](TPlanningKopie& k) {
             Uren(k, 0, 3);
             Uren(k, 1, 0);
         },
         true, 60, 300, "01032022", false, {}},
    };
    for (const TGeval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::int32_t a = Aangifte300();
        TProgramma eigen;
        eigen.Lees(a);
        eigen.kopie.AlleenLezen = g.alleenLezen;
        TProgramma collega;
        AlsCollega([&] {
            collega.Lees(a);
            g.collega(collega.kopie);
            collega.Bewaar();
        });
        g.eigen(eigen.kopie);
        eigen.Bewaar();
        EXPECT_FALSE(eigen.kopie.Geladen);
        EXPECT_FALSE(Module().InTransactie());

        EXPECT_EQ(TaakVeld(a, 200, "Werklast"), g.werklast200);
        EXPECT_EQ(TaakVeld(a, 300, "Werklast"), g.werklast300);
        TStatusObject opgeslagen;
        opgeslagen.VulstatusObject(a, 0);
        EXPECT_EQ(opgeslagen.GetPlanningsDatum(1), g.datum300);
        EXPECT_EQ(opgeslagen.GetToegewezenAan(1), g.piet300 ? piet : 0);
        std::vector<TTaakVeld> velden;
        for (const TNietBewaardeWijziging& w : eigen.status.NietBewaard()) {
            EXPECT_EQ(w.Taak, 1);
            velden.push_back(w.Veld);
            // Where his own value was not stored, the user's object holds the stored one.
            if (w.Veld == TTaakVeld::Werklast) {
                EXPECT_EQ(eigen.status.GetWerklast(1), g.werklast300);
            }
            if (w.Veld == TTaakVeld::ToegewezenAan) {
                EXPECT_EQ(eigen.status.GetToegewezenAan(1), piet);
            }
        }
        EXPECT_EQ(velden, g.nietBewaard);
        // The other program keeps its own rows: a store of it afterwards writes nothing back.
        collega.kopie.Geladen = true;
        AlsCollega([&] { collega.Bewaar(); });
        EXPECT_EQ(TaakVeld(a, 200, "Werklast"), g.werklast200);
        EXPECT_EQ(TaakVeld(a, 300, "Werklast"), g.werklast300);
    }
}

// The roads that store the status object past the planning copy (the tasks of a role through "Toewijzen taken",
// a role changed on "Assistent en accordant") on a return opened read-only: neither a task row nor the client's
// year row is written.
TEST_P(PlanningLaatsteSchrijver, AReadOnlyStatusObjectStoresNoTaskAndNoRole)
{
    KantoorDatabase();
    const std::int32_t piet = Gebruiker("Piet");
    // Voorbereiden follows the first assistant.
    InstellingenInMap::Zet(instellingen_->lokaalNaam, "StatusAangifte", "AssAccVoorbereiden", "1");
    const struct {
        const char* naam;
        std::function<void(TProgramma&, std::int32_t klant)> weg;
    } wegen[] = {
        {"tasks assigned and stored",
         [piet](TProgramma& p, std::int32_t) {
             p.status.SetToegewezenAan(1, piet);
             p.status.SetWerklast(0, 30);
             p.status.BergTaken();
         }},
        {"a role changed",
         [piet](TProgramma& p, std::int32_t klant) {
             UitschatveldenRec jaar;
             ZetMedewerkerInJaar(p.status, p.kopie, klant, piet, 1, "HlvUitSchatVelden", 2021, jaar);
         }},
    };
    for (const auto& w : wegen) {
        SCOPED_TRACE(w.naam);
        const std::int32_t a = Aangifte300();
        const auto klant = static_cast<std::int32_t>(Waarde("SELECT KlantID FROM HlvAangifte WHERE ID = " +
                                                            std::to_string(a)));
        const auto rijen = [&] {
            std::vector<std::int64_t> v;
            for (int code : {200, 300})
                for (const char* veld : {"Werklast", "ToegewezenAanID"})
                    v.push_back(TaakVeld(a, code, veld));
            v.push_back(Waarde("SELECT COUNT(*) FROM HlvTaken WHERE AangifteID = " + std::to_string(a)));
            v.push_back(Waarde("SELECT COUNT(*) FROM HlvUitSchatVelden WHERE AssistentID = " + std::to_string(piet)));
            return v;
        };
        const std::int64_t gelezen = rijen()[4];
        TProgramma eigen;
        eigen.status.AlleenLezen = true;
        eigen.Lees(a);
        eigen.kopie.AlleenLezen = true;
        // Filling completes the workflow's rows from what is stored, read-only or not.
        const std::vector<std::int64_t> voor = rijen();
        EXPECT_GT(voor[4], gelezen);
        w.weg(eigen, klant);
        EXPECT_FALSE(Module().InTransactie());
        EXPECT_EQ(voor, rijen());
    }
}

// What the user is told: the task, the field, what is stored and what he entered.
TEST_P(PlanningLaatsteSchrijver, TheMessageNamesTheTaskTheFieldAndBothValues)
{
    KantoorDatabase();
    const std::int32_t piet = Gebruiker("Piet");
    const std::int32_t a = Aangifte300();
    TProgramma eigen;
    eigen.Lees(a);
    AlsCollega([&] {
        TProgramma collega;
        collega.Lees(a);
        Uren(collega.kopie, 1, 5);
        collega.kopie.Regels[1].PlanningsDatum = "15032022";
        collega.Bewaar();
    });
    eigen.kopie.Regels[1].Uren = 2;
    eigen.kopie.Regels[1].Minuten = 30;
    eigen.kopie.Regels[1].PlanningsDatum = "20032022";
    eigen.kopie.Regels[1].ToegewezenAan = piet;
    eigen.Bewaar();
    EXPECT_EQ(TaakVeld(a, 300, "ToegewezenAanID"), piet) << "a field only he changed is stored";
    EXPECT_EQ(NietBewaardMelding(eigen.status.NietBewaard(), eigen.status),
              "De planning van deze aangifte is door een andere gebruiker gewijzigd nadat u haar opende.\r\n"
              "Deze wijzigingen van u zijn niet opgeslagen:\r\n"
              "\r\nInvoeren, af te ronden voor\r\n    opgeslagen: 15-03-2022\r\n    uw invoer: 20-03-2022\r\n"
              "\r\nInvoeren, werklast (uren:min)\r\n    opgeslagen: 5:00\r\n    uw invoer: 2:30\r\n"
              "\r\nDe planning toont nu wat is opgeslagen; de andere wijzigingen zijn bewaard.");
    EXPECT_EQ(NietBewaardMelding({}, eigen.status), "");
}

// The current task follows the status line as stored: a user whose copy was read before a colleague completed
// Invoeren does not put the return back at Invoeren when he stores his planning.
TEST_P(PlanningLaatsteSchrijver, TheCurrentTaskFollowsTheStoredStatusNotTheUsersOlderCopy)
{
    KantoorDatabase();
    const std::int32_t wie = Gebruiker("wie");
    const std::int32_t a = Aangifte300();
    AddStatusregel(a, 3000, "01032022", wie, "");
    TProgramma eigen;
    eigen.Lees(a);
    ASSERT_EQ(eigen.status.GetHuidigeTaakCode(), 300);
    AlsCollega([&] { AddStatusregel(a, 3300, "02032022", wie, ""); });
    const std::int64_t naCollega = HuidigeTaak(a);
    ASSERT_NE(naCollega, 300);
    Uren(eigen.kopie, 0, 3);
    eigen.Bewaar();
    EXPECT_EQ(TaakVeld(a, 200, "Werklast"), 180);
    EXPECT_EQ(HuidigeTaak(a), naCollega);
    EXPECT_EQ(eigen.status.GetHuidigeTaakCode(), naCollega);
    // The task row of the colleague's status line keeps pointing at it.
    EXPECT_EQ(TaakVeld(a, 300, "StatusID"), GetLaatsteStatusregelID(a));
}

} // namespace
} // namespace halvorin::testing
