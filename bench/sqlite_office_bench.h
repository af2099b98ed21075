#pragma once

// What the benches on an SQLite office database share: timing in milliseconds, the median of the runs, and
// a module connected to a new database file with the starting schema.

#include "database/data_module.h"
#include "database/starting_schema.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace halvorin::bench {

inline double Ms(std::chrono::steady_clock::time_point van)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - van).count();
}

inline double Mediaan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Makes the database file, connects the module to it and lays down the starting schema.
inline void MaakSqliteKantoor(THlvDataModule& m, const std::string& bestand)
{
    {
        ado::ConnectParams p;
        p.databaseFile = bestand;
        p.createIfMissing = true;
        ado::OpenConnection(p);
    }
    m.ConStrInfo().ProviderType = 0;
    m.ConStrInfo().dbAuthentication = 2;
    m.ConStrInfo().DataSource = bestand;
    m.Verbind("", "");
    MaakStartSchema();
}

} // namespace halvorin::bench
