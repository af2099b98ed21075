// "Kies gebruiker", "Gegevens gebruiker" and the password dialog driven offscreen on an office database (SQLite
// file and PostgreSQL server), with screenshots.

#include "admin/ui/db_list.h"
#include "admin/ui/user_dialogs.h"
#include "admin/user_admin.h"
#include "database/office_database_fixture.h"
#include "database/offices.h"
#include "database/users.h"
#include "forms/modal_helpers.h"
#include "forms/text_input_guard.h"
#include "foundation/ini_file.h"
#include "foundation/user_interaction.h"
#include "palette_colours.h"

#include <QApplication>
#include <QFontMetrics>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin::testing {
namespace {

class GebruikersTest : public DocumentgroepenTest {
protected:
    void SetUp() override
    {
        DocumentgroepenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        // A secured database (the server) has at least one document group.
        if (OpPostgres()) {
            groep_ = MaakGroep("dg");
            Module().DocumentgroepCache.clear();
        }
        ZetPaletKleuren();
        ini_ = std::make_unique<TIniFile>(map_.filePath("gebruiker.ini").toStdString());
        ZetLijstGebruikersIniBron([this] { return ini_.get(); });
        kantoor_ = MaakStandaardKantoor();
        HuidigKantoor.ID = kantoor_;
        LaadKantorenLijst(false);
        an_ = Gebruiker("an", "An Jansen", kantoor_, true);
        bo_ = Gebruiker("bo", "Bo de Vries", kantoor_, true);
    }
    void TearDown() override
    {
        ZetLijstGebruikersIniBron(nullptr);
        HuidigKantoor = THuidigKantoor{};
        DocumentgroepenTest::TearDown();
    }
    static std::int32_t Gebruiker(const char* login, const char* naam, std::int32_t kantoor, bool actief)
    {
        THlvGebruikerRec r;
        r.Gebruikersnaam = login;
        r.Naam = naam;
        r.KantoorID = kantoor;
        r.Verwijderd = !actief;
        BergGebruiker(r);
        return r.ID;
    }
    static std::vector<std::string> Logins(TdlgKiesGebruiker& d)
    {
        std::vector<std::string> uit;
        for (int r = 0; r < d.DBGrid->RijAantal(); ++r)
            uit.push_back(d.DBGrid->Veld(r, "Gebruikersnaam")->AsText() + "@" + d.DBGrid->Veld(r, "Kantoornaam")->AsText());
        std::sort(uit.begin(), uit.end());
        return uit;
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Meldingen())
            uit.push_back(m.tekst);
        scherm_->Wis();
        return uit;
    }

    std::unique_ptr<TIniFile> ini_;
    std::int32_t kantoor_ = 0, an_ = 0, bo_ = 0;
    std::string groep_;
};

TEST_P(GebruikersTest, ChooserListsLiveUsersOfTheOfficeAndWidensOnRequest)
{
    const std::string kantoornaam = "Uw (standaard) kantoornaam";
    {
        std::int32_t keuze = 77;
        TdlgKiesGebruiker d;
        d.Initialiseer(&keuze);
        d.show();
        // One office and no former staff: neither check box.
        EXPECT_FALSE(d.cbxOudMedewerkers->isVisible());
        EXPECT_FALSE(d.cbxAlleKantoren->isVisible());
        EXPECT_EQ((std::vector<std::string>{"an@" + kantoornaam, "bo@" + kantoornaam}), Logins(d));
        d.bbNiemandClick();
        EXPECT_EQ(0, keuze);
    }

    HlvKantorenRec ander;
    ander.Kantoornaam = "Filiaal Zuid";
    BergKantoor(ander);
    LaadKantorenLijst(false);
    Gebruiker("cor", "Cor", ander.ID, true);
    Gebruiker("dirk", "Dirk", kantoor_, false);

    std::int32_t keuze = bo_;
    TdlgKiesGebruiker d;
    d.Initialiseer(&keuze);
    d.show();
    EXPECT_TRUE(d.cbxOudMedewerkers->isVisible());
    EXPECT_TRUE(d.cbxAlleKantoren->isVisible());
    EXPECT_EQ(2u, Logins(d).size());
    d.cbxAlleKantoren->click();
    EXPECT_EQ((std::vector<std::string>{"an@" + kantoornaam, "bo@" + kantoornaam, "cor@Filiaal Zuid"}), Logins(d));
    d.cbxOudMedewerkers->click();
    EXPECT_EQ(4u, Logins(d).size());
    d.DBGrid->SorteerOp("Naam");
    QApplication::processEvents();
    // With room to spare, every name, office and function shows whole.
    const QFontMetrics maat(d.DBGrid->font());
    for (int rij = 0; rij < d.DBGrid->RijAantal(); ++rij)
        for (const char* veld : {"Gebruikersnaam", "Naam", "Kantoornaam"}) {
            const int kolom = d.DBGrid->KolomIndex(veld);
            const std::string tekst = d.DBGrid->CelTekst(rij, kolom);
            EXPECT_GE(d.DBGrid->KolomBreedte(kolom), maat.horizontalAdvance(QString::fromStdString(tekst)) + 4)
                << veld << ": " << tekst;
        }
    EXPECT_TRUE(test::BewaarBeeld(&d, "kies_gebruiker.png"));
    d.DBGrid->GaNaarID(an_);
    d.bbOkClick();
    EXPECT_EQ(an_, keuze);
    EXPECT_FALSE(d.isVisible());
}

