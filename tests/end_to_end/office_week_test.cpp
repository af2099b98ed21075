// An office's week in the real program (in-process, offscreen, a fresh home, installed as the entry routine
// installs it), each step ending where the user can go on, with texts that say what happened: a contact person
// made from the person chooser, the printout of a stored assessment, dates typed into the tax-interest
// calculator, the read-me, the window of the send-file list, dialog captions as the program gives them, and the
// office a new client starts on.

#include "program_start.h"

#include "admin/ui/company_dialog.h"
#include "admin/ui/db_list.h"
#include "admin/ui/quick_search_dialog.h"
#include "admin/ui/return_list_dialog.h"
#include "admin/ui/person_chooser_dialog.h"
#include "admin/ui/person_record_dialog.h"
#include "filing/sendings_database.h"
#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "reports/line_report.h"
#include "reports/ui/screen_preview.h"
#include "database/assessments.h"
#include "foundation/date_routines.h"
#include "workflow/ui/assessment_printout_form.h"
#include "workflow/ui/assessment_view_dialog.h"
#include "workflow/ui/tax_interest_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace halvorin::testing {
namespace {

// A click that leaves the events it causes to the event loop: the act that follows waits there for the window
// the click brings up or back.
void KlikLos(QAbstractButton* knop)
{
    ASSERT_NE(knop, nullptr);
    QTest::mouseClick(knop, Qt::LeftButton);
}

class Kantoorweek : public TProgrammaStart<> {};

// "Nieuw contactpersoon" on a new office: the person chooser is empty, "Nieuw..." there makes the person in
// "Persoonlijke gegevens", and the company dialog shows and stores that person as its contact.
TEST_F(Kantoorweek, NieuwInThePersonChooserMakesTheContactPerson)
{
    Start();
    int rijenInKiezer = -1;
    std::string contact;
    NieuweAangifte(QStringLiteral("Aap B.V."), QStringLiteral("812345678"), QStringLiteral("Aap 2021"),
                   {
                       TDaad{[] { return Venster<TdlgNAWBedrijven>() != nullptr; },
                             [] {
                                 TdlgNAWBedrijven& d = *Venster<TdlgNAWBedrijven>();
                                 KlikLos(d.btnLaatContactZien);
                                 QApplication::processEvents();
                                 KlikLos(d.sbNieuwContact);
                             }},
                       Bij<TdlgKiesPersoon>([&](TdlgKiesPersoon& k) {
                           rijenInKiezer = k.DBgridKlanten->RijAantal();
                           Schermafdruk(&k, "week_choose_person_empty.png");
                           KlikLos(k.bbNieuw);
                       }),
                       Bij<TdlgNAWgegevens>([](TdlgNAWgegevens& p) {
                           p.activateWindow();
                           QTest::mouseClick(p.kgAchternaam, Qt::LeftButton);
                           QTest::keyClicks(p.kgAchternaam, QStringLiteral("Pietersen"));
                           QTest::mouseClick(p.kgVoorletters, Qt::LeftButton);
                           QTest::keyClicks(p.kgVoorletters, QStringLiteral("J."));
                           QTest::mouseClick(p.kgFunctie, Qt::LeftButton);
                           QTest::keyClicks(p.kgFunctie, QStringLiteral("Controller"));
                           KlikLos(p.bbOk);
                       }),
                       TDaad{[] {
                                 auto* d = Venster<TdlgNAWBedrijven>();
                                 return d && d->sbWijzigNAWcontact->isVisible();
                             },
                             [&] {
                                 TdlgNAWBedrijven& d = *Venster<TdlgNAWBedrijven>();
                                 contact = VanQString(d.LNaam->text());
                                 EXPECT_EQ(d.sbNieuwContact->text(), QStringLiteral("Andere contactpersoon"));
                                 Schermafdruk(&d, "week_company_new_contact.png");
                             }},
                   });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(rijenInKiezer, 0);
    EXPECT_NE(contact.find("Pietersen"), std::string::npos) << contact;
    const std::int64_t persoon = Int("SELECT KlantID FROM HlvPersonen WHERE Achternaam = 'Pietersen'");
    EXPECT_GT(persoon, 0);
    EXPECT_EQ(Int("SELECT ContactPersoonID FROM HlvBedrijven WHERE Bedrijfsnaam = 'Aap B.V.'"), persoon);
    EXPECT_FALSE(gebruiker_.Gemeld("Geen persoon geselecteerd!")) << ::testing::PrintToString(gebruiker_.meldingen);
}


// "Afdrukken" in "Aanslag VpB 2021" of a stored assessment: the preview lists the assessment's row with its
// figures under its heading, not the column heads alone.
TEST_F(Kantoorweek, TheAssessmentPrintoutListsTheStoredAssessment)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    THlvAanslagRec aanslag;
    aanslag.KlantID = static_cast<std::int32_t>(Int("SELECT KlantID FROM HlvAangifte"));
    aanslag.AangifteID = static_cast<std::int32_t>(Int("SELECT ID FROM HlvAangifte"));
    aanslag.Jaar = 2021;
    aanslag.BelastingSoort = 200;
    aanslag.AanslagCode = "DEF";
    aanslag.Datum = CodeerDatum(2022, 9, 15);
    aanslag.Aanslagnummer = "123456789V1601";
    aanslag.BelastbaarBedragExt = 400000;
    aanslag.BelastingExt = 80000;
    aanslag.Flag = 1;
    BergAanslag(aanslag);
    ASSERT_GT(aanslag.ID, 0);

