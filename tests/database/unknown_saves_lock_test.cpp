// The file of saves whose outcome was not known when the program closed, and its lock file, as a user may find
// them: a lock file left empty by a power loss, one of another workstation (the settings in a shared folder, its
// clock ahead), garbage, one of a program that was killed, one a running program holds (a process of its own,
// stopped inside the lock); a settings folder that cannot be written. Neither a start nor a close waits long for
// the lock, a line is never lost or told twice, and what cannot be done is said.

#include "database_fixture.h"

#include "common/held_commit.h"

#include "database/file_lock.h"
#include "database/save_mark_places.h"
#include "database/unknown_saves.h"
#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/text_encoding.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

class OnbekendeOpslagenSlotTest : public DatabaseTest {
protected:
    static std::string Lees(const std::string& pad)
    {
        std::ifstream in(TekstNaarPad(pad), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Schrijf(const std::string& pad, const std::string& inhoud)
    {
        std::ofstream uit(TekstNaarPad(pad), std::ios::binary | std::ios::trunc);
        uit << inhoud;
    }
    static std::string Slot() { return OnbekendeOpslagenBestand() + ".lock"; }
    // The lock file's time set back, as if it was written `seconden` ago.
    static void MaakOud(const std::string& pad, int seconden)
    {
        fs::last_write_time(TekstNaarPad(pad), fs::file_time_type::clock::now() - std::chrono::seconds(seconden));
    }
    // Another program of the user, in a process of its own: it takes the file's lock, reads the file, and is
    // stopped there, inside the lock. Let go on (Verder), it writes its own version of the file (what it read and
    // `eigen`) by a rename, as a close writes it, and ends; killed (Dood), it ends holding the lock.
    class THouder {
    public:
        explicit THouder(const std::string& eigen = {})
        {
            int pijp[2];
            EXPECT_EQ(0, ::pipe(pijp));
            pid_ = ::fork();
            if (pid_ == 0) {
                ::close(pijp[0]);
                const TBestandsSlot slot(TekstNaarPad(OnbekendeOpslagenBestand()));
                if (!slot.Genomen())
                    _exit(2);
                const std::string gelezen = Lees(OnbekendeOpslagenBestand());
                const char klaar = '1';
                if (::write(pijp[1], &klaar, 1) != 1)
                    _exit(3);
                ::raise(SIGSTOP);
                _exit(eigen.empty() || SchrijfBestandAtomisch(TekstNaarPad(OnbekendeOpslagenBestand()),
                                                              gelezen + eigen)
                          ? 0
                          : 4);
            }
            ::close(pijp[1]);
            char klaar = 0;
            EXPECT_EQ(1, ::read(pijp[0], &klaar, 1));
            ::close(pijp[0]);
            int status = 0;
            EXPECT_EQ(pid_, ::waitpid(pid_, &status, WUNTRACED));
            EXPECT_TRUE(WIFSTOPPED(status));
        }
        ~THouder() { Dood(); }
        void Verder()
        {
            if (pid_ <= 0)
                return;
            ::kill(pid_, SIGCONT);
            int status = 0;
            EXPECT_EQ(pid_, ::waitpid(pid_, &status, 0));
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            pid_ = -1;
        }
        void Dood()
        {
            if (pid_ <= 0)
                return;
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }

    private:
        pid_t pid_ = -1;
    };
    std::vector<std::string> Teksten()
    {
        std::vector<std::string> t;
        for (const auto& m : scherm_->Meldingen())
            t.push_back(m.tekst);
        scherm_->Wis();
        return t;
    }
};

// A line of an earlier version of the program for the test's database: a start tells it without a look at the
// server, as a save whose outcome cannot be found out.
TEST_P(OnbekendeOpslagenSlotTest, AStartTakesALockNoLiveProgramHoldsWhateverItsAgeAndLeavesTheLinesOfALiveOne)
{
    THlvDataModule& m = Module();
    const std::string regel = m.DatabaseIdentiteit() + '\x1F' + "Anker 2021" + '\x1F' +
                              "12\t1734393600.1\tHlvOpslagMerken\t\tMerk\t0\t1\tfedcba9876543210fedcba9876543210\t\n";
    enum class THouderSoort { Geen, Gedood, Levend };
    struct Geval {
        const char* naam;
        std::string inhoud;    // of the lock file
        int leeftijd;          // seconds; below 0: ahead of this machine's clock
        THouderSoort houder;
        bool genomen;          // the start takes the lock and tells the line
    };
    const Geval gevallen[] = {
        {"empty, left by a power loss", "", 60, THouderSoort::Geen, true},
        {"garbage", std::string("\x00\xFF\x01 rommel\n\n\n", 12), 60, THouderSoort::Geen, true},
        {"another workstation's", "4242\nHalvorin\nwerkplek-2\n", 60, THouderSoort::Geen, true},
        {"another workstation's, a moment old", "4242\nHalvorin\nwerkplek-2\n", 0, THouderSoort::Geen, true},
        {"another workstation's, its clock an hour ahead", "4242\nHalvorin\nwerkplek-2\n", -3600,
         THouderSoort::Geen, true},
        {"a program killed while it held the lock, a moment ago", "", 0, THouderSoort::Gedood, true},
        {"a running program stopped inside the lock, an hour old", "", 3600, THouderSoort::Levend, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Schrijf(OnbekendeOpslagenBestand(), regel);
        fs::remove(TekstNaarPad(GetLogBestandsNaam()));
        std::unique_ptr<THouder> ander;
        if (g.houder == THouderSoort::Geen) {
            Schrijf(Slot(), g.inhoud);
        } else {
            ander = std::make_unique<THouder>();
            if (g.houder == THouderSoort::Gedood)
                ander->Dood();
        }
        MaakOud(Slot(), g.leeftijd);
        MeldOnbekendeOpslagenVanVorigeKeer(m);
        const std::vector<std::string> gezegd = Teksten();
        if (g.genomen) {
            ASSERT_EQ(1u, gezegd.size()) << ::testing::PrintToString(gezegd);
            EXPECT_NE(std::string::npos, gezegd[0].find("Anker 2021")) << gezegd[0];
            EXPECT_NE(std::string::npos, gezegd[0].find("kan het programma niet nagaan")) << gezegd[0];
            EXPECT_FALSE(fs::exists(TekstNaarPad(OnbekendeOpslagenBestand())));
            EXPECT_FALSE(fs::exists(TekstNaarPad(Slot())));
        } else {
            // Nothing told and nothing lost: the line waits for the next start, and the log says why.
            EXPECT_TRUE(gezegd.empty()) << ::testing::PrintToString(gezegd);
            EXPECT_EQ(regel, Lees(OnbekendeOpslagenBestand()));
            EXPECT_NE(std::string::npos, Lees(GetLogBestandsNaam()).find("blijft voor een volgende start"))
                << Lees(GetLogBestandsNaam());
            ander->Dood();
            MeldOnbekendeOpslagenVanVorigeKeer(m);
            const std::vector<std::string> later = Teksten();
            ASSERT_EQ(1u, later.size()) << ::testing::PrintToString(later);
            EXPECT_NE(std::string::npos, later[0].find("Anker 2021")) << later[0];
            EXPECT_FALSE(fs::exists(TekstNaarPad(OnbekendeOpslagenBestand())));
        }
        fs::remove(TekstNaarPad(Slot()));
    }
}

// A close with a save whose COMMIT got no answer, on the user's settings folder as it may be: written, also past
// a lock file nobody holds; while a running program holds the lock, into a side file of its own, and the user is
// told which return waits where; a folder that cannot be written (a file stands where one of its folders should
// be), or a file of unknown saves that cannot be read and so may not be written over, tells the user at once which
// return to look at, and leaves what was there.
TEST_P(OnbekendeOpslagenSlotTest, ACloseWritesItsLineOrSaysWhichReturnToLookAt)
{
    MaakVastgehoudenWerk(*Direct());
    const std::string data = map_.filePath("data").toStdString();
    const std::string geenMap = map_.filePath("een-bestand").toStdString();
    Schrijf(geenMap, "geen map");
    struct Geval {
        const char* naam;
        const char* slot;     // the lock file's content, when there is one
        bool levend;          // a program of this test holds the lock
        bool onleesbaar;      // a folder stands where the file of unknown saves should be
        bool mapIsBestand;    // the settings folder lies under a file
        bool geschreven;      // into the file
        bool apart;           // into a side file
    };
    const Geval gevallen[] = {
        {"no lock file", nullptr, false, false, false, true, false},
        {"garbage lock file", "rommel", false, false, false, true, false},
        {"a running program holds the lock", nullptr, true, false, false, false, true},
        {"the file cannot be read", nullptr, false, true, false, false, false},
        {"the settings folder cannot be made", nullptr, false, false, true, false, false},
    };
    int id = 10;
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ++id;
        const std::string naam = "Anker " + std::to_string(id);
        fs::remove_all(TekstNaarPad(OnbekendeOpslagenBestand()));
        THlvDataModule& m = Module();
        ado::Connection& c = *m.Verbinding();
        std::unique_ptr<THouder> ander;
        {
            TVastgehoudenCommit commit([&] { return Direct(); }, false);
            {
                ProefWachter wachter(commit.Wachter());
                c.BeginTrans();
                c.Execute("INSERT INTO werk (id, tekst) VALUES (" + std::to_string(id) + ", 'goed')", {});
                c.MarkCommitIn(kWerkMerkKolom, id);
                EXPECT_THROW(c.CommitTrans(), ado::AdoError);
                commit.Klaar();
            }
            ASSERT_NE(0, c.UnknownCommitTransaction());
            OnthoudOnbekendeOpslag(c.UnknownCommitTransaction(), naam);

            if (g.levend)
                ander = std::make_unique<THouder>();
            else if (g.slot) {
                Schrijf(Slot(), g.slot);
                MaakOud(Slot(), 60);
            }
            if (g.onleesbaar)
                fs::create_directories(TekstNaarPad(OnbekendeOpslagenBestand()));
            fs::remove(TekstNaarPad(GetLogBestandsNaam()));
            if (g.mapIsBestand)
                setenv("XDG_DATA_HOME", (geenMap + "/data").c_str(), 1);
            scherm_->Wis();
            module_.reset();
            setenv("XDG_DATA_HOME", data.c_str(), 1);
            commit.LaatLos();
        }
        RijenNaOudeCommit(*Direct());
        const std::vector<std::string> gezegd = Teksten();
        if (g.geschreven) {
            EXPECT_TRUE(gezegd.empty()) << ::testing::PrintToString(gezegd);
            const std::string inhoud = Lees(OnbekendeOpslagenBestand());
            EXPECT_NE(std::string::npos, inhoud.find('\x1F' + naam + '\x1F')) << inhoud;
        } else if (g.apart) {
            // Nothing written into the file the other program holds; the line waits in a side file, which the
            // message names with the return.
            EXPECT_FALSE(fs::exists(TekstNaarPad(OnbekendeOpslagenBestand())));
            const auto apart = ApartBestanden(TekstNaarPad(OnbekendeOpslagenBestand()), 10);
            ASSERT_EQ(1u, apart.size());
            EXPECT_NE(std::string::npos, Lees(apart[0].string()).find('\x1F' + naam + '\x1F'));
            ASSERT_EQ(1u, gezegd.size()) << ::testing::PrintToString(gezegd);
            EXPECT_NE(std::string::npos, gezegd[0].find(naam)) << gezegd[0];
            EXPECT_NE(std::string::npos, gezegd[0].find("vastgelegd in " + apart[0].string())) << gezegd[0];
            ander.reset();
            fs::remove(apart[0]);
        } else {
            // One box, naming the return, the file and why; nothing said to be written.
            ASSERT_EQ(1u, gezegd.size()) << ::testing::PrintToString(gezegd);
            EXPECT_NE(std::string::npos, gezegd[0].find(naam)) << gezegd[0];
            EXPECT_NE(std::string::npos, gezegd[0].find("kon dat niet vastleggen in")) << gezegd[0];
            EXPECT_NE(std::string::npos, gezegd[0].find("kijk de aangifte dan na")) << gezegd[0];
            EXPECT_EQ(std::string::npos, gezegd[0].find("geschreven")) << gezegd[0];
            if (g.onleesbaar) {
                EXPECT_TRUE(fs::is_directory(TekstNaarPad(OnbekendeOpslagenBestand())));
            }
        }
        fs::remove(TekstNaarPad(Slot()));
    }
}

// Program A closes with unknown saves: it takes the file's lock, reads the file and is stopped there, before its
// rename. Program B closes with an unknown save meanwhile: it waits a moment for the lock and keeps its line in a
// side file. A then renames its version over the file. The starts after that tell every line once: the file's
// earlier lines, A's and B's, each once and none lost; then nothing is left.
TEST_P(OnbekendeOpslagenSlotTest, AProgramStoppedInsideTheLockWhileAnotherClosesLosesNoLineAndEachIsToldOnce)
{
    MaakVastgehoudenWerk(*Direct());
    Direct()->Execute("CREATE TABLE IF NOT EXISTS HlvOpslagMerken (Merk TEXT PRIMARY KEY, DocumentID INTEGER,"
                      " Sessie TEXT, Proces INTEGER, Geschreven TIMESTAMP)",
                      {});
    THlvDataModule& m = Module();
    const std::string db = m.DatabaseIdentiteit();
    // A line an earlier version wrote: told without a look at the server.
    const auto regel = [&](const std::string& naam, int nummer) {
        char merk[33];
        std::snprintf(merk, sizeof merk, "%032x", nummer);
        return db + '\x1F' + naam + '\x1F' + "12\t1734393600.1\tHlvOpslagMerken\t\tMerk\t0\t1\t" + merk + "\t\n";
    };
    std::vector<std::string> namen;
    std::string eerder, vanA;
    for (int i = 1; i <= 10; ++i) {
        const std::string nr = (i < 10 ? "0" : "") + std::to_string(i);
        namen.push_back("Oud " + nr);
        eerder += regel(namen.back(), i);
        namen.push_back("Programma A " + nr);
        vanA += regel(namen.back(), 100 + i);
    }
    Schrijf(OnbekendeOpslagenBestand(), eerder);
    THouder a(vanA);

    // B's close, with its save's COMMIT held by the server until B has closed.
    const std::string vanB = "Programma B 2021";
    namen.push_back(vanB);
    ado::Connection& c = *m.Verbinding();
    {
        TVastgehoudenCommit commit([&] { return Direct(); }, false);
        {
            ProefWachter wachter(commit.Wachter());
            c.BeginTrans();
            c.Execute("INSERT INTO werk (id, tekst) VALUES (1, 'goed')", {});
            c.MarkCommitInOwnRow(kOudeOpslagMerkRij, {{"DocumentID", ado::Value(1)}});
            EXPECT_THROW(c.CommitTrans(), ado::AdoError);
            commit.Klaar();
        }
        ASSERT_NE(0, c.UnknownCommitTransaction());
        OnthoudOnbekendeOpslag(c.UnknownCommitTransaction(), vanB);
        scherm_->Wis();
        module_.reset();
        commit.LaatLos();
    }
    RijenNaOudeCommit(*Direct());
    const std::vector<std::string> bijSluiten = Teksten();
    ASSERT_EQ(1u, bijSluiten.size()) << ::testing::PrintToString(bijSluiten);
    EXPECT_NE(std::string::npos, bijSluiten[0].find(vanB)) << bijSluiten[0];
    EXPECT_NE(std::string::npos, bijSluiten[0].find("vastgelegd in")) << bijSluiten[0];
    a.Verder();

    // A start tells what it may look up at one start; the rest waits for the next ones.
    std::string gezegd;
    for (int start = 0; start < 5; ++start) {
        MeldOnbekendeOpslagenVanVorigeKeer(Module());
        for (const std::string& t : Teksten())
            gezegd += t + "\n";
    }
    for (const std::string& naam : namen) {
        const std::size_t eerste = gezegd.find(naam);
        EXPECT_NE(std::string::npos, eerste) << naam << "\n" << gezegd;
        EXPECT_EQ(std::string::npos, gezegd.find(naam, eerste + 1)) << naam << "\n" << gezegd;
    }
    EXPECT_FALSE(fs::exists(TekstNaarPad(OnbekendeOpslagenBestand())));
    EXPECT_TRUE(ApartBestanden(TekstNaarPad(OnbekendeOpslagenBestand()), 10).empty());
}

// A start whose look at the server hangs (the table of the saves' marks is locked by another session, as in an
// outage the server keeps it waiting): while it looks, the file's lock is free, and a line another program's
// close writes meanwhile survives the start's rewrite of the file, which takes out only the lines it told.
TEST_P(OnbekendeOpslagenSlotTest, ALineWrittenWhileAStartLooksAtTheServerStays)
{
    THlvDataModule& m = Module();
    auto beheer = Direct();
    beheer->Execute("CREATE TABLE IF NOT EXISTS HlvOpslagMerken (Merk TEXT PRIMARY KEY, DocumentID INTEGER,"
                    " Sessie TEXT, Proces INTEGER, Geschreven TIMESTAMP)",
                    {});
    const std::string db = m.DatabaseIdentiteit();
    const std::string oud = db + '\x1F' + "Oud 2021" + '\x1F' +
                            "12\t1734393600.1\tHlvOpslagMerken\t\tMerk\t0\t1\tfedcba9876543210fedcba9876543210\t\n";
    const std::string hangt = db + '\x1F' + "Hangt 2021" + '\x1F' +
                              "commit2\topslagmerk\t12\t1734393600.1\t0123456789abcdef0123456789abcdef\t0\t"
                              "fedcba9876543210fedcba9876543210\t\n";
    const std::string ander = std::string("127.0.0.1:1/elders") + '\x1F' + "Ander 2021" + '\x1F' +
                              "commit2\topslagmerk\t13\t1734393600.1\t0123456789abcdef0123456789abcdef\t0\t"
                              "00112233445566778899aabbccddeeff\t\n";
    // The moment of the look is the server's to give: a machine too busy to see it in time tries again.
    bool gezien = false;
    for (int poging = 0; poging < 5 && !gezien; ++poging) {
        Schrijf(OnbekendeOpslagenBestand(), oud + hangt);
        auto houder = Direct();
        houder->BeginTrans();
        houder->Execute("LOCK TABLE HlvOpslagMerken IN ACCESS EXCLUSIVE MODE", {});
        bool vrij = false;
        std::thread anderProgramma([&] {
            auto kijk = Direct();
            const auto grens = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!gezien && std::chrono::steady_clock::now() < grens) {
                gezien = kijk->Query("SELECT COUNT(*) FROM pg_locks WHERE NOT granted AND relation ="
                                     " to_regclass('hlvopslagmerken')",
                                     {})
                             .rows[0][0]
                             .AsInteger() > 0;
                if (!gezien)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (gezien) {
                // The other program's close: under the lock when it gets it, as the program writes.
                const TBestandsSlot slot(TekstNaarPad(OnbekendeOpslagenBestand()));
                vrij = slot.Genomen();
                Schrijf(OnbekendeOpslagenBestand(), Lees(OnbekendeOpslagenBestand()) + ander);
            }
            houder->RollbackTrans();
        });
        MeldOnbekendeOpslagenVanVorigeKeer(m);
        anderProgramma.join();
        if (!gezien)
            continue;
        EXPECT_TRUE(vrij);
        const std::string inhoud = Lees(OnbekendeOpslagenBestand());
        EXPECT_NE(std::string::npos, inhoud.find(ander)) << inhoud;
        EXPECT_EQ(std::string::npos, inhoud.find("Oud 2021")) << inhoud;
        const std::vector<std::string> gezegd = Teksten();
        ASSERT_EQ(1u, gezegd.size()) << ::testing::PrintToString(gezegd);
        EXPECT_NE(std::string::npos, gezegd[0].find("Oud 2021")) << gezegd[0];
    }
    EXPECT_TRUE(gezien);
}

// The settings folder on a file system where the lock cannot work at all (flock fails with ENOLCK, as on a share
// without a lock manager). A close with an unknown save keeps it in a side file and says at once, in the same
// box, that the lock cannot work; the next start reads the files without the lock and tells the save, and a
// writer's temporary file that a killed writer left beside them goes.
TEST_P(OnbekendeOpslagenSlotTest, WhereTheLockCannotWorkTheNextStartStillTellsTheSaveAndItIsSaidOnce)
{
    struct GeenSlot {
        static int Aanroep(int, int)
        {
            errno = ENOLCK;
            return -1;
        }
        TSlotAanroep vorige = ZetSlotAanroep(&Aanroep);
        ~GeenSlot() { ZetSlotAanroep(vorige); }
    } geenSlot;
    MaakVastgehoudenWerk(*Direct());
    Direct()->Execute("CREATE TABLE IF NOT EXISTS HlvOpslagMerken (Merk TEXT PRIMARY KEY, DocumentID INTEGER,"
                      " Sessie TEXT, Proces INTEGER, Geschreven TIMESTAMP)",
                      {});
    const fs::path bestand = TekstNaarPad(OnbekendeOpslagenBestand());
    const std::string melding = "geen bestanden kan vergrendelen";

    // The close: its line goes into a side file, and one box says where and that the lock cannot work here.
    const std::string naam = "Anker 2021";
    {
        THlvDataModule& m = Module();
        ado::Connection& c = *m.Verbinding();
        TVastgehoudenCommit commit([&] { return Direct(); }, false);
        {
            ProefWachter wachter(commit.Wachter());
            c.BeginTrans();
            c.Execute("INSERT INTO werk (id, tekst) VALUES (1, 'goed')", {});
            c.MarkCommitInOwnRow(kOudeOpslagMerkRij, {{"DocumentID", ado::Value(1)}});
            EXPECT_THROW(c.CommitTrans(), ado::AdoError);
            commit.Klaar();
        }
        ASSERT_NE(0, c.UnknownCommitTransaction());
        OnthoudOnbekendeOpslag(c.UnknownCommitTransaction(), naam);
        scherm_->Wis();
        module_.reset();
        commit.LaatLos();
    }
    RijenNaOudeCommit(*Direct());
    const std::vector<std::string> bijSluiten = Teksten();
    ASSERT_EQ(1u, bijSluiten.size()) << ::testing::PrintToString(bijSluiten);
    EXPECT_NE(std::string::npos, bijSluiten[0].find(melding)) << bijSluiten[0];
    EXPECT_NE(std::string::npos, bijSluiten[0].find(naam)) << bijSluiten[0];
    EXPECT_NE(std::string::npos, bijSluiten[0].find("vastgelegd in")) << bijSluiten[0];
    EXPECT_FALSE(fs::exists(bestand));
    ASSERT_EQ(1u, ApartBestanden(bestand, 10).size());

    // Beside it: a line of another database in the file itself, and the temporary files of two side-file writers
    // that were ended before their rename: one of a process that no longer runs, one of this one.
    const std::string elders = std::string("127.0.0.1:1/elders") + '\x1F' + "Elders 2021" + '\x1F' +
                               "12\t1734393600.1\tHlvOpslagMerken\t\tMerk\t0\t1\t00112233445566778899aabbccddeeff\t\n";
    Schrijf(OnbekendeOpslagenBestand(), elders);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    std::string machine(host, ::strnlen(host, 32));
    for (char& ch : machine)
        if (ch == '/' || ch == '.')
            ch = '_';
    const pid_t weg = ::fork();
    if (weg == 0)
        _exit(0);
    ::waitpid(weg, nullptr, 0);
    const auto tijdelijk = [&](pid_t pid) {
        const std::string p = std::to_string(pid);
        return bestand.parent_path() / ("." + bestand.filename().string() + ".apart." + machine + "." + p + ".1.0." +
                                        machine + "." + p + ".12345.tmp");
    };
    Schrijf(tijdelijk(weg).string(), "half");
    Schrijf(tijdelijk(::getpid()).string(), "half");

    // The start of the same run tells the save; the user heard of the lock already.
    MeldOnbekendeOpslagenVanVorigeKeer(Module());
    const std::vector<std::string> bijStart = Teksten();
    ASSERT_EQ(1u, bijStart.size()) << ::testing::PrintToString(bijStart);
    EXPECT_NE(std::string::npos, bijStart[0].find(naam)) << bijStart[0];
    EXPECT_EQ(std::string::npos, bijStart[0].find(melding)) << bijStart[0];
    EXPECT_FALSE(fs::exists(tijdelijk(weg)));
    EXPECT_TRUE(fs::exists(tijdelijk(::getpid())));
    fs::remove(tijdelijk(::getpid()));
    // What is left (the other database's line) waits in one side file, once; the told line is gone.
    EXPECT_FALSE(fs::exists(bestand));
    const auto apart = ApartBestanden(bestand, 10);
    ASSERT_EQ(1u, apart.size());
    EXPECT_EQ(elders, Lees(apart[0].string()));

    // A later run's start with nothing of its database to tell still says once that the lock cannot work.
    ZetSlotAanroep(&GeenSlot::Aanroep);
    MeldOnbekendeOpslagenVanVorigeKeer(Module());
    const std::vector<std::string> later = Teksten();
    ASSERT_EQ(1u, later.size()) << ::testing::PrintToString(later);
    EXPECT_NE(std::string::npos, later[0].find(melding)) << later[0];
    MeldOnbekendeOpslagenVanVorigeKeer(Module());
    EXPECT_TRUE(Teksten().empty());
    EXPECT_EQ(elders, Lees(ApartBestanden(bestand, 10).at(0).string()));
}

INSTANTIATE_TEST_SUITE_P(Server, OnbekendeOpslagenSlotTest, ::testing::Values(TestEngine::Postgres), EngineNaam);

} // namespace
} // namespace halvorin::testing
