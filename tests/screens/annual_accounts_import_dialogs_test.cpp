// The two import dialogs driven for real: the text import from the general page's button into the active
// package, and the workbook export and import of a fiscal unity through the main window's entries.

#include "../forms/modal_helpers.h"
#include "../common/temporary_home.h"
#include "annual_accounts_import_fixture.h"
#include "foundation/settings_folders.h"
#include "foundation/processes.h"
#include "foundation/screen_routines.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "platform/xls/xls_workbook.h"
#include "screens/annual_accounts_import_help.h"
#include "screens/annual_accounts_workbook.h"
#include "screens/ui/annual_accounts_import_dialog.h"
#include "screens/ui/annual_accounts_workbook_dialog.h"
#include "screens/ui/return_screen_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace halvorin::test {
namespace {

// Drives the real dialogs without a user: callbacks answer the file questions, messages and
// questions are recorded with answers queued beforehand, and a handler given to BijModaalVenster
// clicks through the dialog while the import call waits for it. A test therefore sets its
// callbacks and handler first, then calls the import, and afterwards checks the locals the handler
// filled, the recorded messages and the rows. The text import takes no argument and reaches data
// through the source set in the constructor; the workbook calls are handed *data. These hooks
// outlive a test, so the destructor resets them.
struct ImportDialogs : ::testing::Test, ImportFixture {
    ImportDialogs()
    {
        VergeetCSIDL();   // the settings folder follows the temporary home
        ZetWinstDataBron([this] { return data.get(); });
        // Replaces the program that opens files on the desktop, so an export starts nothing here.
        // The call is noted as the program and its first argument, and true tells the caller that
        // the start succeeded. The previous starter is kept for the destructor.
        vorigeStarter = ZetDesktopStarter([this](const std::string& programma, const std::vector<std::string>& args) {
            geopend.push_back(programma + " " + (args.empty() ? "" : args[0]));
            return true;
        });
    }
    // The callbacks capture this or locals of a test body that has ended, so they must not stay
    // set for the next test. Gewijzigd is cleared because a successful import sets it. The
    // settings folder is forgotten once more, since the temporary home goes away with the members
    // right after this body.
    ~ImportDialogs() override
    {
        ZetWinstDataBron(nullptr);
        ZetImportBestandVraag(nullptr);
        ZetWerkmapBestandVraag(nullptr);
        ZetDesktopStarter(vorigeStarter);
        Gewijzigd = false;
        VergeetCSIDL();
    }
    // Reads the lines in the order the list shows them, which is how the tests see the effect of a
    // click on a header. The texts are trimmed, so padding in a cell does not matter to a
    // comparison.
    static std::vector<std::string> Kolom(QTreeWidget* lijst, int k)
    {
        std::vector<std::string> uit;
        for (int i = 0; i < lijst->topLevelItemCount(); ++i)
            uit.push_back(lijst->topLevelItem(i)->text(k).trimmed().toStdString());
        return uit;
    }
    // Picks the result lists out of all recorded interactions, in the order they were shown.
    // Messages and questions are read separately through Meldingen, so the two counts in a test do
    // not influence each other.
    std::vector<VastgelegdeInteractie> Resultaten()
    {
        std::vector<VastgelegdeInteractie> uit;
        for (const auto& v : gebruiker->Vastgelegd())
            if (v.soort == VastgelegdeInteractie::Soort::Resultaten)
                uit.push_back(v);
        return uit;
    }

