// "Bedrijfsgegevens" and "Subnummers" run modally offscreen on both engines: a new company typed in and
// stored, the contact panel, the sub-numbers dialog started from the company dialog with its notice, the
// rights of a NAW operator on the server, and sending a company to the test web server.

#include "common/widget_typing.h"
#include "database/office_database_fixture.h"
#include "workflow_ui/dialog_runner.h"

#include "admin/company_handover.h"
#include "admin/company_sync.h"
#include "admin/ui/company_dialog.h"
#include "admin/ui/db_list.h"
#include "admin/ui/sub_numbers_dialog.h"
#include "database/client_saving.h"
#include "database/document_groups.h"
#include "database/users.h"
#include "database/vat_year.h"
#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "foundation/date_routines.h"
#include "foundation/ini_file.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

namespace halvorin::testing {
namespace {

// Each test drives a dialog through a list of steps given to RunModaal, reads the collected
// messages with Meldingen and then checks the database rows. The flag Gewijzigd, the ini source
// and SubnummerDoorgifte live outside the fixture, so SetUp and TearDown put them back and no test
// starts with what another left. Steps capture the dialog by reference, so the dialog is declared
// before RunModaal and stays in scope until it returns.
class BedrijfDialoog : public DocumentgroepenTest {
protected:
    void SetUp() override
    {
        // The base may skip the test or fail fatally. SetUp then stops here with ini_ still empty,
        // and since GoogleTest runs TearDown all the same, TearDown may not count on the steps
        // below.
        DocumentgroepenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StartFormsEenheid();
        HerstelVarList();
        WisConversieNAW();
        SubnummerDoorgifte() = {};
        Gewijzigd = false;
        ini_ = std::make_unique<TIniFile>(map_.filePath("gebruiker.ini").toStdString());
        // The source hands out a raw pointer into this fixture, which keeps ownership. The lambda
        // holds "this", so it must be taken out again before the fixture is destroyed.
        ZetLijstGebruikersIniBron([this] { return ini_.get(); });
    }
    void TearDown() override
    {
        // Goes first, so that nothing can ask for the ini file through a fixture that is being
        // torn down.
        ZetLijstGebruikersIniBron(nullptr);
        WisConversieNAW();
        Gewijzigd = false;
        DocumentgroepenTest::TearDown();
    }

    // Returns the texts shown since the last call and empties the list. A second call therefore
    // gives only newer messages, and a bare call serves to drop old ones.
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Meldingen())
            uit.push_back(m.tekst);
        scherm_->Wis();
        return uit;
    }
    // Stores a user whose surname equals the login and makes it the current user of the given
    // module. The ID is read back from the record, so it is usable only after BergGebruiker.
    std::int32_t Gebruiker(THlvDataModule& m, const std::string& login)
    {
        THlvGebruikerRec g;
        g.Gebruikersnaam = login;
        g.GebrAchternaam = login;
        BergGebruiker(g);
        m.HuidigeGebruiker.ID = g.ID;
        return g.ID;
    }
    // Stores a company with a visiting address and an empty postal address, and returns the client
    // ID. Exactly one tax kind is set: btw true gives BetaaltBTW 1 and BetaaltVPB 0, btw false the
    // reverse. The telephone number and the address come back in the checks of the sub-numbers
    // test.
    std::int32_t Bedrijf(const std::string& naam, const std::string& fiNummer, bool btw)
    {
        HlvKlantenRec k;
        HlvBedrijvenRec b;
        HlvAdressenRec bezoek, post;
        b.Bedrijfsnaam = naam;
        b.FiNummer = fiNummer;
        b.Telefoon = "010-7654321";
        b.BetaaltVPB = btw ? 0 : 1;
        b.BetaaltBTW = btw ? 1 : 0;
        bezoek.StraatPostbus = "Dorpsstraat";
        bezoek.Huisnr = "1";
        bezoek.Postcode = "1234 AB";
        bezoek.Plaats = "Echt";
        SaveBedrijf(k, b, bezoek, post);
        return k.ID;
    }

