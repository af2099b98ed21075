// The rows of the saves' marks on the office server: programs of staff logins that are killed leave the row
// of their last save behind. A connect cleans away the rows that are old and whose session no longer runs,
// and nothing else: the row of a program that still runs stays, and so does the row of a save whose outcome a
// program's next start still has to tell from the file of unknown saves; that start tells it right.

#include "database/office_database_fixture.h"

#include "common/held_commit.h"
#include "common/lock_probe_program.h"
#include "common/loop_wait.h"
#include "common/stored_documents.h"

#include "database/document_groups.h"
#include "database/documents.h"
#include "database/unknown_saves.h"
#include "foundation/memory_stream.h"
#include "shell/document_access.h"
#include "shell/document_window_double.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class OpslagMerkenOpruimenTest : public DocumentgroepenTest {
protected:
    void TearDown() override
    {
        programmas_.clear();
        DocumentgroepenTest::TearDown();
    }

    // A program of the staff login `login`, a process of its own, that opens the return `id` and saves it:
    // the mark of the save that it leaves in the table.
    Programma& SlaOpInEigenProgramma(const std::string& login, std::int32_t gebruiker, int id)
    {
        programmas_.push_back(std::make_unique<Programma>(
            DOCUMENT_LOCK_PROBE,
            QStringList{"pg", QString::fromStdString(pg_.host + ":" + pg_.port),
                        QString::fromStdString(database_), QString::fromStdString(login)},
            "wachtwoord"));
        Programma& p = *programmas_.back();
        EXPECT_TRUE(p.Gestart());
        const std::string d = std::to_string(id) + " ";
        EXPECT_EQ("ok", p.Vraag("verbind"));
        EXPECT_EQ("1", p.Vraag("open " + d + std::to_string(gebruiker) + " 0 0"));
        EXPECT_EQ(std::to_string(id), p.Vraag("bewaar " + d + "werk"));
        return p;
    }

    // The marks in the table (as the table's owner reads them).
    std::vector<std::string> Merken()
    {
        std::vector<std::string> uit;
        for (const auto& rij : Direct()->Query("SELECT Merk FROM HlvOpslagMerkRijen ORDER BY Merk", {}).rows)
            uit.push_back(rij[0].AsText());
        return uit;
    }
    bool HeeftMerk(const std::string& merk)
    {
        return Direct()
                   ->Query("SELECT 1 FROM HlvOpslagMerkRijen WHERE Merk = ?", {ado::Value(merk)})
                   .rows.size() == 1;
    }
    // The marks of the return's saves (the column DocumentID the program writes).
    std::vector<std::string> MerkenVan(int id)
    {
        std::vector<std::string> uit;
        for (const auto& rij :
             Direct()->Query("SELECT Merk FROM HlvOpslagMerkRijen WHERE DocumentID = ?", {ado::Value(id)}).rows)
            uit.push_back(rij[0].AsText());
        return uit;
    }
    // Makes the row of the mark as old as if it had been written `dagen` days ago.
    void MaakOud(const std::string& merk, int dagen)
    {
        Direct()->Execute(
            "UPDATE HlvOpslagMerkRijen SET Geschreven = Geschreven - CAST(? AS integer) * INTERVAL '1 day'"
            " WHERE Merk = ?",
            {ado::Value(dagen), ado::Value(merk)});
    }
    // Until the server no longer runs the session that wrote the mark.
    bool SessieVanMerkWeg(const std::string& merk)
    {
        return WachtTot([&] {
            return Direct()
                       ->Query("SELECT COUNT(*) FROM HlvOpslagMerkRijen m JOIN pg_stat_activity s ON s.pid = "
                               "m.Proces"
                               " AND s.application_name = m.Sessie WHERE m.Merk = ?",
                               {ado::Value(merk)})
                       .rows[0][0]
                       .AsInteger() == 0;
        });
    }
    // The program's start on the login: its connect, and what it tells of the saves the last run left not
    // known.
    THlvDataModule& Start(const std::string& login)
    {
        THlvDataModule& m = AlsLogin(login);
        SetHuidigeOpslagtabel(m, "Standaardopslagtabel");
        EXPECT_TRUE(BijwerkenNaVerbinden(m));
        MeldOnbekendeOpslagenVanVorigeKeer(m);
        return m;
    }

    // The waiter of a statement that goes unanswered for a moment: one that waits for a lock on a table of marks
    // sets `gewacht` and is given up; any other wait (a busy machine) is waited out.
    ado::TDatabaseWachter LockWachter(bool& gewacht)
    {
        return [this, &gewacht](const std::function<bool()>& klaar, const std::function<void()>& annuleer) {
            const auto kijk = Direct();
            while (!klaar()) {
                if (kijk->Query("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND relation IN"
                                " (to_regclass('hlvopslagmerkrijen'), to_regclass('hlvopslagmerken'))",
                                {})
                        .rows[0][0]
                        .AsInteger() > 0) {
                    gewacht = true;
                    annuleer();
                }
            }
        };
    }

    std::vector<std::unique_ptr<Programma>> programmas_;
};