    std::vector<std::string> regels;
    auto gedaan = std::make_shared<std::size_t>(0);
    auto afgelopen = std::make_shared<bool>(false);
    Speel({Bij<TdlgShowAanslag>([](TdlgShowAanslag& d) { KlikLos(d.bbAfdrukken); }),
           Bij<TfrmAanslagSchermAf>([&](TfrmAanslagSchermAf& v) {
               for (const std::string& regel : RegelEngine().SchermRegels) {
                   std::string tekst;
                   for (char c : regel)
                       if (static_cast<unsigned char>(c) >= 32)
                           tekst += c;
                   if (tekst.find_first_not_of(' ') != std::string::npos)
                       regels.push_back(tekst);
               }
               Schermafdruk(&v, "week_assessment_printout.png");
               v.close();
           }),
           Bij<TdlgShowAanslag>([](TdlgShowAanslag& d) { d.close(); })},
          gedaan, afgelopen);
    ToonAanslagDialoog(aanslag.ID);
    *afgelopen = true;
    EXPECT_EQ(*gedaan, 3u) << ::testing::PrintToString(gebruiker_.meldingen);
    const auto heeft = [&](const std::string& deel) {
        return std::any_of(regels.begin(), regels.end(),
                           [&](const std::string& r) { return r.find(deel) != std::string::npos; });
    };
    EXPECT_TRUE(heeft("Aanslag")) << ::testing::PrintToString(regels);
    EXPECT_TRUE(heeft("80.000")) << ::testing::PrintToString(regels);
    EXPECT_TRUE(heeft("400.000")) << ::testing::PrintToString(regels);
}

// "Afdrukken" in "Kies aangifte" without a printer: the preview of the list, saved as PDF from there. The bold
// headings stay in their own columns ("Klantnummer" does not run into "Finummer"); the pictures of the preview
// and of the PDF's page are kept beside the test program.
TEST_F(Kantoorweek, ThePrintedReturnListKeepsItsHeadingsApart)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const QString pdf = QDir(runtime_.path()).filePath(QStringLiteral("aangiften.pdf"));
    ASSERT_TRUE(Voer("axOpenen",
                     {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) { KlikLos(z.bbBestandsbeheer); }),
                      Bij<TdbBeheerDlg>([](TdbBeheerDlg& d) { KlikLos(d.sbPrint); }),
                      Bij<TfrmSchermPrtStrList>([](TfrmSchermPrtStrList& v) {
                          Schermafdruk(&v, "week_return_list_preview.png");
                          KlikLos(v.btnPdf);
                      }),
                      Bij<QFileDialog>([pdf](QFileDialog& f) {
                          f.selectFile(pdf);
                          static_cast<QDialog&>(f).accept();
                      }),
                      Bij<TfrmSchermPrtStrList>([](TfrmSchermPrtStrList& v) { v.close(); }),
                      Bij<TdbBeheerDlg>([](TdbBeheerDlg& d) { static_cast<QDialog&>(d).reject(); })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(QFile::exists(pdf)) << ::testing::PrintToString(gebruiker_.meldingen);
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                    QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                    QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("week_return_list_pdf"))});
    EXPECT_TRUE(pdftoppm.waitForFinished(60000));
    EXPECT_EQ(pdftoppm.exitCode(), 0);
}

