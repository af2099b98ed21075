/*
 * Tests settings spread over a local, an administrator's and a Windows-folder ini file.
 * THalvorinINI reads them in that order and writes to the local file, where a value equal to the
 * administrator's is removed instead of stored. Other tests cover the search for the central file,
 * whose result is remembered until VergeetNetwerkIniNaam is called, and the folder that its CSIDL
 * value selects. Each test builds its files in a temporary home, and messages to the user are
 * recorded instead of shown.
 */
#include "foundation/layered_settings.h"

#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"

#include "common/temporary_home.h"
#include "file_contents.h"

#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace halvorin;
namespace fs = std::filesystem;

namespace {

using testhulp::Lees;
using testhulp::Schrijf;

// A temporary home with the three layers' files at hand.
class LayeredSettings : public ::testing::Test {
protected:
    // The name of the central file outlives a single test, so it is forgotten both before and
    // after each one. The members already exist when this body runs and still exist when the
    // destructor body runs, so the temporary home is in place both times.
    LayeredSettings() { VergeetNetwerkIniNaam(); }
    ~LayeredSettings() override { VergeetNetwerkIniNaam(); }

    fs::path Lokaal() const { return home.Home() / ".local/share/Halvorin/Instellingen/HalvorinLokaal.ini"; }
    fs::path Admin() const { return home.System() / "Halvorin/Halvorin.ini"; }
    fs::path Windows() const { return home.Windows() / "Halvorin.ini"; }
    fs::path Programma() const { return home.Program() / "tests_foundation.ini"; }
    // A central settings file that passes the check, with the given extra lines in section Algemeen.
    fs::path Netwerk(const std::string& naam, const std::string& extra = "") const
    {
        // The text in extra must consist of whole lines; it falls in section Algemeen because that
        // is the only section of the file.
        const fs::path pad = home.Root() / "kantoor" / naam;
        Schrijf(pad, "[Algemeen]\nProvider=JET\nDataSource=/kantoor/data.db\n" + extra);
        return pad;
    }

    halvorin::testing::TemporaryHome home;
    ScopedRecordingInteraction scherm;
};

} // namespace

TEST_F(LayeredSettings, ReadsFallThroughTheLayers)
{
    Schrijf(Lokaal(), "[S]\nLokaal=l\nLeegLokaal=\nBeide=lokaal\n");
    Schrijf(Admin(), "[S]\nLeegLokaal=admin\nBeide=admin\nAlleenAdmin=a\nLeegOveral=\n");
    Schrijf(Windows(), "[s]\nAlleenWindows=w\nAlleenAdmin=windows\n");
    THalvorinINI ini;
    struct Case { const char* sleutel; const char* waarde; };
    // An empty value counts as absent: LeegLokaal is empty in the local file and comes from the
    // administrator, while LeegOveral finds no other value and gives the default. AlleenAdmin
    // occurs in two layers, and the administrator's comes before the Windows folder's.
    const Case cases[] = {
        {"Lokaal", "l"}, {"LeegLokaal", "admin"}, {"Beide", "lokaal"}, {"AlleenAdmin", "a"},
        {"AlleenWindows", "w"}, {"LeegOveral", "std"}, {"Nergens", "std"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sleutel);
        EXPECT_EQ(c.waarde, ini.ReadString("S", c.sleutel, "std"));
    }
    // Typed reads follow the same layers.
    Schrijf(Admin(), "[S]\nGetal=42\nVlag=1\n");
    // The administrator's file was rewritten after ini was made, and the same object must see the
    // new content.
    EXPECT_EQ(42, ini.ReadInteger("S", "Getal", 0));
    EXPECT_TRUE(ini.ReadBool("S", "Vlag", false));
    EXPECT_TRUE(ini.ValueExists("S", "AlleenWindows"));
}

