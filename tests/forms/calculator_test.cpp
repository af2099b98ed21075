// The calculator dialog: its buttons and keys, the method setting, "Plak" towards a grid, and its picture.

#include "common/temporary_home.h"
#include "forms/basis_form.h"
#include "forms/calculator.h"
#include "forms/hlv_form.h"
#include "forms/form_messages.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorin::test {
namespace {

// Counts the calculator results that reach it.
class Ontvanger : public QWidget {
public:
    // Copies the shared RekenResultaat at the moment the message arrives and returns true to mark
    // it handled; every other event goes to QWidget so the widget keeps behaving normally.
    bool event(QEvent* e) override
    {
        if (e->type() == VensterBerichtType(WM_REKENRESULTAAT)) {
            ++berichten;
            tekst = RekenResultaat;
            return true;
        }
        return QWidget::event(e);
    }
    int berichten = 0;
    std::string tekst;
};

class RekenMachineScherm : public ::testing::Test {
protected:
    // The home member is constructed before SetUp runs, so it is already in place when the
    // settings folder is created. RekenResultaat is global and is emptied so that a result from an
    // earlier test cannot pass for a new one.
    void SetUp() override
    {
        VergeetNetwerkIniNaam();
        std::filesystem::create_directories(TekstNaarPad(GetInstellingenMap()));
        RekenResultaat.clear();
    }
    halvorin::testing::TemporaryHome home;
};

TEST_F(RekenMachineScherm, KnoppenEnToetsenRekenenEnDeBewerkingsknopBlijftIngedrukt)
{
    TRekenMachine r;
    r.show();
    // Starts with mouse clicks on 7 and /, then finishes with keys sent to the dialog itself, so
    // both routes must feed the same calculation: 7/2 = 3,5.
    for (const char* naam : {"7", "/"})
        r.Knop(QString::fromLatin1(naam))->click();
    // The pressed state of an operation button shows which operation is pending; = completes it
    // and must release the button again.
    EXPECT_TRUE(r.Knop(QStringLiteral("/"))->isChecked());
    QTest::keyClicks(&r, QStringLiteral("2="));
    EXPECT_EQ(r.DisplayTekst(), QStringLiteral("3,5"));
    EXPECT_FALSE(r.Knop(QStringLiteral("/"))->isChecked());
    QTest::keyClick(&r, Qt::Key_Backspace);
    QTest::keyClick(&r, Qt::Key_Delete);
    EXPECT_EQ(r.DisplayTekst(), QStringLiteral("0"));

    // Recall is enabled only while something is stored: off at the start, on after MS, off again
    // after MC.
    EXPECT_FALSE(r.Knop(QStringLiteral("MR"))->isEnabled());
    QTest::keyClicks(&r, QStringLiteral("42"));
    r.Knop(QStringLiteral("MS"))->click();
    EXPECT_TRUE(r.Knop(QStringLiteral("MR"))->isEnabled());
    r.Knop(QStringLiteral("MC"))->click();
    EXPECT_FALSE(r.Knop(QStringLiteral("MR"))->isEnabled());

    EXPECT_TRUE(r.Knop(QStringLiteral("ButFtoE"))->toolTip().endsWith(QStringLiteral("Koers = 1 / 2,20371")));
    EXPECT_TRUE(r.Knop(QStringLiteral("ButEtoF"))->toolTip().endsWith(QStringLiteral("Koers = 2,20371")));
    // The C comes first because 42 is still on the display from the memory steps; then 100 divided
    // by 2,20371 gives 45,3780216.
    QTest::keyClicks(&r, QStringLiteral("C100"));
    r.Knop(QStringLiteral("ButFtoE"))->click();
    EXPECT_EQ(r.DisplayTekst(), QStringLiteral("45,3780216"));

    QTest::keyClick(&r, Qt::Key_Escape);
    EXPECT_EQ(r.result(), QDialog::Rejected);
    EXPECT_FALSE(r.isVisible());
}

TEST_F(RekenMachineScherm, WetenschappelijkWordtGelezenBijOpenenEnGeschrevenBijSluiten)
{
    // Written before the dialog exists, because the dialog reads the setting when it is
    // constructed.
    TIniFile(GetLokaleIniNaam()).WriteInteger("RekenMachine", "Wetenschappelijk", 1);
    {
        TRekenMachine r;
        EXPECT_TRUE(r.Wetenschappelijk()->isChecked());
        QTest::keyClicks(&r, QStringLiteral("2+3*4="));
        EXPECT_EQ(r.DisplayTekst(), QStringLiteral("14"));
        QTest::keyClicks(&r, QStringLiteral("2+3*"));
        r.Wetenschappelijk()->setChecked(false);   // switching clears everything
        EXPECT_EQ(r.DisplayTekst(), QStringLiteral("0"));
        // The box is already unchecked, yet the file still holds 1: the change is not written
        // while the dialog lives. The default of -1 keeps a missing key apart from a stored 0 or
        // 1.
        EXPECT_EQ(TIniFile(GetLokaleIniNaam()).ReadInteger("RekenMachine", "Wetenschappelijk", -1), 1);
    }
    // The inner block has ended and destroyed the dialog, which is when the new value reaches the
    // file.
    EXPECT_EQ(TIniFile(GetLokaleIniNaam()).ReadInteger("RekenMachine", "Wetenschappelijk", -1), 0);
    // A second dialog reads back the stored 0, so the same keys now run from left to right:
    // (2+3)*4 = 20.
    TRekenMachine r;
    EXPECT_FALSE(r.Wetenschappelijk()->isChecked());
    QTest::keyClicks(&r, QStringLiteral("2+3*4="));
    EXPECT_EQ(r.DisplayTekst(), QStringLiteral("20"));
}

TEST_F(RekenMachineScherm, PlakStuurtHetResultaatEenmaalNaarHetDoel)
{
    // Every row starts from 12 with a pending multiplication. 3P gives 36, one message and a
    // closed dialog; 0=P gives 12*0 = 0, which closes the dialog without a message; /0=P leaves an
    // error standing.
    const struct {
        const char* toetsen;
        int berichten;
        const char* resultaat;
        bool gesloten;
    } gevallen[] = {
        {"3P", 1, "36", true},
        {"0=P", 0, "0", true},           // "0" is not sent
        {"/0=P", 0, "", false},       // an error stands: nothing sent, still open
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.toetsen);
        // The result is global, and the error row expects it to be empty, so the previous row's
        // value has to go first.
        RekenResultaat.clear();
        // Declared before the dialog so that the receiver outlives it.
        Ontvanger doel;
        TRekenMachine r;
        // Paste needs a destination: the button is disabled until ZetDoel supplies a widget.
        EXPECT_FALSE(r.Knop(QStringLiteral("Plak"))->isEnabled());
        r.ZetDoel(&doel);
        EXPECT_TRUE(r.Knop(QStringLiteral("Plak"))->isEnabled());
        r.StartMetWaarde('x', " 12 ");
        r.show();
        QTest::keyClicks(&r, QString::fromLatin1(g.toetsen));
        // Gives a message that is still queued the chance to arrive before the messages are
        // counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(doel.berichten, g.berichten);
        EXPECT_EQ(RekenResultaat, g.resultaat);
        EXPECT_EQ(r.isVisible(), !g.gesloten);
        if (g.gesloten) {
            EXPECT_EQ(r.result(), QDialog::Accepted);
        }
    }
}

