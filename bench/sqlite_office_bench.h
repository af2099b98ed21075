#pragma once

// What the benches on an office database share: timing in milliseconds, the median of the runs, a module
// connected to a new database file with the starting schema, and a measurement run on both engines.

#include "database/data_module.h"
#include "database/starting_schema.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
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

// Makes the database file and connects the module to it.
inline void VerbindSqlite(THlvDataModule& m, const std::string& bestand)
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
}

// Makes the database file, connects the module to it and lays down the starting schema.
inline void MaakSqliteKantoor(THlvDataModule& m, const std::string& bestand)
{
    VerbindSqlite(m, bestand);
    MaakStartSchema();
}

// The PostgreSQL test server's administrator login from the HALVORIN_TEST_PG* variables (empty host: none).
inline ado::ConnectParams ServerBeheerder()
{
    const auto env = [](const char* naam) {
        const char* v = std::getenv(naam);
        return std::string(v ? v : "");
    };
    ado::ConnectParams beheer;
    beheer.engine = ado::Engine::Postgres;
    beheer.host = env("HALVORIN_TEST_PGHOST");
    beheer.port = env("HALVORIN_TEST_PGPORT");
    beheer.user = env("HALVORIN_TEST_PGUSER");
    beheer.password = env("HALVORIN_TEST_PGPASSWORD");
    beheer.database = env("HALVORIN_TEST_PGDATABASE");
    return beheer;
}

// The value of an environment variable, empty when it is not set.
inline std::string Omgeving(const char* naam)
{
    const char* v = std::getenv(naam);
    return v ? v : "";
}

// Inserts rows of n columns in statements of perStatement rows; rij(i, waarden) appends row i's values.
template <typename F>
void VoegRijenToe(ado::Connection& v, const std::string& kop, int kolommen, int aantal, int perStatement, F&& rij)
{
    std::string plekken = "(";
    for (int k = 0; k < kolommen; ++k)
        plekken += k ? ",?" : "?";
    plekken += ")";
    for (int van = 0; van < aantal; van += perStatement) {
        std::string sql = kop + " VALUES ";
        std::vector<ado::Value> waarden;
        for (int i = van; i < std::min(aantal, van + perStatement); ++i) {
            sql += (i > van ? "," : "") + plekken;
            rij(i, waarden);
        }
        v.Execute(sql, waarden);
    }
}

// The program's data and settings folders inside the given temporary folder.
inline void PriveMappen(const QTemporaryDir& map)
{
    setenv("XDG_DATA_HOME", map.filePath("data").toStdString().c_str(), 1);
    setenv("XDG_CONFIG_HOME", map.filePath("config").toStdString().c_str(), 1);
}

// Runs the measurement on a module connected to a new, empty SQLite database file and then, when the
// HALVORIN_TEST_PG* variables name the PostgreSQL test server, on a module connected to a new, empty database
// there, which is dropped afterwards. The measurement gets the engine's name.
inline void OpBeideEngines(const std::function<void(THlvDataModule&, const char*)>& meet)
{
    {
        QTemporaryDir map;
        THlvDataModule m;
        VerbindSqlite(m, map.filePath("kantoor.db").toStdString());
        meet(m, "SQLite");
    }
    const ado::ConnectParams beheer = ServerBeheerder();
    if (beheer.port.empty()) {
        std::printf("PostgreSQL   skipped (no HALVORIN_TEST_PG* variables)\n");
        return;
    }
    auto b = ado::OpenConnection(beheer);
    const std::string db = "hv_bench_" + std::to_string(getpid());
    b->Execute("CREATE DATABASE " + db, {});
    {
        THlvDataModule m;
        m.ConStrInfo().ProviderType = 1;
        m.ConStrInfo().dbAuthentication = 4;
        m.ConStrInfo().DataSource = beheer.host + ":" + beheer.port;
        m.ConStrInfo().InitialCatalog = db;
        m.Verbind(beheer.user, beheer.password);
        meet(m, "PostgreSQL");
    }
    b->Execute("DROP DATABASE " + db, {});
}

} // namespace halvorin::bench