    // Members are constructed before the constructor's body runs, so the temporary home is already
    // in place when VergeetCSIDL is called there.
    testing::TemporaryHome thuis;
    ScopedRecordingInteraction gebruiker;
    DesktopStarter vorigeStarter;
    std::vector<std::string> geopend;
};

TEST_F(ImportDialogs, TextImportShowsTheFileAndImportsWithTheChoice)
{
    // Row "2" belongs to code 3b, which the file also holds. The 88 is there to show that the
    // import replaces existing lines: afterwards the row has one item, with 13.
    AddItem(Row("2"), 88);
    const std::string bestand = Bestand("jaarstuk.txt", "WA2021;;;\r\nkop\r\nkop\r\n"
                                                        "3a;1.000;(500);Oprichtingskosten\r\n"
                                                        "3b;12,50;;Ontwikkeling\r\nzz;5;;vreemd\r\n");
    ZetImportBestandVraag([&](const std::string&) { return bestand; });
    std::vector<std::string> zichtbaar, alle, opEindsaldo;
    bool okAan = false, foutenZichtbaar = false;
    // The handler has to be registered before the import is called, because that call returns only
    // after the dialog has closed. What must be checked later is copied into locals outside the
    // handler.
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TCVSImpDlg*>(w);
        QCoreApplication::processEvents();   // the first file choice
        EXPECT_EQ(d->lbBestand->text().toStdString(), bestand);
        okAan = d->BBok->isEnabled();
        foutenZichtbaar = d->bbWaarschuwing->isVisible();
        zichtbaar = Kolom(d->lvWinst, 0);
        // Sorting on the closing balance goes by value: 13 for 3b comes before 1.000 for 3a.
        // Comparing the strings "1.000" and "13" would give the opposite order.
        d->lvWinst->header()->sectionClicked(2);
        opEindsaldo = Kolom(d->lvWinst, 0);
        EXPECT_TRUE(BewaarBeeld(d, "jaarstuk_import_tekst.png"));
        // With the box on, the list holds just the two codes that have an amount in the file.
        // Switching it off brings in the codes without one, hence the check for more than five
        // lines.
        d->cbHideEmpty->setChecked(false);
        alle = Kolom(d->lvWinst, 0);
        // This writes the code list and reports its file name at once, so that message is recorded
        // before the one about the missing choice.
        d->bbAfdrukken->click();
        d->BBok->click();   // no choice yet: a warning, the dialog stays with the cursor on the choice
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->focusWidget(), d->rbEindEnBegin);
        d->rbEindEnBegin->setChecked(true);
        d->BBok->click();
    });
    EXPECT_TRUE(ImporteerExterneJaarstukken());
    EXPECT_TRUE(okAan);
    EXPECT_TRUE(foutenZichtbaar);
    EXPECT_EQ(zichtbaar, (std::vector<std::string>{"3a", "3b"}));
    EXPECT_EQ(opEindsaldo, (std::vector<std::string>{"3b", "3a"}));
    EXPECT_GT(alle.size(), 5u);
    // The errors were shown at once; the code list went to the settings folder; the missing choice warned.
    ASSERT_EQ(Resultaten().size(), 1u);
    EXPECT_EQ(Resultaten()[0].tekst, "Fouten aangetroffen in importbestand");
    // The cents of an amount are rounded and said, as a pasted figure's are.
    EXPECT_EQ(Resultaten()[0].regels, (std::vector<std::string>{"Regel 5: \"12,50\" is afgerond op hele euro's: 13.",
                                                                "Onbekende code op regel 6. \"zz;5;;vreemd\""}));
    const auto meldingen = gebruiker->Meldingen();
    ASSERT_EQ(meldingen.size(), 2u);
    // rfind with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(meldingen[0].tekst.rfind("Bestandsnaam is ", 0), 0u);
    EXPECT_EQ(meldingen[0].tekst, "Bestandsnaam is " + GetInstellingenMap() + "CVS codes.txt");
    // The settings folder must lie under the temporary home; otherwise the code list would have
    // been written into the real user's folder.
    EXPECT_EQ(GetInstellingenMap().rfind(thuis.Root().string(), 0), 0u);
    EXPECT_EQ(meldingen[1].tekst, "U moet aangeven wat u wilt overnemen: \r\nalleen het eindsaldo of \r\n"
                                  "zowel het eind- als het beginsaldo. ");
    EXPECT_TRUE(Gewijzigd);
    ASSERT_EQ(Row("1").Count(), 1);
    EXPECT_EQ(Row("1").GetItem(0)->Comm_VJ, -500);
    ASSERT_EQ(Row("2").Count(), 1);
    EXPECT_EQ(Row("2").GetItem(0)->Commerc, 13);
}

// Amounts of eleven digits show whole in both amount columns, and the columns still fit in the list.
TEST_F(ImportDialogs, ElevenDigitAmountsShowWhole)
{
    const std::string bestand = Bestand("groot.txt", "WA2021;;;\r\nkop\r\nkop\r\n"
                                                     "3a;99999999999;(99999999999);Oprichtingskosten\r\n");
    ZetImportBestandVraag([&](const std::string&) { return bestand; });
    std::vector<std::string> bedragen;
    // How many pixels each amount lacks: the width of its text plus the margins, less the width of
    // its column. Zero or less means that it shows whole.
    std::vector<int> tekort;
    int teBreed = 0;
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TCVSImpDlg*>(w);
        QCoreApplication::processEvents();   // the first file choice
        QTreeWidget* lijst = d->lvWinst;
        ASSERT_EQ(lijst->topLevelItemCount(), 1);
        QTreeWidgetItem* regel = lijst->topLevelItem(0);
        for (int k : {2, 3}) {
            bedragen.push_back(regel->text(k).trimmed().toStdString());
            // The room the item view gives a text: the column less the item's own margins either side.
            const int marge = 2 * (lijst->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lijst) + 1);
            tekort.push_back(lijst->fontMetrics().horizontalAdvance(regel->text(k)) + marge - lijst->columnWidth(k));
        }
        // The four columns together are compared with the viewport, which is the list without its
        // frame and scroll bars. A result above zero would mean that the list has to scroll
        // sideways, so widening a column for the digits must not go that far.
        int totaal = 0;
        for (int k = 0; k < 4; ++k)
            totaal += lijst->columnWidth(k);
        teBreed = totaal - lijst->viewport()->width();
        EXPECT_TRUE(BewaarBeeld(d, "jaarstuk_import_groot.png"));
        // Only the layout is measured here. Cancelling ends the dialog, and the import then
        // returns false.
        d->bbCancel->click();
    });
    EXPECT_FALSE(ImporteerExterneJaarstukken());
    EXPECT_EQ(bedragen, (std::vector<std::string>{"99.999.999.999", "-99.999.999.999"}));
    for (int t : tekort)
        EXPECT_LE(t, 0) << "pixels short";
    EXPECT_LE(teBreed, 0);
}