    // A last step that closes a dialog a failed step left open, so that the test ends.
    static TStap Sluit(THlvDlgForm& d)
    {
        // The step may come after the dialog has gone (it closed normally): the guarded pointer is then empty.
        QPointer<THlvDlgForm> dialoog(&d);
        // Does nothing when the dialog has closed or is hidden. Otherwise it records a failure,
        // clears Gewijzigd so that no pending change is left to ask about, and ends the modal run
        // with mrCancel.
        return TStap([dialoog] {
            if (dialoog && dialoog->isVisible()) {
                ADD_FAILURE() << "the dialog was still open";
                Gewijzigd = false;
                dialoog->ZetModalResult(mrCancel);
            }
        });
    }

    std::unique_ptr<TIniFile> ini_;
};

TEST_P(BedrijfDialoog, ANewCompanyIsTypedInAndStored)
{
    THlvDataModule& m = KantoorDatabase();
    Gebruiker(m, "piet");
    TdlgNAWBedrijven d;
    TNAWBedrijfParameter p;
    // p carries no client ID going in, which makes this a new company. The dialog writes the ID of
    // the stored client back into it.
    const int resultaat = RunModaal(d, &p, {
        [&] {
            EXPECT_EQ(QStringLiteral("Bedrijfsgegevens"), d.windowTitle());
            EXPECT_TRUE(d.cbxBelSoortVpB->isChecked());
            EXPECT_EQ(VandaagTekst(), d.Gegevens().Klant.DatumKlantSinds);
            EXPECT_FALSE(d.LGeenRechten->isVisible());
            EXPECT_TRUE(d.bbOk->isEnabled());
            Typ(d.kgbedrijfsnaam, 0, 0, QStringLiteral("Nieuwe Onderneming BV"));
            // VpB starts ticked, so ticking VAT before unticking VpB leaves at least one tax kind
            // ticked at each moment.
            Klik(d.cbxBelSoortBTW);
            Klik(d.cbxBelSoortVpB);
            // Eight digits are typed and the record holds nine: leaving the field puts a zero in
            // front, 12345672 becoming 012345672.
            Typ(d.kgFiscaalNr, 0, 0, QStringLiteral("12345672"));
            EXPECT_EQ("012345672", d.Gegevens().Bedrijf.FiNummer);
            EXPECT_FALSE(d.nlfiOnjuist->isVisible());
            EXPECT_EQ("B01", d.lblSubNrB01->Caption());
            Typ(d.kgAdres, 0, 0, QStringLiteral("Kerkstraat"));
            Typ(d.kgAdres, 1, 0, QStringLiteral("4"));
            Typ(d.kgPCWoonpl, 0, 0, QStringLiteral("8011 AA"));
            Typ(d.kgPCWoonpl, 1, 0, QStringLiteral("Zwolle"));
            d.btnLaatContactZienClick();
            QApplication::processEvents();
            EXPECT_TRUE(d.pnlContact->isVisible());
            EXPECT_EQ(QStringLiteral("Nieuw contactpersoon"), d.sbNieuwContact->text());
            Schermafdruk(d, "bedrijfsgegevens.png");
            // Ticking VpB makes the number wrong for this company.
            Klik(d.cbxBelSoortVpB);
            // 012345672 passes the VAT check only. With VpB ticked as well the warning appears and
            // adding a sub-number is blocked; unticking VpB undoes it.
            EXPECT_TRUE(d.nlfiOnjuist->isVisible());
            EXPECT_FALSE(d.bbNieuwSub->isEnabled());
            Klik(d.cbxBelSoortVpB);
            EXPECT_FALSE(d.nlfiOnjuist->isVisible());
            // The answer has to be set before the click, because the question comes up while the
            // click is still being handled.
            scherm_->ZetAntwoord(mrYes);  // VpB removed: agreed
            Klik(d.bbOk);
        },
        Sluit(d),
    });
    EXPECT_EQ(mrOk, resultaat) << ::testing::PrintToString(Meldingen());
    // An assertion that stops the test, since the checks below use this ID as their key.
    ASSERT_NE(0, p.KlantID);
    HlvBedrijvenRec b;
    ASSERT_TRUE(GetBedrijf(p.KlantID, b));
    EXPECT_EQ("Nieuwe Onderneming BV", b.Bedrijfsnaam);
    EXPECT_EQ("012345672", b.FiNummer);
    EXPECT_EQ(0, b.BetaaltVPB);
    EXPECT_EQ(1, b.BetaaltBTW);
    EXPECT_EQ(1, Aantal("HlvKlanten", "TypeKlant = 'b'"));
    // The last argument is the sub-number: 1 belongs to the B01 shown in the dialog. The
    // sub-numbers test asks for 2 after adding 02.
    EXPECT_TRUE(BestaatBtwJaar(p.KlantID, 2022, 1));
    EXPECT_EQ(0, Aantal("HlvKlanten", "LockGebruikerID IS NOT NULL"));
}

