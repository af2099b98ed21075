/*
 * Resolves per-user and system folders from environment variables, with fallbacks for when a
 * variable is unset or not absolute. SpecialFolder maps a CSIDL number to one of the private
 * lookups, which build on HomeFolder where they need a home. Lookups read the environment again on
 * each call, as nothing is cached. Paths are only computed here: no folder is created or checked
 * for existence, and an empty path means that no location was found.
 */
#include "platform/folders/special_folders.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace halvorin {

namespace fs = std::filesystem;

namespace {

// An environment variable's value when it holds an absolute path, else empty.
fs::path AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || value[0] != '/')
        return {};
    return fs::path(value);
}

// Keeps a lone "/" intact: "/home/u//" becomes "/home/u", while "/" stays as it is.
fs::path WithoutTrailingSeparator(fs::path path)
{
    std::string text = path.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return fs::path(text);
}

fs::path ConfigHome()
{
    fs::path dir = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    // Without the home check, an empty home would yield the relative path ".config", which depends
    // on the working directory.
    if (dir.empty() && !HomeFolder().empty())
        dir = HomeFolder() / ".config";
    return dir;
}

fs::path DataHome()
{
    fs::path dir = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (dir.empty() && !HomeFolder().empty())
        dir = HomeFolder() / ".local" / "share";
    return dir;
}

// The first absolute entry of $XDG_CONFIG_DIRS, else /etc/xdg.
fs::path FirstConfigDir()
{
    if (const char* value = std::getenv("XDG_CONFIG_DIRS")) {
        std::string_view rest(value);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            // For the last entry colon is npos, so substr takes all that remains. With
            // "conf:/opt/xdg:/etc/xdg" the relative "conf" is passed over and "/opt/xdg" is
            // returned.
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty() && entry.front() == '/')
                return fs::path(std::string(entry));
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
    }
    return fs::path("/etc/xdg");
}

// A user folder (desktop, documents): the environment variable, else the entry of user-dirs.dirs
// ("$HOME/..." or an absolute path), else the home folder with the usual name.
fs::path UserDir(const char* variable, const char* defaultName)
{
    fs::path dir = AbsoluteFromEnvironment(variable);
    if (!dir.empty())
        return dir;
    const fs::path home = HomeFolder();
    const fs::path config = ConfigHome();
    if (!config.empty()) {
        // If the file can't be opened, the first getline fails and the default name below applies.
        std::ifstream in(config / "user-dirs.dirs");
        std::string line;
        const std::string key = std::string(variable) + "=";
        while (std::getline(in, line)) {
            // The key must start the line and includes the "=", so commented or indented entries
            // don't match, nor do longer variable names.
            if (line.rfind(key, 0) != 0)
                continue;
            std::string value = line.substr(key.size());
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            // "$HOME/" is six characters, hence substr(6): "$HOME/Docs" with home "/home/u" gives
            // "/home/u/Docs". A value in neither accepted form is skipped and the search goes on.
            if (value.rfind("$HOME/", 0) == 0 && !home.empty())
                return home / value.substr(6);
            if (!value.empty() && value.front() == '/')
                return fs::path(value);
        }
    }
    if (home.empty())
        return {};
    return home / defaultName;
}

} // namespace

fs::path HomeFolder()
{
    fs::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty())
        return WithoutTrailingSeparator(home);
    // The passwd record lives in storage that a later lookup may overwrite, so its folder is
    // copied into a path at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return WithoutTrailingSeparator(fs::path(pw->pw_dir));
    return {};
}

fs::path SpecialFolder(int csidl)
{
    fs::path dir;
    switch (csidl) {
    case CSIDL_PERSONAL:
        dir = UserDir("XDG_DOCUMENTS_DIR", "Documents");
        break;
    case CSIDL_DESKTOPDIRECTORY:
        dir = UserDir("XDG_DESKTOP_DIR", "Desktop");
        break;
    case CSIDL_APPDATA:
        dir = ConfigHome();
        break;
    case CSIDL_LOCAL_APPDATA:
        dir = DataHome();
        break;
    case CSIDL_COMMON_APPDATA:
        dir = FirstConfigDir();
        break;
    case CSIDL_WINDOWS:
        dir = AbsoluteFromEnvironment("HALVORIN_WINDOWS_DIR");
        if (dir.empty())
            dir = FirstConfigDir();
        break;
    default:
        // An unknown number gives an empty path, the same result as a folder that can't be
        // determined.
        return {};
    }
    return dir.empty() ? dir : WithoutTrailingSeparator(dir);
}

fs::path WindowsFolder()
{
    return SpecialFolder(CSIDL_WINDOWS);
}

fs::path ProgramFile()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = fs::path("/usr/bin/halvorin");
    const fs::path moved = AbsoluteFromEnvironment("HALVORIN_PROGRAM_DIR");
    // The override replaces the folder only; the file name still comes from the running
    // executable, or from the fallback path if the link can't be read.
    if (!moved.empty())
        return WithoutTrailingSeparator(moved) / exe.filename();
    return exe;
}

fs::path ProgramFolder()
{
    return ProgramFile().parent_path();
}

fs::path TempFolder()
{
    const fs::path dir = AbsoluteFromEnvironment("TMPDIR");
    return dir.empty() ? fs::path("/tmp") : WithoutTrailingSeparator(dir);
}

} // namespace halvorin
