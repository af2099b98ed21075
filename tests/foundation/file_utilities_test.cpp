#include "foundation/file_utilities.h"

#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"

#include "common/temporary_home.h"
#include "file_contents.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

using namespace halvorin;
namespace fs = std::filesystem;

using testhulp::Lees;
using testhulp::Schrijf;

TEST(FileUtilities, Masks)
{
    struct Case { const char* masker; const char* tekst; bool past; };
    const Case teksten[] = {
        {"a?c*", "abcdef", true}, {"a?c*", "ab", false}, {"abc", "ABC", true}, {"abc", "abcd", false},
        {"*", "", true}, {"?", "", false}, {"", "", true}, {"caf\xC9", "CAF\xE9", true},
    };
    for (const auto& c : teksten) {
        SCOPED_TRACE(std::string(c.masker) + " " + c.tekst);
        EXPECT_EQ(c.past, PastOpMasker(c.masker, c.tekst));
    }
    const Case namen[] = {
        {"*.ini", "Halvorin.INI", true}, {"*.ini", "Halvorin.ini.bak", false}, {"*.*", "x", true},
        {"*", "x.txt", false}, {"*", "x", true}, {"test?.txt", "test1.txt", true}, {"*.V2?A", "klant.V22A", true},
    };
    for (const auto& c : namen) {
        SCOPED_TRACE(std::string(c.masker) + " " + c.tekst);
        EXPECT_EQ(c.past, BestandPastOpMasker(c.tekst, c.masker));
    }
}

TEST(FileUtilities, EnsureDirMakesTestsAndReports)
{
    halvorin::testing::TemporaryHome home;
    std::string fout;
    EXPECT_FALSE(EnsureDir("", fout));
    EXPECT_EQ("", fout);

    const fs::path nieuw = home.Root() / "a" / "b" / "c";
    EXPECT_TRUE(EnsureDir(nieuw.string(), fout));
    EXPECT_TRUE(fs::is_directory(nieuw));
    EXPECT_TRUE(fs::is_empty(nieuw));   // the test file is gone again

    Schrijf(home.Root() / "bestand", "x");
    const std::string onder = (home.Root() / "bestand" / "map").string();
    EXPECT_FALSE(EnsureDir(onder, fout));
    EXPECT_EQ(0u, fout.rfind("Kon opslaggebied niet maken:\r\n" + onder + "\r\n", 0)) << fout;
    EXPECT_FALSE(EnsureDirZonderMelding(onder));

    // A folder that exists but takes no file (as root too): the system's reason and the folder.
    if (fs::is_directory("/proc")) {
        fout.clear();
        EXPECT_FALSE(EnsureDir("/proc", fout));
        EXPECT_EQ(std::string::npos, fout.find("Kon opslaggebied")) << fout;
        EXPECT_GT(fout.size(), 7u);
        EXPECT_EQ(fout.size() - 7, fout.rfind("\r\n/proc")) << fout;
    }
}

TEST(FileUtilities, WaitForFile)
{
    halvorin::testing::TemporaryHome home;
    const std::string bestand = (home.Root() / "wacht.txt").string();
    std::string fout;
    EXPECT_FALSE(WaitForFile(bestand, fout, 0));
    EXPECT_EQ("Bestand niet gevonden: \r\n" + bestand, fout);

    Schrijf(bestand, "");
    fout.clear();
    EXPECT_FALSE(WaitForFile(bestand, fout, 1));
    EXPECT_EQ("Bestand bevat geen gegevens: \r\n" + bestand, fout);

    // A file that another program writes while this one waits is found on a later look.
    const std::string later = (home.Root() / "later.txt").string();
    std::thread schrijver([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Schrijf(later, "data");
    });
    fout.clear();
    EXPECT_TRUE(WaitForFile(later, fout, 3)) << fout;
    schrijver.join();

    // A folder of that name is no file, and has no file data.
    const std::string map = (home.Root() / "map.txt").string();
    fs::create_directories(map);
    EXPECT_FALSE(WaitForFile(map, fout, 0));
    EXPECT_EQ("Bestand niet gevonden: \r\n" + map, fout);
    fout.clear();
    EXPECT_FALSE(BestandHeeftData(map, fout));
    EXPECT_EQ("Is a directory", fout);

    Schrijf(bestand, "data");
    EXPECT_TRUE(WaitForFile(bestand, fout, 0));
    EXPECT_TRUE(BestandHeeftData(bestand, fout));
}

