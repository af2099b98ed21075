// The login form and the settings form, driven for real offscreen over the offices of an SQLite file.

#include "database/database_fixture.h"
#include "online/corvane_fixture.h"

#include "database/queries.h"
#include "database/starting_schema.h"
#include "forms/combo_box.h"
#include "online/office_accounts.h"
#include "online/ui/corvane_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <functional>

namespace halvorin::testing {
namespace {

// Runs the steps while the next modal dialog is open (each step once the event loop has run).
void TerwijlOpen(std::vector<std::function<void()>> stappen)
{
    // The steps move into shared storage because this function returns before any of them has run.
    // The timers fire in the event loop of the modal dialog, so a test calls this first and opens
    // its dialog afterwards.
    auto rij = std::make_shared<std::vector<std::function<void()>>>(std::move(stappen));
    auto volgende = std::make_shared<std::function<void(std::size_t)>>();
    *volgende = [rij, volgende](std::size_t i) {
        // Ends the chain: with two steps, indexes 0 and 1 run and index 2 returns here without
        // setting a timer.
        if (i >= rij->size())
            return;
        // The timer for step i + 1 is set only when step i has returned, so the events of a click
        // get their turn before the next step looks at the form.
        QTimer::singleShot(10, [rij, volgende, i] {
            (*rij)[i]();
            (*volgende)(i + 1);
        });
    };
    (*volgende)(0);
}

// Saves a picture of the widget beside the test program, in the image format that the extension of
// the name gives. A picture that cannot be written fails the test.
void Bewaar(QWidget* w, const char* naam)
{
    const QImage beeld = w->grab().toImage();
    EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam))));
}

// A caption shown in the warning colour: its text is a red, not the plain text colour.
bool IsRood(QLabel* l)
{
    // Qt gives a colour without saturation the hue -1, so black or grey text fails the test on hue
    // 0, while (255, 0, 0) has hue 0 and saturation 255 and passes.
    const QColor kleur = l->palette().color(QPalette::WindowText);
    return kleur.hsvHue() == 0 && kleur.hsvSaturation() > 0;
}

// Gives each test a fresh start schema and one office list over it, which the forms and the client
// under test share with the checks.
class KantoorDatabase : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        Module();
        ASSERT_NO_THROW(MaakStartSchema());
    }
    // Adds an office without giving its number; the tests count on the first one inserted getting
    // number 1. An empty tenant makes an office without an account.
    void Kantoor(const std::string& becon, const std::string& naam, const std::string& tenant)
    {
        ExecSqlParams("INSERT INTO HlvKantoren (BECONnr, Kantoornaam, CorvaneTenant) VALUES (?, ?, ?)",
                      {becon, naam, tenant});
    }
    TDatabaseKantoren kantoren_;
};

TEST_P(KantoorDatabase, SingleOfficeIsShownButCannotBeChangedAndEmptyFieldsKeepTheFormOpen)
{
    Kantoor("123456", "Bakker & Co Belastingadviseurs", "jan");
    TCorvanePassDlgForm form(kantoren_);
    form.ZetStatus("Ongeldige gebruikersnaam en/of wachtwoord");
    // Number 0 names no inserted office. The form must pick the single office itself, which the
    // check on number 1 at the end proves.
    form.SetKantoorID(0);
    form.SetGebruikersnaam("");
    // Each flag starts at the value that fails its check below, so a second step that never ran
    // cannot pass unnoticed.
    bool nogOpen = false, rood = false, kantoorRood = true;
    TerwijlOpen({
        [&] {
            // The title "Vul uw gebruikersnaam en wachtwoord van Corvane in" fits whole in a bold title bar.
            QFont vet = form.font();
            vet.setBold(true);
            EXPECT_GT(form.width(), QFontMetrics(vet).horizontalAdvance(form.windowTitle()) + 100);
            EXPECT_TRUE(form.cmbKantoren->isVisible());
            EXPECT_FALSE(form.cmbKantoren->isEnabled());
            // The ampersand of the name must come through as it is, and two blanks part the number
            // from the name.
            EXPECT_EQ(QStringLiteral("123456  Bakker & Co Belastingadviseurs"), form.cmbKantoren->currentText());
            EXPECT_TRUE(form.LStatusCode->isVisible());
            // Both fields are still empty here, so this click must be refused; the next step sees
            // the result.
            form.bbOK->click();
        },
        [&] {
            nogOpen = form.isVisible();
            rood = IsRood(form.lbNaam) && IsRood(form.lbWachtwoord);
            kantoorRood = IsRood(form.LKantoor);
            // With only the name filled in, the second OK is refused as well, but now the password
            // caption alone stays red.
            form.eGebruikersnaam->setText(QStringLiteral("jan"));
            Bewaar(&form, "corvane_login.png");
            form.bbOK->click();
        },
        [&] {
            EXPECT_TRUE(form.isVisible());
            EXPECT_FALSE(IsRood(form.lbNaam));
            EXPECT_TRUE(IsRood(form.lbWachtwoord));
            form.eWachtwoord->setText(QStringLiteral("geheim"));
            form.cbWachtwoordAantonen->click();
            EXPECT_EQ(QLineEdit::Normal, form.eWachtwoord->echoMode());
            form.cbWachtwoordAantonen->click();
            EXPECT_EQ(QLineEdit::Password, form.eWachtwoord->echoMode());
            form.bbOK->click();
        },
    });
    // Returns only after the third step's OK, the first with both fields filled in, so the flags
    // are read after all steps have run.
    EXPECT_TRUE(form.Toon());
    EXPECT_TRUE(nogOpen);
    EXPECT_TRUE(rood);
    EXPECT_FALSE(kantoorRood);
    EXPECT_EQ("jan", form.GetGebruikersnaam());
    EXPECT_EQ("geheim", form.GetWachtwoord());
    EXPECT_EQ(1, form.GetKantoorID());
}

