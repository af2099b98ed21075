// "Wizard nieuwe aangifte" and "Maken nieuwe aangifte" driven offscreen; the wizard on an office database
// (SQLite file and PostgreSQL server), with a screenshot of each page.

#include "admin/new_return_checks.h"
#include "admin/return_file_conversion.h"
#include "admin/ui/new_return_file_dialog.h"
#include "admin/ui/new_return_wizard.h"
#include "new_return_rows.h"
#include "database/document_groups.h"
#include "foundation/screen_routines.h"
#include "forms/modal_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace halvorin::testing {
namespace {

void Schermafdruk(QWidget& w, const char* naam)
{
    QApplication::processEvents();
    EXPECT_TRUE(test::BewaarBeeld(&w, naam));
}

class WizardTest : public NieuweAangifteDatabaseTest {
protected:
    void SetUp() override
    {
        NieuweAangifteDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ado::Connection& c = *Module().Verbinding();
        Bedrijf(c, 1, "Bakkerij De Rijzende Zon", "123456782");
        Bedrijf(c, 2, "Caf\xE9 Zeezicht", "812345670");
        AangifteRij(c, 10, 1, 1, "bakkerij.v22a");
        AangifteRij(c, 11, 2, 2, "omgezet.v22a");
        AangifteRij(c, 12, 2, 3, "gemigreerd.v22a", 41);
        WizardBedrijfKiezer() = [this](QWidget*, TKiesBedrijfRec& rec) {
            kiezerKreeg_.push_back(rec.KlantID);
            rec.KlantID = kiezerGeeft_;
            return kiezerGeeft_ != 0;
        };
        WizardBedrijfsDialoog() = [this](QWidget*, std::int32_t& klant, std::int32_t document, std::int32_t periode) {
            dialoogKreeg_.push_back({klant, document, periode});
            klant = dialoogGeeft_;
            return dialoogGeeft_ != 0 ? 1 : 2;
        };
        WizardLaadBedrijf() = [this](std::int32_t klant) { geladen_.push_back(klant); };
    }
    void TearDown() override
    {
        WizardBedrijfKiezer() = nullptr;
        WizardBedrijfsDialoog() = nullptr;
        WizardLaadBedrijf() = nullptr;
        ConversieNAWGevuld() = false;
        NieuweAangifteDatabaseTest::TearDown();
    }
    // Chooses an existing company on page one and goes to page two.
    void KiesBestaand(TdlgNieuwDb& d, std::int32_t klant)
    {
        kiezerGeeft_ = klant;
        d.rbBestaand->setChecked(true);
        d.bbVolgende->click();
        ASSERT_EQ(d.tshNaamAangifte, d.PageControl->currentWidget());
    }
    // The test's group on the server (the database's current storage table is none of the user's groups).
    void KiesGroep(TdlgNieuwDb& d)
    {
        if (OpPostgres())
            d.cbxOpslagtabel->setCurrentIndex(d.cbxOpslagtabel->findText(QString::fromStdString(groep_)));
    }
    void TypNaam(TdlgNieuwDb& d, const QString& naam)
    {
        d.kgNaamAangifte->clear();
        QTest::keyClicks(d.kgNaamAangifte, naam);
    }