TEST_P(BedrijfDialoog, AFutureEndOfServiceWarnsOnceAndCancelAsksAboutChanges)
{
    THlvDataModule& m = KantoorDatabase();
    Gebruiker(m, "piet");
    // btw false makes this a VpB company, and 800000006 is valid for that, which is why the number
    // opens read-only.
    const std::int32_t id = Bedrijf("Eind BV", "800000006", false);
    TdlgNAWBedrijven d;
    TNAWBedrijfParameter p;
    p.KlantID = id;
    const int resultaat = RunModaal(d, &p, {
        [&] {
            EXPECT_TRUE(d.ebWijzigSofi->isVisible()) << "a valid number is read-only until 'wijzig'";
            // Opening an existing company locks its client row for the current user. The count
            // falls back to 0 once the dialog has closed.
            EXPECT_EQ(1, Aantal("HlvKlanten", "LockGebruikerID IS NOT NULL"));
            Typ(d.kgKlanttot, 0, 0, QStringLiteral("01012089"));
            Typ(d.kgKlanttot, 0, 0, QStringLiteral("02012089"));
            auto teksten = Meldingen();
            // resize(1) makes index 0 exist even when no message came. The empty text then fails
            // the comparison below instead of being read out of bounds.
            teksten.resize(1);
            // Position 0 means the message starts with this text. \xEB is the single byte for e
            // with diaeresis in Latin-1; the escape ends there because the next letter, i, is no
            // hex digit.
            EXPECT_EQ(0u, teksten[0].find("Let op: bij het invullen van \"dienstverlening be\xEBindigd op\""));
            EXPECT_EQ("Voormalige klant ", d.LHuidigofVoormalig->Caption());
            // Cancel with changes asks first. No keeps the dialog open, and Yes, set for the
            // second click, closes it and drops the typed end date.
            scherm_->ZetAntwoord(mrNo);
            Klik(d.bbCancel);
            EXPECT_TRUE(d.isVisible());
            scherm_->ZetAntwoord(mrYes);
            Klik(d.bbCancel);
        },
        Sluit(d),
    });
    EXPECT_EQ(mrCancel, resultaat);
    EXPECT_EQ(0, Aantal("HlvKlanten", "LockGebruikerID IS NOT NULL")) << "the lock goes at close";
    EXPECT_EQ(0, Aantal("HlvKlanten", "DatumKlantTot IS NOT NULL"));
}

