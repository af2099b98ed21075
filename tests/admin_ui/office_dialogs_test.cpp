// The office rules and dialogs: the checks before storing, the editor with its lock, the maintenance and the
// wizard that deletes an office, on an office database (SQLite file and PostgreSQL server), with screenshots.

#include "admin/office_admin.h"
#include "admin/ui/office_dialogs.h"
#include "admin/ui/user_dialogs.h"
#include "database/office_database_fixture.h"
#include "database/offices.h"
#include "database/users.h"
#include "forms/modal_helpers.h"
#include "forms/text_input_guard.h"
#include "foundation/tax_offices.h"
#include "foundation/user_interaction.h"
#include "palette_colours.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace halvorin::testing {
namespace {

class KantorenTest : public DocumentgroepenTest {
protected:
    void SetUp() override
    {
        DocumentgroepenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        // A secured database (the server) has at least one document group.
        if (OpPostgres()) {
            MaakGroep("dg");
            Module().DocumentgroepCache.clear();
        }
        ZetPaletKleuren();
        VulInspecties();
        hoofd_ = Kantoor("Hoofdkantoor", "123456");
        HuidigKantoor.ID = hoofd_;
        THlvGebruikerRec u;
        u.Gebruikersnaam = Module().HuidigeGebruiker.Gebruikersnaam;
        u.Naam = "Beheerder";
        u.KantoorID = hoofd_;
        BergGebruiker(u);
        Module().HuidigeGebruiker.ID = u.ID;
        gebruiker_ = u.ID;
    }
    void TearDown() override
    {
        HuidigKantoor = THuidigKantoor{};
        DocumentgroepenTest::TearDown();
    }
    static std::int32_t Kantoor(const std::string& naam, const std::string& becon)
    {
        HlvKantorenRec k;
        k.Kantoornaam = naam;
        k.BECONnr = becon;
        BergKantoor(k);
        return k.ID;
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Meldingen())
            uit.push_back(m.tekst);
        scherm_->Wis();
        return uit;
    }
    std::int64_t Slot(std::int32_t id)
    {
        const ado::Value v = Module()
                                 .Verbinding()
                                 ->Query("SELECT LockGebruikerID FROM HlvKantoren WHERE ID = " + std::to_string(id), {})
                                 .rows[0][0];
        return v.IsNull() ? 0 : v.AsInteger();
    }

    std::int32_t hoofd_ = 0;
    std::int64_t gebruiker_ = 0;
};

TEST_P(KantorenTest, ChecksBeforeStoring)
{
    Kantoor("Filiaal", "");
    const struct {
        const char *naam, *becon, *fout;
    } gevallen[] = {
        {"Nieuw", "123457", "Het ingevulde beconnummer is niet correct"},
        {"Nieuw", "099999", "Het ingevulde beconnummer is niet correct"},
        {"   ", "", "U dient \"naam kantoor\" in te vullen"},
        {"Hoofdkantoor", "12-34-56",
         "Er is al een kantoor aanwezig waarvan zowel de  \r\nkantoornaam (Hoofdkantoor) \r\nals het beconnummer  "
         "(123456) overeenkomen"},
        // The same name with another valid number, and an empty number beside another office without one.
        {"Hoofdkantoor", "100006", ""},
        {" Filiaal ", "", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.naam) + "/" + g.becon);
        HlvKantorenRec rec;
        rec.Kantoornaam = g.naam;
        rec.BECONnr = g.becon;
        EXPECT_EQ(g.fout, ControleerKantoor(rec));
    }
    // An empty number never counts as present.
    EXPECT_FALSE(BestaatBecon("", 0));
    EXPECT_TRUE(BestaatBecon("123456", 0));
    EXPECT_FALSE(BestaatBecon("123456", hoofd_));
    EXPECT_TRUE(BestaatKantoornaam("Filiaal", hoofd_));

    EXPECT_EQ("  5 Plaats", InspectieItem(5, "Plaats"));
    EXPECT_EQ("130 Hoorn", InspectieItem(130, "Hoorn"));
    EXPECT_EQ(130, InspectieCodeUitItem("130 Hoorn"));
    EXPECT_EQ(5, InspectieCodeUitItem("  5 Plaats 12"));
    EXPECT_EQ(0, InspectieCodeUitItem("    (geen)"));
    TInspectieRec i;
    i.Straat = std::string(30, 'S');
    i.PcStraat = "1234 AB";
    const auto regels = InspectieAdresRegels(i);
    EXPECT_EQ(std::string(25, 'S') + "  1234 AB", regels[0]);
    EXPECT_LE(regels[0].size(), 34u);
}