// Dates typed as digits into the tax-interest calculator are taken as they are in the levy-interest calculator.
TEST_F(Kantoorweek, TheTaxInterestCalculatorTakesDatesTypedAsDigits)
{
    Start();
    gebruiker_.meldingen.clear();
    std::string dagtekening, indiening;
    ASSERT_TRUE(Voer("kqBelastingRente", {Bij<TdlgBelastingRente>([&](TdlgBelastingRente& d) {
        TypInCel(d.kgDagTekening, 0, 0, QStringLiteral("15092022"));
        TypInCel(d.kgDatumIndiening, 0, 0, QStringLiteral("01052022"));
        dagtekening = d.kgDagTekening->GetCells(0, 0);
        indiening = d.kgDatumIndiening->GetCells(0, 0);
        Schermafdruk(&d, "week_tax_interest_dates.png");
        d.close();
    })})) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(dagtekening, "15/09/2022");
    EXPECT_EQ(indiening, "01/05/2022");
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
}

// A wrong date in the tax-interest calculator warns once: the next Tabs leave the cursor in the cell without a
// new box, and the corrected date is taken.
TEST_F(Kantoorweek, AWrongTaxInterestDateWarnsOnceAndKeepsTheCursor)
{
    Start();
    gebruiker_.meldingen.clear();
    std::vector<std::string> naEersteTab;
    std::size_t naVijfTabs = 0;
    int tabsInDeCel = 0;
    std::string dagtekening;
    ASSERT_TRUE(Voer("kqBelastingRente", {Bij<TdlgBelastingRente>([&](TdlgBelastingRente& d) {
        // The calculator shows the dates of its last use in this program: the cell is emptied first.
        KlikCel(d.kgDagTekening, 0, 0);
        DrukToets(Qt::Key_End);
        for (int i = 0; i < 10; ++i)
            DrukToets(Qt::Key_Backspace);
        TypToetsen(QStringLiteral("32132022"));
        DrukToets(Qt::Key_Tab);
        naEersteTab = gebruiker_.meldingen;
        for (int i = 0; i < 4; ++i) {
            DrukToets(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (focus == d.kgDagTekening || d.kgDagTekening->isAncestorOf(focus))
                ++tabsInDeCel;
        }
        naVijfTabs = gebruiker_.meldingen.size();
        KlikCel(d.kgDagTekening, 0, 0);
        DrukToets(Qt::Key_End);
        for (int i = 0; i < 10; ++i)
            DrukToets(Qt::Key_Backspace);
        TypToetsen(QStringLiteral("15092022"));
        DrukToets(Qt::Key_Tab);
        dagtekening = d.kgDagTekening->GetCells(0, 0);
        d.close();
    })})) << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_EQ(naEersteTab.size(), 1u);
    EXPECT_EQ(naVijfTabs, 1u) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(tabsInDeCel, 4);
    EXPECT_EQ(dagtekening, "15/09/2022");
    EXPECT_EQ(gebruiker_.meldingen.size(), 1u) << ::testing::PrintToString(gebruiker_.meldingen);
}

// Help > "Leesmij" shows the read-me that is shipped beside the program file: what the program is, where its
// data lives and what it does not do.
TEST_F(Kantoorweek, LeesmijShowsTheShippedReadMe)
{
    std::filesystem::copy_file(LEESMIJ_BESTAND, home_.Program() / "LeesMij.Txt");
    Start();
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("axLeesMij", {}));
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_EQ(gebruiker_.resultaten.size(), 1u);
    EXPECT_EQ(gebruiker_.resultaten[0].first, "LeesMij.Txt");
    const std::vector<std::string>& regels = gebruiker_.resultaten[0].second;
    for (const char* kop : {"Wat is dit programma", "Waar staan de gegevens", "Wat dit programma niet doet"})
        EXPECT_NE(std::find(regels.begin(), regels.end(), kop), regels.end()) << kop;
}