TEST_F(LayeredSettings, AWriteEqualToTheAdministratorsValueDeletesTheLocalKey)
{
    Schrijf(Admin(), "[S]\nKleur=Blauw\n");
    THalvorinINI ini;
    ini.WriteString("S", "Kleur", "Rood");
    ini.WriteString("S", "Leeg", "iets");
    // "Rood" differs from the administrator's value, so the local file has to hold it.
    EXPECT_EQ("Rood", TIniFile(Lokaal().string()).ReadString("S", "Kleur", ""));
    ini.WriteString("S", "Kleur", "BLAUW");   // equal without regard to case
    ini.WriteString("S", "Leeg", "");         // no administrator key equals the empty text
    std::vector<std::string> sleutels;
    TIniFile(Lokaal().string()).ReadSection("S", sleutels);
    // Both writes removed their key instead of storing a copy, so a later change by the
    // administrator will reach this user.
    EXPECT_TRUE(sleutels.empty());
    EXPECT_EQ("Blauw", ini.ReadString("S", "Kleur", ""));
    EXPECT_EQ("[S]\nKleur=Blauw\n", Lees(Admin()));
}

TEST_F(LayeredSettings, WithoutAnAdministratorLayerEveryWriteIsKept)
{
    THalvorinINI ini;
    // No administrator's file exists in this home, so there is no layer to compare with. The empty
    // text is then stored, where the test above has it deleted.
    ASSERT_EQ(nullptr, ini.AdminLaag());
    ini.WriteString("S", "Leeg", "");
    EXPECT_TRUE(TIniFile(Lokaal().string()).ValueExists("S", "Leeg"));
}

TEST_F(LayeredSettings, SectionAndKeyListsAreMerged)
{
    Schrijf(Lokaal(), "[A]\nx=1\nZ=2\n[b]\n");
    Schrijf(Admin(), "[a]\nX=3\ny=4\n[C]\n");
    Schrijf(Windows(), "[D]\n[a]\nw=5\n");
    THalvorinINI ini;
    std::vector<std::string> lijst{"oud"};
    ini.ReadSections(lijst);
    // Sections appear in layer order, each name once and in the spelling of the first layer that
    // has it: local "A" hides "a", and "C" and "D" follow.
    EXPECT_EQ((std::vector<std::string>{"A", "b", "C", "D"}), lijst);
    ini.ReadSection("A", lijst);
    // Keys, unlike sections, are sorted without regard to case, which puts Z after y. The local x
    // hides the administrator's X.
    EXPECT_EQ((std::vector<std::string>{"w", "x", "y", "Z"}), lijst);
    ini.ReadSectionValues("a", lijst);
    // Where layers share a key, the value comes from the first one: x is 1 from the local file and
    // not 3.
    EXPECT_EQ((std::vector<std::string>{"w=5", "x=1", "y=4", "Z=2"}), lijst);
}

TEST_F(LayeredSettings, AWindowsFolderFileWithoutSectionsIsNoLayer)
{
    Schrijf(Windows(), "; alleen commentaar\n");
    THalvorinINI zonder;
    EXPECT_EQ(nullptr, zonder.WindowsLaag());
    std::string windows, admin;
    bool aanwezig = true;
    // With true as first argument the texts explain what is missing; with false they are just the
    // paths. The flag starts as true, so the false checked below must have been set by the call.
    zonder.GetLaagInfo(true, windows, aanwezig, admin);
    EXPECT_FALSE(aanwezig);
    EXPECT_EQ("Geen gegevens bekend over Halvorin.Ini zonder pad (dus in de Windows-map)", windows);
    EXPECT_EQ(Admin().string() + " bestaat niet", admin);
    zonder.GetLaagInfo(false, windows, aanwezig, admin);
    EXPECT_EQ(Windows().string(), windows);
    EXPECT_EQ(Admin().string(), admin);

    // A single section header without keys is enough to make the file a layer.
    Schrijf(Windows(), "[S]\n");
    THalvorinINI met;
    EXPECT_NE(nullptr, met.WindowsLaag());
}

TEST_F(LayeredSettings, ASearchWithoutAValidCentralFileLeavesNoName)
{
    // Named by the local file but lacking Provider: the check fails, and with no other candidate the
    // result is empty rather than that invalid file.
    const fs::path zonderProvider = home.Root() / "kantoor" / "onvolledig.ini";
    Schrijf(zonderProvider, "[Algemeen]\nDataSource=x\n");
    Schrijf(Lokaal(), "[Algemeen]\nHalvorinNetwerk.ini=" + zonderProvider.string() + "\n");
    EXPECT_EQ("", GetHalvorinNetwerkIniNaam());
    // With no central file found, 28 is the value used.
    EXPECT_EQ(28, GetCSIDL());
}