TEST_P(KantorenTest, EditorStoresANewOfficeAndGivesBackItsLock)
{
    {
        std::int32_t id = 0;
        TdlgKantoorDB d;
        ASSERT_TRUE(d.Initialiseer(&id));
        EXPECT_EQ("Nieuw kantoor toevoegen", d.windowTitle().toStdString());
        d.show();
        d.kgKantoorNaam->setText("Filiaal Zuid");
        d.kgBeconNr->setText("123457");
        d.bbOkClick();
        EXPECT_EQ((std::vector<std::string>{"Het ingevulde beconnummer is niet correct"}), Meldingen());
        EXPECT_TRUE(d.isVisible());
        d.kgBeconNr->setText("100006");
        d.kgStraat[0]->setText("Dorpsstraat");
        d.kgHuisNr[0]->setText("1");
        d.kgPostCode[0]->setText("3511 AA");
        d.kgPlaats[0]->setText("Utrecht");
        d.cmbKantPart->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_TRUE(test::BewaarBeeld(&d, "kantoor_editor.png"));
        d.bbOkClick();
        EXPECT_EQ(std::vector<std::string>{}, Meldingen());
        ASSERT_NE(0, id);
        HlvKantorenRec k;
        ASSERT_TRUE(GetKantoor(id, k));
        EXPECT_EQ("Filiaal Zuid", k.Kantoornaam);
        EXPECT_EQ("100006", k.BECONnr);
        EXPECT_EQ("Dorpsstraat", k.BezoekAdres.StraatPostbus);
    }

    // Editing an existing office locks it; closing without storing gives the lock back.
    {
        std::int32_t id = hoofd_;
        TdlgKantoorDB d;
        ASSERT_TRUE(d.Initialiseer(&id));
        EXPECT_EQ("Wijzigen kantoorgegevens", d.windowTitle().toStdString());
        EXPECT_TRUE(d.kgBeconNr->isReadOnly());
        EXPECT_EQ(gebruiker_, Slot(hoofd_));
        d.reject();
        EXPECT_EQ(0, Slot(hoofd_));
    }

    // Another user's lock: OK leaves it alone, Ignore edits; closing then keeps his lock, storing clears it.
    Sql("UPDATE HlvKantoren SET LockGebruikerID = 4242 WHERE ID = " + std::to_string(hoofd_));
    for (bool opslaan : {false, true}) {
        SCOPED_TRACE(opslaan);
        std::int32_t id = hoofd_;
        TdlgKantoorDB weg;
        scherm_->ZetAntwoord(mrOk);
        EXPECT_FALSE(weg.Initialiseer(&id));
        ASSERT_EQ(1u, Meldingen().size());
        EXPECT_EQ(4242, Slot(hoofd_));

        TdlgKantoorDB d;
        scherm_->ZetAntwoord(mrIgnore);
        ASSERT_TRUE(d.Initialiseer(&id));
        Meldingen();
        d.show();
        if (opslaan) {
            d.kgTelefoon->setText("030-1234567");
            d.bbOkClick();
            EXPECT_EQ(0, Slot(hoofd_));
        } else {
            d.reject();
            EXPECT_EQ(4242, Slot(hoofd_));
        }
    }
}