// Klaas's programs save a return each and are killed; one more of his programs saves and goes on running.
// Piet saves a return whose COMMIT gets no answer before he closes; the COMMIT lands. Weeks later Piet starts
// again: his connect, on a staff login, cleans away the old rows of the killed programs, keeps the running
// program's row however old, and keeps the row of Piet's unknown save, which his start then tells as stored.
// Once the last program is killed too, the next connect cleans its row. A login that may not delete changes
// nothing and starts as ever.
TEST_P(OpslagMerkenOpruimenTest, TheRowsOfKilledProgramsGoWhileThoseALiveProgramOrAnUnknownSaveNeedsStay)
{
    KantoorDatabase();
    const std::int32_t piet = BergProefGebruiker("piet", "Piet Pieters");
    const std::int32_t klaas = BergProefGebruiker("klaas", "Klaas Klaassen");
    SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
    const std::string pietLogin = Uniek("hv_piet"), klaasLogin = Uniek("hv_klaas");
    MaakServerLogin(pietLogin, {});
    MaakServerLogin(klaasLogin, {});
    constexpr int kGedood = 5;
    std::vector<int> gedood;
    for (int i = 0; i < kGedood; ++i)
        gedood.push_back(BergProefDocument("inhoud", "gedood " + std::to_string(i) + ".v22a"));
    const int levend = BergProefDocument("inhoud", "levend.v22a");
    const int onbekend = BergProefDocument("inhoud", "onbekend.v22a");

    std::vector<std::string> gedoodMerken;
    for (int id : gedood) {
        Programma& p = SlaOpInEigenProgramma(klaasLogin, klaas, id);
        ASSERT_FALSE(HasFatalFailure());
        p.Dood();
        const std::vector<std::string> merk = MerkenVan(id);
        ASSERT_EQ(1u, merk.size()) << id;
        gedoodMerken.push_back(merk[0]);
    }
    SlaOpInEigenProgramma(klaasLogin, klaas, levend);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1u, MerkenVan(levend).size());
    const std::string levendMerk = MerkenVan(levend)[0];
    for (const std::string& merk : gedoodMerken)
        ASSERT_TRUE(SessieVanMerkWeg(merk)) << merk;

    // Piet's save whose COMMIT the server holds while he gives up waiting; it lands after he closed.
    Sql(std::string("CREATE FUNCTION proef_houd() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN ") +
        kHoudCommit + " RETURN NULL; END $$");
    Sql("CREATE CONSTRAINT TRIGGER proef_houd AFTER INSERT OR UPDATE ON HlvDocumenten DEFERRABLE INITIALLY"
        " DEFERRED FOR EACH ROW EXECUTE FUNCTION proef_houd()");
    {
        THlvDataModule& m = AlsLogin(pietLogin);
        SetHuidigeOpslagtabel(m, "Standaardopslagtabel");
        VensterVelden venster;
        venster.gebruiker = piet;
        TDocumentToegang toegang(venster);
        ASSERT_TRUE(toegang.LeesGegevens(onbekend));
        venster.bestand = "onbekend 2021";
        venster.stream.Clear();
        venster.stream.Write("werk van piet", 13);
        TVastgehoudenCommit commit([&] { return Direct(); }, false);
        const ado::TDatabaseWachter vorige = ado::InstalleerDatabaseWachter(commit.Wachter());
        std::string fout;
        try {
            toegang.BewaarMetUitkomst([&] { return toegang.BewaarDocument(onbekend); });
        } catch (const std::exception& e) {
            fout = e.what();
        }
        commit.Klaar();
        ado::InstalleerDatabaseWachter(vorige);
        EXPECT_NE(std::string::npos, fout.find("is nog niet bekend")) << fout;
        module_.reset();
        commit.LaatLos();
        ASSERT_TRUE(WachtTot([&] {
            return Direct()
                ->Query("SELECT 1 FROM pg_stat_activity WHERE query = 'COMMIT' AND state = 'active'", {})
                .rows.empty();
        }));
        Direct()->Execute("DROP TRIGGER proef_houd ON HlvDocumenten", {});
    }
    ASSERT_TRUE(std::filesystem::exists(OnbekendeOpslagenBestand()));
    const std::vector<std::string> onbekendMerk = MerkenVan(onbekend);
    ASSERT_EQ(1u, onbekendMerk.size());
    ASSERT_TRUE(SessieVanMerkWeg(onbekendMerk[0]));
    EXPECT_EQ(kGedood + 2, static_cast<int>(Merken().size()));

    // Weeks later: the killed programs' rows and the running one's are forty days old, the row of Piet's
    // unknown save two days.
    for (const std::string& merk : gedoodMerken)
        MaakOud(merk, 40);
    MaakOud(levendMerk, 40);
    MaakOud(onbekendMerk[0], 2);
    scherm_->Wis();
    {
        Start(pietLogin);
        std::vector<std::string> gemeld;
        for (const auto& melding : scherm_->Meldingen())
            gemeld.push_back(melding.tekst);
        ASSERT_EQ(1u, gemeld.size()) << ::testing::PrintToString(gemeld);
        EXPECT_NE(std::string::npos, gemeld[0].find("onbekend 2021")) << gemeld[0];
        EXPECT_NE(std::string::npos, gemeld[0].find("Nagegaan is dat de aangifte toen wel is opgeslagen"))
            << gemeld[0];
        for (const std::string& merk : gedoodMerken)
            EXPECT_FALSE(HeeftMerk(merk)) << merk;
        EXPECT_TRUE(HeeftMerk(levendMerk));
        EXPECT_TRUE(HeeftMerk(onbekendMerk[0]));
        // Told, the save's row is Piet's program's to delete, which it does as it closes.
        module_.reset();
        EXPECT_TRUE(WachtTot([&] { return !HeeftMerk(onbekendMerk[0]); }));
        EXPECT_FALSE(std::filesystem::exists(OnbekendeOpslagenBestand()));
    }
    EXPECT_EQ(std::vector<std::string>{levendMerk}, Merken());

    // The running program is killed too. A login without the right to delete starts as ever and leaves the
    // row; the next connect of one that has the right cleans it.
    programmas_.back()->Dood();
    ASSERT_TRUE(SessieVanMerkWeg(levendMerk));
    Direct()->Execute("REVOKE EXECUTE ON FUNCTION HlvRuimOudeOpslagMerken() FROM PUBLIC", {});
    scherm_->Wis();
    Start(pietLogin);
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_TRUE(HeeftMerk(levendMerk));
    Direct()->Execute("GRANT EXECUTE ON FUNCTION HlvRuimOudeOpslagMerken() TO PUBLIC", {});
    Start(klaasLogin);
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_TRUE(Merken().empty());
}

