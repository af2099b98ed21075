/*
 * Exercises storing a login in the local settings file and reading it back. One entry holds the
 * scrambled login and a second holds its key, itself passed through a replaceable text scrambler
 * that the fixture installs. Reading combines the two, then compares the owner and, unless told
 * otherwise, the date before handing out a name and password. The tests also watch the file's
 * mode, because storing has to leave the login in a file that only its owner can read.
 */
#include "foundation/login_scrambler.h"

#include "foundation/date_routines.h"
#include "foundation/ini_file.h"
#include "foundation/settings_folders.h"
#include "foundation/system_information.h"

#include "temporary_home.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace halvorin;

namespace {

// A stand-in for the database layer's text scrambler: three characters in front.
class RememberedLogin : public ::testing::Test {
protected:
    // The scrambler is shared state outside the fixture, so TearDown puts back an empty pair for
    // the tests that follow.
    void SetUp() override
    {
        // The way back drops three characters, so "#+-abc" gives "abc"; text of three characters
        // or fewer gives an empty result.
        ZetTekstVersleuteling({[](const std::string& t) { return "#+-" + t; },
                               [](const std::string& t) { return t.size() <= 3 ? std::string() : t.substr(3); }});
    }
    void TearDown() override { ZetTekstVersleuteling({}); }

    // Stores a login the way SchrijfVersleuteldeInlog does, for another owner or day.
    void SchrijfZelf(const std::string& eigenaar, const std::string& datum)
    {
        const std::string key = MaakSleutel(32);
        TIniFile ini(GetLokaleIniNaam());
        // The scrambled text has four lines in a fixed order: owner, user name, password, date.
        ini.WriteString("Algemeen", "String73", Verhaspel(eigenaar + "\njan\ngeheim\n" + datum, key));
        // The scrambled key sits between one extra character on each side, here a and b, which the
        // reader has to drop before it unscrambles the rest.
        ini.WriteString("Algemeen", "String31", "a#+-" + key + "b");
    }

    // As a member it exists before SetUp runs and is destroyed after TearDown.
    TemporaryHome home;
};

} // namespace

TEST_F(RememberedLogin, RoundTripInAPrivateFile)
{
    SchrijfVersleuteldeInlog("String73", "String31", "jan", "geheim wachtwoord", true);

    struct stat st {};
    ASSERT_EQ(0, ::stat(GetLokaleIniNaam().c_str(), &st));
    // The mask keeps the permission bits; st_mode also carries the file type.
    EXPECT_EQ(0600u, st.st_mode & 0777u);

    TIniFile ini(GetLokaleIniNaam());
    EXPECT_EQ(std::string::npos, ini.ReadString("Algemeen", "String73", "").find("geheim"));

    std::string gebruiker, wachtwoord;
    EXPECT_TRUE(LeesVersleuteldeInlog("String73", "String31", false, gebruiker, wachtwoord));
    EXPECT_EQ("jan", gebruiker);
    EXPECT_EQ("geheim wachtwoord", wachtwoord);

    // With false as last argument both entries go. The ini object was made and read before this
    // call, so the checks below need it to notice changes made by others.
    SchrijfVersleuteldeInlog("String73", "String31", "", "", false);
    EXPECT_FALSE(ini.ValueExists("Algemeen", "String73"));
    EXPECT_FALSE(ini.ValueExists("Algemeen", "String31"));
    EXPECT_FALSE(LeesVersleuteldeInlog("String73", "String31", true, gebruiker, wachtwoord));
}