// The workbook dialog: amounts of eleven digits show whole in each amount column of a sheet, whose columns still
// fit in the list.
TEST_F(ImportDialogs, ElevenDigitAmountsOfAWorkbookShowWhole)
{
    xls::TXlsWerkmap werkmap;
    using C = xls::TXlsCel;
    // A sheet is a name with its rows, the first of which names the columns. The amounts alternate
    // in sign, so the wider text with the minus is measured too, in both mutation columns.
    werkmap.Bladen.push_back({"f111111111MoederBV",
                              {{C::Tekst("code"), C::Tekst("omschrijving"), C::Tekst("comm_dj"), C::Tekst("mutatie_dj"),
                                C::Tekst("comm_vj"), C::Tekst("mutatie_vj")},
                               {C::Tekst("3a"), C::Tekst("Oprichtingskosten"), C::Getal(99999999999.0),
                                C::Getal(-99999999999.0), C::Getal(99999999999.0), C::Getal(-99999999999.0)}}});
    const std::string pad = map.filePath("groot.xls").toStdString();
    std::string reden;
    ASSERT_TRUE(xls::SchrijfWerkmap(pad, werkmap, reden)) << reden;
    ZetWerkmapBestandVraag([&](bool) { return pad; });
    std::vector<std::string> bedragen;
    std::vector<int> tekort;
    int teBreed = 0;
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TExccelImpDlg*>(w);
        d->bbOpenen->click();
        QTreeWidget* lijst = d->Lijst(0);
        ASSERT_NE(lijst, nullptr);
        ASSERT_GE(lijst->topLevelItemCount(), 1);
        QTreeWidgetItem* regel = lijst->topLevelItem(0);
        const int marge = 2 * (lijst->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lijst) + 1);
        // Columns 4 to 7 of a sheet's list hold the four amounts in the order comm_dj, mutatie_dj,
        // comm_vj and mutatie_vj.
        for (int k = 4; k <= 7; ++k) {
            bedragen.push_back(regel->text(k).trimmed().toStdString());
            tekort.push_back(QFontMetrics(lijst->font()).horizontalAdvance(regel->text(k)) + marge -
                             lijst->columnWidth(k));
        }
        int totaal = 0;
        for (int k = 0; k < lijst->columnCount(); ++k)
            totaal += lijst->columnWidth(k);
        // Against the sheet's page: the list fills it.
        teBreed = totaal - d->pcWerkbladen->currentWidget()->width();
        EXPECT_TRUE(BewaarBeeld(d, "jaarstuk_import_excel_groot.png"));
        d->bbCancel->click();
    });
    EXPECT_FALSE(ImporteerJaarstukkenUitExcel(*data));
    EXPECT_EQ(bedragen, (std::vector<std::string>{"99.999.999.999", "-99.999.999.999", "99.999.999.999",
                                                  "-99.999.999.999"}));
    for (int t : tekort)
        EXPECT_LE(t, 0) << "pixels short";
    EXPECT_LE(teBreed, 0);
}

TEST_F(ImportDialogs, CancellingTheFirstChoiceOrAnUnreadableFileImportsNothing)
{
    ZetImportBestandVraag([](const std::string&) { return std::string(); });
    // No handler for a modal window is registered at this point, so the call has to come back by
    // itself when the first file question gets an empty answer.
    EXPECT_FALSE(ImporteerExterneJaarstukken());

    const std::string kapot = Bestand("kapot.txt", "XX\r\n");
    ZetImportBestandVraag([&](const std::string&) { return kapot; });
    // Both locals start with a value the checks below reject. If the handler never ran, the test
    // would fail instead of passing on defaults.
    bool okAan = true;
    std::string label = "?";
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TCVSImpDlg*>(w);
        QCoreApplication::processEvents();
        okAan = d->BBok->isEnabled();
        label = d->lbBestand->text().toStdString();
        d->bbCancel->click();
    });
    EXPECT_FALSE(ImporteerExterneJaarstukken());
    EXPECT_FALSE(okAan);
    EXPECT_EQ(label, "");
    ASSERT_EQ(gebruiker->Meldingen().size(), 1u);
    // The message has two parts: the dialog's own sentence with the file name, and after the line
    // break the reason given by the reader. The file is refused for its first line, which is XX
    // where the readable files of these tests have WA2021.
    EXPECT_EQ(gebruiker->Meldingen()[0].tekst, "Bestand \"" + kapot + "\" is niet goed leesbaar. Foutmelding:\r\n"
                                               "Bestand " + kapot + " bevat geen jaarstuk-gegevens.");
    EXPECT_EQ(Row("1").Count(), 0);
}