TEST_P(KantoorDatabase, ChoosingAnOfficeFillsItsAccount)
{
    Kantoor("123456", "Noord", "jan");
    Kantoor("234567", "Zuid", "");
    Kantoor("345678", "Oost", "els");
    TCorvanePassDlgForm form(kantoren_);
    form.SetGebruikersnaam("piet");
    TerwijlOpen({[&] {
        EXPECT_TRUE(form.cmbKantoren->isEnabled());
        EXPECT_EQ(3, form.cmbKantoren->count());
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the test emits it by hand.
        form.cmbKantoren->setCurrentIndex(1);
        emit form.cmbKantoren->activated(1);     // an office without account leaves the name alone
        EXPECT_EQ(QStringLiteral("piet"), form.eGebruikersnaam->text());
        form.cmbKantoren->setCurrentIndex(2);
        emit form.cmbKantoren->activated(2);
        EXPECT_EQ(QStringLiteral("els"), form.eGebruikersnaam->text());
        form.BitBtn2->click();
    }});
    EXPECT_FALSE(form.Toon());
}

// The whole login dialog of the client with the real form: another account than the office's asks the
// administrator before the office is rebound.
TEST_P(KantoorDatabase, LoginWithAnotherAccountAsksBeforeTheOfficeIsRebound)
{
    Kantoor("123456", "Noord", "jan");
    TemporaryHome home;
    std::filesystem::create_directories(GetInstellingenMap());
    ZetTekstVersleuteling({[](const std::string& t) { return VersleutelTekst(t); },
                           [](const std::string& t) { return OntsleutelTekst(t); }});
    TestWebServer server;
    Dienst dienst;
    dienst.gebruiker = "piet";
    server.ZetBehandelaar([&](const HttpVerzoek& v) { return dienst(v); });
    std::map<std::string, std::string> ini{{"ClientID", kClientID}, {"ClientSecret", VersleutelTekst(kSecret)},
                                           {"DefaultURL", server.BaseUrl()}};
    TCorvaneOmgeving omgeving;
    // Ignores the first argument and looks the key up by name alone. The count comes first because
    // indexing a missing key would add an empty value instead of giving the caller's default.
    omgeving.LeesIniString = [&](const std::string&, const std::string& k, const std::string& d) {
        return ini.count(k) ? ini[k] : d;
    };
    TCorvaneSchermen schermen;
    TCorvanePassDlgForm* getoond = nullptr;
    schermen.MaakLoginVenster = [&](TCorvaneKantoren& k) {
        auto f = std::make_unique<TCorvanePassDlgForm>(k);
        // The client owns the form; this plain pointer lets the step reach it. It is set when the
        // client asks for its window, after the step was queued but before it runs, and must not
        // be used once the dialog has ended.
        getoond = f.get();
        return f;
    };
    TCorvaneSyncClient klant(omgeving, kantoren_, schermen);
    klant.OfficeID = 1;
    // The answer is laid ready beforehand, because the question comes up inside LoginDialog, where
    // the test has no turn of its own.
    scherm_->ZetAntwoord(mrYes);
    TerwijlOpen({[&] {
        EXPECT_EQ(QStringLiteral("jan"), getoond->eGebruikersnaam->text());
        getoond->eGebruikersnaam->setText(QStringLiteral("piet"));
        getoond->eWachtwoord->setText(QStringLiteral("geheim"));
        getoond->bbOK->click();
    }});
    ASSERT_TRUE(klant.LoginDialog());
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ("Wilt u het Corvane account voor kantoor\r\n123456  Noord\r\nwijzigen van jan naar piet ?",
              scherm_->Meldingen()[0].tekst);
    // Read back through the office list: office 1 went from jan to piet because the question was
    // answered with yes.
    EXPECT_EQ("piet", kantoren_.CorvaneTenant(1));
}

