/*
 * Covers the questions the program asks about its surroundings: whether a storage folder is
 * usable, which forms a path may take, who the user is, what system and version run, and how a
 * file reaches the help folder. The tests that touch folders first create a temporary home, and
 * the expected paths are built from it. Several steps change the disk for the steps after them, so
 * their order matters. Version names and codes are checked with fixed numbers, since the real
 * system's values vary.
 */
#include "foundation/system_information.h"

#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"

#include "common/temporary_home.h"
#include "file_contents.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

using namespace halvorin;
namespace fs = std::filesystem;

using testhulp::Lees;
using testhulp::Schrijf;

TEST(SystemInformation, OKdirMessages)
{
    halvorin::testing::TemporaryHome home;
    const std::string bestaand = home.Root().string();
    const std::string nieuw = (home.Root() / "nieuw" / "diep").string();
    // A plain file in the place of a parent folder makes creating anything below it fail with "Not
    // a directory", whatever rights the account has.
    Schrijf(home.Root() / "bestand", "");
    const std::string onderBestand = (home.Root() / "bestand" / "map").string();
    struct Case { std::string map; bool moetBestaan; bool schrijfTest; bool ok; std::string melding; };
    // The order counts: the row that requires nieuw to exist must come before the row that creates
    // it. For the same failure under onderBestand, the wording depends on whether the write test
    // was asked for.
    const Case cases[] = {
        {"", false, false, false, "Het opslaggebied is niet opgegeven"},
        {bestaand + "//dubbel", false, false, false, "Het opslaggebied (" + bestaand + "//dubbel) is ongeldig"},
        {"/a*b", false, false, false, "Het opslaggebied (/a*b) is ongeldig"},
        {"relatief", false, false, false, "Station  kon niet worden benaderd: "},
        {nieuw, true, false, false, "Het opslaggebied (" + nieuw + ") bestaat niet"},
        {bestaand, true, true, true, ""},
        {nieuw, false, false, true, ""},
        {onderBestand, false, true, false, "Kon opslaggebied niet maken:\r\n" + onderBestand + "\r\nNot a directory"},
        {onderBestand, false, false, false, "Het opslaggebied (" + onderBestand + ") kon niet worden aangemaakt: Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        // Starts with an old text to show that a successful call clears the message as well.
        std::string melding = "oud";
        EXPECT_EQ(c.ok, OKdir(c.map, melding, c.moetBestaan, c.schrijfTest));
        EXPECT_EQ(c.melding, melding);
    }
    EXPECT_TRUE(fs::is_directory(nieuw));
}

TEST(SystemInformation, FoldersAndTheirForms)
{
    halvorin::testing::TemporaryHome home;
    const std::string map = home.Root().string();
    EXPECT_EQ(map, OmzettenNaarUNCPad("  " + map + " "));
    EXPECT_EQ("//server/share", OmzettenNaarUNCPad("//server/share"));
    // A text that is no usable path is only trimmed, not rejected.
    EXPECT_EQ("a:b*", OmzettenNaarUNCPad(" a:b* "));
    EXPECT_EQ(map, UNCPadZonderSlash(map + "/"));
    EXPECT_EQ(map + "/", GeldigeMapMetSlash(map));
    // A missing folder gives an empty text here, while DisplayPath below returns it unchanged.
    EXPECT_EQ("", GeldigeMapMetSlash(map + "/ontbreekt"));
    EXPECT_EQ(map + "/ontbreekt", DisplayPath(map + "/ontbreekt"));
    EXPECT_TRUE(IsZelfdeMap(map + "/", " " + map));
    // Two empty names do not count as the same folder.
    EXPECT_FALSE(IsZelfdeMap("", ""));
    EXPECT_TRUE(IsGeldigeMap(map, true));
    // Must run before the next check, which creates this very folder.
    EXPECT_FALSE(IsGeldigeMap(map + "/nog niet", false));
    EXPECT_TRUE(IsGeldigeMap(map + "/nog niet", true));   // the write test makes the folder

    EXPECT_EQ((home.Home() / "Desktop").string(), GetBureaubladMap());
    EXPECT_EQ(home.Windows().string(), GetWindowsMap());
    EXPECT_EQ((home.Home() / "Documents").string(), GetMijnDocumentenMap());
    EXPECT_TRUE(IsPriveOpslaggebied((home.Home() / "Documents" / "Aangiften").string()));
    // The comparison ignores case: DESKTOP is matched with the Desktop folder.
    EXPECT_TRUE(IsPriveOpslaggebied((home.Home() / "DESKTOP").string()));
    EXPECT_FALSE(IsPriveOpslaggebied(map));
    EXPECT_FALSE(ProgrammaOpBureaublad());
    // The program folder is read anew at each call, so changing the variable is enough to turn the
    // answer around.
    home.Set("HALVORIN_PROGRAM_DIR", home.Home() / "Desktop");
    EXPECT_TRUE(ProgrammaOpBureaublad());
    EXPECT_TRUE(IsVasteSchijf(map));
    EXPECT_FALSE(GetHuidigeMap().empty());
}

TEST(SystemInformation, UserMachineAndSystem)
{
    EXPECT_FALSE(GetWindowsGebruiker().empty());
    EXPECT_EQ(GetWindowsGebruiker(), GetGebruikersNaamMetDomein());
    // 15 characters is the limit of a NetBIOS computer name.
    EXPECT_LE(GetComputerNaam().size(), 15u);
    EXPECT_EQ(0, GetWindowsVersieCode());
    EXPECT_NE(std::string::npos, GetWindowsVersieNaam().find(" build "));

    struct Case { int major, minor, platform, code; const char* naam; };
    // The platform number separates systems with equal version numbers: 4.0 is Windows 95 on
    // platform 1 and NT 4 on platform 2. A combination outside the known ones gets code 0 and a
    // name made of its numbers, such as 6.4.
    const Case cases[] = {
        {3, 10, 0, 1, "Windows 3.1"}, {3, 51, 2, 2, "Windows NT 3.51"}, {4, 0, 1, 3, "Windows 95"},
        {4, 10, 1, 4, "Windows 98"}, {4, 90, 1, 5, "Windows ME"}, {4, 0, 2, 6, "Windows NT 4"},
        {5, 0, 2, 7, "Windows 2000"}, {5, 1, 2, 8, "Windows XP"}, {5, 2, 2, 9, "Windows 2003"},
        {6, 0, 2, 10, "Windows Vista"}, {6, 1, 2, 11, "Windows 7"}, {6, 3, 2, 12, "Windows 8"},
        {10, 0, 2, 13, "Windows 10"}, {6, 4, 2, 0, "Windows versie 6.4"}, {4, 5, 1, 0, "Windows versie 4.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.naam);
        EXPECT_EQ(c.code, WindowsVersieCode(c.major, c.minor, c.platform));
        EXPECT_EQ(c.naam, WindowsVersieNaam(c.major, c.minor, c.platform));
    }
}

TEST(SystemInformation, VersionTexts)
{
    // The third number is shown only when it is not zero, and the fourth is left out in both
    // cases.
    EXPECT_EQ("5.2", BestandsVersieTekst(5, 2, 0, 17));
    EXPECT_EQ("5.2.3", BestandsVersieTekst(5, 2, 3, 17));
    EXPECT_FALSE(GetBestandsVersie().empty());
    struct Case { const char* in; const char* uit; };
    // A leading 9 is dropped when another digit follows it, so "95.0" becomes "5.0"; "9.5" and "9"
    // keep theirs, and "85.0" is untouched.
    const Case cases[] = {{"95.0", "5.0"}, {"9.5", "9.5"}, {"9", "9"}, {"85.0", "85.0"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(c.uit, NormaliseerModuleVersie(c.in)) << c.in;
}

TEST(SystemInformation, AFileWithoutVersionGivesAnEmptyVersionAndALoggedError)
{
    halvorin::testing::TemporaryHome home;
    ScopedRecordingInteraction scherm;
    // The log is written in the settings folder, so that folder has to be there before the failing
    // call.
    fs::create_directories(GetInstellingenMap());
    const fs::path bestand = home.Root() / "module.so";
    Schrijf(bestand, "x");
    EXPECT_EQ("", GetBestandsVersie(bestand.string()));
    EXPECT_TRUE(scherm->Meldingen().empty());   // logged only
    const std::string log = Lees(fs::path(GetInstellingenMap()) / "tests_foundation.log");
    EXPECT_NE(std::string::npos, log.find("Fout in GetBestandsVersie: Geen versie-informatie in " + bestand.string()))
        << log;
}

TEST(SystemInformation, CopyingIntoTheHelpFolder)
{
    halvorin::testing::TemporaryHome home;
    const fs::path bron = home.Root() / "hulp.chm";
    // The source does not exist yet, and the empty result reports that nothing was copied.
    EXPECT_EQ("", KopieerNaarHelpMap(bron.string()));
    Schrijf(bron, "versie 1");
    const std::string doel = KopieerNaarHelpMap(bron.string());
    EXPECT_EQ(GetHelpMap() + "hulp.chm", doel);
    EXPECT_EQ("versie 1", Lees(doel));
    // Writing to the copy makes it at least as new as its source, so the second call must leave it
    // alone and still return its path.
    Schrijf(doel, "nieuwer");
    EXPECT_EQ(doel, KopieerNaarHelpMap(bron.string()));
    EXPECT_EQ("nieuwer", Lees(doel));   // the copy there is not older
    // A second argument takes the place of the help folder as the destination.
    EXPECT_EQ((home.Root() / "elders" / "hulp.chm").string(),
              KopieerNaarHelpMap(bron.string(), (home.Root() / "elders").string()));
}