TEST_P(BedrijfDialoog, SubNumbersAreAddedFromTheCompanyDialog)
{
    THlvDataModule& m = KantoorDatabase();
    Gebruiker(m, "piet");
    const std::int32_t id = Bedrijf("Hoofd BV", "123456782", true);
    TdlgNAWBedrijven d;
    TNAWBedrijfParameter p;
    p.KlantID = id;
    TdlgNAWsubnummers* sub = nullptr;
    // Takes the place of the normal way to open the sub-numbers dialog. The company dialog calls
    // it while the click on bbNieuwSub is handled, so a second modal run with its own steps
    // happens inside a step of the outer one.
    ZetSubnummersStarter([&](QWidget* eigenaar, HlvBedrijvenRec& b, HlvKlantenRec& k, HlvAdressenRec& post) {
        // The parameter points at the records handed over by the company dialog, so they must
        // outlive the nested run.
        TNAWSubnummersParameter sp{&b, &k, &post};
        TdlgNAWsubnummers dialoog(eigenaar);
        sub = &dialoog;
        RunModaal(dialoog, &sp, {
            [&] {
                EXPECT_EQ(QStringLiteral("Nieuw bedrijfsonderdeel"), dialoog.windowTitle());
                EXPECT_EQ(0, dialoog.TabControl1->count());
                // A new part starts as a copy of the main company: name and telephone are those
                // that Bedrijf stored.
                EXPECT_EQ(kMiddelOmzetbelasting, dialoog.Gegevens().Huidig.BelastingMiddel);
                EXPECT_EQ("Hoofd BV", dialoog.Gegevens().Huidig.Bedrijfsnaam);
                EXPECT_EQ("010-7654321", dialoog.Gegevens().Huidig.Telefoon);
                EXPECT_TRUE(dialoog.LGEenSubNr->isVisible());
                // A text that arrives at once (as an input method gives it) is held to what each field takes.
                // The telephone field takes digits (a letter is no part of a number).
                const std::tuple<TKolomGrid*, int, char> velden[] = {{dialoog.kgbedrijfsnaam, 50, 'x'},
                                                                     {dialoog.kgTel1, 15, '1'}};
                for (const auto& [grid, lengte, teken] : velden) {
                    grid->setFocus();
                    QApplication::processEvents();
                    // Inside a step a failed ASSERT leaves only that step. Sluit, the next one,
                    // then closes the dialog, so the run still ends.
                    ASSERT_NE(grid->Editor(), nullptr);
                    // Selecting the old text lets the committed text replace it, so the length
                    // measured below is that of the new text alone.
                    grid->Editor()->selectAll();
                    QInputMethodEvent invoer;
                    // 300 characters are well over both limits; 50 are kept for the name and 15
                    // for the telephone number.
                    invoer.setCommitString(QString(300, QLatin1Char(teken)));
                    QApplication::sendEvent(grid->Editor(), &invoer);
                    EXPECT_EQ(lengte, grid->Editor()->text().size());
                    QTest::keyClick(grid->Editor(), Qt::Key_Tab);
                }
                Typ(dialoog.kgSubNummer, 0, 0, QStringLiteral("2"));
                Klik(dialoog.bbToevoegen);
                // Looks for the shortened texts in the stored row, so what was cut in the editor
                // is also what reached the database.
                EXPECT_EQ(1, Aantal("HlvSubBedrijven", "Bedrijfsnaam = '" + std::string(50, 'x') + "' AND Telefoon = '"
                                                           + std::string(15, '1') + "'"));
                EXPECT_EQ(1, dialoog.TabControl1->count());
                EXPECT_EQ(QStringLiteral("Btw 02"), dialoog.TabControl1->tabText(0));
                // Main number 123456782 with sub-number 2 is shown as 1234 56 782 B 02, the
                // sub-number padded to two digits.
                EXPECT_EQ("1234 56 782 B 02", dialoog.LBelastingnummer->Caption());
                EXPECT_TRUE(dialoog.bbPrullenbak->isVisible());
                EXPECT_TRUE(BestaatBtwJaar(id, 2022, 2));
                // The same number again for VAT is refused.
                Klik(dialoog.bbNieuw);
                Typ(dialoog.kgSubNummer, 0, 0, QStringLiteral("2"));
                Klik(dialoog.bbToevoegen);
                auto teksten = Meldingen();
                teksten.resize(1);
                EXPECT_EQ(0u, teksten[0].find("Een bedrijf met belastingnummer 1234 56 782 B 02 is al aanwezig."));
                // After the refusal the dialog is still on the new entry. Cancel drops that entry
                // only, so the tab of the stored 02 remains.
                EXPECT_EQ(QStringLiteral("Nieuw bedrijfsonderdeel"), dialoog.windowTitle());
                Klik(dialoog.bbCancel);
                EXPECT_EQ(1, dialoog.TabControl1->count());
                // The main company's address makes the address read-only.
                scherm_->ZetAntwoord(mrYes);
                Klik(dialoog.btnAdresvastkoppelen);
                EXPECT_TRUE(dialoog.kgAdres->KolomAlleenLezen(0));
                EXPECT_TRUE(dialoog.btnNieuwBezoekAdres->isVisible());
                Schermafdruk(dialoog, "subnummers.png");
                Klik(dialoog.bbClose);
            },
            Sluit(dialoog),
        });
        sub = nullptr;
    });
    const int resultaat = RunModaal(d, &p, {
        [&] {
            EXPECT_FALSE(d.gbSubnummers->isVisible());
            EXPECT_TRUE(d.bbNieuwSub->isEnabled());
            // Returns only after the nested dialog has closed, so the message and the list can be
            // checked straight away.
            Klik(d.bbNieuwSub);
            auto teksten = Meldingen();
            if (teksten.empty())
                teksten.resize(1);
            // Takes the last message, because the nested dialog may have left others before it. An
            // empty list was given one empty text above, so back() is valid.
            EXPECT_EQ(0u, teksten.back().find("Een nieuw subnummer-bedrijf (123456782 B 02) is nu aangemaakt.")) << teksten.back();
            EXPECT_TRUE(d.gbSubnummers->isVisible());
            EXPECT_EQ(1, d.mmSubnummers->count());
            Klik(d.bbOk);
        },
        Sluit(d),
    });
    // The starter refers to local variables of this test and must be removed before they go out of
    // scope.
    ZetSubnummersStarter(nullptr);
    EXPECT_EQ(mrOk, resultaat) << ::testing::PrintToString(Meldingen());
    HlvBedrijvenRec b;
    ASSERT_TRUE(GetBedrijf(id, b));
    // Linking the address makes the sub-company row point at the main company's visiting address,
    // so a single address row remains.
    EXPECT_EQ(1, Aantal("HlvSubBedrijven", "AdresID = " + std::to_string(b.BezoekAdresID)));
    EXPECT_EQ(1, Aantal("HlvAdressen")) << "the main company's address was not written again";
}

