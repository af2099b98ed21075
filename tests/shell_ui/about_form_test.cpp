// The about form as splash and as about box, and the login dialog the entry routine installs.

#include "common/temporary_home.h"
#include "database/ui/login_dialog.h"
#include "foundation/ini_file.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/user_interaction.h"
#include "forms/modal_helpers.h"
#include "shell/database_start.h"
#include "shell/ui/about_form.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace halvorin {
namespace {

// Saves a picture of the widget beside the test program. The result of the save is not checked, so
// a failed write does not fail a test.
void Schermafdruk(QWidget& w, const char* naam)
{
    w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam)));
}

TEST(Splash, SettingZeroInTheWindowsFolderIniHidesIt)
{
    struct Geval {
        const char* inhoud;  // nullptr: no file
        int instelling;
        bool getoond;
    };
    // Only a readable 0 in the right section hides the splash. No file, a value that is no number
    // and a key in another section all give -1, and the splash is shown.
    const Geval gevallen[] = {
        {nullptr, -1, true},
        {"[Kelvra2022]\r\nSplashScreen=0\r\n", 0, false},
        {"[Kelvra2022]\r\nSplashScreen=1\r\n", 1, true},
        {"[Kelvra2022]\r\nSplashScreen=nee\r\n", -1, true},
        {"[Andere]\r\nSplashScreen=0\r\n", -1, true},
    };
    for (const Geval& g : gevallen) {
        // A new home for each case keeps the ini of one case from reaching the next.
        testing::TemporaryHome home;
        // The unnamed stream is closed at the end of its statement, so the text is on disk before
        // the setting is read.
        if (g.inhoud)
            std::ofstream(home.Windows() / "Halvorin.ini") << g.inhoud;
        EXPECT_EQ(g.instelling, LeesSplashScreenInstelling()) << (g.inhoud ? g.inhoud : "geen bestand");
        std::unique_ptr<TfrmAbout> splash(MaakSplash());
        EXPECT_EQ(g.getoond, splash->isVisible()) << (g.inhoud ? g.inhoud : "geen bestand");
    }
}

TEST(Splash, ShowsTheVersionLineAndClosesOnAKey)
{
    testing::TemporaryHome home;
    std::unique_ptr<TfrmAbout> splash(MaakSplash());
    ASSERT_TRUE(splash->isVisible());
    const std::string versie = splash->lbVersie->text().toStdString();
    // Searching backwards from position 0 can only match at the start, so this checks the prefix
    // and leaves the version number free.
    EXPECT_EQ(0u, versie.rfind("Database   Versie ", 0)) << versie;
    EXPECT_EQ(splash->Image1->width() + 4, splash->width());
    EXPECT_FALSE(splash->Label1->isVisible());
    EXPECT_FALSE(splash->Label2->isVisible());
    Schermafdruk(*splash, "shell_splash.png");
    QTest::keyClick(splash.get(), Qt::Key_Space);
    EXPECT_FALSE(splash->isVisible());
}

// The database upgrade at start-up shows its busy note and its steps on the splash: the step stays in sight.
TEST(Splash, TheUpgradesStepIsNotCoveredByItsBusyNote)
{
    testing::TemporaryHome home;
    QtUserInteraction qt;
    // The interaction object is local to the test, so the previous one must be put back before it
    // goes out of scope.
    UserInteraction* vorige = InstallUserInteraction(&qt);
    std::unique_ptr<TfrmAbout> splash(MaakSplash());
    ASSERT_TRUE(splash->isVisible());
    ToonBezigMet("Bijwerken van de database...");
    ToonSplashVoortgang(2, 5);
    // The label's own position is relative to its parent, while the frame of a top-level window is
    // in screen coordinates; the mapping makes the two comparable.
    const QRect stap(splash->lbVoortgang->mapToGlobal(QPoint(0, 0)), splash->lbVoortgang->size());
    EXPECT_EQ(QStringLiteral("Database bijwerken: stap 2 van 5"), splash->lbVoortgang->text());
    int notities = 0;
    for (QWidget* venster : QApplication::topLevelWidgets()) {
        const auto* label = venster->findChild<QLabel*>(QStringLiteral("LMelding"));
        // The note is recognised by its label and exact text, so the splash itself and other
        // windows are skipped.
        if (!venster->isVisible() || !label || label->text() != QStringLiteral("Bijwerken van de database..."))
            continue;
        ++notities;
        EXPECT_FALSE(venster->frameGeometry().intersects(stap))
            << venster->frameGeometry().y() << " " << stap.y();
    }
    // Without this count the test would pass when no note was shown at all, since the overlap
    // check would never run.
    EXPECT_EQ(1, notities);
    VerbergBezigMet();
    InstallUserInteraction(vorige);
}

TEST(Splash, CreditsScrollEndsWhenTheFormCloses)
{
    testing::TemporaryHome home;
    TfrmAbout about;
    about.show();
    // The timer can only fire while events are processed, and nothing else here does that, so the
    // form is closed from within lblCompanyClick. That the call returns shows that closing ends
    // the scroll.
    QTimer::singleShot(200, &about, [&] { about.close(); });
    about.lblCompanyClick();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(2, about.Image1->y());
}

// The about box has the frame of a dialog with the caption "Info"; the splash has none.
TEST(AboutBox, ShowsTheServiceAndConditionsLinesInAFramedWindow)
{
    testing::TemporaryHome home;
    bool gezien = false;
    Qt::WindowFlags vlaggen;
    QString kop;
    // The handler is set before the box opens, and it closes the box so that the test can go on.
    // It copies what it sees into the locals, which are checked afterwards.
    test::BijModaalVenster([&](QWidget* venster) {
        auto* about = qobject_cast<TfrmAbout*>(venster);
        ASSERT_NE(nullptr, about);
        gezien = about->Label1->isVisible() && about->Label2->isVisible();
        vlaggen = about->windowFlags();
        kop = about->windowTitle();
        Schermafdruk(*about, "shell_about_box.png");
        about->close();
    });
    ToonAboutBox(nullptr);
    // Stays false when the handler never ran, so a box that did not appear fails here too.
    EXPECT_TRUE(gezien);
    EXPECT_FALSE(vlaggen.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(vlaggen.testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(kop, QStringLiteral("Info"));
    // A form made directly, without ToonAboutBox, has the frameless style of the splash.
    TfrmAbout splash;
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST(LoginDialog, ScreenshotOfTheInstalledLogin)
{
    TfrmdbLogin login;
    login.setWindowTitle(QStringLiteral("Inloggen SQL-server"));
    login.show();
    // Lets the pending show and paint events run before the picture is taken.
    QApplication::processEvents();
    EXPECT_TRUE(login.bbOk->isVisible());
    Schermafdruk(login, "shell_login_dialog.png");
}

} // namespace
} // namespace halvorin