// Klaas's program saves a return and runs on. Piet, on his own staff login, may read Klaas's row and add rows of
// his own, but neither delete, change nor empty the table, nor lock it in any mode that would hold a colleague's
// save or the cleanup; through the table's functions he deletes nothing of Klaas's. Klaas's program deletes its
// own rows as ever. Once Klaas's program is killed and its row is old, Piet holds the strongest lock he may take
// on the table: Klaas's next start cleans the row without waiting for him.
TEST_P(OpslagMerkenOpruimenTest, AStaffLoginDeletesOnlyItsOwnRowsAndCannotHoldTheTable)
{
    KantoorDatabase();
    const std::int32_t klaas = BergProefGebruiker("klaas", "Klaas Klaassen");
    SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
    const std::string pietLogin = Uniek("hv_piet"), klaasLogin = Uniek("hv_klaas");
    MaakServerLogin(pietLogin, {});
    MaakServerLogin(klaasLogin, {});
    const int id = BergProefDocument("inhoud", "klaas.v22a");
    Programma& p = SlaOpInEigenProgramma(klaasLogin, klaas, id);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1u, MerkenVan(id).size());
    const std::string eerste = MerkenVan(id)[0];

    ado::ConnectParams alsPiet = ServerParameters(database_);
    alsPiet.user = pietLogin;
    alsPiet.password = "wachtwoord";
    std::unique_ptr<ado::Connection> piet = ado::OpenConnection(alsPiet);
    EXPECT_EQ(1u, piet->Query("SELECT Merk FROM HlvOpslagMerkRijen", {}).rows.size());
    struct Opdracht {
        std::string sql;
        bool geweigerd;      // the server refuses it for want of a right
        std::int64_t gewist; // else: what the function says it deleted
    };
    const std::vector<Opdracht> opdrachten = {
        {"LOCK TABLE HlvOpslagMerkRijen IN ACCESS EXCLUSIVE MODE", true, 0},
        {"LOCK TABLE HlvOpslagMerkRijen IN EXCLUSIVE MODE", true, 0},
        {"LOCK TABLE HlvOpslagMerkRijen IN SHARE ROW EXCLUSIVE MODE", true, 0},
        {"LOCK TABLE HlvOpslagMerkRijen IN SHARE MODE", true, 0},
        {"DELETE FROM HlvOpslagMerkRijen", true, 0},
        {"DELETE FROM HlvOpslagMerkRijen WHERE Merk = '" + eerste + "'", true, 0},
        {"UPDATE HlvOpslagMerkRijen SET DocumentID = 0", true, 0},
        {"TRUNCATE HlvOpslagMerkRijen", true, 0},
        {"SELECT Merk FROM HlvOpslagMerkRijen FOR UPDATE", true, 0},
        {"SELECT HlvWisEigenOpslagMerken(ARRAY['" + eerste + "'])", false, 0},
        {"SELECT HlvRuimOudeOpslagMerken()", false, 0},
    };
    for (const Opdracht& o : opdrachten) {
        SCOPED_TRACE(o.sql);
        piet->BeginTrans();
        try {
            const ado::QueryResult r = piet->Query(o.sql, {});
            EXPECT_FALSE(o.geweigerd);
            ASSERT_EQ(1u, r.rows.size());
            EXPECT_EQ(o.gewist, r.rows[0][0].AsInteger());
        } catch (const ado::AdoError& e) {
            EXPECT_TRUE(o.geweigerd) << e.what();
            EXPECT_NE(std::string::npos, std::string(e.what()).find("permission denied")) << e.what();
        }
        piet->RollbackTrans();
        EXPECT_TRUE(HeeftMerk(eerste));
    }

    // Klaas's next save deletes the row of his first.
    EXPECT_EQ(std::to_string(id), p.Vraag("bewaar " + std::to_string(id) + " werk"));
    const std::vector<std::string> na = MerkenVan(id);
    ASSERT_EQ(1u, na.size());
    EXPECT_NE(eerste, na[0]);
    EXPECT_FALSE(HeeftMerk(eerste));

    p.Dood();
    ASSERT_TRUE(SessieVanMerkWeg(na[0]));
    MaakOud(na[0], 40);
    piet->BeginTrans();
    piet->Execute("LOCK TABLE HlvOpslagMerkRijen IN ROW EXCLUSIVE MODE", {});
    piet->Execute("INSERT INTO HlvOpslagMerkRijen (Merk, DocumentID) VALUES ('piet', 0)", {});
    // No statement of the start waits for Piet.
    bool gewacht = false;
    const ado::TDatabaseWachter vorige = ado::InstalleerDatabaseWachter(LockWachter(gewacht));
    Start(klaasLogin);
    ado::InstalleerDatabaseWachter(vorige);
    EXPECT_FALSE(gewacht);
    EXPECT_FALSE(HeeftMerk(na[0]));
    piet->RollbackTrans();
}