TEST_F(ImportDialogs, WorkbookExportAndReimportOfAFiscalUnity)
{
    MaakEenheid();
    // 3000000000 is above 2147483647, the largest signed 32-bit number, so the amount must survive
    // the list, the print, the file and the import without passing through such a type. The
    // arguments after the row are the current amount and mutation, then those of the previous
    // year.
    AddItem(Row("1", 0), 3000000000.0L, 5, 100, 6).Omsch = "Moeder";
    // Two items on the same row of one package: they must come back as two lines, not as one line
    // of 3000.
    AddItem(Row("2", 1), 1000).Omsch = "Een";
    AddItem(Row("2", 1), 2000).Omsch = "Een b";
    TWinstItem& uit = AddItem(Row("1", 2), 250, -1, 2, 3);
    uit.Omsch = "Twee";
    uit.Exclude = "j";
    data->InitConsolidation();
    const std::string bestand = map.filePath("jaarstukken.xls").toStdString();
    ZetWerkmapBestandVraag([&](bool) { return bestand; });
    {
        // A second recorder catches the messages of the export, so the one of the fixture holds
        // only those of the import and can be counted exactly at the end.
        ScopedRecordingInteraction scherm;
        ASSERT_TRUE(ExporteerJaarstukkenNaarExcel(*data));
        ASSERT_FALSE(scherm->Meldingen().empty());
        EXPECT_EQ(scherm->Meldingen().back().tekst, "Het jaarstuk is opgeslagen in:\r\n" + bestand);
    }
    // After saving, the export opens the folder that holds the workbook, not the workbook itself.
    EXPECT_EQ(geopend, std::vector<std::string>{"xdg-open " + map.path().toStdString()});

    // The rows used above are emptied in all three packages, so the figures found at the end can
    // only have come from the file.
    for (int p : {0, 1, 2})
        for (const char* rij : {"1", "2"})
            Row(rij, p).Reset();
    std::vector<std::string> titels, rijen, omgekeerd, terug;
    bool okAan = false, waarschuwingAan = false;
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TExccelImpDlg*>(w);
        d->bbOpenen->click();
        for (int i = 0; i < d->pcWerkbladen->count(); ++i)
            titels.push_back(d->pcWerkbladen->tabText(i).toStdString());
        okAan = d->BBok->isEnabled();
        waarschuwingAan = d->bbWaarschuwing->isEnabled();
        // The consolidated sheet comes first, which puts each package one place further on: index
        // 2 is package 1, the subsidiary with two lines.
        d->pcWerkbladen->setCurrentIndex(2);
        QTreeWidget* lijst = d->Lijst(2);
        // Column 0 is the number of the line within the sheet, counted from 1 after the header,
        // and not the row of the annual accounts: both lines here belong to row "2". The last
        // entry is empty because the closing line of the list has no number.
        rijen = Kolom(lijst, 0);
        // The list starts in ascending order of this column, so the first click reverses it and
        // the second restores it. The closing line stays at the bottom in both directions: 1, 2,
        // "" becomes 2, 1, "".
        lijst->header()->sectionClicked(0);
        omgekeerd = Kolom(lijst, 0);
        EXPECT_TRUE(BewaarBeeld(d, "jaarstuk_import_excel.png"));
        lijst->header()->sectionClicked(0);
        terug = Kolom(lijst, 0);
        d->bbAfdrukken->click();
        d->bbWaarschuwing->click();
        d->BBok->click();   // no choice: a warning, and the cursor on the choice
        EXPECT_EQ(d->focusWidget(), d->rbOverschrijven);
        d->rbOverschrijven->click();
        // The answer is queued before the click, because the question about the warnings is asked
        // while the click on OK is still being handled.
        gebruiker->ZetAntwoord(mrOk);
        d->BBok->click();   // the warnings are confirmed
    });
    ASSERT_TRUE(ImporteerJaarstukkenUitExcel(*data));
    EXPECT_EQ(titels, (std::vector<std::string>{"f111111111MoederBV", "m111111111MoederBV", "j222222222DochterEenBV",
                                                "j333333333DochterTweeBV"}));
    EXPECT_TRUE(okAan);
    EXPECT_TRUE(waarschuwingAan);
    EXPECT_EQ(rijen, (std::vector<std::string>{"1", "2", ""}));
    EXPECT_EQ(omgekeerd, (std::vector<std::string>{"2", "1", ""}));
    EXPECT_EQ(terug, rijen);
    const auto resultaten = Resultaten();
    ASSERT_EQ(resultaten.size(), 2u);
    EXPECT_EQ(resultaten[0].tekst, "Afdrukken");
    // The consolidated sheet has no lines: only its caption; then the parent's page.
    EXPECT_EQ(resultaten[0].regels.at(0), "f111111111MoederBV");
    EXPECT_EQ(resultaten[0].regels.at(1), "");
    EXPECT_EQ(resultaten[0].regels.at(2), "m111111111MoederBV");
    EXPECT_EQ(resultaten[0].regels.at(4), "   1   3a                          Moeder    3.000.000.000               5      "
                                          "       100               6     ");
    EXPECT_EQ(resultaten[0].regels.at(3),
              " rij code                    omschrijving          comm_dj      mutatie_dj         comm_vj      "
              "mutatie_vjexcl.");
    EXPECT_EQ(resultaten[1].tekst, "Waarschuwingen aangetroffen in importbestand");
    // Four sheets against three packages: the consolidated sheet is counted as well, so even an
    // unchanged export gives this warning when it is read back.
    EXPECT_EQ(resultaten[1].regels,
              std::vector<std::string>{"Aantal jaarstukken is niet het zelfde. In aangifte: 3 en in worksheet: 4"});
    const auto meldingen = gebruiker->Meldingen();
    ASSERT_EQ(meldingen.size(), 2u);
    EXPECT_EQ(meldingen[0].tekst, "U moet aangeven wat u wilt doen: \r\nHuidige jaarstukken overschrijven of \r\n"
                                  "De nieuwe waarden toevoegen. ");
    EXPECT_EQ(meldingen[1].tekst, "Er zijn waarschuwingen gevonden. Doorgaan?");
    EXPECT_EQ(Row("1", 0).GetItem(0)->Commerc, 3000000000.0L);
    EXPECT_EQ(Row("2", 1).Count(), 2);
    EXPECT_EQ(Row("1", 2).GetItem(0)->Exclude, "j");
}

