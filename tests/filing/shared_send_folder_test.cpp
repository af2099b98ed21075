// The office's send-file folder, set up as the README says (a folder of the office's group with the set-group-ID
// bit, named in the central settings): the send files, reports, lists and lock files that the program makes there
// are the group's to read and write whatever the umask, so that a colleague under another account places his send
// file beside the first one's. A file of the folder that a colleague may not write is named with its owner, and
// the failed placing leaves nothing behind; the owner's program mends the file at its next send file.

#include "filing/filing_store_links.h"
#include "filing/send_file_store.h"
#include "filing/status_list.h"
#include "foundation/date_routines.h"
#include "foundation/memory_stream.h"
#include "foundation/user_interaction.h"
#include "zvm_test_support.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

class GedeeldeVerzendmap : public ZvmOmgevingTest {
protected:
    GedeeldeVerzendmap()
    {
        vorigMasker_ = ::umask(022);
        vorigeMappen_ = InstalleerOpslaggebieden(&ZvmOpslaggebieden());
        vorigeWacht_ = InstalleerWachtFunctie([](int, bool) {});
        vorigeKlok_ = InstalleerVerzendKlok([] { return CodeerDatum(2022, 3, 4) + CodeerTijd(9, 5, 0, 0); });
    }
    ~GedeeldeVerzendmap() override
    {
        ::umask(vorigMasker_);
        InstalleerOpslaggebieden(vorigeMappen_);
        InstalleerWachtFunctie(vorigeWacht_);
        InstalleerVerzendKlok(vorigeKlok_);
    }

    // The administrator's folder on the share: the office's group (another group than the test's own where the
    // test may give one), 2770; the central settings name it, and this user's program reads the areas.
    void MaakKantoor()
    {
        fs::create_directories(Kantoor());
        if (::geteuid() == 0) {
            const group* g = ::getgrnam("nogroup");
            ASSERT_NE(nullptr, g);
            ASSERT_EQ(0, ::chown(Kantoor().c_str(), 0, g->gr_gid));
        }
        ASSERT_EQ(0, ::chmod(Kantoor().c_str(), 02770));
        MaakNetwerkIni();
        Zet(NetwerkIni(), "Bapi", "Bapi_DIR", S(Kantoor()));
        std::string fout;
        ASSERT_TRUE(MaakStandaardOpslaggebied(fout)) << fout;
        ASSERT_TRUE(Haal()) << reden;
        ASSERT_EQ(MetSlash(Kantoor()) + "Status/Waiting.bpi", WaitingLijstNaam());
    }
    Pad Kantoor() const { return home.Root() / "share/zvm"; }
    gid_t KantoorGroep() const
    {
        struct stat st {};
        EXPECT_EQ(0, ::stat(Kantoor().c_str(), &st));
        return st.st_gid;
    }

    static TVerzendInfo Verzending(const std::string& fiNummer)
    {
        TVerzendInfo v = NieuweVerzendInfo();
        v.BerichtGUID = fiNummer + "V-21-01";
        v.FiNummer = fiNummer;
        v.Naam = "Bakkerij Jansen B.V.";
        v.Achternaam = "Jansen";
        v.BelastingMiddel = 4;
        v.Periode = 40;
        v.Jaar = 2021;
        v.Runnummer = 1;
        v.WelkProgramma = 206;
        v.VerzendMedium = "d";
        v.VerzendStatus = 100;
        v.Bestandsnaam = v.BerichtGUID + ".xbrl";
        v.JNPinCode = "n";
        return v;
    }
    // The send file of the return with that fiscal number, with its report; the message of a failure.
    std::string Plaats(const std::string& fiNummer)
    {
        TMemoryStream pdf;
        const std::string verslag = "%PDF-1.4\n%verslag\n";
        pdf.Write(verslag.data(), static_cast<std::int64_t>(verslag.size()));
        std::string melding;
        return PlaatsVerzendbestand(Verzending(fiNummer), xbrl_, &pdf, melding) ? std::string() : melding;
    }
    // Every file and folder under the office's folder.
    std::vector<Pad> Alles() const
    {
        std::vector<Pad> alles;
        for (const auto& e : fs::recursive_directory_iterator(Kantoor()))
            alles.push_back(e.path());
        return alles;
    }
    // The names of the send files and reports of that return in the office's folder.
    std::set<std::string> BestandenVan(const std::string& fiNummer) const
    {
        std::set<std::string> namen;
        for (const Pad& p : Alles())
            if (p.filename().string().rfind(fiNummer, 0) == 0)
                namen.insert(fs::relative(p, Kantoor()).string());
        return namen;
    }
    // What the colleague's program answers when it places the send file of that return: a process of its own
    // under the account `nobody`, a member of the office's group only, with umask 022. Empty when placed.
    std::string AlsCollega(const std::string& fiNummer)
    {
        // The colleague reads the same settings: the test's home is opened for him to read.
        for (const auto& e : fs::recursive_directory_iterator(home.Root()))
            if (!fs::is_symlink(e.symlink_status()) && e.path().string().rfind(Kantoor().string(), 0) != 0)
                ::chmod(e.path().c_str(), fs::is_directory(e.status()) ? 0755 : 0644);
        ::chmod(home.Root().c_str(), 0755);
        int pijp[2];
        if (::pipe(pijp) != 0)
            return "geen pijp";
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            return "geen account nobody";
        const gid_t groep = KantoorGroep();
        const pid_t kind = ::fork();
        if (kind == 0) {
            ::close(pijp[0]);
            std::string uit = "geen rechten";
            if (::setgroups(1, &groep) == 0 && ::setresgid(groep, groep, groep) == 0 &&
                ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) == 0) {
                ::umask(022);
                try {
                    uit = Plaats(fiNummer);
                } catch (const std::exception& e) {
                    uit = std::string("uitzondering ") + e.what();
                }
            }
            const ssize_t n = ::write(pijp[1], uit.data(), uit.size());
            ::_exit(n == static_cast<ssize_t>(uit.size()) ? 0 : 1);
        }
        ::close(pijp[1]);
        std::string antwoord;
        char buffer[512];
        for (ssize_t n; (n = ::read(pijp[0], buffer, sizeof buffer)) > 0;)
            antwoord.append(buffer, static_cast<std::size_t>(n));
        ::close(pijp[0]);
        int status = 0;
        ::waitpid(kind, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "het programma van de collega eindigde niet gewoon";
        return antwoord;
    }