    std::int32_t kiezerGeeft_ = 0;
    std::int32_t dialoogGeeft_ = 0;
    std::vector<std::int32_t> kiezerKreeg_;
    std::vector<std::array<std::int32_t, 3>> dialoogKreeg_;
    std::vector<std::int32_t> geladen_;
};

TEST_P(WizardTest, ASecondOrdinaryReturnIsRefusedAndTheExtraReturnAllowedOnce)
{
    TNieuwDbRec rec;
    TdlgNieuwDb d;
    d.Initialiseer(&rec);
    KiesGroep(d);
    d.show();
    EXPECT_EQ("Wizard nieuwe aangifte", d.windowTitle().toStdString());
    EXPECT_EQ("Nieuwe onderneming wordt toegevoegd aan de database", d.rbNieuw->text().toStdString());
    EXPECT_TRUE(d.bbVolgende->isVisible());
    EXPECT_FALSE(d.bbVoltooien->isVisible());
    EXPECT_FALSE(d.bbVorige->isVisible());
    Schermafdruk(d, "wizard_nieuwe_aangifte_1.png");

    KiesBestaand(d, 1);
    EXPECT_EQ((std::vector<std::int32_t>{0}), kiezerKreeg_);
    EXPECT_EQ((std::vector<std::int32_t>{1}), geladen_);
    EXPECT_EQ("Bakkerij De Rijzende Zon", d.LNaamBedrijfs->text().toStdString());
    EXPECT_TRUE(d.bbVorige->isVisible());
    EXPECT_TRUE(d.bbVoltooien->isVisible());
    EXPECT_FALSE(d.bbVolgende->isVisible());
    TypNaam(d, "Bakkerij 2021");
    EXPECT_EQ("Bakkerij 2021", rec.Naam);

    d.bbVoltooien->click();
    EXPECT_EQ((std::vector<std::string>{"Er is al VpB-aangifte voor bedrijf Bakkerij De Rijzende Zon\r\nGeheel jaar 2021"
                                        " aanwezig.\r\nBestandsnaam: bakkerij.v22a.\r\nZie ook \"Extra aangifte\" in de"
                                        " Help."}),
              Meldingen());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(40, rec.Periode);

    d.cbxLangBoekjaar->setChecked(true);
    Schermafdruk(d, "wizard_nieuwe_aangifte_2.png");
    d.bbVoltooien->click();
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(QDialog::Accepted, d.result());
    EXPECT_EQ(1, rec.KlantID);
    EXPECT_EQ(41, rec.Periode);
    EXPECT_EQ("Bakkerij 2021", rec.Naam);

    // Once the extra return exists, a third one is refused with the period's own text.
    AangifteRij(*Module().Verbinding(), 20, 1, 1, "bakkerij 2021.v22a", 41);
    TNieuwDbRec derde{"Nog een", 1, 41};
    TdlgNieuwDb d3;
    d3.Initialiseer(&derde);
    d3.show();
    EXPECT_EQ("Converteren ", d3.windowTitle().toStdString());
    EXPECT_EQ(d3.tshNaamAangifte, d3.PageControl->currentWidget());
    EXPECT_TRUE(d3.cbxLangBoekjaar->isChecked());
    EXPECT_FALSE(d3.bbVorige->isVisible());
    d3.bbVoltooien->click();
    const auto meldingen = Meldingen();
    ASSERT_EQ(1u, meldingen.size());
    EXPECT_NE(std::string::npos, meldingen[0].find("\r\n2e boekjaar 2021 aanwezig.\r\nBestandsnaam: bakkerij 2021.v22a."))
        << meldingen[0];
    EXPECT_TRUE(d3.isVisible());
}

TEST_P(WizardTest, TheNameMustBeGivenAndFreeAmongLiveAndMigratedReturns)
{
    const struct {
        const char* naam;
        const char* melding;
    } gevallen[] = {
        {"", "U moet een aangiftenaam opgeven"},
        {"  ", "U moet een aangiftenaam opgeven"},
        {"BAKKERIJ", "Aangiftenaam bestaat al.\n\rKies een andere naam."},     // live, another letter case
        {"Gemigreerd", "Aangiftenaam bestaat al.\n\rKies een andere naam."},   // migrated
        {"omgezet", nullptr},                                                  // converted, not yet used
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TNieuwDbRec rec{g.naam, 2, 40};
        TdlgNieuwDb d;
        d.Initialiseer(&rec);
        KiesGroep(d);
        d.show();
        d.bbVoltooien->click();
        if (g.melding) {
            EXPECT_EQ(std::vector<std::string>{g.melding}, Meldingen());
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.tshNaamAangifte, d.PageControl->currentWidget());
        } else {
            EXPECT_EQ(std::vector<std::string>{}, Meldingen());
            EXPECT_EQ(QDialog::Accepted, d.result());
        }
    }
}