// A NAW operator sees the dialog without OK and sub-number buttons; a changed field makes a click in the
// sub-number list refuse with the operator's warning.
TEST_P(BedrijfDialoog, ANawOperatorMayLookButNotStore)
{
    KantoorDatabase();
    if (!OpPostgres())
        GTEST_SKIP() << "rights exist only in a secured database on the server";
    const std::int32_t id = Bedrijf("Hoofd BV", "123456782", true);
    HlvSubBedrijvenRec s;
    s.KlantID = id;
    s.SubNummer = 2;
    s.BelastingMiddel = 3;
    s.Bedrijfsnaam = "Filiaal";
    BergSubBedrijf(s);
    const std::string groep = MaakGroep("g");
    // PostgreSQL roles belong to the whole server and not to one database, hence a unique login
    // name.
    const std::string naw = Uniek("naw");
    MaakServerLogin(naw, {groep, "er_nawop"});
    Sql("CREATE TABLE HlvAutoFilter (ID INTEGER)");
    // UPDATE is granted on these tables, so it is the dialog's own check for a NAW operator that
    // is tested below.
    for (const char* tabel : {"HlvKlanten", "HlvBedrijven", "HlvAdressen", "HlvSubBedrijven", "HlvGebruikers"})
        Sql(std::string("GRANT SELECT, UPDATE ON ") + tabel + " TO " + naw);
    // The user row is written through the first module, before the switch of login, as the grants
    // above include no INSERT. AlsLogin gives the module used from then on, so the ID is set there
    // again.
    const std::int32_t gebruiker = Gebruiker(Module(), naw);
    THlvDataModule& m = AlsLogin(naw);
    m.HuidigeGebruiker.ID = gebruiker;
    BepaalAutoFilter(m);
    // Without operator status the checks below would prove nothing, so the test stops here.
    ASSERT_TRUE(IsNAWOperator(m));

    TdlgNAWBedrijven d;
    TNAWBedrijfParameter p;
    p.KlantID = id;
    RunModaal(d, &p, {
        [&] {
            EXPECT_FALSE(d.bbOk->isEnabled());
            EXPECT_FALSE(d.bbNieuwSub->isEnabled());
            EXPECT_FALSE(d.bbShowSub->isEnabled());
            EXPECT_TRUE(d.LGeenRechten->isVisible());
            EXPECT_EQ(" Geen rechten om NAW-gegevens te wijzigen ", d.LGeenRechten->Caption());
            EXPECT_EQ(1, d.mmSubnummers->count());
            // Empties the list, so that the exact comparison below sees only the operator's
            // warning.
            Meldingen();
            Typ(d.kgKvKnr, 0, 0, QStringLiteral("1234"));
            EXPECT_TRUE(Gewijzigd);
            // Called directly with the list as sender, since the button itself is disabled for an
            // operator.
            d.bbNieuwSubClick(d.mmSubnummers);
            EXPECT_EQ(std::vector<std::string>{"NAW operator: u heeft alleen rechten om NAW gegevens te raadplegen, "
                                               "\r\nniet om te wijzigen."},
                      Meldingen());
            Gewijzigd = false;
            d.ZetModalResult(mrCancel);
        },
        Sluit(d),
    });
}