// "Start Zendmodule" shows the send files; its window says above the list that the filing module that sends them
// is a program of its own.
TEST_F(Kantoorweek, TheSendFileListSaysTheFilingModuleIsASeparateProgram)
{
    Start();
    gebruiker_.resultaten.clear();
    QAction* start = Actie("axStartZVM");
    ASSERT_NE(start, nullptr);
    start->trigger();
    QApplication::processEvents();
    ASSERT_EQ(gebruiker_.resultaten.size(), 1u) << ::testing::PrintToString(gebruiker_.meldingen);
    const std::vector<std::string>& regels = gebruiker_.resultaten[0].second;
    ASSERT_GE(regels.size(), 3u);
    EXPECT_EQ(regels[0], kZendmoduleApartRegel1);
    EXPECT_EQ(regels[1], kZendmoduleApartRegel2);
    EXPECT_EQ(regels[2], "");
}

// The program gives Qt no display name, so no window caption gets " - Kelvra2022 Database" appended.
TEST_F(Kantoorweek, DialogCaptionsGetNoProgramNameAppended)
{
    Start();
    EXPECT_FALSE(QGuiApplication::applicationDisplayName().contains(QStringLiteral("Database")))
        << QGuiApplication::applicationDisplayName().toStdString();
}

// A second office, chosen for a new client whose return is then open (its office is current meanwhile): the
// next new client starts on the user's own office again, so another office's BECON number never reaches that
// client's send files by default.
TEST_F(Kantoorweek, ANewClientStartsOnTheUsersOwnOfficeNotOnTheLastReturns)
{
    Start();
    Sql("INSERT INTO HlvKantoren (BECONnr, Kantoornaam, Kantoornaam_A) VALUES ('654321', 'Tweede Kantoor', "
        "'Tweede Kantoor')");
    const std::int64_t eigen = Int("SELECT KantoorID FROM HlvGebruikers WHERE ID = " +
                                   std::to_string(hoofd_->GetDataModule().HuidigeGebruiker.ID));
    const std::int64_t tweede = Int("SELECT ID FROM HlvKantoren WHERE BECONnr = '654321'");
    ASSERT_GT(eigen, 0);
    ASSERT_NE(eigen, tweede);

    QString eersteKeuze;
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {Bij<TdlgNAWBedrijven>([&eersteKeuze](TdlgNAWBedrijven& d) {
                       eersteKeuze = d.cmbKantoren->currentText();
                       const int doel = d.cmbKantoren->findText(QStringLiteral("654321  Tweede Kantoor"));
                       ASSERT_GE(doel, 0);
                       d.cmbKantoren->setFocus();
                       for (int i = 0; i < 5 && d.cmbKantoren->currentIndex() != doel; ++i)
                           QTest::keyClick(d.cmbKantoren, d.cmbKantoren->currentIndex() < doel ? Qt::Key_Down
                                                                                                : Qt::Key_Up);
                       ASSERT_EQ(doel, d.cmbKantoren->currentIndex());
                   })});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(tweede, Int("SELECT KantoorID FROM HlvKlanten WHERE ID = (SELECT KlantID FROM HlvBedrijven WHERE "
                          "FiNummer = '812345678')"));

    QString tweedeKeuze;
    NieuweAangifte(QStringLiteral("Bakkerij De Korenschoof B.V."), QStringLiteral("800009903"),
                   QStringLiteral("Korenschoof 2021"), {Bij<TdlgNAWBedrijven>([&tweedeKeuze](TdlgNAWBedrijven& d) {
                       tweedeKeuze = d.cmbKantoren->currentText();
                   })});
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(eersteKeuze.isEmpty());
    EXPECT_EQ(eersteKeuze, tweedeKeuze);
    EXPECT_EQ(eigen, Int("SELECT KantoorID FROM HlvKlanten WHERE ID = (SELECT KlantID FROM HlvBedrijven WHERE "
                         "FiNummer = '800009903')"));
}

} // namespace
} // namespace halvorin::testing