TEST_F(LayeredSettings, AnInvalidChoiceInTheLocalFileDoesNotStopTheSearch)
{
    const fs::path zonderProvider = home.Root() / "kantoor" / "onvolledig.ini";
    Schrijf(zonderProvider, "[Algemeen]\nDataSource=x\n");
    Schrijf(Lokaal(), "[Algemeen]\nHalvorinNetwerk.ini=" + zonderProvider.string() + "\n");
    const fs::path centraal = Netwerk("goed.ini");
    Schrijf(Windows(), "[Algemeen]\nHalvorinNetwerk.ini=" + centraal.string() + "\n");
    // The invalid file named by the local layer is passed over, and the search goes on to the
    // Windows folder's file.
    EXPECT_EQ(centraal.string(), GetHalvorinNetwerkIniNaam());
}

TEST_F(LayeredSettings, TheCentralFileSearchFindsTheAdministratorsChoice)
{
    const fs::path centraal = Netwerk("HalvorinNetwerk.ini", "CSIDL=26\n");
    Schrijf(Admin(), "[Algemeen]\nHalvorinNetwerk.ini=" + centraal.string() + "\n");
    EXPECT_EQ(centraal.string(), GetHalvorinNetwerkIniNaam());
    EXPECT_FALSE(fs::exists(Programma()));   // the program's folder is never written
    // The value 26 comes from the central file and moves the user's folder to .config, as the next
    // check shows.
    EXPECT_EQ(26, GetCSIDL());
    EXPECT_EQ(home.Home().string() + "/.config/Halvorin/", GetGebruikersMap());
}

TEST_F(LayeredSettings, TheUsersOwnChoiceComesFirstAndTheSearchWritesNothing)
{
    const fs::path eigen = Netwerk("eigen.ini");
    const fs::path programma = Netwerk("programma.ini", "CSIDL=35\n");
    const fs::path admin = Netwerk("admin.ini");
    // Both texts are kept so that the end of the test can show that the search changed neither
    // file.
    const std::string programmaIni = "[Algemeen]\nHalvorinNetwerk.ini=" + programma.string() + "\n";
    const std::string adminIni = "[Algemeen]\nHalvorinNetwerk.ini=" + admin.string() + "\n";
    Schrijf(Programma(), programmaIni);
    Schrijf(Admin(), adminIni);
    // The folder is made beforehand so that a write to the local file would be possible; only then
    // does its absence below prove that the search wrote nothing.
    fs::create_directories(Lokaal().parent_path());

    // Without a choice of the user's own, the ini beside the program comes before the administrator's.
    EXPECT_EQ(programma.string(), GetHalvorinNetwerkIniNaam());
    EXPECT_EQ(28, GetCSIDL());   // 35 is not accepted
    EXPECT_FALSE(fs::exists(Lokaal()));

    // The user's own choice holds for that user.
    VergeetNetwerkIniNaam();
    Schrijf(Lokaal(), "[Algemeen]\nHalvorinNetwerk.ini=" + eigen.string() + "\n");
    EXPECT_EQ(eigen.string(), GetHalvorinNetwerkIniNaam());
    EXPECT_EQ(programmaIni, Lees(Programma()));
    EXPECT_EQ(adminIni, Lees(Admin()));
}