TEST_F(ImportDialogs, AWorkbookOfVeryManySheetsShowsThemThroughAChooserOnOnePage)
{
    // One sheet more than the tab bar takes, each with one line, its code by turns; then a workbook of two sheets
    // read in the same dialog gets its tab pages again.
    auto schrijf = [&](const char* naam, int bladen) {
        xls::TXlsWerkmap werkmap;
        // The number in the name is 100000000 plus the index, so a sheet can be recognised by its
        // caption. Even indexes get code 3b and odd ones 3a, which makes neighbouring sheets
        // differ.
        for (int b = 0; b < bladen; ++b)
            werkmap.Bladen.push_back({"j" + std::to_string(100000000 + b) + "Blad",
                                      {{xls::TXlsCel::Tekst("code")}, {xls::TXlsCel::Tekst(b % 2 ? "3a" : "3b")}}});
        const std::string pad = map.filePath(naam).toStdString();
        std::string reden;
        EXPECT_TRUE(xls::SchrijfWerkmap(pad, werkmap, reden)) << reden;
        return pad;
    };
    const int veel = TExccelImpDlg::kMeesteTabbladen + 1;
    const std::string groot = schrijf("veel.xls", veel), klein = schrijf("twee.xls", 2);
    // The callback captures this by reference, so the handler can change the file between two
    // clicks on the open button of the same dialog.
    std::string gevraagd = groot;
    ZetWerkmapBestandVraag([&](bool) { return gevraagd; });
    // What the dialog shows at one moment: whether the chooser is visible, its number of entries,
    // the number of tab pages, the caption of the current page and the codes in its list. Three of
    // these are taken, after the first file, after a choice and after the second file.
    struct Stand {
        bool kiezer = false;
        int keuzes = 0, tabs = 0;
        std::string tab;
        std::vector<std::string> codes;
    };
    Stand eerst, gekozen, terug;
    auto stand = [](TExccelImpDlg* d) {
        Stand s{d->cbWerkblad->isVisible(), d->cbWerkblad->count(), d->pcWerkbladen->count(),
                d->pcWerkbladen->tabText(d->pcWerkbladen->currentIndex()).toStdString(), {}};
        // The list is looked up on the current page and not by sheet number, since with the
        // chooser a single page serves all the sheets.
        if (QTreeWidget* lijst = d->pcWerkbladen->currentWidget()->findChild<QTreeWidget*>())
            s.codes = Kolom(lijst, 1);
        return s;
    };
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TExccelImpDlg*>(w);
        d->bbOpenen->click();
        eerst = stand(d);
        // The index counts from 0, so this is the sheet named j100000151Blad, and its code is 3a
        // because 151 is odd. The limit on tab pages must stay at 151 or more for this entry to
        // exist.
        d->cbWerkblad->setCurrentIndex(151);
        gekozen = stand(d);
        d->bbAfdrukken->click();
        gevraagd = klein;
        d->bbOpenen->click();
        terug = stand(d);
        d->bbCancel->click();
    });
    EXPECT_FALSE(ImporteerJaarstukkenUitExcel(*data));
    EXPECT_TRUE(eerst.kiezer);
    EXPECT_EQ(eerst.keuzes, veel);
    EXPECT_EQ(eerst.tabs, 1);
    EXPECT_EQ(eerst.tab, "j100000000Blad");
    EXPECT_EQ(eerst.codes, (std::vector<std::string>{"3b", ""}));
    EXPECT_EQ(gekozen.tab, "j100000151Blad");
    EXPECT_EQ(gekozen.codes, (std::vector<std::string>{"3a", ""}));
    // The print holds every sheet: caption, header, its line, the total and an empty line each.
    const auto resultaten = Resultaten();
    ASSERT_EQ(resultaten.size(), 1u);
    ASSERT_EQ(resultaten[0].regels.size(), static_cast<std::size_t>(veel) * 5);
    EXPECT_EQ(resultaten[0].regels.at(151 * 5), "j100000151Blad");
    EXPECT_NE(resultaten[0].regels.at(151 * 5 + 2).find("3a"), std::string::npos);
    EXPECT_EQ(resultaten[0].regels.back(), "");
    EXPECT_FALSE(terug.kiezer);
    EXPECT_EQ(terug.keuzes, 0);
    EXPECT_EQ(terug.tabs, 2);
    EXPECT_EQ(terug.codes, (std::vector<std::string>{"3b", ""}));
}

TEST_F(ImportDialogs, WorkbookWithErrorsKeepsOkDisabledAndAFileThatIsNoWorkbookShowsWhy)
{
    xls::TXlsWerkmap fout;
    // The value "j" is accepted for an exclusion, as the export and import above show; "ja" is
    // not. Such a value is an error and not a warning, so it blocks the import.
    fout.Bladen.push_back({"Blad1", {{xls::TXlsCel::Tekst("code"), xls::TXlsCel::Tekst("exclusion")},
                                     {xls::TXlsCel::Tekst("3a"), xls::TXlsCel::Tekst("ja")}}});
    const std::string metFout = map.filePath("fout.xls").toStdString();
    std::string reden;
    ASSERT_TRUE(xls::SchrijfWerkmap(metFout, fout, reden));
    // Plain text under the name of a workbook: the content decides whether the file is read, not
    // the extension.
    const std::string tekst = Bestand("tekst.xls", "WA2021;;;\r\n");
    std::string gevraagd;
    ZetWerkmapBestandVraag([&](bool) { return gevraagd; });
    bool okAan = true;
    int tabs = -1;
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TExccelImpDlg*>(w);
        gevraagd = metFout;
        d->bbOpenen->click();
        okAan = d->BBok->isEnabled();
        gevraagd = tekst;
        d->bbOpenen->click();
        // The sheet of the earlier workbook must be gone after a failed read, or its lines would
        // stand under a file they do not belong to.
        tabs = d->pcWerkbladen->count();
        d->bbCancel->click();
    });
    EXPECT_FALSE(ImporteerJaarstukkenUitExcel(*data));
    EXPECT_FALSE(okAan);
    EXPECT_EQ(tabs, 0);
    ASSERT_EQ(gebruiker->Meldingen().size(), 2u);
    // Why OK stays off is said as soon as the workbook is read, not only under "Waarschuwingen...".
    EXPECT_EQ(gebruiker->Meldingen()[0].tekst, "Exclusion \"ja\" is onbekend in Blad1 rij 1\r\n"
                                               "Met deze fouten kan de werkmap niet worden ge\xEFmporteerd.\r\n\r\n"
                                               "Zie Help (F1) voor de opbouw van het bestand.");
    EXPECT_EQ(gebruiker->Meldingen()[1].tekst, "Bestand " + tekst + " is geen leesbare Excel 97-2003 werkmap (.xls).");
}

