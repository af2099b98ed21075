/*
 * Checks how folder ids become paths, all inside a temporary home directory. The tests go from the
 * default places to environment variables and then to the desktop's own user-dirs.dirs file. Each
 * test creates its TemporaryHome before its first lookup, because the answers depend on the
 * environment at that moment.
 */
#include "platform/folders/special_folders.h"

#include "common/temporary_home.h"

#include <fstream>

#include <gtest/gtest.h>

using namespace halvorin;
namespace fs = std::filesystem;

TEST(SpecialFolders, EachIdFollowsTheTemporaryHome)
{
    halvorin::testing::TemporaryHome home;
    struct Case { int csidl; fs::path expected; };
    // The last two rows hold ids that the lookup doesn't support; they give an empty path and not
    // an error.
    const Case cases[] = {
        {CSIDL_PERSONAL, home.Home() / "Documents"},
        {CSIDL_DESKTOPDIRECTORY, home.Home() / "Desktop"},
        {CSIDL_APPDATA, home.Home() / ".config"},
        {CSIDL_LOCAL_APPDATA, home.Home() / ".local" / "share"},
        {CSIDL_COMMON_APPDATA, home.System()},
        {CSIDL_WINDOWS, home.Windows()},
        {0, fs::path()},
        {37, fs::path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csidl);
        EXPECT_EQ(c.expected, SpecialFolder(c.csidl));
    }
    EXPECT_EQ(home.Windows(), WindowsFolder());
    EXPECT_EQ(home.Program(), ProgramFolder());
    EXPECT_EQ(home.Program() / "tests_platform_folders", ProgramFile());
}

TEST(SpecialFolders, VariablesMoveFoldersAndRelativeValuesAreIgnored)
{
    halvorin::testing::TemporaryHome home;
    // The slash at the end must be gone from the answer. The relative value on the next line is
    // ignored, so that folder falls back to .config in the home directory.
    home.Set("XDG_DATA_HOME", home.Root() / "data/");
    home.Set("XDG_CONFIG_HOME", fs::path("relative/config"));
    home.Set("XDG_CONFIG_DIRS", fs::path("relative:") / (home.Root() / "second"));
    home.Unset("HALVORIN_WINDOWS_DIR");
    EXPECT_EQ(home.Root() / "data", SpecialFolder(CSIDL_LOCAL_APPDATA));
    EXPECT_EQ(home.Home() / ".config", SpecialFolder(CSIDL_APPDATA));
    EXPECT_EQ(home.Root() / "second", SpecialFolder(CSIDL_COMMON_APPDATA));
    EXPECT_EQ(home.Root() / "second", WindowsFolder());
}

TEST(SpecialFolders, UserDirsFileNamesDesktopAndDocuments)
{
    halvorin::testing::TemporaryHome home;
    fs::create_directories(home.Home() / ".config");
    std::ofstream(home.Home() / ".config" / "user-dirs.dirs")
        << "# written by the desktop\n"
        << "XDG_DESKTOP_DIR=\"$HOME/Bureaublad\"\n"
        << "XDG_DOCUMENTS_DIR=\"" << (home.Root() / "docs").string() << "\"\n";
    EXPECT_EQ(home.Home() / "Bureaublad", SpecialFolder(CSIDL_DESKTOPDIRECTORY));
    EXPECT_EQ(home.Root() / "docs", SpecialFolder(CSIDL_PERSONAL));
    // The variable goes before the line in the file, which gave Bureaublad a moment ago.
    home.Set("XDG_DESKTOP_DIR", home.Root() / "elsewhere");
    EXPECT_EQ(home.Root() / "elsewhere", SpecialFolder(CSIDL_DESKTOPDIRECTORY));
}
