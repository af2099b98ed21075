// Ctrl+O while the office server cannot be reached, with a return open and with none: Esc in "Openen aangifte"
// closes the dialog without a list and without a message; a search that needs the server says once, in Dutch, that
// the server cannot be reached and what to do, and nothing about the planning of a return.

#include "own_server_start.h"

#include "admin/ui/quick_search_dialog.h"

#include <QLineEdit>
#include <QTest>

#include <string>

namespace halvorin::testing {
namespace {

class StoringBijOpenen : public TEigenServerMetLoginSoortEen {};

TEST_F(StoringBijOpenen, CtrlOWhileTheServerIsDownSaysOnlyThatTheServerCannotBeReached)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    for (const bool metAangifte : {true, false}) {
        SCOPED_TRACE(metAangifte ? "a return open" : "no return open");
        if (!metAangifte) {
            ASSERT_TRUE(server_.StartOpnieuw());
            ASSERT_TRUE(Voer("kqSluitenAangifte", {}));
            ASSERT_FALSE(hoofd_->DocumentOpen());
        }
        ASSERT_TRUE(server_.Stop());

        // Esc: the dialog closes; no list comes (a window that comes fails the road) and nothing is said.
        gebruiker_.meldingen.clear();
        EXPECT_TRUE(ToetsInHoofd(Qt::Key_O, Qt::ControlModifier, {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) {
                                     QTest::keyClick(z.LabeledEdit1, Qt::Key_Escape);
                                 })}));
        EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);

        // A search: one message, the server's outage in Dutch with what to do.
        gebruiker_.meldingen.clear();
        ToetsInHoofd(Qt::Key_O, Qt::ControlModifier,
                     {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) {
                          QTest::keyClicks(z.LabeledEdit1, QStringLiteral("Anker"));
                          QTest::keyClick(z.LabeledEdit1, Qt::Key_Return);
                      }),
                      Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) { QTest::keyClick(z.LabeledEdit1, Qt::Key_Escape); })});
        ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
        const std::string& melding = gebruiker_.meldingen[0];
        EXPECT_NE(std::string::npos, melding.find("geen verbinding met de databaseserver")) << melding;
        EXPECT_NE(std::string::npos, melding.find("probeer het opnieuw")) << melding;
        for (const char* vreemd : {"Planmaand", "connection to server", "Connection refused", "()"})
            EXPECT_EQ(std::string::npos, melding.find(vreemd)) << melding;
        EXPECT_EQ(metAangifte, hoofd_->DocumentOpen());
    }
}

} // namespace
} // namespace halvorin::testing