// The fiscal number of another company, typed into a new one and left with Tab, asks once whether to open that
// company, in the real message box (which takes the focus from the field while it is up); No leaves the number.
TEST_P(BedrijfDialoog, ADuplicateFiscalNumberIsAskedOncePerLeave)
{
    THlvDataModule& m = KantoorDatabase();
    Gebruiker(m, "piet");
    Bedrijf("Ander BV", "800000006", false);
    QtUserInteraction echt;
    // The real message box blocks in its own event loop, so the step cannot answer it. The timer
    // below, which keeps running in that loop, does.
    UserInteraction* vorige = InstallUserInteraction(&echt);
    std::vector<std::string> gezien;
    // The guarded pointer becomes empty when a box is destroyed, so a later box at the same
    // address still counts as new.
    QPointer<QMessageBox> laatste;
    QTimer kijker;
    kijker.setInterval(20);
    QObject::connect(&kijker, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer fires every 20 ms and may meet one box several times. Only the first meeting
        // with a visible box is recorded and answered.
        if (!box || !box->isVisible() || box == laatste)
            return;
        laatste = box;
        gezien.push_back(box->text().toStdString());
        // Button texts can hold an ampersand for the shortcut key, so it is removed before
        // comparing with "Nee". A box without that button is rejected further down, which keeps
        // the test from hanging.
        for (QAbstractButton* k : box->buttons())
            if (k->text().remove(QLatin1Char('&')) == QStringLiteral("Nee")) {
                QTest::mouseClick(k, Qt::LeftButton);
                return;
            }
        box->reject();
    });
    kijker.start();
    TdlgNAWBedrijven d;
    TNAWBedrijfParameter p;
    RunModaal(d, &p, {
        [&] {
            Typ(d.kgbedrijfsnaam, 0, 0, QStringLiteral("Nieuw BV"));
            Typ(d.kgFiscaalNr, 0, 0, QStringLiteral("800000006"));
            // Every box of this leave came and went while the Tab key was handled.
            EXPECT_EQ(1u, gezien.size()) << ::testing::PrintToString(gezien);
            if (!gezien.empty()) {
                EXPECT_EQ(0u, gezien[0].find("Het fiscale nummer 800000006 is al aanwezig in de database.\n"));
            }
            Gewijzigd = false;
            d.ZetModalResult(mrCancel);
        },
        Sluit(d),
    });
    kijker.stop();
    // echt is a local object, so the previous interaction must be back in place before this test
    // returns.
    InstallUserInteraction(vorige);
}

