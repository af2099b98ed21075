// A dialog open over the main window while the user minimises that window and restores it, in the real program
// (in-process, offscreen, installed as the entry routine installs it): the window system hides and shows the
// dialog with its main window, the program loses and regains the activation; the dialog stays with what was
// typed in it, OK stores it, and the main window takes mouse clicks again afterwards.

#include "program_start.h"

#include "admin/ui/company_dialog.h"
#include "forms/column_grid.h"
#include "screens/ui/fixed_data_form.h"

#include <QApplicationStateChangeEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

#include <string>

namespace halvorin::testing {
namespace {

class GeminimaliseerdVenster : public TProgrammaStart<> {
protected:
    GeminimaliseerdVenster() : TProgrammaStart<>(TStartWijze{true, false}) {}
    void TearDown() override
    {
        ZetHoofdFormKlok(nullptr);
        TProgrammaStart<>::TearDown();
    }
};

// The application's activation as the platform reports it: the state change event and the signal the program
// follows.
void ApplicatieStaat(Qt::ApplicationState staat)
{
    QApplicationStateChangeEvent gebeurtenis(staat);
    QCoreApplication::sendEvent(qApp, &gebeurtenis);
    emit qGuiApp->applicationStateChanged(staat);
    QApplication::processEvents();
}

// The window system minimises (or restores) the main window, and with it the dialog that belongs to it, as a
// window manager does with a window's transient dialogs.
void ZetVensterStaat(QWidget* hoofd, QWidget* dialoog, Qt::WindowStates staat)
{
    for (QWidget* w : {hoofd, dialoog})
        w->setWindowState(staat);
    QApplication::processEvents();
}

void Stuur(QWidget* w, QEvent::Type soort)
{
    QEvent gebeurtenis(soort);
    QCoreApplication::sendEvent(w, &gebeurtenis);
    QApplication::processEvents();
}

// Bedrijfsgegevens > Wijzigen, a telephone number typed; the main window minimised and restored, the program
// deactivated and (more than the ten seconds later that the main window waits between two activations)
// activated again, first on the main window as the window manager may do; the dialog is still up with the
// number, more is typed, OK with the mouse stores it all; then a click on the main window reaches it.
TEST_F(GeminimaliseerdVenster, ADialogKeepsItsTypingThroughAMinimisedMainWindow)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte(QStringLiteral("Minimaal B.V."), QStringLiteral("812345678"), QStringLiteral("Minimaal 2021"));
    if (HasFatalFailure())
        return;
    double nu = 46000.0;
    ZetHoofdFormKlok([&nu] { return nu; });
    ASSERT_TRUE(hoofd.GaNaarPagina("Vaste gegevens"));
    QApplication::processEvents();
    auto* vast = dynamic_cast<TsubFrmVastgeg*>(hoofd.HuidigeSubForm());
    ASSERT_NE(vast, nullptr);
    QPointer<TdlgNAWBedrijven> geopend;
    std::string naHerstel;
    bool modaalNaHerstel = false;
    const bool gespeeld =
        SpeelTijdens({Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
                         geopend = &d;
                         KlikCel(d.kgTel1, 0, 0);
                         TypToetsen(QStringLiteral("020123"));
                         ZetVensterStaat(&hoofd, &d, Qt::WindowMinimized);
                         Stuur(&d, QEvent::WindowDeactivate);
                         ApplicatieStaat(Qt::ApplicationInactive);
                         nu += 11.0 / 86400.0;
                         ZetVensterStaat(&hoofd, &d, Qt::WindowNoState);
                         ApplicatieStaat(Qt::ApplicationActive);
                         Stuur(&hoofd, QEvent::WindowActivate);
                         Stuur(&d, QEvent::WindowActivate);
                         d.activateWindow();
                         (void)QTest::qWaitForWindowActive(&d, 2000);
                         ASSERT_FALSE(geopend.isNull());
                         modaalNaHerstel = QApplication::activeModalWidget() == &d && d.isVisible();
                         QLineEdit* editor = d.kgTel1->Editor();
                         naHerstel = editor ? editor->text().toStdString() : std::string();
                         // The user goes on where he was: the caret in the number.
                         KlikInEditor(d.kgTel1, static_cast<int>(naHerstel.size()));
                         TypToetsen(QStringLiteral("4567"));
                         DrukToets(Qt::Key_Tab);
                         Klik(d.bbOk);
                     })},
                     [&] { Klik(vast->btnWijzigen); });
    ASSERT_TRUE(gespeeld) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(modaalNaHerstel);
    EXPECT_EQ("020123", naHerstel);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE Telefoon = '0201234567'"))
        << ::testing::PrintToString(gebruiker_.meldingen);
    // No window is left blocking the main window: a click on the overview's link to Bedrijfsgegevens opens it.
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());
    bool weerOpen = false;
    EXPECT_TRUE(SpeelTijdens({Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
                                 weerOpen = true;
                                 Klik(d.bbCancel);
                             })},
                             [&] {
                                 hoofd.activateWindow();
                                 (void)QTest::qWaitForWindowActive(&hoofd, 2000);
                                 QTest::mouseClick(vast->btnWijzigen, Qt::LeftButton);
                             }));
    EXPECT_TRUE(weerOpen);
}

} // namespace
} // namespace halvorin::testing