// A description of an import with characters its plain-text column does not keep: the letters keep their plain
// letter, a character without one is left out, and the report names the text. The XML file through the import dialog into the row; the
// workbook, written by our own writer with placeholders of two-byte characters that are then replaced in the
// file by the texts of another program (a description, and the sheet's name), through the workbook dialog's
// warnings.
TEST_F(ImportDialogs, ATextWithCharactersTheReturnCannotHoldIsKeptAndNamedInTheReport)
{
    const std::string xml = Bestand("jaarstuk.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xml><Root><regel>"
                                                    "<code>3a</code><Bedrag>100</Bedrag><Omschrijving>\xC5\x81\xC3\xB3"
                                                    "d\xC5\xBA \xE2\x82\xAC \xF0\x9F\x98\x80 \xD7\x90</Omschrijving>"
                                                    "</regel></Root></xml>");
    // The letters lose their accents and strokes, and the euro sign stays, as byte 0x80 of
    // Windows-1252. The last two characters have no plain form and are dropped, together with the
    // spaces that would be left at the end.
    const std::string verwacht = "Lodz \x80";
    const std::string melding = "Omschrijving \"" + verwacht + "\" bij code 3a: een of meer tekens zijn vervangen "
                                "door hun gewone vorm of weggelaten, zoals de omschrijving ze kan bevatten.";
    ZetImportBestandVraag([&](const std::string&) { return xml; });
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TCVSImpDlg*>(w);
        QCoreApplication::processEvents();   // the first file choice
        EXPECT_TRUE(d->bbWaarschuwing->isVisible());
        d->rbEindEnBegin->setChecked(true);
        d->BBok->click();
    });
    EXPECT_TRUE(ImporteerExterneJaarstukken());
    ASSERT_EQ(Resultaten().size(), 1u);
    EXPECT_EQ(Resultaten()[0].regels, std::vector<std::string>{melding});
    ASSERT_EQ(Row("1").Count(), 1);
    EXPECT_EQ(Row("1").GetItem(0)->Omsch, verwacht);

    // The workbook.
    xls::TXlsWerkmap werkmap;
    // The placeholders are as long as the texts that replace them, counted in UTF-16 units: 3 for
    // the sheet name and 11 for the description. A character outside the basic plane counts as
    // two.
    werkmap.Bladen.push_back({"Blad\x80\x80\x80",
                              {{xls::TXlsCel::Tekst("code"), xls::TXlsCel::Tekst("omsch"), xls::TXlsCel::Tekst("comm_dj")},
                               {xls::TXlsCel::Tekst("3a"), xls::TXlsCel::Tekst(std::string(11, '\x80')),
                                xls::TXlsCel::Getal(100)}}});
    const std::string bestand = map.filePath("ander.xls").toStdString();
    std::string reden;
    ASSERT_TRUE(xls::SchrijfWerkmap(bestand, werkmap, reden)) << reden;
    std::string bytes;
    {
        std::ifstream in(bestand, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The longer placeholder first: the shorter one is the start of it.
    for (const std::u16string tekst : {u"\u0141\u00F3d\u017A \u20AC \U0001F600 \u05D0", u"\u0141\U0001F600"}) {
        std::string euros, eenheden;
        for (const char16_t e : tekst) {
            // In the workbook a euro sign, U+20AC, is stored with its low byte first, as AC 20.
            // The same order is used below for the units of the new text.
            euros += "\xAC\x20";
            eenheden += std::string{static_cast<char>(e & 0xFF), static_cast<char>(e >> 8)};
        }
        const std::size_t plek = bytes.find(euros);
        ASSERT_NE(plek, std::string::npos);
        // Old and new have the same number of bytes, so the lengths and offsets recorded elsewhere
        // in the workbook remain correct.
        bytes.replace(plek, euros.size(), eenheden);
    }
    std::ofstream(bestand, std::ios::binary | std::ios::trunc) << bytes;

    ZetWerkmapBestandVraag([&](bool) { return bestand; });
    std::vector<std::string> omschrijvingen;
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TExccelImpDlg*>(w);
        d->bbOpenen->click();
        QTreeWidget* lijst = d->Lijst(0);
        EXPECT_NE(lijst, nullptr) << "the workbook is read";
        if (lijst)
            omschrijvingen = Kolom(lijst, 3);
        EXPECT_TRUE(d->bbWaarschuwing->isEnabled());
        d->bbWaarschuwing->click();
        d->bbCancel->click();
    });
    EXPECT_FALSE(ImporteerJaarstukkenUitExcel(*data));
    ASSERT_FALSE(omschrijvingen.empty());
    // The item holds Windows-1252 text while the list shows Unicode, so the expected text is
    // converted before the comparison.
    EXPECT_EQ(omschrijvingen[0], Cp1252ToUtf8(verwacht));
    const auto resultaten = Resultaten();
    // The recorder still holds the report of the text import as entry 0; the warnings of the
    // workbook are entry 1.
    ASSERT_EQ(resultaten.size(), 2u);
    EXPECT_EQ(resultaten[1].tekst, "Waarschuwingen aangetroffen in importbestand");
    // A sheet name is treated differently from a description: a character without a plain form
    // becomes "?" instead of being left out. The two units of the last character give a single
    // "?".
    const std::string bladnaam = "BladL?";
    bool genoemd = false;
    for (const std::string& regel : resultaten[1].regels)
        genoemd = genoemd || regel.find("Omschrijving \"" + verwacht + "\" in " + bladnaam + " rij 1: ") == 0;
    EXPECT_TRUE(genoemd) << ::testing::PrintToString(resultaten[1].regels);
    const std::string naamMelding = "Bladnaam \"" + bladnaam + "\": een of meer tekens kunnen niet worden opgeslagen "
                                    "en zijn vervangen door hun gewone vorm of \"?\".";
    EXPECT_NE(std::find(resultaten[1].regels.begin(), resultaten[1].regels.end(), naamMelding),
              resultaten[1].regels.end())
        << ::testing::PrintToString(resultaten[1].regels);
}