// "Onjuist fiscaal nummer" is decided by one rule, the eleven test of every ticked tax kind: leaving the number
// with Tab shows what the next change in the dialog (a name typed) shows too. A number that passes the check of
// another tax kind than the one ticked stays wrong.
TEST_P(BedrijfDialoog, TheWrongFiscalNumberLabelFollowsOneRuleAtTheLeaveAndAtTheNextChange)
{
    THlvDataModule& m = KantoorDatabase();
    Gebruiker(m, "piet");
    struct Geval {
        bool vpb, btw;
        const char* nummer;
        bool onjuist;
    };
    // With the usual weights 9 down to 2 and then -1, 012345672 sums to 110 and 812345678 to 176,
    // both multiples of 11, while 123456789 gives 147. The first and fourth rows therefore turn on
    // the tax kinds ticked and not on this sum.
    const Geval gevallen[] = {
        {true, false, "12345672", true},    // passes the VAT check only
        {true, false, "812345678", false},  // a company's RSIN
        {false, true, "12345672", false},   // VAT alone: the VAT check
        {true, true, "12345672", true},     // VAT and VpB: both checks
        {true, false, "123456789", true},   // no eleven test at all
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.nummer) + (g.vpb ? " VpB" : "") + (g.btw ? " BTW" : ""));
        TdlgNAWBedrijven d;
        TNAWBedrijfParameter p;
        RunModaal(d, &p, {
            [&] {
                // Clicks only where the box differs from the wanted state, because a click toggles
                // it. The cases so do not depend on how a new dialog starts.
                if (d.cbxBelSoortVpB->isChecked() != g.vpb)
                    Klik(d.cbxBelSoortVpB);
                if (d.cbxBelSoortBTW->isChecked() != g.btw)
                    Klik(d.cbxBelSoortBTW);
                Typ(d.kgFiscaalNr, 0, 0, QString::fromLatin1(g.nummer));
                EXPECT_EQ(g.onjuist, d.nlfiOnjuist->isVisible()) << "after the leave";
                // The B01 label and the warning exclude each other: a sub-number is shown only
                // behind a number that is right.
                EXPECT_EQ(!g.onjuist, d.lblSubNrB01->isVisible()) << "after the leave";
                Typ(d.kgbedrijfsnaam, 0, 0, QStringLiteral("Nieuwe Onderneming BV"));
                EXPECT_EQ(g.onjuist, d.nlfiOnjuist->isVisible()) << "after the next change";
                EXPECT_EQ(!g.onjuist, d.lblSubNrB01->isVisible()) << "after the next change";
                // Cleared before closing, as the flag is shared and would otherwise carry over to
                // the dialog of the next case.
                Gewijzigd = false;
                d.ZetModalResult(mrCancel);
            },
            Sluit(d),
        });
    }
}

// TEST_P bodies run only for the parameters of an instantiation. This one supplies both engines;
// the operator test skips itself when not on PostgreSQL.
HALVORIN_BEIDE_ENGINES(BedrijfDialoog);

} // namespace
} // namespace halvorin::testing
