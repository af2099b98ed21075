// Two programs on one return, each a process of its own with its own connection (the lock probe), on both
// engines: races for a return's lock, round after round, with the marks file deleted under them and with a
// session outside the program holding advisory keys; and a release by a second program of the same login.

#include "database/office_database_fixture.h"

#include "database/document_groups.h"
#include "database/documents.h"
#include "database/users.h"
#include "foundation/memory_stream.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace halvorin::testing {
namespace {

// One program: the probe, spoken to a line at a time.
class Programma {
public:
    Programma(const QStringList& argumenten, const QString& wachtwoord)
    {
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert("HALVORIN_PROBE_WACHTWOORD", wachtwoord);
        proces_.setProcessEnvironment(omgeving);
        proces_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proces_.start(DOCUMENT_LOCK_PROBE, argumenten);
        gestart_ = proces_.waitForStarted(60000);
    }
    ~Programma()
    {
        proces_.closeWriteChannel();
        if (!proces_.waitForFinished(60000)) {
            proces_.kill();
            proces_.waitForFinished(60000);
        }
    }
    bool Gestart() const { return gestart_; }
    void Stuur(const std::string& regel) { proces_.write(QByteArray::fromStdString(regel + "\n")); }
    // The next answer, without the spaces around it; "geen antwoord" when the program ended or stayed silent far beyond any wait.
    std::string Antwoord()
    {
        while (!proces_.canReadLine())
            if (!proces_.waitForReadyRead(120000))
                return "geen antwoord";
        return proces_.readLine().trimmed().toStdString();
    }
    std::string Vraag(const std::string& regel)
    {
        Stuur(regel);
        return Antwoord();
    }

private:
    QProcess proces_;
    bool gestart_ = false;
};

bool Ja(const std::string& antwoord)
{
    return antwoord == "1" || antwoord.rfind("1 ", 0) == 0;
}

// Both programs get their command before either answer is read, so that they act at the same moment.
std::pair<std::string, std::string> Tegelijk(Programma& een, const std::string& opdracht1, Programma& twee,
                                             const std::string& opdracht2)
{
    een.Stuur(opdracht1);
    twee.Stuur(opdracht2);
    std::string a = een.Antwoord();
    return {a, twee.Antwoord()};
}

class LockRaceTest : public DocumentgroepenTest {
protected:
    void Begin()
    {
        KantoorDatabase();
        piet_ = Gebruiker("piet", "Piet Pieters");
        klaas_ = Gebruiker("klaas", "Klaas Klaassen");
        derde_ = Gebruiker("joop", "Joop Janssen");
        SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
    }
    std::int32_t Gebruiker(const std::string& naam, const std::string& volledig)
    {
        THlvGebruikerRec g;
        g.Gebruikersnaam = naam;
        g.Naam = volledig;
        BergGebruiker(g);
        return g.ID;
    }
    int Document(const std::string& inhoud)
    {
        HlvDocumentenRec rec;
        rec.Bestandsnaam = "alpha bv 2021.v22a";
        rec.SoortDocument = "Kelvra2022";
        rec.Blobtabel = "Standaardopslagtabel";
        TMemoryStream s;
        s.Write(inhoud.data(), static_cast<std::int64_t>(inhoud.size()));
        BergDocument(rec, "", &s);
        return rec.ID;
    }
    std::string Inhoud(int id)
    {
        HlvDocumentenRec rec;
        TMemoryStream s;
        if (!GetDocument(id, rec, true) || !LaadBlob(rec.Blobtabel, rec.BlobID, s))
            return "?";
        return std::string(s.Memory().begin(), s.Memory().end());
    }
    std::unique_ptr<Programma> Start()
    {
        auto p = OpPostgres()
                     ? std::make_unique<Programma>(
                           QStringList{"pg", QString::fromStdString(pg_.host + ":" + pg_.port),
                                       QString::fromStdString(database_), QString::fromStdString(pg_.user)},
                           QString::fromStdString(pg_.password))
                     : std::make_unique<Programma>(QStringList{"sqlite", QString::fromStdString(bestand_)}, "");
        EXPECT_TRUE(p->Gestart());
        return p;
    }
    // A plain session of a login outside the program's roles.
    std::unique_ptr<ado::Connection> VreemdeSessie(std::string& login)
    {
        login = Uniek("vreemd");
        beheer_->Execute("CREATE ROLE " + login + " LOGIN PASSWORD 'wachtwoord'", {});
        rollen_.push_back(login);
        ado::ConnectParams p = ServerParameters(database_);
        p.user = login;
        p.password = "wachtwoord";
        return ado::OpenConnection(p);
    }
    void Vrij(int id) { Sql("UPDATE HlvDocumenten SET LockGebruikerID = NULL WHERE ID = " + std::to_string(id)); }