TEST_F(LayeredSettings, SettingTheCentralFile)
{
    EXPECT_EQ("", GetHalvorinNetwerkIniNaam());
    const fs::path centraal = Netwerk("gekozen.ini");
    fs::create_directories(Lokaal().parent_path());
    // The administrator's folder exists as well, so the absence of a file there later on is not
    // just the result of a missing folder.
    fs::create_directories(Admin().parent_path());
    // Works at once, although the empty result of the search above was already asked for: setting
    // a name replaces what was remembered.
    SetHalvorinNetwerkIniNaam(centraal.string());
    EXPECT_EQ(centraal.string(), GetHalvorinNetwerkIniNaam());
    EXPECT_EQ(28, GetCSIDL());
    EXPECT_EQ(centraal.string(), TIniFile(Lokaal().string()).ReadString("Algemeen", "HalvorinNetwerk.ini", ""));
    // Only the user's own file is written: the program's folder and the all-users file are shared.
    EXPECT_FALSE(fs::exists(Programma()));
    EXPECT_FALSE(fs::exists(Admin()));

    // A folder that cannot be made or written is refused; a new folder is made by the write test.
    Schrijf(home.Root() / "bestand", "");
    // "bestand" is an ordinary file, so no folder can be made under that path. The call is refused
    // without an exception and the earlier name stays in force.
    SetHalvorinNetwerkIniNaam((home.Root() / "bestand/x.ini").string());
    EXPECT_EQ(centraal.string(), GetHalvorinNetwerkIniNaam());
    const fs::path elders = Netwerk("elders.ini", "CSIDL=5\n");
    SetHalvorinNetwerkIniNaam(elders.string());
    EXPECT_EQ(elders.string(), GetHalvorinNetwerkIniNaam());
    EXPECT_EQ(5, GetCSIDL());
    // The value 5 from the new central file selects the Documents folder, so changing the file
    // also changes the user's folder.
    EXPECT_EQ(home.Home().string() + "/Documents/Halvorin/", GetGebruikersMap());
}

TEST_F(LayeredSettings, TheWriteTest)
{
    const fs::path nieuw = home.Root() / "nieuw.ini";
    EXPECT_TRUE(CanWriteToIniFile(nieuw.string()));
    // Testing a file that does not exist yet must leave none behind.
    EXPECT_FALSE(fs::exists(nieuw));

    const fs::path bestaand = home.Root() / "bestaand.ini";
    Schrijf(bestaand, "[A]\r\nB=1\r\n");
    EXPECT_TRUE(CanWriteToIniFile(bestaand.string()));
    // An existing file must keep its exact content, line ends included.
    EXPECT_EQ("[A]\r\nB=1\r\n", Lees(bestaand));

    chmod(bestaand.c_str(), 0444);
    // The time is read after chmod and compared after the failed test, to show that the refusal
    // did not touch the file.
    const auto voor = fs::last_write_time(bestaand);
    EXPECT_FALSE(CanWriteToIniFile(bestaand.string()));
    EXPECT_EQ(voor, fs::last_write_time(bestaand));
    EXPECT_FALSE(CanWriteToIniFile((home.Root() / "geen map/x.ini").string()));
}

TEST_F(LayeredSettings, AFailedWriteIsReported)
{
    THalvorinINI ini;
    fs::create_directories(GetInstellingenMap());
    Schrijf(Lokaal(), "[S]\n");
    chmod(Lokaal().c_str(), 0444);
    // The failure does not reach the caller as an exception; it becomes one message on the
    // recorded screen.
    ini.WriteString("S", "K", "waarde");
    const auto meldingen = scherm->Meldingen();
    ASSERT_EQ(1u, meldingen.size());
    // The message joins the value, the path of the local file and the text of the underlying
    // exception.
    EXPECT_EQ("voZad32 - WriteString()\r\nKon \"waarde\" niet schrijven naar instellingenbestand:\r\n" +
                  Lokaal().string() + "\r\nUnable to write to " + Lokaal().string(),
              meldingen[0].tekst);
}