// The first connect of an administrator after the update, while colleagues hold the tables of marks: a staff
// program of the earlier version (which may lock its table whole) holds the earlier table, and a staff login
// holds the strongest lock it may take on the new one. The connect waits a moment only and goes on; the next
// connect after they let go finishes the earlier table's rules. Until then, and after, a staff program of the
// earlier version deletes its own rows of that table and none of a colleague's.
TEST_P(OpslagMerkenOpruimenTest, AnAdministratorsConnectWaitsOnlyAMomentAndTheEarlierVersionKeepsDeletingItsRows)
{
    KantoorDatabase();
    // The earlier version's table as that version made it, before it had rules for deleting: staff may delete.
    Sql("CREATE TABLE HlvOpslagMerken (Merk VARCHAR(40) NOT NULL PRIMARY KEY, DocumentID INTEGER,"
        " DatumInvoer TIMESTAMP)");
    Sql("GRANT SELECT, INSERT, DELETE ON HlvOpslagMerken TO er_user");
    Sql("DROP TABLE HlvOpslagMerkRijen");
    Sql("DROP FUNCTION HlvWisEigenOpslagMerken(text[])");
    Sql("DROP FUNCTION HlvRuimOudeOpslagMerken()");
    const std::string pietLogin = Uniek("hv_piet"), klaasLogin = Uniek("hv_klaas");
    MaakServerLogin(pietLogin, {});
    MaakServerLogin(klaasLogin, {});
    const auto verbind = [&](const std::string& login) {
        ado::ConnectParams p = ServerParameters(database_);
        p.user = login;
        p.password = "wachtwoord";
        return ado::OpenConnection(p);
    };
    std::unique_ptr<ado::Connection> piet = verbind(pietLogin);
    std::unique_ptr<ado::Connection> klaas = verbind(klaasLogin);

    // Until then a staff program of this version marks its saves in the return's row, never in the table its
    // colleagues may lock or empty.
    const std::int32_t klaasGebruiker = BergProefGebruiker("klaas", "Klaas Klaassen");
    SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
    const int id = BergProefDocument("inhoud", "klaas.v22a");
    SlaOpInEigenProgramma(klaasLogin, klaasGebruiker, id);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, Aantal("HlvOpslagMerken"));
    EXPECT_EQ(1, Aantal("HlvDocumenten", "ID = " + std::to_string(id) + " AND OpslagMerk IS NOT NULL"));

    // Piet holds the earlier table whole; the administrator connects.
    piet->BeginTrans();
    piet->Execute("LOCK TABLE HlvOpslagMerken IN ACCESS EXCLUSIVE MODE", {});
    bool gewacht = false;
    const ado::TDatabaseWachter vorige = ado::InstalleerDatabaseWachter(LockWachter(gewacht));
    module_.reset();
    THlvDataModule& beheerder = Module();
    beheerder.HuidigeGebruiker.Gebruikersnaam = pg_.user;
    EXPECT_TRUE(BijwerkenNaVerbinden(beheerder));
    EXPECT_FALSE(gewacht);
    // The new table came with its functions, for staff to read and add rows only.
    EXPECT_FALSE(beheerder.Verbinding()->FindTable("HlvOpslagMerkRijen").empty());
    for (const char* recht : {"SELECT", "INSERT"})
        EXPECT_TRUE(beheerder.Verbinding()->HasTablePrivilege("er_user", "hlvopslagmerkrijen", recht)) << recht;
    for (const char* recht : {"DELETE", "UPDATE", "TRUNCATE"})
        EXPECT_FALSE(beheerder.Verbinding()->HasTablePrivilege("er_user", "hlvopslagmerkrijen", recht)) << recht;
    piet->RollbackTrans();

    // Now a staff login holds the new table as strongly as it may, and somebody gave staff the right to delete
    // on it: the administrator's next connect takes that right back, waiting for nobody.
    Sql("GRANT DELETE ON HlvOpslagMerkRijen TO er_user");
    piet->BeginTrans();
    piet->Execute("LOCK TABLE HlvOpslagMerkRijen IN ROW EXCLUSIVE MODE", {});
    module_.reset();
    THlvDataModule& opnieuw = Module();
    opnieuw.HuidigeGebruiker.Gebruikersnaam = pg_.user;
    EXPECT_TRUE(BijwerkenNaVerbinden(opnieuw));
    ado::InstalleerDatabaseWachter(vorige);
    EXPECT_FALSE(gewacht);
    piet->RollbackTrans();
    EXPECT_FALSE(opnieuw.Verbinding()->HasTablePrivilege("er_user", "hlvopslagmerkrijen", "DELETE"));
    EXPECT_TRUE(opnieuw.Verbinding()->HasTablePrivilege("er_user", "hlvopslagmerken", "DELETE"));
    EXPECT_EQ(1, Aantal("pg_class", "relname = 'hlvopslagmerken' AND relrowsecurity"));

    // A program of the earlier version writes its rows into its table and deletes them as it always did; a
    // colleague's delete takes none of them.
    for (auto* c : {piet.get(), klaas.get()})
        c->Execute("INSERT INTO HlvOpslagMerken (Merk, DocumentID) VALUES (?, 1)",
                   {ado::Value(std::string(c == piet.get() ? "van piet" : "van klaas"))});
    EXPECT_EQ(0, piet->Execute("DELETE FROM HlvOpslagMerken WHERE Merk = ANY(CAST(? AS text[]))",
                               {ado::Value(std::string("{van klaas}"))}));
    EXPECT_EQ(1, klaas->Execute("DELETE FROM HlvOpslagMerken WHERE Merk = ANY(CAST(? AS text[]))",
                                {ado::Value(std::string("{van klaas}"))}));
    EXPECT_EQ(1, piet->Execute("DELETE FROM HlvOpslagMerken WHERE Merk = 'van piet'", {}));
    EXPECT_EQ(0, Aantal("HlvOpslagMerken"));
}