TEST_F(RememberedLogin, AnExistingFileBecomesPrivate)
{
    TIniFile ini(GetLokaleIniNaam());
    ini.WriteString("Algemeen", "Andere", "waarde");
    // Starts from a file that group and others can read, so 0600 afterwards can only come from the
    // store.
    ASSERT_EQ(0, ::chmod(GetLokaleIniNaam().c_str(), 0644));
    SchrijfVersleuteldeInlog("String73", "String31", "jan", "geheim", true);
    struct stat st {};
    ASSERT_EQ(0, ::stat(GetLokaleIniNaam().c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    EXPECT_EQ("waarde", ini.ReadString("Algemeen", "Andere", ""));
}

TEST_F(RememberedLogin, RefusalsHandOutNothing)
{
    const std::string gisteren = DatumMinDagen(1, VandaagTekst());
    // The owner has to match in every case; the date counts only when negeerDatum is false.
    // Yesterday's login is thus refused in the second case and accepted in the third.
    struct Case { std::string eigenaar, datum; bool negeerDatum, ok; };
    const Case cases[] = {
        {GetWindowsGebruiker(), VandaagTekst(), false, true},
        {GetWindowsGebruiker(), gisteren, false, false},
        {GetWindowsGebruiker(), gisteren, true, true},
        {"iemand-anders", VandaagTekst(), false, false},
        {"iemand-anders", VandaagTekst(), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eigenaar + " " + c.datum);
        SchrijfZelf(c.eigenaar, c.datum);
        // Filled beforehand to show that a refusal empties both outputs rather than leaving them
        // untouched.
        std::string gebruiker = "x", wachtwoord = "x";
        EXPECT_EQ(c.ok, LeesVersleuteldeInlog("String73", "String31", c.negeerDatum, gebruiker, wachtwoord));
        EXPECT_EQ(c.ok ? "jan" : "", gebruiker);
        EXPECT_EQ(c.ok ? "geheim" : "", wachtwoord);
    }

    // A key that does not unscramble, and no key at all.
    TIniFile ini(GetLokaleIniNaam());
    // Without the outer characters and the prefix this leaves "kort", a key of four characters.
    ini.WriteString("Algemeen", "String31", "a#+-kort" "b");
    std::string gebruiker, wachtwoord;
    EXPECT_FALSE(LeesVersleuteldeInlog("String73", "String31", true, gebruiker, wachtwoord));
    ini.DeleteKey("Algemeen", "String31");
    EXPECT_FALSE(LeesVersleuteldeInlog("String73", "String31", true, gebruiker, wachtwoord));
}

TEST_F(RememberedLogin, NothingIsStoredWithoutTheTextScrambler)
{
    // Undoes what SetUp installed. Without a scrambler for the key, the login is not written
    // either.
    ZetTekstVersleuteling({});
    SchrijfVersleuteldeInlog("String73", "String31", "jan", "geheim", true);
    TIniFile ini(GetLokaleIniNaam());
    EXPECT_FALSE(ini.ValueExists("Algemeen", "String73"));
}

TEST_F(RememberedLogin, ASymlinkedSettingsFileGetsNoSecrets)
{
    // The local settings file is a link to a file that others may read.
    const std::filesystem::path lokaal = GetLokaleIniNaam();
    // The folder has to exist before the shared file and the link can be made in it.
    std::filesystem::create_directories(lokaal.parent_path());
    const std::filesystem::path doel = lokaal.parent_path() / "gedeeld.ini";
    {
        TIniFile gedeeld(doel.string());
        gedeeld.WriteString("Algemeen", "Andere", "waarde");
    }
    ASSERT_EQ(0, ::chmod(doel.c_str(), 0644));
    std::filesystem::create_symlink(doel, lokaal);

    SchrijfVersleuteldeInlog("String73", "String31", "jan", "geheim", true);

    // Either the secret lies in a private file, or nothing was written: never in a file others can read.
    struct stat st {};
    // lstat describes the link itself; stat would follow it and report on the shared file.
    ASSERT_EQ(0, ::lstat(lokaal.c_str(), &st));
    TIniFile ini(lokaal.string());
    if (S_ISLNK(st.st_mode)) {
        EXPECT_FALSE(ini.ValueExists("Algemeen", "String73"));
        EXPECT_FALSE(ini.ValueExists("Algemeen", "String31"));
    } else {
        EXPECT_EQ(0600u, st.st_mode & 0777u);
    }
    TIniFile gedeeld(doel.string());
    EXPECT_FALSE(gedeeld.ValueExists("Algemeen", "String73"));
    // The shared file has to keep its mode too: narrowing it through the link would shut out its
    // other readers.
    ASSERT_EQ(0, ::stat(doel.c_str(), &st));
    EXPECT_EQ(0644u, st.st_mode & 0777u);
}