// A name is free across the whole database: a second client's "VPB 2021" is refused while another client has it.
// The name page comes up with the name selected, also after a refusal: what the user types replaces it, so the
// name stored is the name typed, never the old one with the typed text added.
TEST_P(WizardTest, TheTypedNameReplacesTheProposedOneAlsoAfterARefusal)
{
    AangifteRij(*Module().Verbinding(), 30, 1, 1, "vpb 2021.v22a", 41);
    TNieuwDbRec rec{"VPB 2021", 2, 40};
    TdlgNieuwDb d;
    d.Initialiseer(&rec);
    KiesGroep(d);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.kgNaamAangifte, QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("VPB 2021"));
    EXPECT_EQ("VPB 2021", rec.Naam);
    QTest::mouseClick(d.bbVoltooien, Qt::LeftButton);
    EXPECT_EQ(std::vector<std::string>{"Aangiftenaam bestaat al.\n\rKies een andere naam."}, Meldingen());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.kgNaamAangifte->selectedText(), QStringLiteral("VPB 2021"));
    Schermafdruk(d, "wizard_naam_geweigerd.png");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zeezicht 2021"));
    EXPECT_EQ("Zeezicht 2021", rec.Naam);
    QTest::mouseClick(d.bbVoltooien, Qt::LeftButton);
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    EXPECT_EQ(QDialog::Accepted, d.result());
    EXPECT_EQ("Zeezicht 2021", rec.Naam);
}

// An accented letter typed into the name was dropped ("VPB 2021 Caf de Zon"): letters stay, path signs and
// signs outside the letters do not land.
TEST_P(WizardTest, DotsSlashesAndSignsCannotBeTypedButAccentedLettersStay)
{
    TNieuwDbRec rec{"", 2, 40};
    TdlgNieuwDb d;
    d.Initialiseer(&rec);
    d.show();
    TypNaam(d, "a.b/c\\d:*e?f|g\"h<i>j k_(1)~");
    // Letters and signs as a keyboard sends them.
    for (const char* teken : {"\xC3\xA9", "\xE2\x82\xAC", "\xC3\xAB", "\xC2\xA7", "\xC3\xBC", "\xC3\xA7", "&"}) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(teken));
        QApplication::sendEvent(d.kgNaamAangifte, &e);
    }
    EXPECT_EQ("abcdefghij k_(1)~\xC3\xA9\xC3\xAB\xC3\xBC\xC3\xA7&", d.kgNaamAangifte->text().toStdString());
    EXPECT_EQ("abcdefghij k_(1)~\xE9\xEB\xFC\xE7&", rec.Naam);
    d.kgNaamAangifte->clear();
    for (const QChar teken : QString::fromUtf8("VPB 2021 Caf\xC3\xA9 de Zon")) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(teken));
        QApplication::sendEvent(d.kgNaamAangifte, &e);
    }
    EXPECT_EQ("VPB 2021 Caf\xE9 de Zon", rec.Naam);
}