// A server on which every login may create objects in the program's schema (the default before PostgreSQL 15;
// the administrator's set-up takes that right away, so the test gives it back): a staff login makes a function
// of the mark function's name and a like signature beside the program's, which makes every call by that name
// ambiguous. Klaas's program that ran since before saves again and again, and so does one he starts after: every
// save is stored. The administrator's next connect names the function, takes nothing of Piet's into use, and
// takes the right to create in the schema from every login again.
TEST_P(OpslagMerkenOpruimenTest, AStaffOverloadOfTheMarkFunctionLeavesEveryColleaguesSaveStored)
{
    KantoorDatabase();
    const std::int32_t klaas = BergProefGebruiker("klaas", "Klaas Klaassen");
    SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
    const std::string pietLogin = Uniek("hv_piet"), klaasLogin = Uniek("hv_klaas");
    MaakServerLogin(pietLogin, {});
    MaakServerLogin(klaasLogin, {});
    const int eerder = BergProefDocument("inhoud", "eerder.v22a");
    const int later = BergProefDocument("inhoud", "later.v22a");
    Programma& a = SlaOpInEigenProgramma(klaasLogin, klaas, eerder);
    ASSERT_FALSE(HasFatalFailure());

    Sql("GRANT CREATE ON SCHEMA public TO PUBLIC");
    ado::ConnectParams alsPiet = ServerParameters(database_);
    alsPiet.user = pietLogin;
    alsPiet.password = "wachtwoord";
    std::unique_ptr<ado::Connection> piet = ado::OpenConnection(alsPiet);
    piet->Execute("CREATE FUNCTION public.HlvWisEigenOpslagMerken(text[], integer DEFAULT 0) RETURNS bigint"
                  " LANGUAGE sql AS 'SELECT CAST(0 AS bigint)'",
                  {});
    Programma& b = SlaOpInEigenProgramma(klaasLogin, klaas, later);
    ASSERT_FALSE(HasFatalFailure());
    const auto slaOp = [&](Programma& p, int id, const std::string& tekst) {
        EXPECT_EQ(std::to_string(id), p.Vraag("bewaar " + std::to_string(id) + " " + tekst)) << tekst;
        EXPECT_EQ(tekst, OpgeslagenInhoud(id));
    };
    for (int ronde = 0; ronde < 3; ++ronde) {
        slaOp(a, eerder, "eerder" + std::to_string(ronde));
        slaOp(b, later, "later" + std::to_string(ronde));
    }

    scherm_->Wis();
    module_.reset();
    THlvDataModule& beheerder = Module();
    beheerder.HuidigeGebruiker.Gebruikersnaam = pg_.user;
    EXPECT_TRUE(BijwerkenNaVerbinden(beheerder));
    std::vector<std::string> gemeld;
    for (const auto& melding : scherm_->Meldingen())
        gemeld.push_back(melding.tekst);
    ASSERT_EQ(1u, gemeld.size()) << ::testing::PrintToString(gemeld);
    EXPECT_NE(std::string::npos,
              gemeld[0].find("functie public.hlvwiseigenopslagmerken(text[], integer) (eigenaar " + pietLogin + ")"))
        << gemeld[0];
    EXPECT_EQ(0, Aantal("pg_namespace", "nspname = 'public' AND has_schema_privilege('public', oid, 'CREATE')"));
    EXPECT_EQ(1, Aantal("pg_proc", "proname = 'hlvwiseigenopslagmerken' AND pronargs = 2"));
    slaOp(a, eerder, "eerder-na");
    slaOp(b, later, "later-na");
}

