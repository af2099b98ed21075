// The login dialog of the database, driven for real under the offscreen platform.

#include "database/database_fixture.h"

#include "database/ui/login_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

namespace halvorin::testing {
namespace {

// Runs each step on the next login dialog that is shown modally, in order.
class LoginBediening {
public:
    // A modal dialog blocks its caller but runs an event loop of its own, in which this timer goes
    // on. So the object must be made before the call that shows the dialog and must outlive it.
    explicit LoginBediening(std::deque<std::function<void(TfrmdbLogin&)>> stappen) : stappen_(std::move(stappen))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* scherm = qobject_cast<TfrmdbLogin*>(QApplication::activeModalWidget());
            // A dialog made later may stand at the address of one already gone: the mark tells them apart.
            if (!scherm || scherm->property("bediend").toBool() || stappen_.empty())
                return;
            // The mark is set and the step taken off the queue before the step runs: if the step
            // lets events through, the timer can come back here with the same dialog, and must not
            // use up the next step on it.
            scherm->setProperty("bediend", true);
            auto stap = std::move(stappen_.front());
            stappen_.pop_front();
            ++getoond_;
            stap(*scherm);
        });
        timer_.start(10);
    }
    // The number of dialogs that got a step; one shown after the steps have run out is not
    // counted.
    int Getoond() const { return getoond_; }

private:
    QTimer timer_;
    std::deque<std::function<void(TfrmdbLogin&)>> stappen_;
    int getoond_ = 0;
};

// Types the text key by key; a character outside ASCII comes as the text of a key without a key code.
void TypTekst(QLineEdit* veld, const QString& tekst)
{
    for (const QChar c : tekst) {
        if (c.unicode() < 128)
            QTest::keyClick(veld, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, veld, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Typ(TfrmdbLogin& scherm, const QString& gebruiker, const QString& wachtwoord)
{
    // Neither field is cleared first, so this is meant for a dialog that has just opened.
    TypTekst(scherm.edGebruikersnaam, gebruiker);
    TypTekst(scherm.edWachtWoord, wachtwoord);
}

TEST(LoginScherm, OkOnlyWithBothFieldsAndThePasswordShownAsStars)
{
    TfrmdbLogin scherm;
    scherm.show();
    EXPECT_EQ(QStringLiteral("Login voor database"), scherm.windowTitle());
    EXPECT_TRUE(scherm.bbOk->isDefault());
    EXPECT_EQ(QStringLiteral("Annuleren"), scherm.bbCancel->text());
    EXPECT_FALSE(scherm.bbOk->isEnabled());
    QTest::keyClicks(scherm.edGebruikersnaam, QStringLiteral("jansen"));
    EXPECT_FALSE(scherm.bbOk->isEnabled());
    // A disabled button takes no clicks, so the handler is called directly: it must itself refuse
    // a missing password. The result of a new dialog is already Rejected, so it is the visible
    // window that shows nothing was closed.
    scherm.bbOkClick();
    EXPECT_TRUE(scherm.isVisible());
    EXPECT_EQ(QDialog::Rejected, scherm.result());
    QTest::keyClicks(scherm.edWachtWoord, QStringLiteral("geheim"));
    EXPECT_TRUE(scherm.bbOk->isEnabled());
    EXPECT_EQ(QStringLiteral("******"), scherm.edWachtWoord->displayText());
    // The stars hide the text but it stays editable: "geheim" loses its last letter and gets a
    // "d", which gives the "geheid" checked at the end.
    QTest::keyClick(scherm.edWachtWoord, Qt::Key_Backspace);
    QTest::keyClicks(scherm.edWachtWoord, QStringLiteral("d"));

    // Look at it as the user sees it.
    scherm.cbxOnthoud->hide();
    scherm.setWindowTitle(QStringLiteral("Inloggen SQL-server"));
    // Done after hiding the check box, so that the picture is sized without it.
    scherm.adjustSize();
    const QImage beeld = scherm.grab().toImage();
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("inloggen.png"))));

    QTest::mouseClick(scherm.bbOk, Qt::LeftButton);
    EXPECT_EQ(QDialog::Accepted, scherm.result());
    EXPECT_EQ(QStringLiteral("geheid"), scherm.edWachtWoord->text());
}