TEST_P(GebruikersTest, UserDialogStoresOnEveryCloseAndRefusesHimselfAsManager)
{
    EXPECT_THROW(ToonGebruikerGegevens(nullptr, 999), std::runtime_error);

    TdlgGebruikerGegevens d;
    d.Initialiseer(an_);
    d.show();
    EXPECT_EQ("an", d.clgebruikersnaam->text().toStdString());
    EXPECT_EQ("An Jansen", d.kgNaam->text().toStdString());
    // A database file has no password to change, nor document groups; a server login with a password has.
    EXPECT_EQ(OpPostgres() && Module().ConStrInfo().dbAuthentication == 4, d.ebWachtwoord->isVisible());
    EXPECT_EQ(OpPostgres(), d.cbOpslagtabel->isVisible());
    if (OpPostgres()) {
        EXPECT_NE(-1, d.cbOpslagtabel->findText(QString::fromStdString(groep_)));
    }
    d.kgTelefoon->setText("010-1234567");
    d.kgGebrAchternaam->setText("Jansen");
    // A paste longer than a field takes is refused whole with the note, never cut to the field's length.
    InstalleerTekenWacht();
    d.kgGebrAchternaam->setFocus();
    d.kgGebrAchternaam->end(false);
    QApplication::clipboard()->setText(QString(60, QLatin1Char('x')));
    QTest::keyClick(d.kgGebrAchternaam, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ("Jansen", d.kgGebrAchternaam->text().toStdString());
    EXPECT_EQ("Dit veld bevat ten hoogste 50 tekens; de tekst van 60 tekens is niet overgenomen.",
              LaatsteOnbewaarbaarNotitie().toStdString());

    // Choosing himself is refused; choosing another user is taken.
    test::BijModaalVenster([this](QWidget* w) {
        auto* kies = qobject_cast<TdlgKiesGebruiker*>(w);
        ASSERT_NE(nullptr, kies);
        kies->DBGrid->GaNaarID(an_);
        kies->bbOkClick();
    });
    d.KiesManager();
    EXPECT_EQ((std::vector<std::string>{"Een gebruiker kan niet aan zichzelf rapporteren.\r\nKies een andere mananger."}),
              Meldingen());
    EXPECT_EQ("", d.clManager1->text().toStdString());
    test::BijModaalVenster([this](QWidget* w) {
        auto* kies = qobject_cast<TdlgKiesGebruiker*>(w);
        ASSERT_NE(nullptr, kies);
        kies->DBGrid->GaNaarID(bo_);
        kies->bbOkClick();
    });
    d.KiesManager();
    EXPECT_EQ("Bo de Vries", d.clManager1->text().toStdString());
    QApplication::processEvents();
    EXPECT_TRUE(test::BewaarBeeld(&d, "gegevens_gebruiker.png"));

    // The window's close button stores like "&Sluiten".
    d.reject();
    THlvGebruikerRec r;
    ASSERT_TRUE(GetGebruiker(an_, r));
    EXPECT_EQ("010-1234567", r.TelefoonNr);
    EXPECT_EQ("Jansen", r.GebrAchternaam);
    EXPECT_EQ(bo_, r.Manager1ID);
    EXPECT_EQ(kantoor_, r.KantoorID);
}

// A staff member (no database administrator) sees his function and his manager as read-only fields: each as
// high as the entry fields above it and as its own size hint asks, with its text, and no row of the dialog
// overlaps another (the function's row showed its caption without a field, the manager's half as high).
TEST_P(GebruikersTest, AStaffMembersFunctionAndManagerShowAsWholeFields)
{
    THlvGebruikerRec an;
    ASSERT_TRUE(GetGebruiker(an_, an));
    an.Manager1ID = bo_;
    BergGebruiker(an);
    // The logged-in user counts as a member of staff, not an administrator of the database: on the server a
    // member of the document group, as staff are.
    if (OpPostgres())
        Sql("GRANT " + groep_ + " TO CURRENT_USER");
    Module().DocumentgroepCache.clear();
    Module().BeheerderCacheNaam = Module().HuidigeGebruiker.Gebruikersnaam;
    Module().BeheerderCacheGevuld = true;
    Module().BeheerderCacheAntwoord = false;
    TdlgGebruikerGegevens d;
    d.Initialiseer(an_);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(test::BewaarBeeld(&d, "gegevens_gebruiker_medewerker.png"));
    EXPECT_FALSE(d.cbxFunctie->isVisible());
    EXPECT_FALSE(d.btnManager1->isVisible());
    ASSERT_TRUE(d.clFunctie->isVisible());
    ASSERT_TRUE(d.clManager1->isVisible());
    EXPECT_EQ("(geen functie)", d.clFunctie->text().toStdString());
    EXPECT_EQ("Bo de Vries", d.clManager1->text().toStdString());
    for (QWidget* veld : {static_cast<QWidget*>(d.clFunctie), static_cast<QWidget*>(d.clManager1)}) {
        SCOPED_TRACE(veld->objectName().toStdString());
        EXPECT_EQ(veld->height(), veld->sizeHint().height());
        EXPECT_GE(veld->height(), d.kgEmail->height());
    }
    std::vector<QWidget*> zichtbaar;
    for (QWidget* w : d.findChildren<QWidget*>())
        if (w->isVisible() && w->parentWidget() == &d)
            zichtbaar.push_back(w);
    for (std::size_t i = 0; i < zichtbaar.size(); ++i)
        for (std::size_t j = i + 1; j < zichtbaar.size(); ++j)
            EXPECT_FALSE(zichtbaar[i]->geometry().intersects(zichtbaar[j]->geometry()))
                << zichtbaar[i]->objectName().toStdString() << " " << zichtbaar[j]->objectName().toStdString();
}

HALVORIN_BEIDE_ENGINES(GebruikersTest);

TEST(Wachtwoord, RulesInOrderBeforeAnythingIsSent)
{
    const struct {
        const char *oud, *nieuw, *nogmaals, *fout;
    } gevallen[] = {
        {"  ", "a", "a", "Het ingevoerde oude wachtwoord is leeg"},
        {"oud", "", "a", "Het ingevoerde nieuwe wachtwoord is leeg"},
        {"oud", "a", " ", "Het ingevoerde nieuwe wachtwoord is leeg"},
        {"oud", "abc", "abd", "De ingevoerde nieuwe wachtwoorden zijn niet gelijk aan elkaar"},
        {" oud ", " abc", "abc ", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.fout);
        std::string oud = g.oud, nieuw = g.nieuw, nogmaals = g.nogmaals;
        EXPECT_EQ(g.fout, ControleerWachtwoordWijziging(oud, nieuw, nogmaals));
    }
    for (char c : {'\'', '"', ' ', ';', '\\'})
        EXPECT_FALSE(IsWachtwoordTeken(c)) << c;

    // The dialog stays open on a refusal and hands out the trimmed texts after OK.
    RecordingUserInteraction ui;
    UserInteraction* vorige = InstallUserInteraction(&ui);
    TfrmWachtwoord d;
    d.show();
    d.eOud->setText("geheim");
    d.eNieuw->setText("Nieuw1");
    d.eNieuwNogmaals->setText("Nieuw2");
    d.bbOkClick();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(1u, ui.Meldingen().size());
    d.eNieuwNogmaals->setText("Nieuw1");
    // A quote cannot be typed.
    QTest::keyClicks(d.eNieuw, "'x");
    EXPECT_EQ("Nieuw1x", d.eNieuw->text().toStdString());
    d.eNieuw->setText("Nieuw1");
    EXPECT_TRUE(test::BewaarBeeld(&d, "wachtwoord.png"));
    d.bbOkClick();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ("Nieuw1", d.GetNieuwWachtwoord());
    InstallUserInteraction(vorige);
}

} // namespace
} // namespace halvorin::testing