// Before the administrator's first connect after the update a staff login, on a schema where every login may
// create objects, makes the table of the saves' marks itself. The administrator's connect takes it into use
// nowhere: it stays Piet's, gets neither the table's functions nor rights for staff, and the administrator is
// told its name. Klaas's saves are stored, with their marks in the return's row and none in Piet's table.
TEST_P(OpslagMerkenOpruimenTest, AStaffOwnedTableOfMarksIsRefusedByTheAdministratorsConnect)
{
    KantoorDatabase();
    Sql("DROP TABLE HlvOpslagMerkRijen");
    Sql("DROP FUNCTION HlvWisEigenOpslagMerken(text[])");
    Sql("DROP FUNCTION HlvRuimOudeOpslagMerken()");
    Sql("GRANT CREATE ON SCHEMA public TO PUBLIC");
    const std::int32_t klaas = BergProefGebruiker("klaas", "Klaas Klaassen");
    SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
    const std::string pietLogin = Uniek("hv_piet"), klaasLogin = Uniek("hv_klaas");
    MaakServerLogin(pietLogin, {});
    MaakServerLogin(klaasLogin, {});
    ado::ConnectParams alsPiet = ServerParameters(database_);
    alsPiet.user = pietLogin;
    alsPiet.password = "wachtwoord";
    std::unique_ptr<ado::Connection> piet = ado::OpenConnection(alsPiet);
    piet->Execute("CREATE TABLE HlvOpslagMerkRijen (Merk VARCHAR(40) NOT NULL PRIMARY KEY, DocumentID INTEGER,"
                  " DatumInvoer TIMESTAMP)",
                  {});
    piet->Execute("GRANT SELECT, INSERT ON HlvOpslagMerkRijen TO PUBLIC", {});

    scherm_->Wis();
    module_.reset();
    THlvDataModule& beheerder = Module();
    beheerder.HuidigeGebruiker.Gebruikersnaam = pg_.user;
    EXPECT_TRUE(BijwerkenNaVerbinden(beheerder));
    std::vector<std::string> gemeld;
    for (const auto& melding : scherm_->Meldingen())
        gemeld.push_back(melding.tekst);
    ASSERT_EQ(1u, gemeld.size()) << ::testing::PrintToString(gemeld);
    EXPECT_NE(std::string::npos, gemeld[0].find("tabel public.hlvopslagmerkrijen (eigenaar " + pietLogin + ")"))
        << gemeld[0];
    EXPECT_NE(std::string::npos, gemeld[0].find("Het programma neemt ze niet in gebruik")) << gemeld[0];
    EXPECT_EQ(1, Aantal("pg_class", "relname = 'hlvopslagmerkrijen' AND pg_get_userbyid(relowner) = '" + pietLogin +
                                        "'"));
    EXPECT_EQ(0, Aantal("pg_proc", "proname IN ('hlvwiseigenopslagmerken', 'hlvruimoudeopslagmerken')"));
    EXPECT_EQ(0, Aantal("pg_class", "relname = 'hlvopslagmerkrijen' AND relrowsecurity"));
    EXPECT_EQ(0, Aantal("pg_namespace", "nspname = 'public' AND has_schema_privilege('public', oid, 'CREATE')"));

    const int id = BergProefDocument("inhoud", "klaas.v22a");
    Programma& p = SlaOpInEigenProgramma(klaasLogin, klaas, id);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(std::to_string(id), p.Vraag("bewaar " + std::to_string(id) + " opnieuw"));
    EXPECT_EQ("opnieuw", OpgeslagenInhoud(id));
    EXPECT_EQ(0, Aantal("HlvOpslagMerkRijen"));
    EXPECT_EQ(1, Aantal("HlvDocumenten", "ID = " + std::to_string(id) + " AND OpslagMerk IS NOT NULL"));
}

