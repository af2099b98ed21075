#pragma once

// A temporary home for tests: HOME and every folder variable of platform/folders point into a fresh
// temporary folder for the life of the object, and are put back afterwards. Tests run as separate
// processes, so the environment of one test never reaches another.
//
//   home/                 HOME (config in home/.config, data in home/.local/share)
//   system/               XDG_CONFIG_DIRS: the all-users application data
//   windows/              HALVORIN_WINDOWS_DIR: the Windows folder
//   program/              HALVORIN_PROGRAM_DIR: the program folder

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <QTemporaryDir>

namespace halvorin::testing {

class TemporaryHome {
public:
    TemporaryHome()
    {
        const std::filesystem::path root = Root();
        for (const char* sub : {"home", "system", "windows", "program"})
            std::filesystem::create_directories(root / sub);
        Set("HOME", root / "home");
        Set("XDG_CONFIG_DIRS", root / "system");
        Set("HALVORIN_WINDOWS_DIR", root / "windows");
        Set("HALVORIN_PROGRAM_DIR", root / "program");
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_DESKTOP_DIR"})
            Unset(name);
    }
    ~TemporaryHome()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    std::filesystem::path Root() const { return std::filesystem::path(dir_.path().toStdString()); }
    std::filesystem::path Home() const { return Root() / "home"; }
    std::filesystem::path System() const { return Root() / "system"; }
    std::filesystem::path Windows() const { return Root() / "windows"; }
    std::filesystem::path Program() const { return Root() / "program"; }

    void Set(const std::string& name, const std::filesystem::path& value)
    {
        Save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name)
    {
        Save(name);
        unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name)
    {
        if (saved_.count(name))
            return;
        const char* old = std::getenv(name.c_str());
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }

    QTemporaryDir dir_;
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace halvorin::testing
