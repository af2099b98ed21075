// Two programs on one return, each a process of its own with its own connection (the lock probe), on both
// engines: races for a return's lock, round after round, with the marks file deleted under them and with a
// session outside the program holding advisory keys; and a release by a second program of the same login.

#include "database/office_database_fixture.h"

#include "common/lock_probe_program.h"
#include "common/stored_documents.h"

#include "database/document_groups.h"

#include <QElapsedTimer>
#include <libpq-fe.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorin::testing {
namespace {

// A session of the server's own client library, with nothing of the program's.
class KaleSessie {
public:
    KaleSessie(const std::string& host, const std::string& port, const std::string& database,
               const std::string& login, const std::string& wachtwoord)
    {
        const char* sleutels[] = {"host", "port", "dbname", "user", "password", nullptr};
        const char* waarden[] = {host.c_str(),  port.c_str(),       database.c_str(),
                                 login.c_str(), wachtwoord.c_str(), nullptr};
        verbinding_ = PQconnectdbParams(sleutels, waarden, 0);
    }
    ~KaleSessie() { PQfinish(verbinding_); }
    bool Verbonden() const { return verbinding_ && PQstatus(verbinding_) == CONNECTION_OK; }
    // Takes the advisory key (a, b) for the session; true when it got it.
    bool Neem(std::int64_t a, std::int64_t b)
    {
        const std::string sql =
            "SELECT pg_try_advisory_lock(" + std::to_string(a) + ", " + std::to_string(b) + ")";
        PGresult* r = PQexec(verbinding_, sql.c_str());
        const bool genomen = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 &&
                             std::string(PQgetvalue(r, 0, 0)) == "t";
        PQclear(r);
        return genomen;
    }

private:
    PGconn* verbinding_ = nullptr;
};

bool Ja(const std::string& antwoord)
{
    return antwoord == "1" || antwoord.rfind("1 ", 0) == 0;
}

// Both programs act at the same moment: each gets its command and says that it waits for a shared lock on a
// file that the test holds; when both wait, the test lets go.
class Startschot {
public:
    explicit Startschot(const std::string& pad) : pad_(pad)
    {
        fd_ = ::open(pad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ::flock(fd_, LOCK_EX);
    }
    ~Startschot() { ::close(fd_); }
    std::pair<std::string, std::string> Tegelijk(Programma& een, const std::string& opdracht1,
                                                 Programma& twee, const std::string& opdracht2)
    {
        een.Stuur("samen " + pad_ + " " + opdracht1);
        twee.Stuur("samen " + pad_ + " " + opdracht2);
        const std::string wacht1 = een.Antwoord(), wacht2 = twee.Antwoord();
        EXPECT_EQ("wacht", wacht1);
        EXPECT_EQ("wacht", wacht2);
        ::flock(fd_, LOCK_UN);
        std::string a = een.Antwoord();
        std::string b = twee.Antwoord();
        // Both took and gave back their shared lock before they answered.
        ::flock(fd_, LOCK_EX);
        return {a, b};
    }

private:
    std::string pad_;
    int fd_ = -1;
};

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
        return BergProefGebruiker(naam, volledig);
    }
    int Document(const std::string& inhoud) { return BergProefDocument(inhoud, "alpha bv 2021.v22a"); }
    std::string Inhoud(int id) { return OpgeslagenInhoud(id); }
    std::unique_ptr<Programma> Start()
    {
        auto p = OpPostgres()
                     ? std::make_unique<Programma>(
                           DOCUMENT_LOCK_PROBE,
                           QStringList{"pg", QString::fromStdString(pg_.host + ":" + pg_.port),
                                       QString::fromStdString(database_), QString::fromStdString(pg_.user)},
                           QString::fromStdString(pg_.password))
                     : std::make_unique<Programma>(
                           DOCUMENT_LOCK_PROBE, QStringList{"sqlite", QString::fromStdString(bestand_)}, "");
        EXPECT_TRUE(p->Gestart());
        return p;
    }
    // A plain libpq session of a login outside the program's roles, as any client of the server may open.
    std::unique_ptr<KaleSessie> VreemdeSessie(std::string& login)
    {
        login = Uniek("vreemd");
        beheer_->Execute("CREATE ROLE " + login + " LOGIN PASSWORD 'wachtwoord'", {});
        rollen_.push_back(login);
        auto sessie = std::make_unique<KaleSessie>(pg_.host, pg_.port, database_, login, "wachtwoord");
        EXPECT_TRUE(sessie->Verbonden());
        return sessie;
    }
    void Vrij(int id)
    {
        Sql("UPDATE HlvDocumenten SET LockGebruikerID = NULL WHERE ID = " + std::to_string(id));
    }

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
    std::unique_ptr<KaleSessie> vreemd;
    Startschot schot(map_.filePath("startschot").toStdString());
    const std::string p = std::to_string(piet_), k = std::to_string(klaas_);