TEST_P(WizardTest, BackAndNextWithAKnownCompanyAsksWhetherToEditIt)
{
    ado::Connection& c = *Module().Verbinding();
    TNieuwDbRec rec;
    Gewijzigd = true;
    {
        TdlgNieuwDb d;
        d.Initialiseer(&rec);
        Gewijzigd = false;
        d.show();

        // A new company through the company dialog (which stores it); Page Down acts as "Volgende".
        Bedrijf(c, 5, "Nieuw B.V.", "111222333");
        dialoogGeeft_ = 5;
        QTest::keyClick(&d, Qt::Key_PageDown);
        ASSERT_EQ(d.tshNaamAangifte, d.PageControl->currentWidget());
        EXPECT_EQ(5, rec.KlantID);
        EXPECT_EQ("Nieuw B.V.", d.LNaamBedrijfs->text().toStdString());

        // Page Up goes back with the existing-company choice selected.
        QTest::keyClick(&d, Qt::Key_PageUp);
        ASSERT_EQ(d.tshKiesBedrijfs, d.PageControl->currentWidget());
        EXPECT_TRUE(d.rbBestaand->isChecked());

        // The new-company choice again: Yes edits company 5, No starts an empty company.
        for (auto [antwoord, verwacht] : {std::pair{mrYes, 5}, std::pair{mrNo, 0}}) {
            d.rbNieuw->setChecked(true);
            dialoogGeeft_ = 0;   // the dialog is cancelled: the client stays
            scherm_->ZetAntwoord(antwoord);
            d.bbVolgende->click();
            EXPECT_EQ((std::vector<std::string>{"Wilt u de gegevens van Nieuw B.V. bewerken?\r\n"
                                                "(kies Nee voor het invoeren van een nieuwe klant)"}),
                      Meldingen());
            EXPECT_EQ((std::array<std::int32_t, 3>{verwacht, 0, 40}), dialoogKreeg_.back());
            EXPECT_EQ(5, rec.KlantID);
            EXPECT_EQ(d.tshNaamAangifte, d.PageControl->currentWidget());
            d.bbVorige->click();
        }
        EXPECT_EQ(3u, dialoogKreeg_.size());

        // Without a company "Voltooien" sends the user back to the company choice.
        rec.KlantID = 0;
        d.rbNieuw->setChecked(true);
        QTest::keyClick(&d, Qt::Key_PageDown);   // the dialog is cancelled: still on page one
        EXPECT_EQ(d.tshKiesBedrijfs, d.PageControl->currentWidget());
        d.reject();
    }
    // The data-changed flag is as it was when the wizard started.
    EXPECT_TRUE(Gewijzigd);
    Gewijzigd = false;
}

TEST_P(WizardTest, DuringAConversionTheNewCompanyComesFromTheReturn)
{
    ConversieNAWGevuld() = true;
    TNieuwDbRec rec{"Onbekend", 0, 40};
    TdlgNieuwDb d;
    d.Initialiseer(&rec);
    EXPECT_EQ("Nieuwe onderneming wordt toegevoegd aan de hand van te converteren aangifte",
              d.rbNieuw->text().toStdString());
    EXPECT_EQ(d.tshKiesBedrijfs, d.PageControl->currentWidget());
    EXPECT_TRUE(d.rbNieuw->isChecked());
}

TEST_P(WizardTest, TheChosenDocumentGroupBecomesCurrentAndUnreadableGroupsRefuseQuietly)
{
    {
        TNieuwDbRec rec{"Groep", 2, 40};
        TdlgNieuwDb d;
        d.Initialiseer(&rec);
        d.show();
        EXPECT_EQ(std::vector<std::string>{}, Meldingen());
        EXPECT_EQ(OpPostgres(), d.cbxOpslagtabel->isVisible());
        if (OpPostgres()) {
            // None of the groups is the current storage table: a group must be chosen.
            EXPECT_EQ(-1, d.Groepindex());
            d.bbVoltooien->click();
            EXPECT_EQ(std::vector<std::string>{"Kies een documentgroep."}, Meldingen());
            EXPECT_TRUE(d.isVisible());
        }
        EXPECT_EQ(OpPostgres(), d.LOpslagtabel->isVisible());
        if (OpPostgres()) {
            const int i = d.cbxOpslagtabel->findText(QString::fromStdString(groep_));
            ASSERT_GE(i, 0);
            d.cbxOpslagtabel->setCurrentIndex(i);
            EXPECT_EQ(i, d.Groepindex());
        }
        d.bbVoltooien->click();
        EXPECT_EQ(QDialog::Accepted, d.result());
        if (OpPostgres()) {
            EXPECT_EQ("HlvB_" + groep_, GetHuidigeOpslagtabel(Module()));
        }
    }
    if (!OpPostgres())
        return;

    // A login without any document group: the error shows once at the start, "Voltooien" refuses quietly
    // and never picks from the empty list.
    MaakServerLogin(Uniek("zondergroep"), {});
    THlvDataModule& ander = AlsLogin(rollen_.back());
    (void)ander;
    TNieuwDbRec rec{"Groep", 2, 40};
    TdlgNieuwDb d;
    d.Initialiseer(&rec);
    d.show();
    const auto meldingen = Meldingen();
    ASSERT_EQ(1u, meldingen.size());
    EXPECT_EQ(0u, meldingen[0].find("Fout bij halen opslagtabellen:\n\r")) << meldingen[0];
    EXPECT_EQ(0, d.cbxOpslagtabel->count());
    d.bbVoltooien->click();
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    EXPECT_TRUE(d.isVisible());
}

