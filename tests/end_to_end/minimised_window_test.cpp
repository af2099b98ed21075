// A dialog open over the main window while the user minimises that window and restores it, in the real program
// (in-process, offscreen, installed as the entry routine installs it): the window system hides and shows the
// dialog with its main window, the program loses and regains the activation; the dialog stays with what was
// typed in it and with the cursor where the user left it, OK stores it, and the main window takes mouse clicks
// again afterwards.

#include "program_start.h"

#include "admin/ui/company_dialog.h"
#include "forms/column_grid.h"
#include "forms/radio_group.h"
#include "screens/ui/fixed_data_director_dialog.h"
#include "screens/ui/fixed_data_form.h"

#include <QApplicationStateChangeEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <map>
#include <string>
#include <utility>

namespace halvorin::testing {
namespace {

class GeminimaliseerdVenster : public TProgrammaStart<> {
protected:
    GeminimaliseerdVenster() : TProgrammaStart<>(TStartWijze{true, false}) {}

    // A new return, the main window's clock in the test's hand (`nu_`), and its page "Vaste gegevens"; null (with
    // the failure) when the road stopped.
    TsubFrmVastgeg* NieuweAangifteOpVasteGegevens(TXqHoofdForm& hoofd)
    {
        NieuweAangifte(QStringLiteral("Minimaal B.V."), QStringLiteral("812345678"), QStringLiteral("Minimaal 2021"));
        if (HasFatalFailure())
            return nullptr;
        ZetHoofdFormKlok([this] { return nu_; });
        EXPECT_TRUE(hoofd.GaNaarPagina("Vaste gegevens"));
        QApplication::processEvents();
        auto* vast = dynamic_cast<TsubFrmVastgeg*>(hoofd.HuidigeSubForm());
        EXPECT_NE(vast, nullptr);
        return vast;
    }

    double nu_ = 46000.0;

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

// The events of a window and of the application that a minimise and a restore cause, counted as they arrive.
class TVensterGebeurtenissen : public QObject {
public:
    TVensterGebeurtenissen() { qApp->installEventFilter(this); }
    ~TVensterGebeurtenissen() override { qApp->removeEventFilter(this); }
    int Aantal(const QObject* object, QEvent::Type soort) const
    {
        const auto i = aantal_.find({object, soort});
        return i == aantal_.end() ? 0 : i->second;
    }

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        switch (gebeurtenis->type()) {
        case QEvent::WindowStateChange:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationStateChange:
            ++aantal_[{object, gebeurtenis->type()}];
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::map<std::pair<const QObject*, QEvent::Type>, int> aantal_;
};

// The order in which the platform reports a minimise and a restore: the application's state before the windows'
// activation (the X11 platform under a window manager), or the windows' activation first (other window managers,
// the Wayland platform).
enum class TVolgorde { ApplicatieEerst, VensterEerst };

std::string VolgordeNaam(const ::testing::TestParamInfo<TVolgorde>& info)
{
    return info.param == TVolgorde::ApplicatieEerst ? "ApplicatieEerst" : "VensterEerst";
}

// The user minimises the main window and, more than the ten seconds later that the main window waits between two
// activations, restores it, with the events in the `volgorde` given: the window states first (the dialog goes with
// its main window), then the application's state and the activation, one before the other. The offscreen platform
// deactivates no window by itself: meanwhile the window manager activates another window, as it does when a window
// is minimised. On the restore it activates `geactiveerd`: the main window, or the modal dialog that takes the
// activation over from the main window it blocks. Checks that every event of that road arrived.
void MinimaliseerEnHerstel(QWidget* hoofd, QWidget* dialoog, QWidget* geactiveerd, double& nu, TVolgorde volgorde)
{
    const bool applicatieEerst = volgorde == TVolgorde::ApplicatieEerst;
    TVensterGebeurtenissen gebeurtenissen;
    ZetVensterStaat(hoofd, dialoog, Qt::WindowMinimized);
    if (applicatieEerst)
        ApplicatieStaat(Qt::ApplicationInactive);
    QWidget ander;
    ander.show();
    ander.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&ander, 2000)) << ActiefVenster();
    EXPECT_FALSE(dialoog->isActiveWindow());
    if (!applicatieEerst)
        ApplicatieStaat(Qt::ApplicationInactive);
    nu += 11.0 / 86400.0;
    ZetVensterStaat(hoofd, dialoog, Qt::WindowNoState);
    if (applicatieEerst)
        ApplicatieStaat(Qt::ApplicationActive);
    geactiveerd->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialoog, 2000)) << ActiefVenster();
    if (!applicatieEerst)
        ApplicatieStaat(Qt::ApplicationActive);
    // The steps the activation posted are taken before the user's next key, as they are while he looks.
    QApplication::processEvents();
    for (const QWidget* venster : {hoofd, dialoog})
        EXPECT_EQ(2, gebeurtenissen.Aantal(venster, QEvent::WindowStateChange)) << venster->objectName().toStdString();
    EXPECT_EQ(1, gebeurtenissen.Aantal(dialoog, QEvent::WindowDeactivate));
    EXPECT_LE(1, gebeurtenissen.Aantal(dialoog, QEvent::WindowActivate));
    EXPECT_LE(2, gebeurtenissen.Aantal(qApp, QEvent::ApplicationStateChange));
}