    const std::vector<std::string> xbrl_ = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                            "<xbrli:xbrl xmlns:xbrli=\"http://www.xbrl.org/2003/instance\">",
                                            "</xbrli:xbrl>"};

private:
    mode_t vorigMasker_ = 022;
    const OpslaggebiedMappen* vorigeMappen_ = nullptr;
    WachtFunctie vorigeWacht_;
    TVerzendKlok vorigeKlok_;
};

TEST_F(GedeeldeVerzendmap, EveryFileAndFolderTheProgramMakesThereIsTheGroupsWhateverTheUmask)
{
    MaakKantoor();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ("", Plaats("123456782"));
    EXPECT_EQ((std::set<std::string>{"Verzenden/EDIfact/123456782V-21-01.xbrl",
                                     "Verzendverslagen/123456782V-21-01.pdf"}),
              BestandenVan("123456782"));
    const gid_t groep = KantoorGroep();
    std::set<std::string> gezien;
    for (const Pad& p : Alles()) {
        SCOPED_TRACE(p.string());
        struct stat st {};
        ASSERT_EQ(0, ::lstat(p.c_str(), &st));
        gezien.insert(fs::relative(p, Kantoor()).string());
        EXPECT_EQ(groep, st.st_gid);
        if (S_ISDIR(st.st_mode))
            EXPECT_EQ(02770u, st.st_mode & 07777u);
        else
            EXPECT_EQ(0660u, st.st_mode & 07777u);
    }
    // The list and its lock file are among them.
    EXPECT_EQ(1u, gezien.count("Status/Waiting.bpi"));
    EXPECT_EQ(1u, gezien.count("Status/Waiting.inf"));
}

// Two accounts of the office's group: the colleague places his send file beside the first one's and it is
// listed. A lock file that an older program left for its own account only (0644): the colleague is told which
// file and whose it is, in one message, and none of his files stay; the owner's next send file mends it, and the
// colleague's next try is placed.
TEST_F(GedeeldeVerzendmap, AColleagueUnderAnotherAccountPlacesHisSendFileOrIsToldWhoseFileStopsHim)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super-user can run the colleague's program under a second account";
    MaakKantoor();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ("", Plaats("123456782"));
    ASSERT_EQ("", AlsCollega("111222333"));
    EXPECT_EQ((std::set<std::string>{"Verzenden/EDIfact/111222333V-21-01.xbrl",
                                     "Verzendverslagen/111222333V-21-01.pdf"}),
              BestandenVan("111222333"));
    {
        TStatuslijst lijst;
        lijst.SetFileNaam(WaitingLijstNaam());
        ASSERT_TRUE(lijst.ReadLijst(2, true));
        ASSERT_EQ(2, lijst.Count());
        EXPECT_EQ("111222333V-21-01", lijst.GetRec(1).BerichtID);
    }

    // The lock file as an older program of the first account left it.
    const Pad lock = Kantoor() / "Status/Waiting.inf";
    ASSERT_EQ(0, ::chmod(lock.c_str(), 0644));
    const std::string melding = AlsCollega("444555666");
    EXPECT_NE(std::string::npos, melding.find(lock.string() + " (eigenaar root)")) << melding;
    EXPECT_NE(std::string::npos, melding.find("niet schrijven")) << melding;
    EXPECT_EQ(std::string::npos, melding.find("Permission denied")) << melding;
    EXPECT_TRUE(BestandenVan("444555666").empty());

    // The owner's next send file mends it; the colleague's next try is placed.
    ASSERT_EQ("", Plaats("777888999"));
    struct stat st {};
    ASSERT_EQ(0, ::stat(lock.c_str(), &st));
    EXPECT_EQ(0660u, st.st_mode & 07777u);
    EXPECT_EQ("", AlsCollega("444555666"));
    EXPECT_EQ(2u, BestandenVan("444555666").size());
}

} // namespace
} // namespace halvorin::testing