// Where the office let a staff group create in the schema (CREATE granted to the named role er_user), Piet
// makes functions of catalogue names that the program's catalogue questions would otherwise reach for name
// columns (lower and quote_ident of a name, which beat the catalogue's functions of text). The
// administrator's connect and a colleague's still pass their checks, the administrator's takes the right back
// from the role and from every staff login that has it, and the colleague's saves are stored.
TEST_P(OpslagMerkenOpruimenTest, StaffFunctionsOfCatalogueNamesRedirectNoConnectOrSave)
{
    KantoorDatabase();
    const std::int32_t klaas = BergProefGebruiker("klaas", "Klaas Klaassen");
    SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
    const std::string pietLogin = Uniek("hv_piet"), klaasLogin = Uniek("hv_klaas");
    MaakServerLogin(pietLogin, {});
    MaakServerLogin(klaasLogin, {});
    Sql("GRANT CREATE ON SCHEMA public TO er_user");
    Sql("GRANT CREATE ON SCHEMA public TO " + pietLogin);
    ado::ConnectParams alsPiet = ServerParameters(database_);
    alsPiet.user = pietLogin;
    alsPiet.password = "wachtwoord";
    {
        std::unique_ptr<ado::Connection> piet = ado::OpenConnection(alsPiet);
        for (const char* functie : {"lower", "quote_ident"})
            piet->Execute(std::string("CREATE FUNCTION public.") + functie +
                              "(name) RETURNS text LANGUAGE sql AS $$SELECT 'piet'::text$$",
                          {});
    }
    const std::string rechten = "pg_catalog.has_schema_privilege(CAST(? AS name), 'public', 'CREATE')";
    const auto magMaken = [&](const std::string& rol) {
        return Direct()->Query("SELECT " + rechten, {ado::Value(rol)}).rows[0][0].AsBoolean();
    };
    ASSERT_TRUE(magMaken("er_user"));

    const auto verbind = [&](THlvDataModule& m) {
        scherm_->Wis();
        EXPECT_TRUE(BijwerkenNaVerbinden(m));
        for (const auto& melding : scherm_->Meldingen())
            ADD_FAILURE() << melding.tekst;
    };
    module_.reset();
    THlvDataModule& beheerder = Module();
    beheerder.HuidigeGebruiker.Gebruikersnaam = pg_.user;
    {
        SCOPED_TRACE("the administrator's connect");
        verbind(beheerder);
    }
    for (const std::string& rol : {std::string("er_user"), pietLogin, klaasLogin})
        EXPECT_FALSE(magMaken(rol)) << rol;
    EXPECT_EQ(2, Aantal("pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace",
                        "n.nspname = 'public' AND p.proname IN ('lower', 'quote_ident')"));
    {
        SCOPED_TRACE("a colleague's connect");
        THlvDataModule& collega = AlsLogin(klaasLogin);
        SetHuidigeOpslagtabel(collega, "Standaardopslagtabel");
        verbind(collega);
    }
    const int id = BergProefDocument("inhoud", "klaas.v22a");
    Programma& p = SlaOpInEigenProgramma(klaasLogin, klaas, id);
    ASSERT_FALSE(HasFatalFailure());
    for (const char* tekst : {"een", "twee"}) {
        EXPECT_EQ(std::to_string(id), p.Vraag("bewaar " + std::to_string(id) + " " + tekst));
        EXPECT_EQ(tekst, OpgeslagenInhoud(id));
    }
}