TEST_F(ImportDialogs, ExportOfEmptyAnnualAccountsAsksFirst)
{
    const std::string bestand = map.filePath("leeg.xls").toStdString();
    ZetWerkmapBestandVraag([&](bool) { return bestand; });
    // Cancel on the question about the empty accounts stops the export before anything is written,
    // so neither a message about saving nor a file may follow.
    gebruiker->ZetAntwoord(mrCancel);
    EXPECT_FALSE(ExporteerJaarstukkenNaarExcel(*data));
    ASSERT_EQ(gebruiker->Meldingen().size(), 1u);
    EXPECT_EQ(gebruiker->Meldingen()[0].tekst, "De jaarstuk(en) is leeg. Door gaan?");
    EXPECT_FALSE(std::filesystem::exists(bestand));
    // A folder that cannot be written: the error is shown and no file is left.
    const std::string nergens = map.filePath("geen-map/x.xls").toStdString();
    ZetWerkmapBestandVraag([&](bool) { return nergens; });
    // With an item present the question about empty accounts no longer applies, so the export gets
    // as far as writing the file. The folder geen-map was never created, and that makes the
    // writing fail.
    AddItem(Row("1"), 1);
    EXPECT_FALSE(ExporteerJaarstukkenNaarExcel(*data));
    EXPECT_EQ(gebruiker->Meldingen().back().soort, VastgelegdeInteractie::Soort::Melding);
    EXPECT_NE(gebruiker->Meldingen().back().tekst.find(nergens), std::string::npos);
    // Neither attempt wrote a file, so no folder may have been opened on the desktop.
    EXPECT_TRUE(geopend.empty());
}

// Help and F1 in both import dialogs show the layout the file needs: the workbook's sheet names, header row and
// columns; the text file's first line, header lines and fields, and the XML elements.
TEST_F(ImportDialogs, HelpAndF1ShowTheLayoutOfTheFile)
{
    // The text dialog asks for its file as soon as it opens, so it needs a readable one even
    // though this test is only about the help. The workbook dialog below is never told to open a
    // file, and its help must work without one.
    const std::string bestand = Bestand("jaarstuk.txt", "WA2021;;;\r\nkop\r\nkop\r\n3a;1;;x\r\n");
    ZetImportBestandVraag([&](const std::string&) { return bestand; });
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TCVSImpDlg*>(w);
        QCoreApplication::processEvents();
        // The button and the key are each used once per dialog, which gives messages 0 and 1 for
        // the text file and 2 and 3 for the workbook.
        QTest::mouseClick(d->bbHelp, Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_F1);
        d->bbCancel->click();
    });
    EXPECT_FALSE(ImporteerExterneJaarstukken());
    ZetWerkmapBestandVraag([](bool) { return std::string(); });
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TExccelImpDlg*>(w);
        QTest::mouseClick(d->bbHelp, Qt::LeftButton);
        QTest::keyClick(d, Qt::Key_F1);
        d->bbCancel->click();
    });
    EXPECT_FALSE(ImporteerJaarstukkenUitExcel(*data));
    const auto meldingen = gebruiker->Meldingen();
    ASSERT_EQ(meldingen.size(), 4u);
    for (int i : {0, 1}) {
        EXPECT_EQ(meldingen[i].tekst, ExternBestandOpbouwTekst());
        EXPECT_NE(meldingen[i].tekst.find("Regel 1: WA2021"), std::string::npos);
        EXPECT_NE(meldingen[i].tekst.find("code;eindsaldo;beginsaldo;omschrijving"), std::string::npos);
        EXPECT_NE(meldingen[i].tekst.find("Bedrag_VJ"), std::string::npos);
    }
    for (int i : {2, 3}) {
        EXPECT_EQ(meldingen[i].tekst, WerkmapOpbouwTekst());
        EXPECT_NE(meldingen[i].tekst.find("Blad1"), std::string::npos);
        EXPECT_NE(meldingen[i].tekst.find("De eerste rij van elk werkblad bevat de kolomnamen: code"),
                  std::string::npos);
        EXPECT_NE(meldingen[i].tekst.find("m = moedermaatschappij"), std::string::npos);
    }
}

// A sheet whose first row does not name the column "code" cannot be read: the reason shows as soon as the file
// is read, with the columns the first row must name; OK stays off.
TEST_F(ImportDialogs, AWorkbookWithoutItsHeaderRowSaysWhyAtOnceWithTheColumnsExpected)
{
    xls::TXlsWerkmap zonderKop;
    // The sheet starts directly with data, so its first row is taken as the header and no cell in
    // it reads "code".
    zonderKop.Bladen.push_back({"Blad1", {{xls::TXlsCel::Tekst("3a"), xls::TXlsCel::Getal(5)},
                                          {xls::TXlsCel::Tekst("3b"), xls::TXlsCel::Getal(7)}}});
    const std::string bestand = map.filePath("zonder_kop.xls").toStdString();
    std::string reden;
    ASSERT_TRUE(xls::SchrijfWerkmap(bestand, zonderKop, reden)) << reden;
    ZetWerkmapBestandVraag([&](bool) { return bestand; });
    bool okAan = true;
    std::vector<VastgelegdeInteractie> direct;
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TExccelImpDlg*>(w);
        QTest::mouseClick(d->bbOpenen, Qt::LeftButton);
        // The messages are copied right after the file was opened, before any other button is
        // used. That proves the reason appears by itself.
        direct = gebruiker->Meldingen();
        okAan = d->BBok->isEnabled();
        d->bbCancel->click();
    });
    EXPECT_FALSE(ImporteerJaarstukkenUitExcel(*data));
    EXPECT_FALSE(okAan);
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(direct[0].tekst, "Kan kolom code niet vinden in Blad1\r\n\r\n" + WerkmapKolommenTekst() +
                                   "\r\nZie Help (F1) voor de opbouw van het bestand.");
    EXPECT_NE(direct[0].tekst.find("comm_dj"), std::string::npos);
}

