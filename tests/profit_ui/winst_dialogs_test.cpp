// The row detail dialog, the fiscal-unity dialog, the text report and the progress window, run modally
// offscreen on rows of the test page.

#include "profit_ui_fixture.h"

#include "forms/column_grid.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/report_engine.h"
#include "foundation/hlv_reader.h"
#include "foundation/hlv_writer.h"
#include "foundation/memory_stream.h"
#include "foundation/str_types.h"
#include "foundation/ui/plain_printing.h"
#include "profit/profit_screen_hooks.h"
#include "profit/ui/fiscal_unity_dialog.h"
#include "profit/ui/profit_screens.h"
#include "profit/ui/winst_detail_dialog.h"
#include "profit/ui/winst_report.h"
#include "workflow_ui/dialog_runner.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace halvorin::test {
namespace {

using halvorin::testing::RunModaal;
using halvorin::testing::TStap;


// Each test wraps a row in an order, runs the dialog on it with scripted steps, and reads the
// outcome from the order and the row once the dialog has closed.
class DetailDialoog : public WinstSchermen {
protected:
    // Runs the detail dialog on the row with the steps; answers the modal result.
    int Run(TDetailOpdracht& opdracht, std::vector<TStap> stappen)
    {
        // The dialog lives only as long as this call. The steps reach it through dlg, which is set
        // before the modal run and cleared after it, so outside a step dlg is null.
        TKolWinstDlg d(hoofd.get());
        dlg = &d;
        // The order is passed by address, so that the dialog can write Modus and ItemsGewijzigd
        // into the caller's object.
        const int r = RunModaal(d, &opdracht, std::move(stappen));
        dlg = nullptr;
        return r;
    }
    TDetailOpdracht Opdracht(TLRowData& rij, int maxRegels = 0)
    {
        TDetailOpdracht o;
        o.Rij = &rij;
        o.Modus = rij.DetailMode;
        // Zero sets no limit of its own: an empty row run with 0 still gets its blank line.
        o.MaxRegels = maxRegels;
        o.Titel = rij.Omschrijving;
        return o;
    }
    // Package -1 is the component's own package, the consolidated one in a fiscal unity; 0 and up
    // are the members. The result is dereferenced at once, so the key must be one the page has
    // registered.
    TLRowData& Rij(const std::string& key, int pakket = -1) { return *data->GivePackage(pakket)->GetRowDataByID(key); }