// A colleague (his own connection) emptied the office's name while this dialog was open; the user changes
// only the phone number. The office as it would be stored has no name: the dialog's own check refuses it and
// nothing is stored.
TEST_P(KantorenTest, TheChecksRunOnTheOfficeWithAColleaguesChangeMergedIn)
{
    std::int32_t id = hoofd_;
    TdlgKantoorDB d;
    ASSERT_TRUE(d.Initialiseer(&id));
    Meldingen();
    Direct()->Execute("UPDATE HlvKantoren SET Kantoornaam = '' WHERE ID = ?",
                      {ado::Value(static_cast<std::int64_t>(hoofd_))});
    d.kgTelefoon->setText("030-1234567");
    d.bbOkClick();
    EXPECT_EQ((std::vector<std::string>{"U dient \"naam kantoor\" in te vullen"}), Meldingen());
    EXPECT_NE(QDialog::Accepted, d.result());
    HlvKantorenRec k;
    ASSERT_TRUE(GetKantoor(hoofd_, k));
    EXPECT_EQ("", k.Telefoon);
    EXPECT_EQ("", k.Kantoornaam);
}

// The user types the keys at whatever has the focus, as a keyboard does.
void Typ(const QString& tekst)
{
    for (const QChar c : tekst) {
        QWidget* doel = QApplication::focusWidget();
        ASSERT_NE(nullptr, doel);
        QTest::keyClick(doel, c.toLatin1());
    }
}

TEST_P(KantorenTest, ARefusedBeconNumberKeepsNeitherTheFocusNorTheNextKeys)
{
    std::int32_t id = 0;
    TdlgKantoorDB d;
    ASSERT_TRUE(d.Initialiseer(&id));
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::mouseClick(d.kgKantoorNaam, Qt::LeftButton);
    Typ("Filiaal West");
    QTest::mouseClick(d.kgBeconNr, Qt::LeftButton);
    ASSERT_EQ(d.kgBeconNr, QApplication::focusWidget());
    Typ("12AB");
    // The click on the phone field moves the focus there, and the phone number goes into it.
    QTest::mouseClick(d.kgTelefoon, Qt::LeftButton);
    EXPECT_EQ(d.kgTelefoon, QApplication::focusWidget());
    Typ("0301");
    EXPECT_EQ("12AB", d.kgBeconNr->text().toStdString());
    EXPECT_EQ("0301", d.kgTelefoon->text().toStdString());
    EXPECT_TRUE(d.LBeconNtOk->isVisible());
    EXPECT_TRUE(test::BewaarBeeld(&d, "kantoor_becon_geweigerd.png"));
    // OK says why and keeps the dialog open; a corrected number is stored with the phone number.
    QTest::mouseClick(d.bbOk, Qt::LeftButton);
    EXPECT_EQ((std::vector<std::string>{"Het ingevulde beconnummer is niet correct"}), Meldingen());
    EXPECT_TRUE(d.isVisible());
    QTest::mouseClick(d.kgBeconNr, Qt::LeftButton);
    d.kgBeconNr->selectAll();
    Typ("100006");
    QTest::mouseClick(d.kgFax, Qt::LeftButton);
    EXPECT_FALSE(d.LBeconNtOk->isVisible());
    QTest::mouseClick(d.bbOk, Qt::LeftButton);
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    ASSERT_NE(0, id);
    HlvKantorenRec k;
    ASSERT_TRUE(GetKantoor(id, k));
    EXPECT_EQ("100006", k.BECONnr);
    EXPECT_EQ("0301", k.Telefoon);
}

