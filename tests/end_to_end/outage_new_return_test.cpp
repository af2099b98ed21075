// Ctrl+N while the office server cannot be reached, on a login kind without document groups (kind 1: the login that
// the central settings file names): the program as its entry routine installs it says once, in Dutch, that the
// server cannot be reached, and the new-return wizard does not come, as on the login kinds with document groups.

#include "program_start.h"

#include "common/own_pg_server.h"
#include "common/test_environment.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"

#include <filesystem>
#include <string>

namespace halvorin::testing {
namespace {

class StoringBijNieuw : public TProgrammaStart<> {
protected:
    StoringBijNieuw() : TProgrammaStart<>(TStartWijze{true, false}) {}

    void SetUp() override
    {
        TProgrammaStart<>::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        HALVORIN_REQUIRE_PG(pg);
        (void)pg;
        ASSERT_TRUE(server_.Start());
        // The office's central settings file names the server with login kind 1 and the login to use.
        const std::string map = GetGebruikersMap() + "Instellingen/";
        std::filesystem::create_directories(map);
        const std::string centraal = map + "HalvorinNetwerk.ini";
        TIniFile c(centraal);
        c.WriteString("Algemeen", "ProviderType", "SQLSERVER");
        c.WriteString("Algemeen", "Provider", "PostgreSQL");
        c.WriteString("Algemeen", "dbAuthentication", "1");
        c.WriteString("Algemeen", "DataSource", "127.0.0.1:" + server_.Port());
        c.WriteString("Algemeen", "InitialCatalog", "halvorin_test");
        c.WriteString("Algemeen", "UserID", "halvorin_test");
        c.WriteString("Algemeen", "PassWord", "halvorin_test");
        TIniFile(GetLokaleIniNaam()).WriteString("Algemeen", "HalvorinNetwerk.ini", centraal);
        VergeetNetwerkIniNaam();
    }

    EigenServer server_;
};

TEST_F(StoringBijNieuw, CtrlNOnLoginKindOneSaysTheOutageAndOpensNoWizard)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1, hoofd_->GetDataModule().ConStrInfo().dbAuthentication);
    // While the server runs the wizard comes and makes the return.
    NieuweAangifte();
    if (HasFatalFailure())
        return;

    ASSERT_TRUE(server_.Stop());
    gebruiker_.meldingen.clear();
    // A window that comes (the wizard) fails the road.
    EXPECT_TRUE(ToetsInHoofd(Qt::Key_N, Qt::ControlModifier, {}));
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    const std::string& melding = gebruiker_.meldingen[0];
    EXPECT_EQ(0u, melding.find("Het maken van een nieuwe aangifte is niet gelukt.\r\n")) << melding;
    EXPECT_NE(std::string::npos, melding.find("geen verbinding met de databaseserver")) << melding;
    for (const char* vreemd : {"connection to server", "Connection refused", "()"})
        EXPECT_EQ(std::string::npos, melding.find(vreemd)) << melding;
    EXPECT_FALSE(hoofd_->DocumentOpen());
}

} // namespace
} // namespace halvorin::testing