    TKolWinstDlg* dlg = nullptr;
};

TEST_F(DetailDialoog, ARowWithoutItemsOpensWithOneBlankLineAndClosesWithModusZero)
{
    TDetailOpdracht o = Opdracht(Rij("1"));
    // The mode starts at 2 on purpose: only then does the 0 found afterwards show that the dialog
    // wrote it on closing a row without items.
    o.Modus = 2;
    Run(o, {[&] {
                EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Winstaangiftespecificatie"));
                // The one line is the blank one added at opening; the row itself had none.
                EXPECT_EQ(dlg->Werkkopie().Count(), 1);
                EXPECT_EQ(dlg->KGNormaal->RijCount(), 1);
                EXPECT_FALSE(dlg->cbUseValue->isEnabled());
                EXPECT_FALSE(dlg->cbHoldBAPI->isEnabled());
                EXPECT_FALSE(dlg->kgFE->isVisible());
                Beeld(*dlg, "winstdetail_enkel.png");
                dlg->OKButton->click();
            }});
    EXPECT_EQ(o.Modus, 0);
    EXPECT_FALSE(o.ItemsGewijzigd);
}

TEST_F(DetailDialoog, NoBlankLineAtNinetyNineItemsOrAtMaxRegels)
{
    TLRowData& vol = Rij("1");
    // The count of 99 is the limit that holds even when the order sets none, so a hundredth, blank
    // line must not appear.
    for (int i = 0; i < 99; ++i) Item(vol, "post " + std::to_string(i), i + 1);
    TDetailOpdracht o = Opdracht(vol);
    Run(o, {[&] {
                EXPECT_EQ(dlg->Werkkopie().Count(), 99);
                EXPECT_TRUE(dlg->cbHoldBAPI->isEnabled());
                dlg->OKButton->click();
            }});
    EXPECT_EQ(vol.Count(), 99);
    TLRowData& vijf = Rij("2");
    for (int i = 0; i < 5; ++i) Item(vijf, "post", i + 1);
    // With five items, a limit of 5 leaves no room for the blank line, while the limit of 6 in the
    // next run leaves room for exactly one. The first run must therefore not add a line to the
    // row, or the second would start from six.
    TDetailOpdracht o5 = Opdracht(vijf, 5);
    Run(o5, {[&] {
                 EXPECT_EQ(dlg->Werkkopie().Count(), 5);
                 dlg->OKButton->click();
             }});
    TDetailOpdracht o6 = Opdracht(vijf, 6);
    Run(o6, {[&] {
                 EXPECT_EQ(dlg->Werkkopie().Count(), 6);
                 dlg->ZetModalResult(mrIgnore);
             }});
}

TEST_F(DetailDialoog, TheIgnoreResultWritesNothingBack)
{
    TLRowData& rij = Rij("25");
    Item(rij, "bestaand", 10);
    Gewijzigd = false;
    TDetailOpdracht o = Opdracht(rij);
    Run(o, {[&] {
                // Typ takes the column before the row: this overwrites the commercial amount of
                // the existing item, and the next call fills the description of the blank line
                // below it.
                Typ(dlg->KGNormaal, 1, 0, QStringLiteral("999"));
                Typ(dlg->KGNormaal, 0, 1, QStringLiteral("nieuw"));
                // Typing sets the global flag straight away, although the row is untouched because
                // the dialog edits its working copy. The ignore result must put the flag back too,
                // which is why it is cleared before the run.
                EXPECT_TRUE(Gewijzigd);
                dlg->ZetModalResult(mrIgnore);
            }});
    ASSERT_EQ(rij.Count(), 1);
    EXPECT_EQ(rij.GetItem(0)->Commerc, 10);
    EXPECT_FALSE(Gewijzigd);
}

// For this kind of row the dialog fills in the adjustment itself, so that the fiscal amount stays
// zero: 100 commercial gives -100 this year, and 40 gives -40 for the previous year.
TEST_F(DetailDialoog, ACommercialOnlyReserveRowGetsTheOppositeAdjustment)
{
    TLRowData& rij = Rij("116");
    TDetailOpdracht o = Opdracht(rij);
    Run(o, {[&] {
                Typ(dlg->KGNormaal, 0, 0, QStringLiteral("Herwaardering"));
                Typ(dlg->KGNormaal, 1, 0, QStringLiteral("100"));
                // Column 3 holds the previous year's commercial amount; columns 2 and 4, the
                // adjustments, are left untyped because the dialog must derive them.
                Typ(dlg->KGNormaal, 3, 0, QStringLiteral("40"));
                EXPECT_EQ(dlg->Werkkopie().GetItem(0)->Mutatie, -100);
                EXPECT_EQ(dlg->Werkkopie().GetItem(0)->Muta_VJ, -40);
                EXPECT_EQ(dlg->SaldoFiscaal, 0);
                EXPECT_EQ(dlg->SaldoFiscaalVJ, 0);
                // One line was typed, and filling the blank line has brought a new blank one below
                // it.
                EXPECT_EQ(dlg->Werkkopie().Count(), 2);
                dlg->OKButton->click();
            }});
    EXPECT_EQ(rij.GetFiscaal(), 0);
    // An item was entered, so the closing mode is 2, against 0 for a row left empty.
    EXPECT_EQ(o.Modus, 2);
}

TEST_F(DetailDialoog, AnInsertedLineReadsNieuweRegel)
{
    TLRowData& rij = Rij("1");
    Item(rij, "eerste", 10);
    Item(rij, "tweede", 20);
    TDetailOpdracht o = Opdracht(rij);
    Run(o, {[&] {
                dlg->KGNormaal->setFocus();
                dlg->KGNormaal->StuurNaarCel(0, 1);
                QApplication::processEvents();
                dlg->KGNormaal->CmdInvoegenRegel();
                QApplication::processEvents();
                EXPECT_EQ(Trim(dlg->KGNormaal->GetCells(0, 1)), "[Nieuwe regel]");
                dlg->ZetModalResult(mrIgnore);
            }});
}

TEST_F(DetailDialoog, ConsolidatedRowsAddTheMembersUnlessCountedByHandAndLayoutsFollowConsState)
{
    MaakEenheid();
    // The members get 100, 200 and 300 with an adjustment of 10 each, so their totals are 600 and
    // 30. The master's own item of 7 is kept apart, to tell the two sources from each other.
    for (int lid = 0; lid < 3; ++lid) Item(Rij("1", lid), "lid", 100.0L * (lid + 1), 10);
    Item(Rij("1"), "eigen", 7);
    TLRowData& master = Rij("1");
    // ConsState 1 is the consolidated master's row and 2, further down, a member's row; the dialog
    // chooses its layout by it.
    ASSERT_EQ(master.ConsState, 1);
    TDetailOpdracht o = Opdracht(master);
    Run(o, {[&] {
                EXPECT_TRUE(dlg->kgFE->isVisible());
                EXPECT_TRUE(dlg->kgChildTotal->isVisible());
                EXPECT_EQ(dlg->kgFE->RijCount(), 3);
                EXPECT_EQ(dlg->LedenTotaal().Commerc, 600);
                EXPECT_EQ(dlg->LedenTotaal().Mutatie, 30);
                // The item total takes in the members: 600 + 7 = 607. The fiscal balance adds
                // their adjustments: 607 + 30 = 637.
                EXPECT_EQ(dlg->ItemTotaal().Commerc, 607);
                EXPECT_EQ(dlg->SaldoFiscaal, 637);
                EXPECT_TRUE(dlg->cbUseValue->isChecked());
                EXPECT_FALSE(dlg->cbUseValue->isEnabled());
                EXPECT_GT(dlg->KGNormaal->y(), dlg->kgChildTotal->y());
                Beeld(*dlg, "winstdetail_fe.png");
                dlg->OKButton->click();
            }});
    EXPECT_EQ(o.Modus, 2);

    // Counting by hand leaves the members out, so only the own 7 remains. The setting belongs to
    // the component and is put back before the member's row is tested.
    data->ManualFiscaleEenheid = "j";
    TDetailOpdracht hand = Opdracht(master);
    Run(hand, {[&] {
                   EXPECT_EQ(dlg->LedenTotaal().Commerc, 0);
                   EXPECT_EQ(dlg->ItemTotaal().Commerc, 7);
                   dlg->ZetModalResult(mrIgnore);
               }});
    data->ManualFiscaleEenheid = " ";

    // A member's row: the exclusion column and its labels.
    TLRowData& lid = Rij("1", 1);
    ASSERT_EQ(lid.ConsState, 2);
    TDetailOpdracht l = Opdracht(lid);
    Run(l, {[&] {
                EXPECT_FALSE(dlg->kgFE->isVisible());
                // Column 5 is the exclusion column, which must take input on a member's row.
                EXPECT_FALSE(dlg->KGNormaal->KolomAlleenLezen(5));
                EXPECT_TRUE(dlg->ExclLabels[0]->isVisible());
                Beeld(*dlg, "winstdetail_lid.png");
                dlg->ZetModalResult(mrIgnore);
            }});
}

TEST_F(DetailDialoog, AltF7AsksForTheOverviewOfTheActiveMemberAndCloses)
{
    MaakEenheid();
    ASSERT_TRUE(data->ActivateSlave(1));
    TDetailOpdracht o = Opdracht(Rij("1", 1));
    const int r = Run(o, {[&] {
                              // The dialog answers to the release of the key, so no press is sent.
                              // The step clicks no button either: the key alone has to close the
                              // dialog with mrOk.
                              QKeyEvent los(QEvent::KeyRelease, Qt::Key_F7, Qt::AltModifier);
                              QApplication::sendEvent(dlg, &los);
                          }});
    EXPECT_EQ(r, mrOk);
    // The message to the main window is delivered only when events are processed, so the list is
    // read after this. With member 1 active the message carries 2.
    Verwerk();
    EXPECT_EQ(hoofd->jaarstukBerichten, (std::vector<qintptr>{2}));
    data->ActivateMaster();
}

TEST_F(DetailDialoog, PrintShowsTheHeadsMembersItemsAndBalances)
{
    MaakEenheid();
    for (int lid = 0; lid < 3; ++lid) Item(Rij("1", lid), "lid", 100.0L * (lid + 1), 10);
    // The fractions are there to test rounding to whole amounts: 1500.4 prints as 1.500 and 99.6
    // as 100.
    Item(Rij("1"), "Eigen goodwill", 1500.4L, -200);
    Item(Rij("1"), "Tweede post", 99.6L).Exclude = "j";
    QTemporaryDir map;
    const QString pdf = map.filePath(QStringLiteral("detail.pdf"));
    // The print function is shared by all reports and its replacement refers to local variables,
    // so the old one is kept here and put back before they go out of scope.
    auto vorige = RapportMotor().Afdrukken;
    RapportMotor().Afdrukken = [&](const std::vector<std::string>& regels) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // Only the destination is replaced; the lines are still laid out by the real printing
        // routine, here into a PDF file.
        return PrintStrings(regels, printer, 8);
    };
    TDetailOpdracht o = Opdracht(Rij("1"));
    Run(o, {[&] {
                dlg->bbAfdukken->click();
                dlg->ZetModalResult(mrIgnore);
            }});
    RapportMotor().Afdrukken = vorige;
    QProcess p;
    // The external program pdftotext must be installed, or the wait below fails the test. The
    // -layout option keeps a printed row on one text line, which the row patterns rely on, and "-"
    // sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
    // The row title is cut off before its "ë", so the check does not depend on how that letter
    // comes out of the PDF.
    for (const char* stuk : {"Proef B.V. 123456789", "1. Immateri", "Commerc.", "Fisc. +/-", "Fiscaal +/-", "Exclude",
                             "vorig jaar", "j/n", "Uit moeder/dochtermijen", "Eigen goodwill", "Totaal",
                             "Saldo fiscaal dit jaar", "Saldo fiscaal vorig jaar"})
        EXPECT_TRUE(tekst.contains(QString::fromLatin1(stuk))) << stuk << "\n" << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QRegularExpression(QStringLiteral("Eigen goodwill +1.500 +-200 +0 +0"))))
        << tekst.toStdString();
    // Besides the rounding to 100, this shows that the stored "j" is printed as "Ja".
    EXPECT_TRUE(tekst.contains(QRegularExpression(QStringLiteral("Tweede post +100 +0 +0 +0 +Ja"))));
    EXPECT_TRUE(tekst.contains(QRegularExpression(QStringLiteral("Uit moeder/dochtermijen +600 +30"))));
}

