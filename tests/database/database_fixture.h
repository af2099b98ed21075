#pragma once

// One fixture for the database tests on both engines: an SQLite file in a temporary folder, or a fresh
// database on the PostgreSQL test server. Each test gets its own database, so tests run in parallel.
// What the engines do differently is declared here, once.

#include "common/pg_test_database.h"
#include "common/test_environment.h"
#include "database/data_module.h"
#include "foundation/settings_folders.h"
#include "foundation/user_interaction.h"
#include "platform/ado/ado_connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace halvorin::testing {

enum class TestEngine { Sqlite, Postgres };

struct EngineVerschillen {
    // PostgreSQL texts cannot hold the NUL character: such a text is refused, never cut short.
    bool bewaartNulInTekst;
};

inline EngineVerschillen VerschillenVan(TestEngine e)
{
    return e == TestEngine::Sqlite ? EngineVerschillen{true} : EngineVerschillen{false};
}

inline std::string EngineNaam(const ::testing::TestParamInfo<TestEngine>& info)
{
    return info.param == TestEngine::Sqlite ? "SQLite" : "PostgreSQL";
}

class DatabaseTest : public ::testing::TestWithParam<TestEngine> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(map_.isValid());
        // Settings and logs of the program go to the temporary folder.
        setenv("XDG_DATA_HOME", map_.filePath("data").toStdString().c_str(), 1);
        setenv("XDG_CONFIG_HOME", map_.filePath("config").toStdString().c_str(), 1);
        std::filesystem::create_directories(GetInstellingenMap());
        verschillen_ = VerschillenVan(GetParam());
        if (GetParam() == TestEngine::Sqlite) {
            bestand_ = map_.filePath("kantoor.db").toStdString();
            ado::ConnectParams p;
            p.databaseFile = bestand_;
            p.createIfMissing = true;
            ado::OpenConnection(p);
        } else {
            auto server = FindPgTestServer();
            if (!server) {
                if (InCi())
                    FAIL() << "no PostgreSQL test server (run the tests through scripts/test)";
                GTEST_SKIP() << "no PostgreSQL test server (run the tests through scripts/test)";
            }
            pg_ = *server;
            database_ = NieuweTestDatabaseNaam("hv_");
            beheer_ = ado::OpenConnection(ServerParameters(pg_.database));
            beheer_->Execute("CREATE DATABASE " + database_, {});
        }
    }

    void TearDown() override
    {
        module_.reset();
        if (beheer_)
            VerwijderDatabase();
    }

    void VerwijderDatabase()
    {
        VerwijderTestDatabase(*beheer_, database_);
    }

    ado::ConnectParams ServerParameters(const std::string& database) const
    {
        return PgServerParameters(pg_, database);
    }

    // Removes a login made by a test, after its sessions have ended (ending them needs rights the test
    // account lacks), together with the test database.
    void VerwijderRol(const std::string& rol)
    {
        module_.reset();
        VerwijderDatabase();
        beheer_->Execute("DROP ROLE " + rol, {});
    }

    // A direct connection to the test database, beside the module's.
    std::unique_ptr<ado::Connection> Direct() const
    {
        if (GetParam() == TestEngine::Sqlite) {
            ado::ConnectParams p;
            p.databaseFile = bestand_;
            return ado::OpenConnection(p);
        }
        return ado::OpenConnection(ServerParameters(database_));
    }

    // The connection data of the test database as the settings give them.
    TConStrInfo Velden() const
    {
        TConStrInfo v;
        if (GetParam() == TestEngine::Sqlite) {
            v.ProviderType = 0;
            v.dbAuthentication = 2;
            v.DataSource = bestand_;
        } else {
            v.ProviderType = 1;
            v.dbAuthentication = 4;
            v.DataSource = pg_.host + ":" + pg_.port;
            v.InitialCatalog = database_;
        }
        return v;
    }

    // A module logged in to the test database.
    THlvDataModule& Module()
    {
        if (!module_) {
            module_ = std::make_unique<THlvDataModule>();
            module_->ConStrInfo() = Velden();
            module_->Verbind(GetParam() == TestEngine::Sqlite ? "" : pg_.user,
                             GetParam() == TestEngine::Sqlite ? "" : pg_.password);
        }
        return *module_;
    }

    bool OpPostgres() const { return GetParam() == TestEngine::Postgres; }

    QTemporaryDir map_;
    EngineVerschillen verschillen_{};
    std::string bestand_;
    PgTestServer pg_;
    std::string database_;
    std::unique_ptr<ado::Connection> beheer_;
    std::unique_ptr<THlvDataModule> module_;
    ScopedRecordingInteraction scherm_;
};

#define HALVORIN_BEIDE_ENGINES(suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(Engines, suite,                                                                 \
                             ::testing::Values(::halvorin::testing::TestEngine::Sqlite,                     \
                                               ::halvorin::testing::TestEngine::Postgres),                  \
                             ::halvorin::testing::EngineNaam)

} // namespace halvorin::testing
