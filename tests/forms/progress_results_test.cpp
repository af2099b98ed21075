// The progress display on the caller's own bar and in its own window, and the results window.

#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "modal_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <fstream>

namespace halvorin::test {
namespace {

// Runs the progress display and the results windows for real and looks at the widgets they show.
// The fixture installs its own QtUserInteraction and puts the previous one back afterwards.
// Progress goes through scherm, to a bar coupled with KoppelVoortgangBalk or else to a window of
// its own. The results functions block in a modal window, so a test first hands BijModaalVenster a
// callback, which inspects the window and has to close it before the call returns. What the
// callback saw is kept in locals and checked after that.
class SchermInteractie : public ::testing::Test {
protected:
    // scherm is declared before vorige_ and so exists before its address is passed on. The return
    // value is the interaction that was installed until now.
    SchermInteractie() : vorige_(InstallUserInteraction(&scherm)) {}
    // The previous interaction goes back before scherm is destroyed, so the installed pointer does
    // not outlive its object.
    ~SchermInteractie() override
    {
        scherm.EindeVoortgang();
        OntkoppelVoortgangBalk();
        InstallUserInteraction(vorige_);
    }
    QtUserInteraction scherm;

private:
    UserInteraction* vorige_;
};

// Searches the whole tree below the window for the exact text and returns the first match, or
// nullptr when no button has it. The callers click the result directly, so a changed caption must
// be changed in the test too.
QPushButton* Knop(QWidget* venster, const QString& tekst)
{
    for (QPushButton* b : venster->findChildren<QPushButton*>())
        if (b->text() == tekst)
            return b;
    return nullptr;
}

TEST_F(SchermInteractie, RegisteredBarShowsProgressThereAndTheWindowStaysHidden)
{
    QWidget eigen;
    auto* balk = new QProgressBar(&eigen);
    auto* label = new QLabel(QStringLiteral("Klaar voor de start"), &eigen);
    auto* stop = new QPushButton(QStringLiteral("Stop"), &eigen);
    eigen.show();
    // Coupled before the start, so InitVoortgang uses these three widgets and makes no window.
    KoppelVoortgangBalk(balk, label, stop);

    scherm.InitVoortgang("Bezig met rekenen", 10, true);
    EXPECT_EQ(nullptr, scherm.VoortgangVenster());
    EXPECT_EQ(QStringLiteral("Bezig met rekenen"), label->text());
    EXPECT_TRUE(balk->isVisible());
    EXPECT_TRUE(stop->isVisible());
    scherm.ZetVoortgang(0);
    scherm.ZetVoortgang(4);
    EXPECT_EQ(4, balk->value());

    scherm.InitVoortgang("Zonder stop", 0, false);
    EXPECT_FALSE(stop->isVisible());
    // A total of 0 becomes a maximum of 1. A QProgressBar with both its minimum and maximum at 0
    // would show a busy indicator instead.
    EXPECT_EQ(1, balk->maximum());

    // Ended, the next step brings the display back with the text the label had before the last start.
    scherm.EindeVoortgang();
    EXPECT_FALSE(balk->isVisible());
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(stop->isVisible());
    scherm.ZetVoortgang(0);
    EXPECT_TRUE(balk->isVisible());
    EXPECT_EQ(QStringLiteral("Bezig met rekenen"), label->text());
    // The maximum and the stop button come back from the first start as well: 10 with a button,
    // not the 1 without a button of "Zonder stop".
    EXPECT_EQ(10, balk->maximum());
    EXPECT_TRUE(stop->isVisible());
    EXPECT_EQ(nullptr, scherm.VoortgangVenster());
}

TEST_F(SchermInteractie, ModalDialogShowsProgressOnlyOnARegisteredBar)
{
    bool zonderBalk = true;
    // No step gives -1, so the 3 expected below also proves that the callback ran.
    int opEigenBalk = -1;
    BijModaalVenster([&](QWidget* venster) {
        scherm.InitVoortgang("Tijdens een dialoog", 5, false);
        zonderBalk = scherm.VoortgangVenster() == nullptr;
        auto* balk = new QProgressBar(venster);
        KoppelVoortgangBalk(balk, nullptr, nullptr);
        scherm.InitVoortgang("Tijdens een dialoog", 5, false);
        scherm.ZetVoortgang(3);
        opEigenBalk = balk->value();
        // The bar is a child of the dialog and is destroyed with it, so it is uncoupled while it
        // still exists.
        OntkoppelVoortgangBalk();
        qobject_cast<QDialog*>(venster)->reject();
    });
    QDialog dialoog;
    dialoog.exec();
    EXPECT_TRUE(zonderBalk);
    EXPECT_EQ(3, opEigenBalk);
}

TEST_F(SchermInteractie, ProgressWindowWidensWithItsTextAndStopRunsTheStopAction)
{
    scherm.InitVoortgang("Kort", 10, true);
    ASSERT_NE(nullptr, scherm.VoortgangVenster());
    const int smal = scherm.VoortgangVenster()->width();
    EXPECT_EQ(412, smal);
    scherm.InitVoortgang("Bezig met het inlezen van de jaarstukken van alle dochtermaatschappijen van de fiscale "
                         "eenheid",
                         10, true);
    QWidget* venster = scherm.VoortgangVenster();
    auto* label = venster->findChild<QLabel*>(QStringLiteral("LMelding"));
    EXPECT_GT(venster->width(), smal);
    // The window grows by exactly what the label grows past its 300 pixels: a label of 500 gives a
    // window of 412 + 200 = 612.
    EXPECT_EQ(venster->width() - smal, label->width() - 300);

    int gestopt = 0;
    scherm.ZetStopActie([&gestopt] { ++gestopt; });
    auto* stop = venster->findChild<QPushButton*>(QStringLiteral("bbStop"));
    ASSERT_TRUE(stop->isVisible());
    // The button has moved along with the wider label and may at the earliest start on the label's
    // last pixel column.
    EXPECT_GE(stop->x(), label->x() + label->width() - 1);
    scherm.ZetVoortgang(6);
    stop->click();
    EXPECT_EQ(1, gestopt);
    EXPECT_TRUE(BewaarBeeld(venster, QStringLiteral("voortgang.png")));
}

TEST_F(SchermInteractie, ResultsSplitAtCarriageReturnWithoutTabs)
{
    QString getoond;
    QString kop;
    BijModaalVenster([&](QWidget* venster) {
        getoond = venster->findChild<QPlainTextEdit*>(QStringLiteral("mResults"))->toPlainText();
        kop = venster->windowTitle();
        qobject_cast<QDialog*>(venster)->accept();
    });
    // The carriage return makes two lines of "a\rb", and the tab is dropped without a blank in its
    // place, so "x\ty" becomes "xy". The heading comes first as a line of its own; the title keeps
    // its trailing blank.
    ToonResultaten({"a\rb", "x\ty"}, "Resultaten ", std::string("Kop een"), std::nullopt);
    EXPECT_EQ(QStringLiteral("Kop een\na\nb\nxy"), getoond);
    EXPECT_EQ(QStringLiteral("Resultaten "), kop);
}

TEST_F(SchermInteractie, WideResultsTakeTheMonitorLessEightyAtLeftEighty)
{
    const QRect monitor = QGuiApplication::primaryScreen()->geometry();
    QRect gezien;
    BijModaalVenster([&](QWidget* venster) {
        gezien = venster->geometry();
        qobject_cast<QDialog*>(venster)->accept();
    });
    ToonResultatenLijst({std::string(600, 'W'), "kort"}, "Breed");
    // On a monitor 800 wide this gives a window of 720 at x 80, which ends at the monitor's right
    // edge.
    EXPECT_EQ(monitor.width() - 80, gezien.width());
    EXPECT_EQ(monitor.left() + 80, gezien.left());

    // A short list is centred by its own size and then held at the minimum size.
    BijModaalVenster([&](QWidget* venster) {
        gezien = venster->geometry();
        qobject_cast<QDialog*>(venster)->accept();
    });
    ToonResultatenLijst({"een", "twee", "drie"}, "Smal");
    EXPECT_EQ(QSize(400, 200), gezien.size());
    // The position is worked out before the minimum size applies. On a monitor 800 high, a list
    // needing 100 gets its top at (800 - 100) / 2 = 350, below the 300 that centring the final 200
    // would give.
    EXPECT_GT(gezien.top(), monitor.top() + (monitor.height() - 200) / 2);
}

// Every line of the results is seen whole, to its last character: the window fits a line that the monitor has
// room for, and a longer one (a staff member's "FOUT - U mag deze aangifte niet vrijgeven ..." after the file name
// column) wraps at the window's edge.
TEST_F(SchermInteractie, EveryResultLineIsSeenWholeFittedOrWrapped)
{
    // Twelve characters and 32 blanks, so the text of the second column starts after 44
    // characters.
    const std::string naamKolom = "  doc13.v22a" + std::string(32, ' ');
    struct Geval {
        const char* naam;
        std::string regel;
        bool omgebroken;
    };
    const Geval gevallen[] = {
        {"a line the monitor has room for", naamKolom + "Vrijgegeven", false},
        {"the line of a return a staff member may not release",
         naamKolom + " FOUT - U mag deze aangifte niet vrijgeven: Kees de Vries heeft haar in gebruik, en alleen "
                     "de beheerder van de database geeft aangiften van anderen vrij",
         true},
        {"a line wider than the monitor without blanks", std::string(400, 'W'), true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        bool gezien = false;
        BijModaalVenster([&](QWidget* venster) {
            auto* memo = venster->findChild<QPlainTextEdit*>(QStringLiteral("mResults"));
            ASSERT_NE(nullptr, memo);
            // Lets the pending resize and layout events run first, since the scroll range and the
            // number of rows depend on the final width.
            QApplication::processEvents();
            // A maximum of 0 means there is nothing to scroll to, so no text lies past the right
            // edge.
            EXPECT_EQ(0, memo->horizontalScrollBar()->maximum());
            // Wrapped: the line takes more than one row on the screen.
            const QTextBlock blok = memo->document()->findBlockByNumber(2);
            EXPECT_EQ(g.omgebroken, blok.layout()->lineCount() > 1) << blok.layout()->lineCount();
            if (g.regel.find("FOUT") != std::string::npos) {
                EXPECT_TRUE(BewaarBeeld(venster, QStringLiteral("resultaten_omgebroken.png")));
            }
            gezien = true;
            qobject_cast<QDialog*>(venster)->accept();
        });
        ToonResultaten({g.regel}, "Vrijgegeven aangiften", std::string("Naam"), std::string("Resultaat"));
        // Without this, a callback that never ran would pass unnoticed, as the checks inside it
        // would not run either.
        EXPECT_TRUE(gezien);
    }
}

TEST_F(SchermInteractie, CopyFillsTheClipboardAndPrintPrintsTheLines)
{
    std::vector<std::string> afgedrukt;
    // The replacement keeps the lines instead of printing them. It refers to a local of this test,
    // so the previous printer must be back before the test ends.
    const ResultatenPrinter vorige = ZetResultatenPrinter([&afgedrukt](const std::vector<std::string>& regels) {
        afgedrukt = regels;
        return true;
    });
    QString melding;
    BijModaalVenster([&](QWidget* venster) {
        // The copy button opens a message box that blocks its click, so the callback for that box
        // has to be ready before the click. It closes the box and then works the results window's
        // print and Ok buttons.
        BijModaalVenster(
            [&](QWidget* bericht) {
                melding = qobject_cast<QMessageBox*>(bericht)->text();
                qobject_cast<QMessageBox*>(bericht)->buttons().first()->click();
                Knop(venster, QStringLiteral("Afdrukken"))->click();
                Knop(venster, QStringLiteral("Ok"))->click();
            },
            venster);
        Knop(venster, QString::fromUtf8("Kopi\xC3\xABren naar klembord"))->click();
    });
    ToonResultatenLijst({"Winst 2021", "Belasting"}, "Resultaten ");
    ZetResultatenPrinter(vorige);
    EXPECT_EQ(QStringLiteral("Winst 2021\nBelasting"), QGuiApplication::clipboard()->text());
    EXPECT_EQ(QStringLiteral("De gehele tekst is gekopieerd naar het klembord. U kunt deze tekst \n"
                             "plakken in een e-mail of ander tekstdocument (sneltoets: Ctrl+V)"),
              melding);
    EXPECT_EQ((std::vector<std::string>{"Winst 2021", "Belasting"}), afgedrukt);
}

TEST_F(SchermInteractie, ResultsFromAFile)
{
    QTemporaryDir map;
    const std::string pad = map.filePath(QStringLiteral("log.txt")).toStdString();
    // Binary mode writes the three kinds of line end as they stand: "\r\n", "\n" and a lone "\r".
    // Each counts as one break, and the last one adds no empty line. The temporary stream closes
    // at the end of the statement, so the file is complete before it is read.
    std::ofstream(pad, std::ios::binary) << "12-12-2026 10:00:01 start\r\nInstellingen gelezen\nVerbonden met "
                                            "de database\r";
    QString getoond;
    BijModaalVenster([&](QWidget* venster) {
        getoond = venster->findChild<QPlainTextEdit*>(QStringLiteral("mResults"))->toPlainText();
        EXPECT_TRUE(BewaarBeeld(venster, QStringLiteral("resultaten.png")));
        qobject_cast<QDialog*>(venster)->accept();
    });
    ToonResultatenBestand(pad, "Opstartlog");
    EXPECT_EQ(QStringLiteral("12-12-2026 10:00:01 start\nInstellingen gelezen\nVerbonden met de database"), getoond);
    // No callback is waiting here: a missing file has to throw rather than open a window that
    // nobody would close.
    EXPECT_THROW(ToonResultatenBestand(pad + ".weg", "Opstartlog"), std::runtime_error);
}

} // namespace
} // namespace halvorin::test