// The text of a grid's cell as it shows, or of its editor while that is open.
std::string Tekst(TKolomGrid* grid)
{
    if (QLineEdit* editor = grid->Editor(); editor && editor->isVisible())
        return editor->text().toStdString();
    return grid->GetCells(0, grid->Model().GridRij(0));
}

// Bedrijfsgegevens > Wijzigen, a telephone number typed; the main window minimised and restored, the program
// deactivated and (more than the ten seconds later that the main window waits between two activations)
// activated again, first on the main window as the window manager may do; the dialog is still up with the
// number, more is typed, OK with the mouse stores it all; then a click on the main window reaches it.
TEST_F(GeminimaliseerdVenster, ADialogKeepsItsTypingThroughAMinimisedMainWindow)
{
    TXqHoofdForm& hoofd = Start();
    TsubFrmVastgeg* vast = NieuweAangifteOpVasteGegevens(hoofd);
    if (!vast)
        return;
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
                         nu_ += 11.0 / 86400.0;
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

// The tests below run in either order of the platform's events.
class GeminimaliseerdVensterVolgorde : public GeminimaliseerdVenster,
                                      public ::testing::WithParamInterface<TVolgorde> {};

// Bedrijfsgegevens > Wijzigen, typing in the company's name, the main window minimised and restored: the next key
// lands in the name, where the user left the cursor, and the client number (the dialog's first field) stays as it
// was.
TEST_P(GeminimaliseerdVensterVolgorde, ADialogKeepsItsCursorThroughAMinimisedMainWindow)
{
    TXqHoofdForm& hoofd = Start();
    TsubFrmVastgeg* vast = NieuweAangifteOpVasteGegevens(hoofd);
    if (!vast)
        return;
    std::string klantnummer;
    std::string naam;
    std::string klantnummerNaHerstel;
    const bool gespeeld =
        SpeelTijdens({Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
                         klantnummer = Tekst(d.kgKlantnummer);
                         KlikCel(d.kgbedrijfsnaam, 0, 0);
                         SelecteerWaardeNaKlik();
                         TypToetsen(QStringLiteral("Nieuw"));
                         MinimaliseerEnHerstel(&hoofd, &d, &d, nu_, GetParam());
                         TypToetsen(QStringLiteral(" B.V."));
                         naam = Tekst(d.kgbedrijfsnaam);
                         klantnummerNaHerstel = Tekst(d.kgKlantnummer);
                         Klik(d.bbCancel);
                     })},
                     [&] { Klik(vast->btnWijzigen); });
    ASSERT_TRUE(gespeeld) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ("Nieuw B.V.", naam);
    EXPECT_EQ(klantnummer, klantnummerNaHerstel);
}

// The same for a dialog beside the page (a director of a foreign taxpayer's return), which the main window hands
// the activation back to when it is restored: the initials keep what was typed and the next key lands in them,
// where the user was, not in the name (the first field) nor on the dialog itself, where it would be lost.
TEST_P(GeminimaliseerdVensterVolgorde, ADialogBesideThePageKeepsItsCursorThroughAMinimisedMainWindow)
{
    TXqHoofdForm& hoofd = Start();
    TsubFrmVastgeg* vast = NieuweAangifteOpVasteGegevens(hoofd);
    if (!vast)
        return;
    QTest::mouseClick(vast->rgCBiljet->Knop(1), Qt::LeftButton);   // "Ja": a foreign taxpayer
    QApplication::processEvents();
    ASSERT_TRUE(hoofd.GaNaarPagina("Bestuurders C-biljet"));
    QApplication::processEvents();
    Klik(vast->btnBewerken);
    TSpb2Dlg* d = vast->BestuurderDialoog();
    ASSERT_TRUE(d && QTest::qWaitForWindowActive(d, 2000)) << ActiefVenster();
    KlikCel(d->kgVoorletters, 0, 0);
    TypToetsen(QStringLiteral("J.K."));
    MinimaliseerEnHerstel(&hoofd, d, &hoofd, nu_, GetParam());
    // The cursor is back in the initials, after what was typed.
    QLineEdit* editor = d->kgVoorletters->Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor, QApplication::focusWidget());
    EXPECT_EQ("J.K.", editor->text().toStdString());
    EXPECT_FALSE(editor->hasSelectedText());
    TypToetsen(QStringLiteral("L."));
    EXPECT_EQ("J.K.L.", Tekst(d->kgVoorletters));
    EXPECT_EQ("", Tekst(d->kgNaam));
    // The user closes the dialog (its window's close button) before the program: with the dialog open the main
    // window does not close.
    EXPECT_TRUE(d->close());
    QApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Volgorden, GeminimaliseerdVensterVolgorde,
                         ::testing::Values(TVolgorde::ApplicatieEerst, TVolgorde::VensterEerst), VolgordeNaam);

} // namespace
} // namespace halvorin::testing