// A workbook of the single company with a second sheet ("Blad2"), imported with Toevoegen: the user is asked
// before a subsidiary is added, and the company's own sheet fills the parent, never a subsidiary of the same
// fiscal number. "Annuleren" on that question adds nothing and keeps the dialog.
TEST_F(ImportDialogs, ASecondSheetAsksBeforeAMemberIsAddedAndTheCompanyStaysTheParent)
{
    using xls::TXlsCel;
    const std::vector<TXlsCel> kop = {TXlsCel::Tekst("label"),   TXlsCel::Tekst("code"),      TXlsCel::Tekst("omsch"),
                                      TXlsCel::Tekst("comm_dj"), TXlsCel::Tekst("mutatie_dj"), TXlsCel::Tekst("comm_vj"),
                                      TXlsCel::Tekst("mutatie_vj"), TXlsCel::Tekst("exclusion")};
    // The row stops after comm_dj although the header names eight columns. The missing cells at
    // the end must not prevent the line from being imported.
    const std::vector<TXlsCel> regel = {TXlsCel::Tekst(""), TXlsCel::Tekst("3a"), TXlsCel::Tekst("Eigen"),
                                        TXlsCel::Getal(1000)};
    // The company's own sheet as the export names it, and a second sheet as a spreadsheet program names a new one.
    xls::TXlsWerkmap werkmap;
    werkmap.Bladen.push_back({"j111111111MoederBV", {kop, regel}});
    werkmap.Bladen.push_back({"Blad2", {kop, regel}});
    const std::string bestand = map.filePath("twee.xls").toStdString();
    std::string fout;
    ASSERT_TRUE(xls::SchrijfWerkmap(bestand, werkmap, fout)) << fout;
    ZetWerkmapBestandVraag([&](bool) { return bestand; });
    bool bleef = false;
    int ledenNaAnnuleren = -1;
    BijModaalVenster([&](QWidget* w) {
        auto* d = static_cast<TExccelImpDlg*>(w);
        QTest::mouseClick(d->bbOpenen, Qt::LeftButton);
        // On the radio mark itself.
        QTest::mouseClick(d->rbToevoegen, Qt::LeftButton, {}, QPoint(8, d->rbToevoegen->height() / 2));
        // The import call waits until the dialog closes. When OK is off the handler records a
        // failure and cancels, because otherwise the test would hang; the check after the last
        // click does the same.
        if (!d->BBok->isEnabled()) {
            ADD_FAILURE() << "OK is off: " << ::testing::PrintToString(gebruiker->Meldingen().size());
            d->bbCancel->click();
            return;
        }
        // The answers are used in the order in which they are queued: first the question about the
        // warnings, then the one about the new member. After the cancel a new click on OK starts
        // again from the first question, so two more answers are needed.
        gebruiker->ZetAntwoord(mrOk);       // the warnings
        gebruiker->ZetAntwoord(mrCancel);   // the new member
        QTest::mouseClick(d->BBok, Qt::LeftButton);
        bleef = d->isVisible();
        // Counted between the two attempts: the refused question must leave the data as it was,
        // without even a parent package.
        ledenNaAnnuleren = data->SlaveCount();
        gebruiker->ZetAntwoord(mrOk);
        gebruiker->ZetAntwoord(mrOk);
        QTest::mouseClick(d->BBok, Qt::LeftButton);
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open after OK";
            d->bbCancel->click();
        }
    });
    ASSERT_TRUE(ImporteerJaarstukkenUitExcel(*data));
    EXPECT_TRUE(bleef);
    EXPECT_EQ(ledenNaAnnuleren, 0);
    const auto meldingen = gebruiker->Meldingen();
    ASSERT_EQ(meldingen.size(), 4u);
    // The question about the new member is message 1 in the first attempt and 3 in the second. The
    // same text both times shows that the cancelled attempt left nothing behind.
    EXPECT_EQ(meldingen[1].tekst, meldingen[3].tekst);
    EXPECT_EQ(meldingen[1].tekst, "Het importeren voegt deze dochtermaatschappij(en) toe aan de fiscale eenheid van "
                                  "de aangifte:\r\n- Blad2: zonder naam, zonder fiscaal nummer\r\nDoorgaan?");
    ASSERT_TRUE(data->IsFiscaleEenheid());
    // One accepted subsidiary gives two packages, since the company itself becomes package 0 of
    // the new fiscal unity and Blad2 becomes package 1.
    ASSERT_EQ(data->SlaveCount(), 2);
    EXPECT_EQ(data->GetSlave(0)->FiscNum, "111111111");
    EXPECT_EQ(data->GetSlave(0)->Bedrijfsnaam, "Moeder B.V.");
    // The line of the company's own sheet arrives once in the parent.
    EXPECT_EQ(data->GetSlave(0)->GetRowDataByCode("3a")->Count(), 1);
    EXPECT_EQ(data->GetSlave(1)->FiscNum, "");
    EXPECT_NE(data->GetSlave(1)->FiscNum, data->GetSlave(0)->FiscNum);
}

} // namespace
} // namespace halvorin::test