// Every telephone and fax field keeps what a Dutch number holds (digits, spaces, "+", "-", brackets, "/" and
// ".") and names what it leaves out: a typed letter or sign is refused with a note that names it, a paste keeps
// the number's characters with a note that names the rest (a line break at the end of a copied number is no
// character of it). One rule: the office editor's fields and "Gegevens gebruiker" answer alike.
TEST_P(KantorenTest, EveryTelephoneFieldKeepsWhatADutchNumberHoldsAndNamesWhatItLeavesOut)
{
    std::int32_t id = 0;
    TdlgKantoorDB kantoor;
    ASSERT_TRUE(kantoor.Initialiseer(&id));
    kantoor.show();
    TdlgGebruikerGegevens gebruiker;
    gebruiker.Initialiseer(static_cast<std::int32_t>(gebruiker_));
    gebruiker.show();
    const struct {
        const char* naam;
        QLineEdit* veld;
    } velden[] = {{"office telephone", kantoor.kgTelefoon},
                  {"office fax", kantoor.kgFax},
                  {"user telephone", gebruiker.kgTelefoon}};
    // genoemd: what the note names ("" where no note comes).
    const struct {
        const char* invoer;
        bool plakken;
        const char* blijft;
        std::vector<std::string> genoemd;
    } gevallen[] = {
        {"020/123.45.67", false, "020/123.45.67", {}},
        {"x12a#b", false, "12", {"Het teken \"b\" (U+0062) is in dit veld niet toegestaan."}},
        {"+31 (0)6-1234 5678", false, "+31 (0)6-1234 5678", {}},
        {"030-1234567 x12", true, "030-1234567 12", {"\"x\" (U+0078)", "niet overgenomen"}},
        {"020/123.45.67", true, "020/123.45.67", {}},
        {"Tel: 06-12345678#", true, " 06-12345678", {"\"T\" (U+0054)", "\"e\"", "\"l\"", "\":\"", "\"#\""}},
        {"06-12345678\r\n", true, "06-12345678", {}},
    };
    for (const auto& veld : velden) {
        veld.veld->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(veld.veld->window()));
        for (const auto& geval : gevallen) {
            SCOPED_TRACE(std::string(veld.naam) + (geval.plakken ? " pastes " : " types ") + geval.invoer);
            veld.veld->clear();
            QTest::mouseClick(veld.veld, Qt::LeftButton);
            ASSERT_EQ(veld.veld, QApplication::focusWidget());
            const QString notitieVoor = LaatsteOnbewaarbaarNotitie();
            if (geval.plakken) {
                QApplication::clipboard()->setText(QString::fromLatin1(geval.invoer));
                QTest::keyClick(veld.veld, Qt::Key_V, Qt::ControlModifier);
            } else {
                Typ(QString::fromLatin1(geval.invoer));
            }
            EXPECT_EQ(geval.blijft, veld.veld->text().toStdString());
            const std::string notitie = LaatsteOnbewaarbaarNotitie().toStdString();
            if (geval.genoemd.empty()) {
                EXPECT_EQ(notitieVoor.toStdString(), notitie) << "no note";
            }
            for (const std::string& deel : geval.genoemd)
                EXPECT_NE(std::string::npos, notitie.find(deel)) << notitie;
        }
    }
    EXPECT_TRUE(test::BewaarBeeld(&kantoor, "kantoor_telefoon.png"));
}

