// The planning of a return typed just before the office server stops, in the real program on a server of the
// test's own: the user types a workload on "Planning aangifte" and switches to another window while the server is
// down. He is told once that it was not stored, the figure stays on the page, and once the server is back the
// figure is stored when he comes back and leaves the field; it is never put back to what the database held.

#include "server_interruptions.h"

#include "foundation/str_types.h"
#include "workflow/status_object.h"
#include "workflow/ui/status_page_form.h"

#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QTest>

#include <string>

namespace halvorin::testing {
namespace {

// The window system tells the program that another program's window became active, or its own again.
void ApplicatieStaat(Qt::ApplicationState staat)
{
    QApplicationStateChangeEvent gebeurtenis(staat);
    QCoreApplication::sendEvent(qApp, &gebeurtenis);
    emit qGuiApp->applicationStateChanged(staat);
    QApplication::processEvents();
}

class PlanningOnderbreking : public Onderbreking {
protected:
    TsubFrmStatus* NaarPlanning()
    {
        EXPECT_TRUE(hoofd_->GaNaarPagina("Planning aangifte"));
        QApplication::processEvents();
        hoofd_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(hoofd_.get()));
        return dynamic_cast<TsubFrmStatus*>(hoofd_->HuidigeSubForm());
    }
    // The stored workload of the first task (Voorbereiden), in minutes, as the status object reads it.
    std::int32_t Werklast(std::int32_t aangifte)
    {
        TStatusObject s;
        s.VulstatusObject(aangifte, 0);
        return s.GetWerklast(0);
    }
    // The program's look brings the connection back after the server started again.
    void WachtOpVerbinding()
    {
        ado::Connection* verbinding = hoofd_->GetDataModule().Verbinding();
        ASSERT_NE(verbinding, nullptr);
        const std::uint64_t voor = verbinding->Reconnections();
        Kijk().setInterval(50);
        Kijk().start();
        ASSERT_TRUE(WachtAlsHetProgramma([&] { return verbinding->Reconnections() > voor; }, 60000));
        Kijk().stop();
    }
};

// The hours of the first task (Voorbereiden) typed, the field not yet left: one focus change to another window
// while the server is down gives one message, without a routine's name, and the figure stays; back at the window
// with the server up again, leaving the field stores it. Two rounds: one outage covering two focus changes,
// and a second round on the same page.
TEST_F(PlanningOnderbreking, AWorkloadTypedBeforeAnOutageIsStoredOnceTheServerIsBackAndNeverResetSilently)
{
    const int id = OpenAangifte();
    ASSERT_NE(0, id);
    Kijk().stop();
    const auto aangifte =
        static_cast<std::int32_t>(Beheer().Query("SELECT MAX(ID) FROM HlvAangifte", {}).rows[0][0].AsInteger());
    ASSERT_GT(aangifte, 0);

    struct Ronde {
        const char* uren;
        int focuswissels;   // focus changes while the server is down
    };
    for (const Ronde& ronde : {Ronde{"5", 1}, Ronde{"7", 2}}) {
        SCOPED_TRACE(ronde.uren);
        TsubFrmStatus* status = NaarPlanning();
        ASSERT_NE(status, nullptr);
        ASSERT_TRUE(status->PlanUren[0]->isEnabled());
        KlikCel(status->PlanUren[0], 0, 0);
        SelecteerWaardeNaKlik();
        TypToetsen(QString::fromLatin1(ronde.uren));

        ASSERT_TRUE(server_.Stop());
        for (int wissel = 0; wissel < ronde.focuswissels; ++wissel) {
            gebruiker_.meldingen.clear();
            ApplicatieStaat(Qt::ApplicationInactive);
            ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
            const std::string& melding = gebruiker_.meldingen[0];
            EXPECT_EQ(std::string::npos, melding.find("OnApplicationDeActivate")) << melding;
            EXPECT_EQ(std::string::npos, melding.find("Fout in")) << melding;
            EXPECT_NE(std::string::npos, melding.find("planning")) << melding;
            EXPECT_EQ(ronde.uren, TrimSpaties(status->PlanUren[0]->GetCells(0, 0)));
            if (wissel + 1 < ronde.focuswissels) {
                gebruiker_.meldingen.clear();
                ApplicatieStaat(Qt::ApplicationActive);
                EXPECT_EQ(ronde.uren, TrimSpaties(status->PlanUren[0]->GetCells(0, 0)));
            }
        }
        ASSERT_TRUE(server_.StartOpnieuw());
        WachtOpVerbinding();
        ASSERT_FALSE(HasFatalFailure());

        gebruiker_.meldingen.clear();
        ApplicatieStaat(Qt::ApplicationActive);
        hoofd_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(hoofd_.get()));
        EXPECT_EQ(ronde.uren, TrimSpaties(status->PlanUren[0]->GetCells(0, 0)));
        KlikCel(status->PlanMinuten[0], 0, 0);
        EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_EQ(std::stoi(ronde.uren) * 60, Werklast(aangifte));
        EXPECT_EQ(ronde.uren, TrimSpaties(status->PlanUren[0]->GetCells(0, 0)));
    }
}

// The window destroyed while the cursor is still in an hours field (the program ends without closing it first):
// the field is left while the window is whole, so what was typed is stored and nothing of a half-destroyed window
// is asked.
TEST_F(PlanningOnderbreking, AWindowDestroyedWithTheCursorInAnHoursFieldStoresWhatWasTyped)
{
    ASSERT_NE(0, OpenAangifte());
    Kijk().stop();
    const std::int64_t aangifte = Beheer().Query("SELECT MAX(ID) FROM HlvAangifte", {}).rows[0][0].AsInteger();
    TsubFrmStatus* status = NaarPlanning();
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(status->PlanUren[0]->isEnabled());
    KlikCel(status->PlanUren[0], 0, 0);
    SelecteerWaardeNaKlik();
    TypToetsen(QStringLiteral("3"));
    Gewijzigd = false;
    hoofd_.reset();
    QApplication::processEvents();
    EXPECT_EQ(3 * 60, Beheer()
                          .Query("SELECT MAX(Werklast) FROM HlvTaken WHERE AangifteID = " + std::to_string(aangifte), {})
                          .rows[0][0]
                          .AsInteger());
}

} // namespace
} // namespace halvorin::testing