// ---- fiscal-unity dialog ----

TEST_F(DetailDialoog, FiscalUnityDialogListsTheMembersWithTheirSumsAtEveryBinding)
{
    MaakEenheid();
    for (int lid = 0; lid < 3; ++lid) {
        // The adjustments are 0, 1 and 2 and those of the previous year 0, -1 and -2, so each of
        // the four totals differs: 600, 3, 150 and -3. A mixed-up column would show.
        TWinstItem& item = Item(Rij("1", lid), "lid", 100.0L * (lid + 1), lid);
        item.Comm_VJ = 50;
        item.Muta_VJ = -lid;
    }
    TCommDlg d(hoofd.get());
    // This dialog takes the row itself as its parameter, not an order as the detail dialog does.
    RunModaal(d, &Rij("1"), {[&] {
                                 EXPECT_EQ(d.windowTitle(), QStringLiteral("Specificatie voor fiscale eenheid"));
                                 ASSERT_EQ(d.Leden().size(), 3u);
                                 EXPECT_EQ(d.KG1->RijCount(), 3);
                                 long double som[4] = {0, 0, 0, 0};
                                 for (const TSimpleData& lid : d.Leden()) {
                                     som[0] += lid.Commerc;
                                     som[1] += lid.Mutatie;
                                     som[2] += lid.Comm_VJ;
                                     som[3] += lid.Muta_VJ;
                                 }
                                 for (int k = 0; k < 4; ++k) EXPECT_EQ(d.Totalen[k], som[k]) << k;
                                 EXPECT_EQ(d.Totalen[0], 600);
                                 EXPECT_EQ(Trim(d.kgTotalen->GetCells(0, 0)), "600");
                                 // Binding a second time must count the totals afresh: had they
                                 // been added to the old ones, this would give 1200 instead of
                                 // 600.
                                 d.InitVarList();
                                 EXPECT_EQ(d.Totalen[0], 600);
                                 EXPECT_EQ(d.Totalen[3], -3);
                                 EXPECT_EQ(d.palette().color(QPalette::Window), QColor(255, 225, 225));
                                 Beeld(d, "fe_specificatie.png");
                                 d.OKButton->click();
                             }});
}

