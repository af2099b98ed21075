#pragma once

// A temporary home for a test: HOME and the folders the settings files are found in point into a fresh
// temporary folder for the lifetime of the object, and are put back afterwards.

#include "foundation/settings_folders.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TemporaryHome {
public:
    TemporaryHome()
    {
        const std::string root = dir_.path().toStdString();
        Zet("HOME", root + "/home");
        Zet("XDG_DATA_HOME", root + "/home/.local/share");
        Zet("XDG_CONFIG_HOME", root + "/home/.config");
        Zet("XDG_CONFIG_DIRS", root + "/etc/xdg");
        Zet("HALVORIN_WINDOWS_DIR", root + "/windows");
        Zet("HALVORIN_PROGRAM_DIR", root + "/programma");
        for (const char* map : {"/home/.local/share/Halvorin/Instellingen", "/home/.config", "/etc/xdg/Halvorin",
                                "/windows", "/programma"})
            std::filesystem::create_directories(root + map);
        halvorin::VergeetCSIDL();
        halvorin::ZetCSIDL(28);
    }
    ~TemporaryHome()
    {
        for (auto it = vorige_.rbegin(); it != vorige_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
        halvorin::VergeetCSIDL();
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    // A path inside the temporary folder.
    std::string Pad(const std::string& relatief) const { return dir_.path().toStdString() + "/" + relatief; }

private:
    void Zet(const std::string& naam, const std::string& waarde)
    {
        const char* oud = std::getenv(naam.c_str());
        vorige_.emplace_back(naam, oud ? std::optional<std::string>(oud) : std::nullopt);
        ::setenv(naam.c_str(), waarde.c_str(), 1);
    }

    QTemporaryDir dir_;
    std::vector<std::pair<std::string, std::optional<std::string>>> vorige_;
};