TEST(FileUtilities, CopyAndRename)
{
    halvorin::testing::TemporaryHome home;
    const fs::path bron = home.Root() / "bron.txt";
    const fs::path doel = home.Root() / "doel.txt";
    Schrijf(bron, "inhoud");
    fs::last_write_time(bron, fs::last_write_time(bron) - std::chrono::hours(48));
    Schrijf(doel, "oud");
    EXPECT_FALSE(KopieerBestand(bron.string(), doel.string(), true));
    EXPECT_EQ("oud", Lees(doel));
    EXPECT_TRUE(KopieerBestand(bron.string(), doel.string(), false));
    EXPECT_EQ("inhoud", Lees(doel));
    EXPECT_EQ(fs::last_write_time(bron), fs::last_write_time(doel));
    EXPECT_FALSE(KopieerBestand((home.Root() / "ontbreekt").string(), doel.string(), false));
    {
        // A copy that fails is reported with the source and leaves the target as it was.
        fs::create_directories(GetInstellingenMap());
        ScopedRecordingInteraction scherm;
        const fs::path vast = home.Root() / "vast.txt";
        Schrijf(vast, "blijft");
        PlaatsBestandsKenmerken(vast.string(), {faReadOnly});
        EXPECT_FALSE(KopieerBestand(bron.string(), vast.string(), false));
        EXPECT_EQ("blijft", Lees(vast));
        EXPECT_FALSE(KopieerBestand(bron.string(), (home.Root() / "geen map" / "x.txt").string(), false));
        const auto meldingen = scherm->Meldingen();
        ASSERT_EQ(2u, meldingen.size());
        EXPECT_EQ(0u, meldingen[0].tekst.rfind("Fout bij kopi\xEBren bestand:\r\n" + bron.string() + "\r\n", 0));
        EXPECT_EQ(mtError, meldingen[0].dialoogSoort);
        EXPECT_EQ(mbOKAlleen, meldingen[1].knoppen);
    }

    const fs::path verhuisd = home.Root() / "nieuwe map" / "verhuisd.txt";
    EXPECT_TRUE(ForceRename(bron.string(), verhuisd.string()));
    EXPECT_FALSE(fs::exists(bron));
    EXPECT_EQ("inhoud", Lees(verhuisd));
    EXPECT_TRUE(ForceRename(verhuisd.string(), doel.string()));   // an existing target is replaced
    EXPECT_EQ("inhoud", Lees(doel));
    EXPECT_FALSE(ForceRename(doel.string(), (home.Root() / "DOEL.TXT").string()));
    EXPECT_FALSE(ForceRename(bron.string(), doel.string()));
    // Another name of the same file is no target: the file stays.
    fs::create_directories(home.Root() / "sub");
    fs::create_symlink(doel, home.Root() / "link.txt");
    for (const fs::path& zelfde : {home.Root() / "sub" / ".." / "doel.txt", home.Root() / "link.txt"}) {
        SCOPED_TRACE(zelfde.string());
        EXPECT_FALSE(ForceRename(doel.string(), zelfde.string()));
        EXPECT_FALSE(ForceRename(zelfde.string(), doel.string()));
        EXPECT_EQ("inhoud", Lees(doel));
    }

    try {
        ForceRename("", "x");
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ("ForceRename: OldName niet opgegeven", e.what());
    }
    try {
        ForceRename("x", "");
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ("ForceRename: NewName niet opgegeven", e.what());
    }
}

TEST(FileUtilities, RemovingFolders)
{
    halvorin::testing::TemporaryHome home;
    const fs::path map = home.Root() / "weg";
    Schrijf(map / "sub" / "a.txt", "a");
    fs::create_directories(map / "leeg");
    std::string fout;
    EXPECT_FALSE(VerwijderMap(map.string(), false, fout));
    EXPECT_EQ("Opslaggebied " + (map / "sub").string() + "/ bevat bestand a.txt", fout);
    EXPECT_TRUE(fs::exists(map / "sub" / "a.txt"));
    EXPECT_FALSE(fs::exists(map / "leeg"));   // empty subfolders go

    PlaatsBestandsKenmerken((map / "sub" / "a.txt").string(), {faReadOnly, faArchive});
    // A link in the tree goes by itself: the file it points to stays, read-only as it was.
    const fs::path buiten = home.Root() / "buiten.txt";
    Schrijf(buiten, "b");
    PlaatsBestandsKenmerken(buiten.string(), {faReadOnly});
    fs::create_symlink(buiten, map / "sub" / "link.txt");
    EXPECT_TRUE(VerwijderMapBoom(map.string()));
    EXPECT_FALSE(fs::exists(map));
    EXPECT_EQ("b", Lees(buiten));
    EXPECT_TRUE(BestandIsAlleenLezen(buiten.string()));

    std::string deleteFout;
    EXPECT_TRUE(ForceDelete((home.Root() / "bestaat niet").string(), deleteFout));
}