// A NUL pasted into the office's name and a vertical tab pasted into the motivation are no part of what is
// stored; a clipboard of 50 MB pasted into the motivation (a column of 255) is refused whole with the note,
// and the office is stored with the motivation as it was typed.
TEST_P(KantorenTest, TextFieldsStoreNoControlCharacterAndNoMoreThanTheirColumn)
{
    InstalleerTekenWacht();   // as the program's installation does
    std::int32_t id = 0;
    TdlgKantoorDB d;
    ASSERT_TRUE(d.Initialiseer(&id));
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.kgBeconNr->setText("100006");
    QTest::mouseClick(d.kgKantoorNaam, Qt::LeftButton);
    QApplication::clipboard()->setText(QStringLiteral("Filiaal") + QChar(0) + QStringLiteral("Zuid"));
    QTest::keyClick(d.kgKantoorNaam, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ("Filiaal Zuid", d.kgKantoorNaam->text().toStdString());

    d.kgMtvBijzUitstel->setFocus();
    QTest::keyClicks(d.kgMtvBijzUitstel, QStringLiteral("Reorganisatie"));
    QApplication::clipboard()->setText(QString(50'500'000, QLatin1Char('x')));
    QTest::keyClick(d.kgMtvBijzUitstel, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ("Reorganisatie", d.kgMtvBijzUitstel->toPlainText().toStdString());
    EXPECT_EQ("Dit veld bevat ten hoogste 255 tekens; de tekst van 50.500.000 tekens is niet overgenomen.",
              LaatsteOnbewaarbaarNotitie().toStdString());
    QApplication::clipboard()->setText(QStringLiteral("\vwegens ziekte"));
    QTest::keyClick(d.kgMtvBijzUitstel, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ("Reorganisatie wegens ziekte", d.kgMtvBijzUitstel->toPlainText().toStdString());
    QApplication::clipboard()->clear();

    d.bbOkClick();
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    ASSERT_NE(0, id);
    HlvKantorenRec k;
    ASSERT_TRUE(GetKantoor(id, k));
    EXPECT_EQ("Filiaal Zuid", k.Kantoornaam);
    EXPECT_EQ("Reorganisatie wegens ziekte", k.MtvBijzUitstel);
}

TEST_P(KantorenTest, TheOwnNameNoteKeepsItsRoomWhenItGoes)
{
    std::int32_t id = 0;
    TdlgKantoorDB d;
    ASSERT_TRUE(d.Initialiseer(&id));
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTest::mouseClick(d.kgKantoorNaam, Qt::LeftButton);
    Typ("Uw (standaard) kantoornaam");
    ASSERT_TRUE(d.LVulEigenNaamIn->isVisible());
    QApplication::processEvents();
    const int boven = d.kgKantoorNaam->mapTo(&d, QPoint(0, 0)).y();
    QTest::keyClick(d.kgKantoorNaam, Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_FALSE(d.LVulEigenNaamIn->isVisible());
    EXPECT_EQ(boven, d.kgKantoorNaam->mapTo(&d, QPoint(0, 0)).y());
}

TEST_P(KantorenTest, MaintenanceAndTheWizardMoveClientsAndUsers)
{
    const std::int32_t zuid = Kantoor("Filiaal Zuid", "100006");
    TdlgWijzigKantoor d;
    d.Initialiseer(ksWijzig | ksKiezer | ksNieuw | ksVerwijder);
    d.show();
    EXPECT_EQ(2, d.ComboBox->count());
    EXPECT_TRUE(d.bbVerwijder->isVisible());
    EXPECT_FALSE(d.eeEigennaam->isVisible());
    EXPECT_EQ("Hoofdkantoor", d.Weergave->Waarde("Naam"));
    d.KiesKantoor(d.ComboBox->findText("100006", Qt::MatchStartsWith));
    EXPECT_EQ("Filiaal Zuid", d.Weergave->Waarde("Naam"));
    QApplication::processEvents();
    EXPECT_TRUE(test::BewaarBeeld(&d, "kantoren_onderhoud.png"));

    // Deleting the user's own office moves him to the other one.
    test::BijModaalVenster([&](QWidget* w) {
        auto* wizard = qobject_cast<TdlgVerwijderKantoor*>(w);
        ASSERT_NE(nullptr, wizard);
        wizard->ComboBoxDel->setCurrentIndex(wizard->ComboBoxDel->findText("123456", Qt::MatchContains));
        wizard->Volgende();
        EXPECT_EQ(1, wizard->ComboBoxAlt->count());
        wizard->Volgende();
        EXPECT_EQ(2, wizard->Paginas->currentIndex());
        EXPECT_NE(std::string::npos, wizard->LAlternatief->text().toStdString().find("Filiaal Zuid"));
        test::BewaarBeeld(wizard, "kantoor_verwijderen.png");
        wizard->bbVerwijderenClick();
    });
    d.bbVerwijderClick();
    EXPECT_FALSE(BestaatKantoor(hoofd_));
    THlvGebruikerRec u;
    ASSERT_TRUE(GetGebruiker(gebruiker_, u));
    EXPECT_EQ(zuid, u.KantoorID);
    EXPECT_EQ(zuid, d.KantoorID());
    EXPECT_FALSE(d.bbVerwijder->isVisible());

    // The last office cannot go.
    TdlgVerwijderKantoor laatste;
    laatste.Initialiseer(zuid);
    EXPECT_EQ(1, laatste.ComboBoxDel->count());
    d.close();
    EXPECT_EQ(zuid, HuidigKantoor.ID);
}

HALVORIN_BEIDE_ENGINES(KantorenTest);

} // namespace
} // namespace halvorin::testing