TEST_F(LayeredSettings, FolderSettings)
{
    const fs::path adminMap = home.Root() / "admin map";
    const fs::path eigenMap = home.Root() / "eigen";
    fs::create_directories(adminMap);
    fs::create_directories(eigenMap);
    // Ongeldig names a folder that does not exist, while the administrator's file has an existing
    // one under the same key.
    Schrijf(Lokaal(), "[S]\nOngeldig=/bestaat/niet\nMap=" + eigenMap.string() + "\n");
    Schrijf(Admin(), "[S]\nOngeldig=" + adminMap.string() + "\nMap=" + adminMap.string() + "\n");
    THalvorinINI ini;
    EXPECT_EQ(adminMap.string() + "/", ini.ReadDirectory("S", "Ongeldig"));   // falls through an invalid one
    // Folders are returned with a slash at the end, although the files store them without one.
    EXPECT_EQ(eigenMap.string() + "/", ini.ReadDirectory("S", "Map"));
    EXPECT_EQ("", ini.ReadDirectory("S", "Nergens"));

    // The slash at the end does not count in the comparison: the folder equals the
    // administrator's, so the local key is deleted.
    ini.WriteDirectory("S", "Map", adminMap.string() + "/");   // the administrator's folder
    EXPECT_FALSE(TIniFile(Lokaal().string()).ValueExists("S", "Map"));
    // Spaces around the path are removed before it is stored.
    ini.WriteDirectory("S", "Nieuw", "  " + eigenMap.string() + " ");
    EXPECT_EQ(eigenMap.string(), TIniFile(Lokaal().string()).ReadString("S", "Nieuw", ""));
    // The administrator has no value for this key, so an empty folder equals it and the local key
    // goes.
    ini.WriteDirectory("S", "Nieuw", "");
    EXPECT_FALSE(TIniFile(Lokaal().string()).ValueExists("S", "Nieuw"));
}

TEST_F(LayeredSettings, AdministratorValuesAndTheAdministrationProgram)
{
    // Nothing is stored when the administrator's file is missing; below, an existing file with
    // just a section header is enough.
    EXPECT_FALSE(ZetInIniAdmin("S", "K", "v"));   // no administrator layer
    Schrijf(Admin(), "[S]\n");
    EXPECT_TRUE(ZetInIniAdmin("S", "K", "v"));
    EXPECT_EQ("v", TIniFile(Admin().string()).ReadString("S", "K", ""));

    std::string programma, versie;
    EXPECT_FALSE(ZoekQobProgramma(programma, versie));
    EXPECT_EQ("", GetQobIniNaam());
    const fs::path qob = home.Root() / "qob" / "Qob.bin";
    Schrijf(qob, "");
    Schrijf(Admin(), "[QobWin]\nProgramma_naam=/bestaat/niet\n");
    Schrijf(Windows(), "[QobWin]\nProgramma_naam=" + qob.string() + "\nVersie=3.1\n");
    // The administrator's entry names a program that does not exist, so the search goes on to the
    // Windows folder's file, which also supplies the version.
    EXPECT_TRUE(ZoekQobProgramma(programma, versie));
    EXPECT_EQ(qob.string(), programma);
    EXPECT_EQ("3.1", versie);
    // The ini name is the program's path with another extension: Qob.bin gives Qob.ini in the same
    // folder.
    EXPECT_EQ((home.Root() / "qob" / "Qob.ini").string(), GetQobIniNaam());
}

TEST_F(LayeredSettings, ReadingLeavesTheLocalFileAloneAndTheWriteTestRunsWhenAsked)
{
    Schrijf(Lokaal(), "[S]\nA=1\n");
    struct stat voor {};
    // The inode is noted before any THalvorinINI exists, so a write by its constructor would be
    // noticed too.
    ASSERT_EQ(0, ::stat(Lokaal().c_str(), &voor));
    {
        THalvorinINI ini;
        EXPECT_EQ("1", ini.ReadString("S", "A", ""));
        struct stat na {};
        ASSERT_EQ(0, ::stat(Lokaal().c_str(), &na));
        // A save replaces the file by a new one: the same inode means nothing was written.
        EXPECT_EQ(voor.st_ino, na.st_ino);
        EXPECT_TRUE(ini.KanSchrijven());
        // The write test must leave the settings readable with the same values.
        EXPECT_EQ("1", ini.ReadString("S", "A", ""));
    }
    // Takes away the write permission of owner, group and others, while reading stays possible.
    fs::permissions(Lokaal(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const std::string inhoud = Lees(Lokaal());
    THalvorinINI alleenLezen;
    EXPECT_FALSE(alleenLezen.KanSchrijven());
    // The second call checks that asking again gives the same answer.
    EXPECT_FALSE(alleenLezen.KanSchrijven());
    EXPECT_EQ(inhoud, Lees(Lokaal()));
}
