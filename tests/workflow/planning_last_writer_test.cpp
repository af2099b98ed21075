// Two users plan the same return, each in his own program (a data module and connection of his own), on both
// engines. Both read the planning; the colleague stores a change first; then the user stores his. Every road of
// the planning page stores through BewaarPlanning and the status object's BergTaken: what the user did not
// change is never written back from his copy, what he changed is written against the value he read, and a
// field the colleague changed first keeps the colleague's value, the user being told.

#include "status_services_fixture.h"
#include "two_programs.h"

#include "workflow/status_object.h"
#include "workflow/status_page.h"

#include "database/data_module.h"
#include "database/year_row_fields.h"
#include "returnmodel/code_tables.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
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

    // The user's program has return `aangifte` open in the write state given, for the scope: the status dialogs
    // ask it of this main form.
    struct TOpenAangifte {
        OpnameHoofdForm hoofd;
        TWerkstroomHoofdForm* vorige = nullptr;
        TOpenAangifte(std::int32_t aangifte, TSchrijfStand stand)
        {
            hoofd.aangifte = aangifte;
            hoofd.stand = stand;
            vorige = InstalleerWerkstroomHoofdForm(&hoofd);
        }
        ~TOpenAangifte() { InstalleerWerkstroomHoofdForm(vorige); }
    };

    // What one of two programs does at the same moment: prepare (read), then, once both have prepared, act; its
    // answer 0 to 9.
    struct TStap {
        std::function<void()> voor;
        std::function<int()> na;
    };

    // Two programs at the same moment, each a process of its own with a data module and connection of its own
    // (as two workstations): both prepare, wait for each other, and act together. The answers of both; 99 for an
    // exception, 97 for a program that never reached the start, 98 for one that had not ended after two minutes
    // (it is stopped), so that the test ends whatever happens.
    std::array<int, 2> TweeTegelijk(const std::array<TStap, 2>& stappen)
    {
        int klaar[2];
        int start[2];
        if (::pipe(klaar) != 0 || ::pipe(start) != 0)
            return {96, 96};
        const THlvDataModule& eigen = Module();
        std::array<pid_t, 2> kinderen{};
        for (std::size_t i = 0; i < 2; ++i) {
            kinderen[i] = ::fork();
            if (kinderen[i] != 0)
                continue;
            int antwoord = 99;
            try {
                ::close(klaar[0]);
                ::close(start[1]);
                // The parent's connection stays untouched: the child's own module connects anew, and the child
                // ends with _exit, which closes nothing of the parent's.
                auto m = std::make_unique<THlvDataModule>();
                m->ConStrInfo() = Velden();
                m->Verbind(OpPostgres() ? pg_.user : "", OpPostgres() ? pg_.password : "");
                m->HuidigeGebruiker = eigen.HuidigeGebruiker;
                MaakModuleHuidig(m.get());
                stappen[i].voor();
                char c = 1;
                if (::write(klaar[1], &c, 1) != 1 || ::read(start[0], &c, 1) != 1)
                    ::_exit(97);
                antwoord = stappen[i].na();
                (void)m.release();
            } catch (...) {
                antwoord = 99;
            }
            ::_exit(antwoord);
        }
        ::close(klaar[1]);
        ::close(start[0]);
        char c[2] = {0, 0};
        std::size_t gelezen = 0;
        while (gelezen < 2) {
            const ssize_t n = ::read(klaar[0], c + gelezen, 2 - gelezen);
            if (n <= 0)
                break;
            gelezen += static_cast<std::size_t>(n);
        }
        const char gaan[2] = {1, 1};
        (void)!::write(start[1], gaan, 2);
        ::close(klaar[0]);
        ::close(start[1]);
        std::array<int, 2> antwoorden{98, 98};
        const auto einde = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        for (std::size_t i = 0; i < 2; ++i) {
            int status = 0;
            while (::waitpid(kinderen[i], &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > einde) {
                    ::kill(kinderen[i], SIGKILL);
                    ::waitpid(kinderen[i], &status, 0);
                    status = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (status != -1 && WIFEXITED(status))
                antwoorden[i] = WEXITSTATUS(status);
        }
        return antwoorden;
    }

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

// One after the other: the colleague stores first, then the user stores what his older copy holds; each case a
// change of both and the rows and the told changes afterwards.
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
        TProgramma collega;
        AlsCollega([&] {
            collega.Lees(a);
            g.collega(collega.kopie);
            collega.Bewaar();
        });
        g.eigen(eigen.kopie);
        {
            const TOpenAangifte open(a, g.alleenLezen ? TSchrijfStand::AlleenLezen : TSchrijfStand::Houdt);
            eigen.Bewaar();
        }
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
        const TOpenAangifte open(a, TSchrijfStand::AlleenLezen);
        eigen.Lees(a);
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

// The medium of the year row goes the way a task field goes: a colleague who stored another one first keeps it,
// and the user is told in the same message, with both values, which field of the client's year was not his.
TEST_P(PlanningLaatsteSchrijver, AMediumThatLostToAColleaguesIsToldAsATaskFieldIs)
{
    KantoorDatabase();
    const std::int32_t a = Aangifte300();
    TProgramma eigen;
    eigen.Lees(a);
    CreateUitschatveldenRec(eigen.status.AangifteInfo().KlantID, 2021, "HlvUitSchatVelden");
    eigen.Lees(a);
    ASSERT_TRUE(eigen.status.JaarrecordGeladen());
    AlsCollega([&] {
        TProgramma collega;
        collega.Lees(a);
        collega.kopie.Medium = "e";
        collega.Bewaar();
    });
    eigen.kopie.Medium = "p";
    Uren(eigen.kopie, 0, 4);
    eigen.Bewaar();
    EXPECT_EQ(TaakVeld(a, 200, "Werklast"), 240) << "his task field is stored";
    EXPECT_EQ(Waarde("SELECT COUNT(*) FROM HlvUitSchatVelden WHERE AangifteMedium = 'e'"), 1);
    EXPECT_EQ(NietBewaardMelding(eigen.status.NietBewaard(), eigen.status),
              "De planning van deze aangifte is door een andere gebruiker gewijzigd nadat u haar opende.\r\n"
              "Deze wijzigingen van u zijn niet opgeslagen:\r\n"
              "\r\nJaargegevens van de klant, wijze van verzenden\r\n    opgeslagen: " + VerzendMediumTekst("e") +
                  "\r\n    uw invoer: " + VerzendMediumTekst("p") + "\r\n"
              "\r\nDe planning toont nu wat is opgeslagen; de andere wijzigingen zijn bewaard.");
    // Stored again with nothing lost: nothing to tell.
    eigen.Lees(a);
    eigen.kopie.Medium = "p";
    eigen.Bewaar();
    EXPECT_EQ(NietBewaardMelding(eigen.status.NietBewaard(), eigen.status), "");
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

// The shared fields of the client's year row are written one by one against the value read: a value stored since
// by a colleague stays (the caller learns it was not his), a row held by a user is refused before anything is
// written, and a missing row is no error.
TEST_P(PlanningLaatsteSchrijver, TheYearRowsFieldsAreWrittenAgainstTheValuesRead)
{
    KantoorDatabase();
    const std::int32_t klant = Klant("Bakkerij De Korst BV");
    ASSERT_TRUE(CreateUitschatveldenRec(klant, 2021, "HlvUitSchatVelden"));
    const std::string rij = " FROM HlvUitSchatVelden WHERE Jaar = 2021 AND KlantID = " + std::to_string(klant);
    const struct {
        const char* opgeslagen; // the medium stored when the write comes
        const char* gelezen;    // as the program read it
        const char* nieuw;      // what it writes
        const char* daarna;
        bool bewaard;
    } gevallen[] = {
        {"", "", "p", "p", true},   // unchanged since it was read
        {"e", "", "p", "e", false}, // a colleague's newer value stays
        {"p", "", "p", "p", true},  // the colleague chose the same
        {"e", "e", "e", "e", true}, // nothing to write
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.opgeslagen) + "/" + g.gelezen + "/" + g.nieuw);
        const ado::Value lang = ado::Value::DatumTijd(2.0); // long ago
        Sql("UPDATE HlvUitSchatVelden SET AangifteMedium = ?, PlanMaand = 3, DatumMutatie = ? WHERE KlantID = ?",
            {std::string(g.opgeslagen), lang, klant});
        std::vector<TJaarVeld> velden{JaarTekst("AangifteMedium", g.gelezen, g.nieuw), JaarGetal("PlanMaand", 3, 4)};
        ASSERT_TRUE(BergJaarVelden(klant, 2021, "HlvUitSchatVelden", velden));
        EXPECT_FALSE(Module().InTransactie());
        EXPECT_EQ(velden[0].Bewaard, g.bewaard);
        EXPECT_EQ(velden[0].Opgeslagen, g.daarna);
        EXPECT_EQ(Waarde("SELECT COUNT(*)" + rij + " AND AangifteMedium = '" + g.daarna + "'"), 1);
        // The other field is the program's own change and is written, with the moment of the change.
        EXPECT_TRUE(velden[1].Bewaard);
        EXPECT_EQ(Waarde("SELECT PlanMaand" + rij), 4);
        const auto nu = Module().Verbinding()->Query("SELECT COUNT(*)" + rij + " AND DatumMutatie > ?", {lang});
        EXPECT_EQ(nu.rows.at(0).at(0).AsInteger(), 1);
    }

    // A row held by a user: refused as the caller says, nothing written.
    const std::int32_t piet = Gebruiker("Piet");
    Sql("UPDATE HlvUitSchatVelden SET LockGebruikerID = ?, PlanMaand = 3 WHERE KlantID = ?", {piet, klant});
    std::vector<TJaarVeld> velden{JaarGetal("PlanMaand", 3, 5)};
    EXPECT_THROW(BergJaarVelden(klant, 2021, "HlvUitSchatVelden", velden,
                                [](std::int32_t) { throw ERecordIsLocked("in gebruik"); }),
                 ERecordIsLocked);
    EXPECT_FALSE(Module().InTransactie());
    EXPECT_EQ(Waarde("SELECT PlanMaand" + rij), 3);
    // No row for the year: nothing written, no error.
    EXPECT_FALSE(BergJaarVelden(klant, 2020, "HlvUitSchatVelden", velden));
}

// Both users store at the same moment, each from a copy read before either stored: the row is held while it is
// compared and written, so whatever the order, a change of one is never overwritten by the other's older copy,
// in a field both changed exactly one of them is told, and neither fails. Rounds repeat each case, so that the
// two programs meet in different orders.
TEST_P(PlanningLaatsteSchrijver, TwoUsersStoringAtTheSameMomentLoseNothing)
{
    KantoorDatabase();
    const std::int32_t verzendMaand = DatumToPlanMaand("15052022", 2022);
    struct TGeval {
        const char* naam;
        std::function<void(TPlanningKopie&)> a;
        std::function<void(TPlanningKopie&)> b;
        bool zelfdeVeld; // both changed Invoeren's workload: one of them keeps his, the other is told
        std::int64_t werklast200, werklast300;
        const char* datum300;
    };
    const TGeval gevallen[] = {
        {"two tasks", [](TPlanningKopie& k) { Uren(k, 0, 3); }, [](TPlanningKopie& k) { Uren(k, 1, 5); }, false,
         180, 300, "01032022"},
        {"two fields of one task", [](TPlanningKopie& k) { k.Regels[1].PlanningsDatum = "15032022"; },
         [](TPlanningKopie& k) { Uren(k, 1, 5); }, false, 60, 300, "15032022"},
        {"the same field", [](TPlanningKopie& k) { Uren(k, 1, 4); }, [](TPlanningKopie& k) { Uren(k, 1, 5); }, true,
         60, -1, "01032022"},
        {"the sending date (and so the planning month), and the medium with a workload",
         [](TPlanningKopie& k) { k.Regels[4].PlanningsDatum = "15052022"; },
         [](TPlanningKopie& k) {
             k.Medium = "p";
             Uren(k, 0, 3);
         },
         false, 180, 120, "01032022"},
    };
    for (const TGeval& g : gevallen) {
        for (int ronde = 0; ronde < 6; ++ronde) {
            SCOPED_TRACE(std::string(g.naam) + ", round " + std::to_string(ronde));
            const std::int32_t a = Aangifte300();
            const auto klant =
                static_cast<std::int32_t>(Waarde("SELECT KlantID FROM HlvAangifte WHERE ID = " + std::to_string(a)));
            // The return opened once before: the rows that filling completes are there.
            TProgramma vooraf;
            vooraf.Lees(a);
            TProgramma pa;
            TProgramma pb;
            const auto stap = [a](TProgramma& p, const std::function<void(TPlanningKopie&)>& wijzig) {
                return TStap{[&p, a] { p.Lees(a); },
                             [&p, wijzig] {
                                 wijzig(p.kopie);
                                 p.Bewaar();
                                 return p.status.NietBewaard().empty() ? 0 : 2;
                             }};
            };
            // Every other round the programs swap places, so that each change is also made by the program
            // that comes first.
            const bool om = ronde % 2 == 1;
            std::array<int, 2> antwoord = om ? TweeTegelijk({stap(pb, g.b), stap(pa, g.a)})
                                             : TweeTegelijk({stap(pa, g.a), stap(pb, g.b)});
            if (om)
                std::swap(antwoord[0], antwoord[1]);
            if (g.zelfdeVeld) {
                ASSERT_TRUE((antwoord == std::array<int, 2>{0, 2}) || (antwoord == std::array<int, 2>{2, 0}))
                    << antwoord[0] << " " << antwoord[1];
                EXPECT_EQ(TaakVeld(a, 300, "Werklast"), antwoord[0] == 0 ? 240 : 300);
            } else {
                ASSERT_EQ(antwoord, (std::array<int, 2>{0, 0}));
                EXPECT_EQ(TaakVeld(a, 300, "Werklast"), g.werklast300);
            }
            EXPECT_EQ(TaakVeld(a, 200, "Werklast"), g.werklast200);
            // The year row as the two left it (a fill, below, would set the planning month again).
            const std::string jaar = " FROM HlvUitSchatVelden WHERE Jaar = 2021 AND KlantID = " + std::to_string(klant);
            const bool verzenden = std::string(g.naam).rfind("the sending date", 0) == 0;
            EXPECT_EQ(Waarde("SELECT PlanMaand" + jaar), verzenden ? verzendMaand : 0);
            EXPECT_EQ(Waarde("SELECT COUNT(*)" + jaar + " AND AangifteMedium = 'p'"), verzenden ? 1 : 0);
            TStatusObject opgeslagen;
            opgeslagen.VulstatusObject(a, 0);
            EXPECT_EQ(opgeslagen.GetPlanningsDatum(1), g.datum300);
            EXPECT_EQ(opgeslagen.GetPlanningsDatum(4), verzenden ? "15052022" : "");
        }
    }
}

// Two programs open a return whose task rows are missing at the same moment (the second read-only, which fills
// too): each completes the rows, a row the other inserted first is left as it is, and neither fails.
TEST_P(PlanningLaatsteSchrijver, TwoOpeningsCompletingTheMissingTaskRowsBothSucceed)
{
    KantoorDatabase();
    for (int ronde = 0; ronde < 16; ++ronde) {
        SCOPED_TRACE(ronde);
        const std::int32_t a = Aangifte(Klant("Bakkerij De Korst BV"), 2021, 4, 40, 0, 300);
        const auto opening = [a](bool alleenLezen) {
            return TStap{[] {},
                         [a, alleenLezen] {
                             const TOpenAangifte open(a, alleenLezen ? TSchrijfStand::AlleenLezen
                                                                     : TSchrijfStand::Houdt);
                             TStatusObject s;
                             s.VulstatusObject(a, 0);
                             return s.GetInWorkFlow(8) ? 0 : 1;
                         }};
        };
        ASSERT_EQ(TweeTegelijk({opening(false), opening(true)}), (std::array<int, 2>{0, 0}));
        EXPECT_EQ(Waarde("SELECT COUNT(*) FROM HlvTaken WHERE TaakCode = 999 AND AangifteID = " + std::to_string(a)),
                  1);
        EXPECT_EQ(TaakVeld(a, 999, "InWorkFlow"), 1);
    }
}

} // namespace
} // namespace halvorin::testing