TEST(LoginScherm, AsksWithTheCaptionAndGivesBothTextsOrCancels)
{
    InstalleerSchermLogin();
    QString kop;
    // Starts as true, so that only the step, having seen the box hidden, can make the check below
    // succeed.
    bool onthoudZichtbaar = true;
    LoginBediening bediening({
        [&](TfrmdbLogin& s) {
            kop = s.windowTitle();
            onthoudZichtbaar = s.cbxOnthoud->isVisible();
            Typ(s, QStringLiteral("Ren\u00e9e"), QStringLiteral("w8"));
            QTest::keyClick(s.edWachtWoord, Qt::Key_Return);
        },
        [](TfrmdbLogin& s) {
            Typ(s, QStringLiteral("iemand"), QStringLiteral("x"));
            QTest::mouseClick(s.bbCancel, Qt::LeftButton);
        },
    });
    std::string gebruiker, wachtwoord;
    EXPECT_TRUE(Wachtwoordscherm("Inloggen SQL-server", gebruiker, wachtwoord));
    EXPECT_EQ(QStringLiteral("Inloggen SQL-server"), kop);
    EXPECT_FALSE(onthoudZichtbaar);
    // The accented letter comes back as the single byte E9, not as the two bytes of UTF-8. The
    // literal is split because the "e" after it would otherwise be read as a further hex digit.
    EXPECT_EQ("Ren\xE9" "e", gebruiker);
    EXPECT_EQ("w8", wachtwoord);
    EXPECT_FALSE(Wachtwoordscherm("Inloggen SQL-server", gebruiker, wachtwoord));
    // Both strings still held the first login; a cancel empties them.
    EXPECT_EQ("", gebruiker);
    EXPECT_EQ("", wachtwoord);
    EXPECT_EQ(2, bediening.Getoond());
}

// A suite of its own, so that it can be instantiated below for Postgres alone.
class LoginServerTest : public DatabaseTest {};

// Kind 4 without remembered credentials asks for the login: cancelled at once it raises ELoginCancelled; a wrong
// password gets two new attempts through the dialog.
TEST_P(LoginServerTest, KindFourAsksForTheLoginAndRetriesAWrongPassword)
{
    InstalleerSchermLogin();
    const QString gebruiker = QString::fromStdString(pg_.user);
    {
        // The block ends this helper before the next one is made; otherwise two timers would
        // compete for the same dialog.
        LoginBediening bediening({[](TfrmdbLogin& s) { QTest::mouseClick(s.bbCancel, Qt::LeftButton); }});
        THlvDataModule m;
        m.ConStrInfo() = Velden();
        try {
            m.Inloggen();
            ADD_FAILURE() << "no cancel";
        } catch (const ELoginCancelled& e) {
            EXPECT_EQ(std::string("Login geannuleerd door gebruiker"), e.what());
        }
        EXPECT_EQ(1, bediening.Getoond());
    }
    // Both texts are captured by value, because the step runs long after the reference to
    // wachtwoord has ended.
    auto stap = [gebruiker](const QString& wachtwoord) {
        return [gebruiker, wachtwoord](TfrmdbLogin& s) {
            Typ(s, gebruiker, wachtwoord);
            QTest::mouseClick(s.bbOk, Qt::LeftButton);
        };
    };
    LoginBediening bediening({stap("fout1"), stap("fout2"), stap(QString::fromStdString(pg_.password))});
    // One answer for the message after each wrong password: "fout1", retry, "fout2", retry, then
    // the right one. That makes three dialogs and two messages.
    scherm_->ZetAntwoord(mrRetry);
    scherm_->ZetAntwoord(mrRetry);
    THlvDataModule m;
    m.ConStrInfo() = Velden();
    EXPECT_TRUE(m.Inloggen());
    EXPECT_TRUE(m.IsVerbonden());
    EXPECT_EQ(pg_.user, m.HuidigeGebruiker.Gebruikersnaam);
    EXPECT_EQ(3, bediening.Getoond());
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(2u, meldingen.size());
    // Position 0 means the message begins with this text; what follows it is left open.
    EXPECT_EQ(0u, meldingen[0].tekst.find("Kon geen verbinding maken met de database:\r\n"));
    EXPECT_EQ(Knop(mbAbort) | Knop(mbRetry), meldingen[0].knoppen);
}

INSTANTIATE_TEST_SUITE_P(Server, LoginServerTest, ::testing::Values(TestEngine::Postgres), EngineNaam);

} // namespace
} // namespace halvorin::testing