TEST(FileUtilities, FileLists)
{
    halvorin::testing::TemporaryHome home;
    const fs::path map = home.Root() / "lijst";
    Schrijf(map / "a.ini", "");
    Schrijf(map / "b.txt", "");
    Schrijf(map / "sub" / "c.INI", "");
    Schrijf(map / "sub" / "diep" / "d.ini", "");
    std::vector<std::string> lijst{"al aanwezig"};
    GetFileList(map.string(), lijst, "*.ini", false);
    EXPECT_EQ((std::vector<std::string>{"al aanwezig", (map / "a.ini").string()}), lijst);
    lijst.clear();
    GetFileList(map.string() + "/", lijst, "*.ini", true);
    std::sort(lijst.begin(), lijst.end());
    EXPECT_EQ((std::vector<std::string>{(map / "a.ini").string(), (map / "sub" / "c.INI").string(),
                                        (map / "sub" / "diep" / "d.ini").string()}),
              lijst);

    fs::create_directories(GetInstellingenMap());
    ScopedRecordingInteraction scherm;
    const std::string ontbreekt = (home.Root() / "ontbreekt").string();
    GetFileList(ontbreekt, lijst, "*.ini", false);
    EXPECT_EQ(3u, lijst.size());
    const auto meldingen = scherm->Meldingen();
    ASSERT_EQ(1u, meldingen.size());
    EXPECT_EQ(0u, meldingen[0].tekst.rfind("Fout in GetFileList:\n\r", 0));
    EXPECT_EQ(meldingen[0].tekst.size() - ontbreekt.size() - 2, meldingen[0].tekst.rfind("\n\r" + ontbreekt));
}

TEST(FileUtilities, AttributesAndHiddenFolders)
{
    halvorin::testing::TemporaryHome home;
    const fs::path bestand = home.Root() / "k.txt";
    Schrijf(bestand, "x");
    EXPECT_FALSE(BestandIsAlleenLezen(bestand.string()));
    EXPECT_TRUE(PlaatsBestandsKenmerken(bestand.string(), {faReadOnly, faHidden}));
    EXPECT_TRUE(BestandIsAlleenLezen(bestand.string()));
    EXPECT_TRUE(VerwijderBestandsKenmerken(bestand.string(), {faReadOnly}));
    EXPECT_FALSE(BestandIsAlleenLezen(bestand.string()));

    fs::create_directories(GetInstellingenMap());
    ScopedRecordingInteraction scherm;
    const std::string ontbreekt = (home.Root() / "ontbreekt").string();
    EXPECT_FALSE(PlaatsBestandsKenmerken(ontbreekt, {faReadOnly}));
    EXPECT_FALSE(VerwijderBestandsKenmerken(ontbreekt, {faReadOnly}));
    const auto meldingen = scherm->Meldingen();
    ASSERT_EQ(2u, meldingen.size());
    EXPECT_EQ("PlaatsBestandsKenmerken(" + ontbreekt + ")\r\nKon bestandseigenschappen niet plaatsen\r\n"
              "No such file or directory", meldingen[0].tekst);
    EXPECT_EQ(0u, meldingen[1].tekst.rfind("VerwijderBestandsKenmerken(" + ontbreekt + ")\r\n"
                                           "Kon bestandseigenschappen niet verwijderen:\r\n", 0));

    fs::create_directories(home.Root() / ".verborgen" / "binnen");
    EXPECT_TRUE(IsVerborgenMap((home.Root() / ".verborgen" / "binnen").string()));
    EXPECT_FALSE(IsVerborgenMap((home.Root() / "ontbreekt").string()));
    EXPECT_FALSE(IsVerborgenMap(home.Root().string()));
}

TEST(FileUtilities, DrivesAndSpecialFolders)
{
    halvorin::testing::TemporaryHome home;
    EXPECT_EQ(DRIVE_FIXED, StationType("/home"));
    EXPECT_EQ(DRIVE_NO_ROOT_DIR, StationType(""));
    EXPECT_EQ(DRIVE_NO_ROOT_DIR, StationType("relatief"));
    std::vector<std::string> stations;
    LogischeStations(stations);
    EXPECT_EQ(std::vector<std::string>{"/"}, stations);
    EXPECT_EQ("//server/share/x", UNCNaarStationsletter("//server/share/x"));
    EXPECT_EQ(home.Windows().string(), GetSpecialeMap(36));

    // A drive is there when the path is absolute and its top folder exists.
    const struct {
        std::string pad;
        bool geldig;
    } schijven[] = {
        {home.Root().string() + "/bestaat/niet", true},
        {"/", true},
        {"//" + home.Root().string().substr(1), true},
        {"/geen-top-map-met-deze-naam/x", false},
        {"https://www.example.nl/pad", false},
        {"file:///tmp", false},
        {"relatief/pad", false},
        {"", false},
    };
    for (const auto& s : schijven)
        EXPECT_EQ(s.geldig, HeeftGeldigeSchijf(s.pad)) << s.pad;
    EXPECT_EQ("", GetSpecialeMap(999));
    home.Set("TMPDIR", home.Root() / "tmp/");
    EXPECT_EQ((home.Root() / "tmp").string(), GetTempMap());
}