// ---- text report ----

TEST_F(DetailDialoog, ReportOffersThePackagesSelectionsAndPrintsFromThePrivateFolder)
{
    QTemporaryDir runtime;
    const QByteArray vorigeRuntime = qgetenv("XDG_RUNTIME_DIR");
    // The print file is written below this folder, so pointing the variable at a temporary one
    // keeps the test away from the user's own files and lets it check that the file comes and
    // goes.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());

    {
        // Without a fiscal unity there is a single package, hence nothing to choose. The report is
        // closed off in its own block so that it is gone before the unity is made.
        TKolWinstRep enkel(hoofd.get());
        enkel.Init(data.get());
        EXPECT_FALSE(enkel.cbActivePack->isEnabled());
        EXPECT_EQ(enkel.cbActivePack->count(), 1);
    }
    MaakEenheid();
    Item(Rij("1"), "Goodwill", 1000, -100);
    Item(Rij("1", 1), "Goodwill dochter", 400, 0);
    TKolWinstRep r(hoofd.get());
    r.Init(data.get());
    std::vector<std::string> geprint;
    auto vorigePrinter = TKolWinstRep::Printer;
    // The printer is a static member, shared by all reports, so the old one is put back after the
    // run. The replacement keeps the lines and checks that the print file exists while printing is
    // under way.
    TKolWinstRep::Printer = [&](const std::vector<std::string>& regels) {
        geprint = regels;
        EXPECT_TRUE(std::filesystem::exists(runtime.path().toStdString() + "/halvorin/print.txt"));
        return true;
    };
    RunModaal(r, nullptr,
              {[&] {
                   // Four entries: the unity as a whole, then its three members.
                   ASSERT_EQ(r.cbActivePack->count(), 4);
                   EXPECT_EQ(r.cbActivePack->itemText(0), QStringLiteral("Fiscale eenheid"));
                   EXPECT_EQ(r.cbActivePack->itemText(1), QStringLiteral("M:Moeder B.V."));
                   EXPECT_EQ(r.cbActivePack->itemText(3), QStringLiteral("D:<leeg>"));
                   EXPECT_EQ(r.cbRubriek->count(), 5);
                   EXPECT_EQ(r.cbRubriek->currentText(), QStringLiteral("alles "));
                   EXPECT_EQ(r.cbModel->currentText(), QStringLiteral("Comm - Mutatie - Fiscaal"));
                   const auto regels = r.Regels();
                   ASSERT_GE(regels.size(), 3u);
                   EXPECT_EQ(regels[0], "Fiscale eenheid");
                   EXPECT_TRUE(r.eMemo1->toPlainText().contains(QStringLiteral("Goodwill")));
                   Beeld(r, "winstrapport.png");

                   // Entry 0 is the unity, so entry 2 stands for member 1. The choice activates
                   // that member in the component itself, not just in the report, which is why the
                   // master is activated again after the run.
                   r.cbActivePack->setCurrentIndex(2);
                   EXPECT_EQ(data->ActiveSlaveIndex(), 1);
                   EXPECT_EQ(r.Regels()[0], "Dochter een B.V.");
                   EXPECT_TRUE(r.eMemo1->toPlainText().contains(QStringLiteral("Goodwill dochter")));

                   // Choosing another section can change the model as well; here it jumps to
                   // "Mutaties" without being touched.
                   r.cbRubriek->setCurrentIndex(4);
                   EXPECT_EQ(r.cbModel->currentText(), QStringLiteral("Mutaties"));
                   r.cbRubriek->setCurrentIndex(2);
                   EXPECT_TRUE(r.eMemo1->toPlainText().contains(QStringLiteral("vorig jaar")));

                   r.SpeedButton1->click();
                   r.bClose->click();
               }});
    TKolWinstRep::Printer = vorigePrinter;
    data->ActivateMaster();
    EXPECT_FALSE(geprint.empty());
    // The member was still selected when the button was pressed, so the printed text starts with
    // its name.
    EXPECT_EQ(geprint[0], "Dochter een B.V.");
    // The file existed during printing and must be removed once the printer has returned.
    EXPECT_FALSE(std::filesystem::exists(runtime.path().toStdString() + "/halvorin/print.txt"));
    const auto m = meldingen->Meldingen();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back().tekst, "Dit overzicht kunt u het beste printen\nmet het font \"Courier new\" grootte 8");
    qputenv("XDG_RUNTIME_DIR", vorigeRuntime);
}