INSTANTIATE_TEST_SUITE_P(Engines, KantoorDatabase, ::testing::Values(TestEngine::Sqlite), EngineNaam);

class ServerInstellingen : public CorvaneTest {};

TEST_F(ServerInstellingen, ExportSwitchEmptiesOrRestoresTheAddress)
{
    TDlgServerUrl form;
    form.ZetDefaultURL("https://api.example");
    form.ZetURL("https://eigen.example");
    form.ZetExport(false);
    // This form is never shown, so isVisible would be false for every child; isHidden tells
    // whether the button itself was hidden.
    EXPECT_TRUE(form.sbBladeren->isHidden());
    form.cbxGebruikOpslaggebied->click();
    EXPECT_EQ(QStringLiteral("Opslaggebied"), form.LURL->text());
    EXPECT_FALSE(form.sbBladeren->isHidden());
    EXPECT_EQ(QString(), form.eURL->text());

    form.ZetURL((home_.Root() / "export").string());
    // Takes the place of the folder chooser: it checks the caption and start folder it is given,
    // then returns a chosen folder through the reference, with true for a choice made.
    form.KiesMap = [this](std::string& map, const std::string& kop) {
        EXPECT_EQ("Opslaggebied .smf bestand", kop);
        EXPECT_EQ("", map);   // not yet a folder
        map = (home_.Root() / "gekozen").string();
        return true;
    };
    form.sbBladeren->click();
    EXPECT_EQ(QString::fromStdString((home_.Root() / "gekozen").string()), form.eURL->text());
    form.cbxGebruikOpslaggebied->click();
    EXPECT_EQ(QStringLiteral("Server URL"), form.LURL->text());
    EXPECT_EQ(QStringLiteral("https://api.example"), form.eURL->text());

    form.ZetExport(true);
    form.ZetURL("/tmp");
    form.SpeedButton1->click();
    EXPECT_FALSE(form.Export());
    EXPECT_EQ(QStringLiteral("https://api.example"), form.eURL->text());
}

TEST_F(ServerInstellingen, AFolderThatCannotBeMadeKeepsTheDialogOpen)
{
    // An ordinary file on the path: a folder "sub" beneath it cannot be created, whatever rights
    // the user has.
    const auto blokkade = home_.Root() / "bestand";
    { std::ofstream(blokkade) << "x"; }
    TDlgServerUrl* form = nullptr;
    TCorvaneSchermen schermen;
    // The steps hold the variable form by reference, so they see the pointer set here although it
    // is still null when they are queued.
    schermen.MaakServerVenster = [&]() {
        auto f = std::make_unique<TDlgServerUrl>();
        form = f.get();
        return f;
    };
    TCorvaneSyncClient klant(Omgeving(), kantoren_, schermen);
    bool openNaFout = false, openNaHttp = false;
    TerwijlOpen({
        [&] {
            form->cbxGebruikOpslaggebied->click();
            // The address is set after the click on the switch, because switching replaces the
            // text of the field. The steps turn export on, off and on again.
            form->eURL->setText(QString::fromStdString((blokkade / "sub").string()));
            form->BitBtn1->click();
        },
        [&] {
            openNaFout = form->isVisible();
            form->cbxGebruikOpslaggebied->click();
            form->eURL->setText(QStringLiteral("http://api.example"));
            form->BitBtn1->click();
        },
        [&] {
            openNaHttp = form->isVisible();
            form->cbxGebruikOpslaggebied->click();
            form->eURL->setText(QString::fromStdString((home_.Root() / "export").string()));
            Bewaar(form, "corvane_instellingen.png");
            form->BitBtn1->click();
        },
    });
    klant.ServerSettingsDialog();
    EXPECT_TRUE(openNaFout);
    EXPECT_TRUE(openNaHttp);
    // One message for each refused OK, in the order of the steps: the folder first, then the http
    // address. The third OK adds none.
    const auto meldingen = scherm_->Meldingen();
    ASSERT_EQ(2u, meldingen.size());
    EXPECT_NE(std::string::npos, meldingen[0].tekst.find("kon niet worden aangemaakt")) << meldingen[0].tekst;
    EXPECT_NE(std::string::npos, meldingen[1].tekst.find("https://"));
    EXPECT_TRUE(std::filesystem::is_directory(home_.Root() / "export"));
    EXPECT_TRUE(klant.ExportMode());
    // In export mode the folder is kept under the same key as the server address, and
    // CorvaneUpload "n" tells the two apart.
    EXPECT_EQ((home_.Root() / "export").string(), instellingen_["CorvaneURL"]);
    EXPECT_EQ("n", instellingen_["CorvaneUpload"]);
}

} // namespace
} // namespace halvorin::testing
