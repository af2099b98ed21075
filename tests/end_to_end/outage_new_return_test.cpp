// Ctrl+N while the office server cannot be reached, on a login kind without document groups (kind 1: the login that
// the central settings file names): the program as its entry routine installs it says once, in Dutch, that the
// server cannot be reached, and the new-return wizard does not come, as on the login kinds with document groups.

#include "own_server_start.h"

#include <string>

namespace halvorin::testing {
namespace {

class StoringBijNieuw : public TEigenServerMetLoginSoortEen {};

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
    // No new return took its place: the open one stays open.
    EXPECT_TRUE(hoofd_->DocumentOpen());
}

} // namespace
} // namespace halvorin::testing
