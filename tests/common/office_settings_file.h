#pragma once

// The settings of an office with a PostgreSQL server: the central settings file in the user's settings folder
// names the server and the database, the local settings name the file.

#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"

#include <filesystem>
#include <string>

namespace halvorin::testing {

// `server` is "host:port"; the settings file name the program keeps is forgotten, so that it reads the new one.
// `aanmelding` is the login kind; with a login given (kind 1) the file names the login the program uses.
inline void SchrijfCentraalPgBestand(const std::string& server, const std::string& database,
                                     const std::string& aanmelding = "4", const std::string& gebruiker = "",
                                     const std::string& wachtwoord = "")
{
    const std::string map = GetGebruikersMap() + "Instellingen/";
    std::filesystem::create_directories(map);
    const std::string centraal = map + "HalvorinNetwerk.ini";
    TIniFile c(centraal);
    c.WriteString("Algemeen", "ProviderType", "SQLSERVER");
    c.WriteString("Algemeen", "Provider", "PostgreSQL");
    c.WriteString("Algemeen", "dbAuthentication", aanmelding);
    c.WriteString("Algemeen", "DataSource", server);
    c.WriteString("Algemeen", "InitialCatalog", database);
    if (!gebruiker.empty()) {
        c.WriteString("Algemeen", "UserID", gebruiker);
        c.WriteString("Algemeen", "PassWord", wachtwoord);
    }
    TIniFile(GetLokaleIniNaam()).WriteString("Algemeen", "HalvorinNetwerk.ini", centraal);
    VergeetNetwerkIniNaam();
}

}  // namespace halvorin::testing