// ---- progress and the hooks ----

TEST_F(WinstSchermen, ProgressWindowForALoadOfTwelveMembersAndRepaintsOnlyInClearData)
{
    TWinstProgress los;
    los.ProgressBar1->setRange(0, 200);
    los.SetVoortgang(50);
    // The bar stands at the percentage of its range plus one: 50 percent of 200 is 100, shown as
    // 101.
    EXPECT_EQ(los.ProgressBar1->value(), 101);

    InstalleerWinstSchermen();
    MaakEenheid();
    // Nine more on top of the three of the unity make twelve members.
    for (int i = 0; i < 9; ++i) data->AddSlave();
    data->ActivateMaster();
    TMemoryStream stream;
    THlvWriter writer(stream);
    writer.SchrijfVersie = 2022001;
    std::vector<QString> titels;
    std::vector<int> posities;
    // Setting the maker returns the one that was installed, so this takes the real maker out in
    // order to wrap it below.
    auto echt = ZetWinstVoortgangMaker(nullptr);
    struct Volger : TWinstVoortgangVenster {
        std::unique_ptr<TWinstVoortgangVenster> echt;
        std::vector<int>* posities = nullptr;
        void SetVoortgang(int p) override
        {
            // The real window handles the step first, so that the position recorded next is the
            // one the bar really shows. The cast holds because the wrapped window is a
            // TWinstProgress.
            echt->SetVoortgang(p);
            posities->push_back(static_cast<TWinstProgress*>(echt.get())->ProgressBar1->value());
        }
    };
    ZetWinstVoortgangMaker([&]() -> std::unique_ptr<TWinstVoortgangVenster> {
        auto v = std::make_unique<Volger>();
        v->echt = echt();
        v->posities = &posities;
        titels.push_back(static_cast<TWinstProgress*>(v->echt.get())->windowTitle());
        return v;
    });
    ASSERT_TRUE(data->SaveToWriter(writer));
    ASSERT_EQ(titels.size(), 1u);
    EXPECT_EQ(titels[0], QStringLiteral("In bewerking..."));
    // Saving has recorded positions too; only those of the load are compared.
    posities.clear();
    // Writing has left the stream at its end, so it goes back to the start before reading.
    stream.SetPosition(0);
    THlvReader reader(stream);
    reader.LeesVersie = 2022001;
    ASSERT_TRUE(data->LoadFromReader(reader));
    EXPECT_EQ(titels.size(), 2u);
    // Member i of twelve stands at 100 * i / 12 rounded down, plus one: i = 3 gives 26 and i = 11
    // gives 92.
    EXPECT_EQ(posities, (std::vector<int>{1, 9, 17, 26, 34, 42, 51, 59, 67, 76, 84, 92}));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->windowTitle() == QStringLiteral("In bewerking...") && w->isVisible());

    // Between the rows of ClearData pending repaints run, posted work does not.
    struct Teller : QWidget {
        int verf = 0;
        void paintEvent(QPaintEvent*) override { ++verf; }
    } teller;
    teller.resize(50, 50);
    teller.show();
    // The first paint is handled here, so that the count taken next contains no paint still owed
    // from showing the window.
    Verwerk();
    const int voor = teller.verf;
    // Three kinds of work are now waiting: a repaint, a timer and a posted message. ClearData may
    // run only the first, since the others could reach into rows that are being cleared.
    teller.update();
    int uitgevoerd = 0;
    QTimer::singleShot(0, &teller, [&] { ++uitgevoerd; });
    QCoreApplication::postEvent(&teller, new TVensterBericht(WM_UPDATEVERZOEK, 0, 0));
    data->ClearData();
    EXPECT_GT(teller.verf, voor);
    EXPECT_EQ(uitgevoerd, 0);
    // The timer was held back, not lost: it runs as soon as events are processed normally.
    Verwerk();
    EXPECT_EQ(uitgevoerd, 1);
    // The maker refers to local variables of this test, so it must be taken out before they
    // disappear; the other two hooks are cleared for the tests that follow.
    ZetWinstVoortgangMaker(nullptr);
    ZetWinstRapportToner(nullptr);
    ZetTussenRijenHaak(nullptr);
}

} // namespace
} // namespace halvorin::test