    std::int32_t piet_ = 0, klaas_ = 0, derde_ = 0;
};

constexpr int kRonden = 200;

TEST_P(LockRaceTest, TwoProgramsRacingForOneReturnNeverBothHoldIt)
{
    Begin();
    const int id = Document("inhoud");
    const std::string d = std::to_string(id) + " ";
    auto een = Start();
    auto twee = Start();
    ASSERT_EQ("ok", een->Vraag("verbind"));
    ASSERT_EQ("ok", twee->Vraag("verbind"));
    std::string login;
    std::unique_ptr<ado::Connection> vreemd;
    const std::string p = std::to_string(piet_), k = std::to_string(klaas_);

    struct Geval {
        std::string naam;
        bool alleenSqlite;
        // One round: sets the return up, races, and tells whether both programs held the lock at once.
        std::function<bool()> ronde;
    };
    const auto beideHouden = [&](const std::string& g1, const std::string& g2) {
        const auto [h1, h2] = Tegelijk(*een, "houdt " + d + g1, *twee, "houdt " + d + g2);
        return Ja(h1) && Ja(h2);
    };
    const auto opruimen = [&] {
        EXPECT_EQ("ok", een->Vraag("los " + std::to_string(id)));
        EXPECT_EQ("ok", twee->Vraag("los " + std::to_string(id)));
    };
    const std::string sessies = bestand_ + "-sessies";
    const std::vector<Geval> gevallen = {
        {"a free return, two users", false,
         [&] {
             const auto [l1, l2] = Tegelijk(*een, "lock " + d + p, *twee, "lock " + d + k);
             EXPECT_NE(Ja(l1), Ja(l2)) << l1 << " / " << l2;
             const bool dubbel = (Ja(l1) && Ja(l2)) || beideHouden(p, k);
             opruimen();
             return dubbel;
         }},
        {"a lock left behind, two users", false,
         [&] {
             Sql("UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(derde_) + " WHERE ID = " +
                 std::to_string(id));
             const auto [l1, l2] = Tegelijk(*een, "lock " + d + p, *twee, "lock " + d + k);
             // A mark that a foreign session holds on the return keeps the lock in use.
             if (vreemd)
                 EXPECT_TRUE(!Ja(l1) && !Ja(l2)) << l1 << " / " << l2;
             else
                 EXPECT_NE(Ja(l1), Ja(l2)) << l1 << " / " << l2;
             const bool dubbel = (Ja(l1) && Ja(l2)) || beideHouden(p, k);
             opruimen();
             return dubbel;
         }},
        {"a release by a second program of the same login", false,
         [&] {
             EXPECT_TRUE(Ja(een->Vraag("lock " + d + p)));
             const auto [h1, o2] = Tegelijk(*een, "houdt " + d + p, *twee, "over " + d + p);
             EXPECT_TRUE(Ja(o2)) << o2;
             const auto [n1, n2] = Tegelijk(*een, "houdt " + d + p, *twee, "houdt " + d + p);
             EXPECT_FALSE(Ja(n1));
             EXPECT_TRUE(Ja(n2));
             const bool dubbel = Ja(n1) && Ja(n2);
             opruimen();
             return dubbel;
         }},
        {"the marks file deleted under a holder, then a program starts and asks", true,
         [&] {
             EXPECT_TRUE(Ja(een->Vraag("lock " + d + p)));
             std::filesystem::remove(sessies);
             EXPECT_EQ("ok", twee->Vraag("verbind"));
             const auto [h1, l2] = Tegelijk(*een, "houdt " + d + p, *twee, "lock " + d + k);
             const bool dubbel = (Ja(h1) && Ja(l2)) || beideHouden(p, k);
             opruimen();
             return dubbel;
         }},
        {"the marks file deleted under a holder, then a program starts and frees the return", true,
         [&] {
             EXPECT_TRUE(Ja(een->Vraag("lock " + d + p)));
             std::filesystem::remove(sessies);
             EXPECT_EQ("ok", twee->Vraag("verbind"));
             const auto [h1, o2] = Tegelijk(*een, "houdt " + d + p, *twee, "over " + d + k);
             EXPECT_TRUE(Ja(o2)) << o2;
             const bool dubbel = beideHouden(p, k);
             opruimen();
             return dubbel;
         }},
    };
    // On the server the cases run once more with a plain session of a login outside the program's roles
    // holding the keys such a session could guess: the document with each user's number, and the first ones.
    for (const bool metVreemd : {false, true}) {
        if (metVreemd) {
            if (!OpPostgres())
                break;
            vreemd = VreemdeSessie(login);
            for (const std::int32_t b : {1, 2, 3, piet_, klaas_, derde_})
                vreemd->Query("SELECT pg_try_advisory_lock(" + std::to_string(id) + ", " + std::to_string(b) + ")",
                              {});
        }
        for (const Geval& geval : gevallen) {
            if (geval.alleenSqlite && OpPostgres())
                continue;
            SCOPED_TRACE(geval.naam);
            Vrij(id);
            int dubbel = 0;
            for (int r = 0; r < kRonden && !HasFailure(); ++r)
                dubbel += geval.ronde() ? 1 : 0;
            std::printf("[ figures  ] %s, %s%s: %d of %d rounds with two holders\n",
                        OpPostgres() ? "PostgreSQL" : "SQLite", geval.naam.c_str(),
                        metVreemd ? ", a foreign session holding keys" : "", dubbel, kRonden);
            EXPECT_EQ(0, dubbel);
        }
    }
    if (vreemd) {
        // The foreign session still holds the keys it took.
        EXPECT_TRUE(vreemd->SessionMarkHeld(id, piet_));
        vreemd.reset();
    }
}

// Logins are the server's: a database file has none.
class VreemdeSessieTest : public LockRaceTest {};

TEST_P(VreemdeSessieTest, AForeignSessionAboveTheHoldersMarkMakesItsSaveRefusedNamingTheLogin)
{
    Begin();
    const int id = Document("begin");
    const std::string d = std::to_string(id) + " ";
    auto een = Start();
    auto twee = Start();
    std::string login;
    auto vreemd = VreemdeSessie(login);
    // Keys taken before the return is opened do not keep its user from opening and saving it.
    ASSERT_EQ(1, vreemd->Query("SELECT CAST(pg_try_advisory_lock(" + std::to_string(id) + ", " +
                                   std::to_string(piet_) + ") AS integer)",
                               {})
                     .rows[0][0]
                     .AsInteger());
    ASSERT_EQ("1", een->Vraag("open " + d + std::to_string(piet_) + " 0 0"));
    EXPECT_EQ(std::to_string(id), een->Vraag("bewaar " + d + "werk-van-piet"));
    EXPECT_EQ("werk-van-piet", Inhoud(id));

    // A key above the holder's: his save is refused, naming the login; a second program is told who holds it.
    ASSERT_EQ(1, vreemd->Query("SELECT CAST(pg_try_advisory_lock(" + std::to_string(id) + ", " +
                                   std::to_string(INT_MAX) + ") AS integer)",
                               {})
                     .rows[0][0]
                     .AsInteger());
    EXPECT_EQ("0 De aangifte alpha bv 2021 is niet opgeslagen.  Een databasesessie van de login \"" + login +
                  "\", buiten dit programma, houdt de aangifte vast.  Uw wijzigingen staan nog op het scherm. Bewaar "
                  "ze met Bestand > \"Exporteren naar een solo bestand\", of  sla opnieuw op nadat de beheerder van de "
                  "database die sessie heeft be\xEBindigd.",
              een->Vraag("bewaar " + d + "meer-werk"));
    EXPECT_EQ("werk-van-piet", Inhoud(id));
    EXPECT_EQ("0 " + std::to_string(piet_), twee->Vraag("lock " + d + std::to_string(klaas_)));

    // When the foreign session ends, the holder saves again.
    vreemd.reset();
    std::string antwoord;
    for (int i = 0; i < 600 && (antwoord = een->Vraag("bewaar " + d + "meer-werk")) != std::to_string(id); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(std::to_string(id), antwoord);
    EXPECT_EQ("meer-werk", Inhoud(id));
}

TEST_P(LockRaceTest, AfterAReleaseBySecondProgramOfTheSameLoginOnlyThatProgramSaves)
{
    Begin();
    const int id = Document("begin");
    const std::string d = std::to_string(id) + " ";
    const std::string p = std::to_string(piet_);
    auto een = Start();
    auto twee = Start();
    ASSERT_EQ("1", een->Vraag("open " + d + p + " 0 0"));
    EXPECT_EQ(std::to_string(id), een->Vraag("bewaar " + d + "werk-1"));

    // The second program asks, frees the return after the question that the first can no longer save, and
    // opens it.
    const std::string open = twee->Vraag("open " + d + p + " 2 " + std::to_string(mrYes));
    EXPECT_EQ(0u, open.find("1 Wat wilt u doen / Dit bestand wordt momenteel bewerkt door Piet Pieters"
                            "  of is (door een storing) niet op de juiste manier afgesloten."))
        << open;
    EXPECT_NE(std::string::npos, open.find("Als u haar vrijgeeft, kan Piet Pieters wat nog niet is opgeslagen niet "
                                           "meer opslaan."))
        << open;

    // The first program's save is refused and changes nothing; the second one's goes through.
    const std::string geweigerd = een->Vraag("bewaar " + d + "werk-1b");
    EXPECT_EQ(0u, geweigerd.find("0 De aangifte alpha bv 2021 is niet opgeslagen.  U heeft de aangifte ook in een "
                                 "ander programmavenster of op een andere werkplek geopend, en dat programma houdt "
                                 "haar vast."))
        << geweigerd;
    EXPECT_EQ("werk-1", Inhoud(id));
    EXPECT_EQ(std::to_string(id), twee->Vraag("bewaar " + d + "werk-2"));
    EXPECT_EQ("werk-2", Inhoud(id));
    EXPECT_EQ(0u, een->Vraag("bewaar " + d + "werk-1c").find("0 De aangifte alpha bv 2021 is niet opgeslagen."));
    EXPECT_EQ("werk-2", Inhoud(id));
    EXPECT_EQ(std::to_string(id), twee->Vraag("bewaar " + d + "werk-3"));
    EXPECT_EQ("werk-3", Inhoud(id));
}

HALVORIN_BEIDE_ENGINES(LockRaceTest);
INSTANTIATE_TEST_SUITE_P(Server, VreemdeSessieTest, ::testing::Values(TestEngine::Postgres), EngineNaam);

} // namespace
} // namespace halvorin::testing