HALVORIN_BEIDE_ENGINES(WizardTest);

// ---- "Maken nieuwe aangifte".

TEST(NieuwBestandScherm, TypingCheckingAndOverwriting)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const std::string m = map.path().toStdString();
    std::ofstream(m + "/bestaand.V22A") << "oud";
    ScopedRecordingInteraction scherm;
    int piepen = 0;
    TNieuweDlg::Piep = [&] { ++piepen; };

    TNieuweDlg d;
    d.HuidigBestand = m + "/Open";
    d.ZetMap(m);
    d.show();
    EXPECT_EQ(m, d.lLocatie->text().toStdString());
    QTest::keyClicks(d.eNaamAangifte, "a.b");
    EXPECT_EQ("ab", d.eNaamAangifte->text().toStdString());
    EXPECT_EQ(1, piepen);
    EXPECT_EQ(2, d.eNaamAangifte->cursorPosition());
    test::BewaarBeeld(&d, "maken_nieuwe_aangifte.png");

    // The answers to the checks, in order: information only, then the overwrite question (Cancel, then OK).
    d.eNaamAangifte->setText("  ");
    d.HlvBitBtn1->click();
    d.eNaamAangifte->setText("Open");
    d.HlvBitBtn1->click();
    EXPECT_TRUE(d.isVisible());
    scherm->ZetAntwoord(mrCancel);
    d.eNaamAangifte->setText("bestaand ");
    d.HlvBitBtn1->click();
    EXPECT_TRUE(d.isVisible());
    scherm->ZetAntwoord(mrOk);
    d.HlvBitBtn1->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(QDialog::Accepted, d.result());
    EXPECT_EQ("bestaand", d.eNaamAangifte->text().toStdString());
    std::vector<std::string> meldingen;
    for (const auto& x : scherm->Meldingen())
        meldingen.push_back(x.tekst);
    EXPECT_EQ((std::vector<std::string>{"Aangifte naam invullen a.u.b", "Bestand " + m + "/Open is in gebruik",
                                        "Bestand " + m + "/bestaand bestaat al. Overschrijven?",
                                        "Bestand " + m + "/bestaand bestaat al. Overschrijven?"}),
              meldingen);

    // Cancel closes without a check; the folder button takes the chosen folder.
    TNieuweDlg::VraagMap = [&](const std::string& kop, std::string& gekozen) {
        EXPECT_EQ("Opslaggebied nieuwe aangifte", kop);
        gekozen = m + "/sub";
        return true;
    };
    TNieuweDlg d2;
    d2.ZetMap(m);
    d2.EditLocatie1->click();
    EXPECT_EQ(m + "/sub", d2.Map());
    d2.HlvBitBtn2->click();
    EXPECT_EQ(QDialog::Rejected, d2.result());
    TNieuweDlg::Piep = [] { QApplication::beep(); };
    TNieuweDlg::VraagMap = nullptr;
}

} // namespace
} // namespace halvorin::testing