TEST_F(RekenMachineScherm, F5OpentDeGeinstalleerdeRekenmachine)
{
    InstalleerRekenmachine();
    QWidget venster;
    venster.show();
    // Both variables start with values the test does not accept, so it fails if the timer never
    // finds the calculator.
    int helpContext = 0;
    bool plak = true;
    // The calculator is shown modally and holds up ToonRekenmachine, so the checks are queued
    // beforehand and run inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        if (auto* r = dynamic_cast<TRekenMachine*>(QApplication::activeModalWidget())) {
            helpContext = r->HelpContext;
            plak = r->Knop(QStringLiteral("Plak"))->isEnabled();
            EXPECT_EQ(HuidigeRekenmachine, r);
            // Closes the dialog; without this, ToonRekenmachine would not return and the test
            // would hang.
            r->reject();
        }
    });
    ToonRekenmachine(&venster, nullptr);
    EXPECT_EQ(helpContext, 102);
    EXPECT_FALSE(plak);   // no grid to paste into
    // The global pointer names the open calculator only while it is open and must be null again
    // afterwards.
    EXPECT_EQ(HuidigeRekenmachine, nullptr);
}

TEST_F(RekenMachineScherm, Schermafdruk)
{
    Ontvanger doel;
    TRekenMachine r;
    r.ZetDoel(&doel);
    r.StartMetWaarde('+', "1250,5");
    QTest::keyClicks(&r, QStringLiteral("249,5"));
    r.show();
    QCoreApplication::processEvents();
    // No = was pressed, so the display shows the second operand, 249,5, not the sum of 1500, and +
    // is still pressed in the picture.
    EXPECT_EQ(r.DisplayTekst(), QStringLiteral("249,5"));
    EXPECT_TRUE(r.Knop(QStringLiteral("+"))->isChecked());
    const QImage beeld = r.grab().toImage();
    // The picture is written beside the test program, whatever the current directory is.
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rekenmachine.png"))));
}

} // namespace
} // namespace halvorin::test