    // What a round ends with: one holder as promised, two holders, or one holder but the wrong one (or none).
    enum Uitkomst { kGoed, kTweeHouders, kVerkeerdeHouder };
    struct Geval {
        std::string naam;
        bool alleenSqlite;
        std::function<Uitkomst()> ronde; // sets the return up, races, and cleans up
    };
    // Both programs ask at once whether they hold the return; `verwacht` is which should (0 none, 1, 2).
    const auto houders = [&](const std::string& g1, const std::string& g2, int verwacht) {
        const auto [h1, h2] = schot.Tegelijk(*een, "houdt " + d + g1, *twee, "houdt " + d + g2);
        if (Ja(h1) && Ja(h2))
            return kTweeHouders;
        return Ja(h1) == (verwacht == 1) && Ja(h2) == (verwacht == 2) ? kGoed : kVerkeerdeHouder;
    };
    const auto opruimen = [&] {
        EXPECT_EQ("ok", een->Vraag("los " + std::to_string(id)));
        EXPECT_EQ("ok", twee->Vraag("los " + std::to_string(id)));
    };
    const std::string sessies = bestand_ + "-sessies";
    const std::vector<Geval> gevallen = {
        {"a free return, two users", false,
         [&] {
             const auto [l1, l2] = schot.Tegelijk(*een, "lock " + d + p, *twee, "lock " + d + k);
             Uitkomst u = Ja(l1) && Ja(l2) ? kTweeHouders : houders(p, k, Ja(l1) ? 1 : Ja(l2) ? 2 : 0);
             if (u == kGoed && !Ja(l1) && !Ja(l2))
                 u = kVerkeerdeHouder;
             opruimen();
             return u;
         }},
        {"a lock left behind, two users", false,
         [&] {
             Sql("UPDATE HlvDocumenten SET LockGebruikerID = " + std::to_string(derde_) +
                 " WHERE ID = " + std::to_string(id));
             const auto [l1, l2] = schot.Tegelijk(*een, "lock " + d + p, *twee, "lock " + d + k);
             Uitkomst u = Ja(l1) && Ja(l2) ? kTweeHouders : houders(p, k, Ja(l1) ? 1 : Ja(l2) ? 2 : 0);
             // One takes it over; with a foreign session holding a mark on the return, it counts as in use.
             if (u == kGoed && (vreemd ? Ja(l1) || Ja(l2) : !Ja(l1) && !Ja(l2)))
                 u = kVerkeerdeHouder;
             opruimen();
             return u;
         }},
        {"a release by a second program of the same login", false,
         [&] {
             EXPECT_TRUE(Ja(een->Vraag("lock " + d + p)));
             schot.Tegelijk(*een, "houdt " + d + p, *twee, "over " + d + p);
             const Uitkomst u = houders(p, p, 2);
             opruimen();
             return u;
         }},
        {"the marks file deleted under a holder, then a program starts and asks", true,
         [&] {
             EXPECT_TRUE(Ja(een->Vraag("lock " + d + p)));
             std::filesystem::remove(sessies);
             EXPECT_EQ("ok", twee->Vraag("verbind"));
             const auto [h1, l2] = schot.Tegelijk(*een, "houdt " + d + p, *twee, "lock " + d + k);
             const Uitkomst u = Ja(h1) && Ja(l2) ? kTweeHouders : houders(p, k, 1);
             opruimen();
             return u;
         }},
        {"the marks file deleted under a holder, then a program starts and frees the return", true,
         [&] {
             EXPECT_TRUE(Ja(een->Vraag("lock " + d + p)));
             std::filesystem::remove(sessies);
             EXPECT_EQ("ok", twee->Vraag("verbind"));
             schot.Tegelijk(*een, "houdt " + d + p, *twee, "over " + d + k);
             const Uitkomst u = houders(p, k, 2);
             opruimen();
             return u;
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
                vreemd->Neem(id, b);
        }
        for (const Geval& geval : gevallen) {
            if (geval.alleenSqlite && OpPostgres())
                continue;
            SCOPED_TRACE(geval.naam);
            Vrij(id);
            int dubbel = 0, verkeerd = 0;
            for (int r = 0; r < kRonden; ++r) {
                const Uitkomst u = geval.ronde();
                dubbel += u == kTweeHouders ? 1 : 0;
                verkeerd += u == kVerkeerdeHouder ? 1 : 0;
            }
            std::printf(
                "[ figures  ] %s, %s%s: of %d rounds %d with two holders, %d with another holder than "
                "promised\n",
                OpPostgres() ? "PostgreSQL" : "SQLite", geval.naam.c_str(),
                metVreemd ? ", a foreign session holding keys" : "", kRonden, dubbel, verkeerd);
            EXPECT_EQ(0, dubbel);
            EXPECT_EQ(0, verkeerd);
        }
    }
    if (vreemd) {
        // The foreign session still holds the keys it took.
        EXPECT_TRUE(Direct()->SessionMarkHeld(id, piet_));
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
    ASSERT_TRUE(vreemd->Neem(id, piet_));
    ASSERT_EQ("1", een->Vraag("open " + d + std::to_string(piet_) + " 0 0"));
    EXPECT_EQ(std::to_string(id), een->Vraag("bewaar " + d + "werk-van-piet"));
    EXPECT_EQ("werk-van-piet", Inhoud(id));

    // A key above the holder's: his save is refused, naming the login; a second program is told who holds it.
    ASSERT_TRUE(vreemd->Neem(id, INT_MAX));
    EXPECT_EQ("0 De aangifte alpha bv 2021 is niet opgeslagen.  Een databasesessie van de login \"" + login +
                  "\", buiten dit programma, houdt de aangifte vast.  Uw wijzigingen staan nog op het "
                  "scherm. Bewaar "
                  "ze met Bestand > \"Exporteren naar een solo bestand\", of  sla opnieuw op nadat de "
                  "beheerder van de "
                  "database die sessie heeft be\xEBindigd.",
              een->Vraag("bewaar " + d + "meer-werk"));
    EXPECT_EQ("werk-van-piet", Inhoud(id));
    EXPECT_EQ("0 " + std::to_string(piet_), twee->Vraag("lock " + d + std::to_string(klaas_)));
    EXPECT_EQ("0 Wat wilt u doen / Dit bestand wordt momenteel bewerkt door de databaselogin \"" + login +
                  "\"  of is (door een storing) niet op de juiste manier afgesloten. / Bestand niet openen / "
                  "Bestand "
                  "als Alleen-lezen openen / Bestand vrijgeven en openen",
              twee->Vraag("open " + d + std::to_string(klaas_) + " 0 0"));
    // A key that no mark can rank above: freeing the return is refused, with who holds it.
    const std::string vrijgeven =
        twee->Vraag("open " + d + std::to_string(klaas_) + " 2 " + std::to_string(mrYes));
    EXPECT_NE(std::string::npos,
              vrijgeven.find(" | De aangifte is niet vrijgegeven: de databaselogin \"" + login +
                             "\" houdt haar nog vast.  Probeer het later opnieuw."))
        << vrijgeven;
    EXPECT_EQ(0u, vrijgeven.find("0 "));

    // When the foreign session has ended, the holder saves again.
    vreemd.reset();
    auto beheer = Direct();
    const auto grens = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (beheer->Query("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND objid::bigint = " +
                             std::to_string(INT_MAX),
                         {})
                   .rows[0][0]
                   .AsInteger() > 0 &&
           std::chrono::steady_clock::now() < grens)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(std::to_string(id), een->Vraag("bewaar " + d + "meer-werk"));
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
    // Its own user is told that it is his own other program, not named as a colleague.
    EXPECT_EQ(0u, open.find("1 Wat wilt u doen / Dit bestand wordt momenteel bewerkt door uzelf,  in een ander "
                            "programma of een eerdere sessie  of is (door een storing) niet op de juiste manier afgesloten."))
        << open;
    EXPECT_NE(std::string::npos,
              open.find("Als u haar vrijgeeft, kan dat programma wat nog niet is opgeslagen niet meer opslaan."))
        << open;
    EXPECT_EQ(std::string::npos, open.find("Piet Pieters")) << open;

    // The first program's save is refused and changes nothing; the second one's goes through.
    const std::string geweigerd = een->Vraag("bewaar " + d + "werk-1b");
    EXPECT_EQ(
        0u, geweigerd.find("0 De aangifte alpha bv 2021 is niet opgeslagen.  U heeft de aangifte ook in een "
                           "ander programmavenster of op een andere werkplek geopend, en dat programma houdt "
                           "haar vast."))
        << geweigerd;
    EXPECT_EQ("werk-1", Inhoud(id));
    EXPECT_EQ(std::to_string(id), twee->Vraag("bewaar " + d + "werk-2"));
    EXPECT_EQ("werk-2", Inhoud(id));
    EXPECT_EQ(0u,
              een->Vraag("bewaar " + d + "werk-1c").find("0 De aangifte alpha bv 2021 is niet opgeslagen."));
    EXPECT_EQ("werk-2", Inhoud(id));
    EXPECT_EQ(std::to_string(id), twee->Vraag("bewaar " + d + "werk-3"));
    EXPECT_EQ("werk-3", Inhoud(id));
}

// The embedded database's marks file: lost (the database put back without it), or made in place of a lost one
// while programs ran. Such a file cannot show the marks of programs that used the one before; once a program
// starts while no other uses the database, it is known complete again, and a killed program's lock ends without
// a question once its holder was not seen for the heartbeat's time.
class BestandSessiesTest : public LockRaceTest {
protected:
    std::string Sessies() const { return bestand_ + "-sessies"; }
    // The holder's program was last seen longer ago than a lock in use is kept for; written by this test's own
    // program, which closes again.
    void LangNietGezien(int id)
    {
        Sql("UPDATE HlvDocumenten SET LockGezien = datetime('now', '-10 minutes') WHERE ID = " +
            std::to_string(id));
        module_.reset();
    }
    static void ZetVraagteken(const std::string& pad)
    {
        std::FILE* f = std::fopen(pad.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("?", f);
        std::fclose(f);
    }
};

TEST_P(BestandSessiesTest, AKilledProgramsLockEndsWithoutAQuestionOnceNoOtherProgramUsesTheDatabase)
{
    struct Geval {
        const char* naam;
        std::function<void(const std::string& pad)> zet;
    };
    const Geval gevallen[] = {
        {"the database put back without its marks file", [](const std::string& pad) { std::remove(pad.c_str()); }},
        {"a marks file made in place of a lost one", ZetVraagteken},
    };
    Begin();
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
        const int id = Document("begin");
        const std::string d = std::to_string(id) + " ";
        // No program of this test runs on the database: the first one that starts has it alone.
        module_.reset();
        geval.zet(Sessies());
        auto een = Start();
        ASSERT_EQ("1 0", een->Vraag("lock " + d + std::to_string(piet_)));
        auto twee = Start();
        EXPECT_EQ("0 " + std::to_string(piet_), twee->Vraag("lock " + d + std::to_string(klaas_)));
        een->Dood();
        // Within the heartbeat's time the killed holder may have lost his connection only: the question.
        EXPECT_EQ("0 " + std::to_string(piet_), twee->Vraag("lock " + d + std::to_string(klaas_)));
        LangNietGezien(id);
        EXPECT_EQ("1 0", twee->Vraag("lock " + d + std::to_string(klaas_)));
        Module();
        EXPECT_EQ(klaas_, LockHouder(id));
        twee.reset();
        module_.reset();
    }
}

// While another program runs, a marks file made anew is not known complete, however long the holder of a lock
// was not seen; a program that starts after the others ended knows it complete again.
TEST_P(BestandSessiesTest, AMarksFileLostUnderARunningProgramKeepsLocksUntilAProgramStartsAlone)
{
    Begin();
    const int id = Document("begin");
    const std::string d = std::to_string(id) + " ";
    module_.reset();
    auto een = Start();
    ASSERT_EQ("1 0", een->Vraag("lock " + d + std::to_string(piet_)));
    std::remove(Sessies().c_str());
    auto twee = Start();
    // The second program made the marks file anew under the first, which still has the return.
    EXPECT_EQ("0 " + std::to_string(piet_), twee->Vraag("lock " + d + std::to_string(klaas_)));
    een->Dood();
    LangNietGezien(id);
    EXPECT_EQ("0 " + std::to_string(piet_), twee->Vraag("lock " + d + std::to_string(klaas_)));
    // Started again with no other program on the database, it knows the marks file complete.
    EXPECT_EQ("ok", twee->Vraag("verbind"));
    EXPECT_EQ("1 0", twee->Vraag("lock " + d + std::to_string(klaas_)));
}

// Two accounts of one machine share the embedded database as the README sets it up: a folder of the office's
// group with the set-group-ID bit, the database 0660. The program of the one makes the marks file; the program
// of the other, a process under another account, opens it and sees the first one's lock.
TEST_P(BestandSessiesTest, TwoAccountsOfOneMachineShareTheDatabaseThroughTheirGroupAndSeeEachOthersLocks)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super-user can start a program under a second account";
    const group* kantoor = ::getgrnam("nogroup");
    ASSERT_NE(nullptr, kantoor);
    const gid_t groep = kantoor->gr_gid;
    namespace fs = std::filesystem;
    // The second account passes through the test's folder into the shared one, and keeps its own settings.
    const fs::path map = map_.path().toStdString();
    fs::permissions(map, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path gedeeld = map / "gedeeld", eigen = map / "nobody";
    fs::create_directory(gedeeld);
    ASSERT_EQ(0, ::chown(gedeeld.c_str(), 0, groep));
    ASSERT_EQ(0, ::chmod(gedeeld.c_str(), 02770));
    fs::create_directory(eigen);
    ASSERT_EQ(0, ::chown(eigen.c_str(), ::getpwnam("nobody")->pw_uid, groep));
    bestand_ = (gedeeld / "kantoor.db").string();
    {
        ado::ConnectParams p;
        p.databaseFile = bestand_;
        p.createIfMissing = true;
        ado::OpenConnection(p);
    }
    Begin();
    const int id = Document("begin");
    const std::string d = std::to_string(id) + " ";
    module_.reset();
    // Put in place as the README says (the database file alone, as a back-up holds it), for the group.
    fs::remove(Sessies());
    ASSERT_EQ(0, ::chmod(bestand_.c_str(), 0660));

    // The first program makes the marks file, the group's as the database is.
    auto een = Start();
    ASSERT_EQ("1 0", een->Vraag("lock " + d + std::to_string(piet_)));
    struct stat st {};
    ASSERT_EQ(0, ::lstat(Sessies().c_str(), &st));
    EXPECT_EQ(0660u, st.st_mode & 07777);
    EXPECT_EQ(groep, st.st_gid);
    Programma ander("runuser",
                    {"-u", "nobody", "--", "env", "XDG_DATA_HOME=" + QString::fromStdString((eigen / "data").string()),
                     "XDG_CONFIG_HOME=" + QString::fromStdString((eigen / "config").string()), DOCUMENT_LOCK_PROBE,
                     "sqlite", QString::fromStdString(bestand_)},
                    "");
    ASSERT_TRUE(ander.Gestart());
    EXPECT_EQ("0 " + std::to_string(piet_), ander.Vraag("lock " + d + std::to_string(klaas_)));
    EXPECT_EQ("ok", een->Vraag("los " + std::to_string(id)));
    EXPECT_EQ("1 0", ander.Vraag("lock " + d + std::to_string(klaas_)));
    EXPECT_EQ("0 " + std::to_string(klaas_), een->Vraag("lock " + d + std::to_string(piet_)));
}

TEST_P(LockRaceTest, ARefusalOnScreenNeverHoldsTheColleagueWhoSavesClosesAndReopensTheReturn)
{
    Begin();
    const int id = Document("begin");
    const std::string d = std::to_string(id) + " ";
    auto a = Start();
    auto b = Start();
    ASSERT_EQ("1", a->Vraag("open " + d + std::to_string(piet_) + " 0 0"));
    ASSERT_EQ(0u, b->Vraag("open " + d + std::to_string(klaas_) + " 2 " + std::to_string(mrYes)).find("1 "));

    // Piet's save is refused, and he reads the message for as long as the test lets him.
    const std::string melding = a->Vraag("bewaarlezend " + d + "werk-piet");
    EXPECT_EQ(0u, melding.find("melding De aangifte alpha bv 2021 is niet opgeslagen.  Klaas Klaassen heeft de "
                               "aangifte vrijgegeven en geopend"))
        << melding;

    // Meanwhile Klaas saves, closes and opens the return again, each as at any other time.
    QElapsedTimer klok;
    const auto gemeten = [&](const std::string& opdracht) {
        klok.start();
        const std::string antwoord = b->Vraag(opdracht);
        std::fprintf(stderr, "[ cijfer   ] %s while the colleague's refusal is on screen: %lld ms\n",
                     opdracht.substr(0, opdracht.find(' ')).c_str(), static_cast<long long>(klok.elapsed()));
        return antwoord;
    };
    EXPECT_EQ(std::to_string(id), gemeten("bewaar " + d + "werk-klaas"));
    EXPECT_EQ("werk-klaas", Inhoud(id));
    EXPECT_EQ("ok", gemeten("sluit " + std::to_string(id)));
    EXPECT_EQ("1", gemeten("open " + d + std::to_string(klaas_) + " 0 0"));
    EXPECT_EQ(klaas_, LockHouder(id));

    // Piet closes the message; his save stays refused and changed nothing.
    const std::string geweigerd = a->Vraag("ok");
    EXPECT_EQ(0u, geweigerd.find("0 De aangifte alpha bv 2021 is niet opgeslagen.")) << geweigerd;
    EXPECT_EQ("werk-klaas", Inhoud(id));
}

HALVORIN_BEIDE_ENGINES(LockRaceTest);
INSTANTIATE_TEST_SUITE_P(Server, VreemdeSessieTest, ::testing::Values(TestEngine::Postgres), EngineNaam);
INSTANTIATE_TEST_SUITE_P(Bestand, BestandSessiesTest, ::testing::Values(TestEngine::Sqlite), EngineNaam);

} // namespace
} // namespace halvorin::testing
