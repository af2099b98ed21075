/*
 * Tests turning free text into a single file name, and making a folder that only the current user
 * can enter. That folder lies under the runtime folder named in the environment, or under the
 * user's local data when the variable is absent. An existing folder is narrowed to mode 0700 if it
 * is a real one of this user; otherwise the result is empty and the reason is in the error text.
 */
#include "foundation/private_folder.h"

#include "common/temporary_home.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace halvorin {
namespace {

using testing::TemporaryHome;

namespace fs = std::filesystem;

TEST(VeiligeBestandsnaam, MakesOneComponentOrRefuses)
{
    // Each separator or reserved character becomes one underscore, and blanks at the ends go:
    // "../x" turns into ".._x", with its dots kept.
    const std::pair<std::string, std::string> gevallen[] = {
        {"Aangifte", "Aangifte"},
        {"../x", ".._x"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"  tab\tnaam  ", "tab_naam"},
        {"Caf\xE9 \x80", "Caf\xE9 \x80"},
    };
    for (const auto& [naam, verwacht] : gevallen) {
        SCOPED_TRACE(naam);
        EXPECT_EQ(verwacht, VeiligeBestandsnaam(naam).value_or("<geweigerd>"));
    }
    for (const char* naam : {"", "   ", ".", ".."})
        EXPECT_FALSE(VeiligeBestandsnaam(naam)) << naam;
    // Without a second argument the limit is 80 characters.
    EXPECT_EQ(std::string(80, 'a'), VeiligeBestandsnaam(std::string(100, 'a')));
    // The cut comes first and leaves "ab. "; trimming its end then gives "ab".
    EXPECT_EQ("ab", VeiligeBestandsnaam("ab. .cd", 4));   // no blank or dot at the cut end
}

class PriveMapTest : public ::testing::Test {
protected:
    fs::path Run() const { return home_.Root() / "run"; }
    TemporaryHome home_;
};

TEST_F(PriveMapTest, MadeWithMode0700UnderTheRuntimeFolderElseUnderLocalData)
{
    std::string fout;
    home_.Unset("XDG_RUNTIME_DIR");
    const std::string zonder = PriveSubmap("Kelvra2022", fout);
    EXPECT_EQ((home_.Home() / ".local/share/Halvorin/halvorin/Kelvra2022").string() + "/", zonder) << fout;

    fs::create_directory(Run());
    home_.Set("XDG_RUNTIME_DIR", Run());
    fs::create_directory(Run() / "halvorin");
    // Readable by group and others on purpose, so that PriveMap has something to narrow.
    fs::permissions(Run() / "halvorin", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ((Run() / "halvorin").string() + "/", PriveMap(fout)) << fout;
    EXPECT_EQ(fs::perms::owner_all, fs::status(Run() / "halvorin").permissions());   // narrowed
    EXPECT_EQ((Run() / "halvorin/Kelvra2022").string() + "/", PriveSubmap("Kelvra2022", fout));
    EXPECT_EQ(fs::perms::owner_all, fs::status(Run() / "halvorin/Kelvra2022").permissions());
    // A folder name is not repaired the way VeiligeBestandsnaam would do it: a name that needs
    // changing is refused.
    EXPECT_EQ("", PriveSubmap("../x", fout));
    EXPECT_EQ("Ongeldige mapnaam \"../x\"", fout);
}

TEST_F(PriveMapTest, LinkOrFolderOfAnotherUserIsRefused)
{
    fs::create_directory(Run());
    home_.Set("XDG_RUNTIME_DIR", Run());
    // The link gets an existing folder as target, so the refusal is due to the link and not to a
    // missing folder.
    fs::create_directory(home_.Root() / "elders");
    fs::create_directory_symlink(home_.Root() / "elders", Run() / "halvorin");
    std::string fout;
    EXPECT_EQ("", PriveMap(fout));
    EXPECT_EQ("Map " + (Run() / "halvorin").string() + " is geen gewone map", fout);

    if (::geteuid() != 0)
        return;   // only root can give a folder to another user
    // This removes the link itself, not the folder it points to, and frees the name for a real
    // folder.
    fs::remove(Run() / "halvorin");
    fs::create_directory(Run() / "halvorin");
    ASSERT_EQ(0, ::chown((Run() / "halvorin").c_str(), 65534, 65534));
    EXPECT_EQ("", PriveMap(fout));
    EXPECT_EQ("Map " + (Run() / "halvorin").string() + " is niet van deze gebruiker", fout);
}

} // namespace
} // namespace halvorin
