#include "foundation/error_routine.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/user_interaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace halvorin;

namespace {

QStringList KnopTeksten(const QMessageBox& venster)
{
    QStringList teksten;
    for (QAbstractButton* b : venster.buttons())
        teksten << b->text();
    teksten.sort();
    return teksten;
}

// Runs `doe` on the modal window as soon as it is shown.
void BijModaalVenster(std::function<void(QWidget*)> doe)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, doe] {
        if (QWidget* venster = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            doe(venster);
        }
    });
    timer->start();
}

} // namespace

TEST(MessageDialogScreen, CaptionTextAndButtonsOfTheSet)
{
    struct Case { TMsgDlgType soort; TMsgDlgButtons knoppen; QString kop; QStringList knopTeksten; };
    const Case cases[] = {
        {mtError, 4, "Fout", {"OK"}},
        {mtConfirmation, 3, "Bevestigen", {"&Ja", "&Nee"}},
        {mtWarning, 68, "Waarschuwing", {"&Negeren", "OK"}},
        {mtInformation, mbJaNeeAnnuleren, "Informatie", {"&Ja", "&Nee", "Annuleren"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kop.toStdString());
        auto venster = MaakBerichtVenster("Materi\xEBle vaste activa\r\ntweede regel", c.soort, c.knoppen);
        EXPECT_EQ(c.kop, venster->windowTitle());
        EXPECT_EQ(QString::fromUtf8("Materi\xC3\xABle vaste activa\ntweede regel"), venster->text());
        QStringList verwacht = c.knopTeksten;
        verwacht.sort();
        EXPECT_EQ(verwacht, KnopTeksten(*venster));
    }
}

// Every way the system's texts break a line gives one break: carriage return plus line feed, the reverse (as
// in the fiscal unity's questions), and a lone carriage return or line feed; two breaks give an empty line.
TEST(MessageDialogScreen, EveryKindOfLineBreakBreaksTheLineOnce)
{
    const struct {
        const char* tekst;
        const char* scherm;
    } gevallen[] = {
        {"een\r\ntwee", "een\ntwee"},
        {"een\n\rtwee", "een\ntwee"},
        {"een\rtwee\ndrie", "een\ntwee\ndrie"},
        {"een\n\r\n\rtwee\n\rDoorgaan?", "een\n\ntwee\nDoorgaan?"},
        {"een\r\n\r\ntwee", "een\n\ntwee"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        auto venster = MaakBerichtVenster(g.tekst, mtConfirmation, mbOKAnnuleren);
        EXPECT_EQ(QString::fromLatin1(g.scherm), venster->text());
    }
}

TEST(MessageDialogScreen, ShownModallyAndAnswersTheButtonPressed)
{
    QtUserInteraction scherm;
    UserInteraction* vorige = InstallUserInteraction(&scherm);
    QString gezien;
    BijModaalVenster([&gezien](QWidget* w) {
        auto* venster = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(nullptr, venster);
        gezien = venster->windowTitle() + "|" + venster->text();
        for (QAbstractButton* b : venster->buttons())
            if (b->text() == "&Nee")
                b->click();
    });
    const int antwoord = MessageDialog("Wilt u doorgaan?", mtConfirmation, mbJaNee, 0);
    InstallUserInteraction(vorige);
    EXPECT_EQ(mrNo, antwoord);
    EXPECT_EQ("Bevestigen|Wilt u doorgaan?", gezien);
}

TEST(MessageDialogScreen, ErrorRoutineShowsTheErrorBoxWithOk)
{
    QtUserInteraction scherm;
    UserInteraction* vorige = InstallUserInteraction(&scherm);
    QString gezien;
    BijModaalVenster([&gezien](QWidget* w) {
        auto* venster = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(nullptr, venster);
        gezien = venster->windowTitle() + "|" + KnopTeksten(*venster).join(",");
        venster->buttons().first()->click();
    });
    // The log goes to a folder of this test; it does not exist, so the failure box with OK is shown.
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    const int antwoord = FoutMelding("Kon het bestand niet lezen");
    qunsetenv("XDG_DATA_HOME");
    InstallUserInteraction(vorige);
    EXPECT_EQ(mrOk, antwoord);
    EXPECT_EQ("Fout|OK", gezien);
}

TEST(ProgressScreen, MaximumClampedStepsAndNestedDisplayRestored)
{
    QtUserInteraction scherm;
    scherm.InitVoortgang("Buiten", 0, false);
    ASSERT_NE(nullptr, scherm.VoortgangBalk());
    EXPECT_EQ(1, scherm.VoortgangBalk()->maximum());
    scherm.InitVoortgang("Buiten", 100000, false);
    EXPECT_EQ(65534, scherm.VoortgangBalk()->maximum());

    scherm.InitVoortgang("Buiten", 10, true);
    scherm.ZetVoortgang(0);
    scherm.ZetVoortgang(0);
    EXPECT_EQ(2, scherm.VoortgangBalk()->value());

    scherm.InitVoortgang("Binnen", 5, false);
    scherm.ZetVoortgang(3);
    scherm.EindeVoortgang();
    EXPECT_EQ(nullptr, scherm.VoortgangVenster());

    scherm.ZetVoortgang(7);
    ASSERT_NE(nullptr, scherm.VoortgangBalk());
    EXPECT_EQ(10, scherm.VoortgangBalk()->maximum());
    EXPECT_EQ(2, scherm.VoortgangBalk()->value());
    EXPECT_EQ("Buiten", scherm.VoortgangVenster()->findChild<QLabel*>("LMelding")->text());
    EXPECT_FALSE(scherm.VoortgangVenster()->findChild<QPushButton*>("bbStop")->isHidden());
    scherm.EindeVoortgang();
}

TEST(ChoiceScreen, MandatoryChoiceAnswersTheFirstItemWhenClosed)
{
    QtUserInteraction scherm;
    BijModaalVenster([](QWidget* w) {
        EXPECT_EQ("Maak keuze", w->windowTitle());
        auto knoppen = w->findChildren<QRadioButton*>();
        ASSERT_EQ(2, knoppen.size());
        EXPECT_EQ("(niet gekozen)", knoppen[1]->text());
        EXPECT_FALSE(w->findChild<QPushButton*>("bbAnnuleren")->isVisibleTo(w));
        qobject_cast<QDialog*>(w)->reject();
    });
    std::string gekozen;
    EXPECT_EQ(0, scherm.MaakKeuze(std::string("Kies een soort"), "Soort", {"eerste", ""}, true, -1, gekozen));
    EXPECT_EQ("eerste", gekozen);
}

// OK is enabled as soon as an item is selected: a preselected one (the default, or the first of a mandatory
// choice) may be confirmed at once; without one, OK waits for a click on an item.
TEST(ChoiceScreen, APreselectedItemCanBeConfirmedWithOk)
{
    const struct {
        bool verplicht;
        int standaard;
        bool okAan;
        int antwoord;
    } gevallen[] = {
        {false, 0, true, 0},
        {false, 2, true, 2},
        {true, -1, true, 0},
        {false, -1, false, 1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(::testing::Message() << g.verplicht << " " << g.standaard);
        QtUserInteraction scherm;
        BijModaalVenster([g](QWidget* w) {
            auto* ok = w->findChild<QPushButton*>("bbOk");
            ASSERT_NE(nullptr, ok);
            EXPECT_EQ(g.okAan, ok->isEnabled());
            if (!g.okAan) {
                auto knoppen = w->findChildren<QRadioButton*>();
                ASSERT_EQ(3, knoppen.size());
                knoppen[1]->click();
                EXPECT_TRUE(ok->isEnabled());
            }
            ok->click();
        });
        std::string gekozen;
        EXPECT_EQ(g.antwoord, scherm.MaakKeuze(std::string("Dit bestand wordt momenteel bewerkt"), "Wat wilt u doen",
                                               {"Bestand niet openen", "Bestand als Alleen-lezen openen",
                                                "Bestand vrijgeven en openen"},
                                               g.verplicht, g.standaard, gekozen));
    }
}
