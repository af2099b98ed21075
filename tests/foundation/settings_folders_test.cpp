/*
 * Checks where the user, settings, help and ini paths land under a temporary home, and how the
 * chosen folder number steers them. That number is kept between calls, so the first test forgets
 * it before asking for any path.
 */
#include "foundation/settings_folders.h"

#include "common/temporary_home.h"

#include <gtest/gtest.h>

using namespace halvorin;

TEST(SettingsFolders, FollowTheTemporaryHome)
{
    halvorin::testing::TemporaryHome home;
    VergeetCSIDL();
    const std::string root = home.Home().string() + "/.local/share/Halvorin/";
    EXPECT_EQ(root, GetGebruikersMap());
    EXPECT_EQ(root + "Instellingen/", GetInstellingenMap());
    EXPECT_EQ(root + "Help/", GetHelpMap());
    EXPECT_EQ(root + "Instellingen/HalvorinLokaal.ini", GetLokaleIniNaam());
    EXPECT_EQ(home.System().string() + "/Halvorin/Halvorin.ini", GetAdminIniNaam());
    EXPECT_EQ(home.Program().string() + "/tests_foundation.ini", GetProgrammaIniNaam());
}

TEST(SettingsFolders, OnlyDocumentsRoamingAndLocalDataAreAccepted)
{
    halvorin::testing::TemporaryHome home;
    struct Case { int given; int kept; };
    // Of these numbers 5, 26 and 28 are kept; the others, 35 included, fall back to 28.
    const Case cases[] = {{5, 5}, {26, 26}, {28, 28}, {35, 28}, {16, 28}, {0, 28}, {-1, 28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        ZetCSIDL(c.given);
        EXPECT_EQ(c.kept, GetCSIDL());
    }
    // 26 moves the user folder to .config, whereas the test above finds it under .local/share.
    ZetCSIDL(26);
    EXPECT_EQ(home.Home().string() + "/.config/Halvorin/", GetGebruikersMap());
}