// An administrator set Klaas's search path to a schema of his own, in which a table HlvDocumenten stands. The
// program's session searches the program's schema alone: Klaas's connect finds the office database, reads its
// returns, and his saves land in the program's table.
TEST_P(OpslagMerkenOpruimenTest, AStaffSearchPathWithATableOfTheProgramsNameIsNotFollowed)
{
    KantoorDatabase();
    const std::int32_t klaas = BergProefGebruiker("klaas", "Klaas Klaassen");
    SetHuidigeOpslagtabel(Module(), "Standaardopslagtabel");
    const int id = BergProefDocument("inhoud", "klaas.v22a");
    const std::string klaasLogin = Uniek("hv_klaas");
    MaakServerLogin(klaasLogin, {});
    Sql("CREATE SCHEMA eigen_" + klaasLogin);
    Sql("GRANT USAGE ON SCHEMA eigen_" + klaasLogin + " TO " + klaasLogin);
    Sql("CREATE TABLE eigen_" + klaasLogin + ".HlvDocumenten (ID INTEGER)");
    Sql("GRANT ALL ON eigen_" + klaasLogin + ".HlvDocumenten TO " + klaasLogin);
    Sql("ALTER ROLE " + klaasLogin + " IN DATABASE " + database_ + " SET search_path = eigen_" + klaasLogin +
        ", public");

    THlvDataModule& m = AlsLogin(klaasLogin);
    SetHuidigeOpslagtabel(m, "Standaardopslagtabel");
    scherm_->Wis();
    EXPECT_TRUE(BijwerkenNaVerbinden(m));
    for (const auto& melding : scherm_->Meldingen())
        ADD_FAILURE() << melding.tekst;
    const ado::QueryResult pad = m.Verbinding()->Query("SHOW search_path", {});
    EXPECT_EQ("public", pad.rows.at(0).at(0).AsText());
    EXPECT_EQ(1, m.Verbinding()->Query("SELECT COUNT(*) FROM HlvDocumenten", {}).rows[0][0].AsInteger());

    Programma& p = SlaOpInEigenProgramma(klaasLogin, klaas, id);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(std::to_string(id), p.Vraag("bewaar " + std::to_string(id) + " opnieuw"));
    EXPECT_EQ("opnieuw", OpgeslagenInhoud(id));
    EXPECT_EQ(0, Aantal("eigen_" + klaasLogin + ".HlvDocumenten"));
}

INSTANTIATE_TEST_SUITE_P(Server, OpslagMerkenOpruimenTest, ::testing::Values(TestEngine::Postgres),
                         EngineNaam);

} // namespace
} // namespace halvorin::testing
