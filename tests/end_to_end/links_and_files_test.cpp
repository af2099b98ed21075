// Links, files and messages in the real program (in-process, offscreen, installed as the entry routine installs
// it): the links of the "Vaste gegevens" overview run their actions, a page without access says why, the return
// list's export lands in the documents folder, the screen print prints, the Info window's links say that there is
// no help, and the file dialogs are the program's Dutch chooser.

#include "program_start.h"

#include "admin/ui/db_list_export.h"
#include "admin/ui/return_list_dialog.h"
#include "forms/house_labels.h"
#include "forms/page_print.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "screens/ui/annual_accounts_general_pages.h"
#include "screens/ui/fixed_data_form.h"
#include "shell/ui/about_form.h"
#include "shell/ui/page_tree.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

class KoppelingenEnBestanden : public TProgrammaStart<> {
protected:
    KoppelingenEnBestanden() : TProgrammaStart<>(TStartWijze{true, false}) {}
    void TearDown() override
    {
        ZetPaginaPrinterMaker(nullptr);
        TProgrammaStart<>::TearDown();
    }
};

// Waits (at most a minute) until the condition holds; the events run meanwhile.
bool WachtOp(const std::function<bool()>& klaar)
{
    QDeadlineTimer grens(60000);
    while (!klaar()) {
        if (grens.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// A mouse click on a label, as the user clicks a link.
void KlikLabel(QWidget* label)
{
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->isVisible());
    // A press that follows an earlier click faster than a double click would count as its second click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    QApplication::processEvents();
}

// The overview's four links run the actions the menu runs under the same names, and each opens its window.
TEST_F(KoppelingenEnBestanden, TheOverviewsLinksRunTheirActions)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("Vaste gegevens"));
    QApplication::processEvents();
    auto* vast = dynamic_cast<TsubFrmVastgeg*>(hoofd.HuidigeSubForm());
    ASSERT_NE(vast, nullptr);
    const char* acties[] = {"kqAansluitingen", "axWaarschuwingen", "kqWinstaangiftespecificatie",
                            "kqOverzichtJaarstuk"};
    std::map<std::string, int> uitgevoerd;
    for (const char* naam : acties)
        QObject::connect(Actie(naam), &QAction::triggered, &hoofd, [&uitgevoerd, naam] { ++uitgevoerd[naam]; });
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(acties[i]);
        // Every window the link opens is noted and closed again; a window that stays beside the main window (the
        // reconciliations) is found afterwards.
        std::vector<std::string> vensters;
        QTimer sluiter;
        QObject::connect(&sluiter, &QTimer::timeout, [&vensters, &hoofd] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == &hoofd || !w->isVisible())
                return;
            vensters.push_back(w->metaObject()->className());
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        sluiter.start(50);
        const QSet<QWidget*> voor = [] {
            QSet<QWidget*> s;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    s.insert(w);
            return s;
        }();
        KlikLabel(vast->Acties[static_cast<std::size_t>(i)]);
        QApplication::processEvents();
        sluiter.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !voor.contains(w) && w != &hoofd) {
                vensters.push_back(w->metaObject()->className());
                w->close();
            }
        EXPECT_EQ(1, uitgevoerd[acties[i]]);
        EXPECT_FALSE(vensters.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    }
}

// In a return without a fiscal unity the page of a joined subsidiary cannot be shown: a click on it in the page
// tree says why, and the tree stays on the page the user is on.
TEST_F(KoppelingenEnBestanden, APageWithoutAccessSaysWhy)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("Gegevens jaarstuk"));
    QApplication::processEvents();
    const int voor = hoofd.TocIndex();
    auto* boom = hoofd.findChild<TfrmHlvTreeView*>();
    ASSERT_NE(boom, nullptr);
    QTreeWidget* lijst = boom->cxTreeList1;
    QTreeWidgetItem* dochter = nullptr;
    for (QTreeWidgetItemIterator it(lijst); *it; ++it)
        if ((*it)->text(0).trimmed() == QStringLiteral("Verhoudingen gevoegde dochter"))
            dochter = *it;
    ASSERT_NE(dochter, nullptr);
    lijst->scrollToItem(dochter);
    // The window manager makes the window active at the click.
    hoofd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hoofd));
    gebruiker_.meldingen.clear();
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualItemRect(dochter).center());
    ASSERT_TRUE(WachtOp([this] { return !gebruiker_.meldingen.empty(); }));
    EXPECT_EQ("Geen toegang tot deze pagina\r\nDeze pagina is er alleen voor een dochtermaatschappij van een fiscale "
              "eenheid die in het boekjaar is gevoegd; deze aangifte heeft geen fiscale eenheid.",
              gebruiker_.meldingen.front());
    EXPECT_EQ(voor, hoofd.TocIndex());
    EXPECT_EQ(lijst->currentItem() ? lijst->currentItem()->text(0).trimmed().toStdString() : std::string(),
              "Gegevens jaarstuk");
}

// Ctrl+E in "Kies aangifte": the list goes into the user's documents folder, next to an earlier export and never
// over it, and the user is told where; nothing goes into the runtime folder, which the session wipes.
TEST_F(KoppelingenEnBestanden, TheReturnListExportGoesIntoTheDocumentsFolder)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const fs::path documenten = TekstNaarPad(GetMijnDocumentenMap());
    std::vector<std::string> geopend;
    const auto opener = LijstExportOpener();
    LijstExportOpener() = [&geopend](const std::string& bestand) {
        geopend.push_back(bestand);
        return 0;
    };
    for (int keer = 0; keer < 2; ++keer) {
        gebruiker_.meldingen.clear();
        ASSERT_TRUE(Voer("axBestandsbeheer", {Bij<TdbBeheerDlg>([](TdbBeheerDlg& d) {
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            d.ListView1->setFocus();
            QTest::keyClick(d.ListView1, Qt::Key_E, Qt::ControlModifier);
            QApplication::processEvents();
            d.close();
        })}));
    }
    LijstExportOpener() = opener;
    ASSERT_EQ(2u, geopend.size());
    EXPECT_EQ(documenten / "Kies aangifte.xlsx", fs::path(geopend[0]));
    EXPECT_EQ(documenten / "Kies aangifte (2).xlsx", fs::path(geopend[1]));
    for (const std::string& b : geopend)
        EXPECT_GT(fs::file_size(b), 0u) << b;
    EXPECT_TRUE(gebruiker_.Gemeld("De lijst is opgeslagen in:\r\n" + geopend[1])) << ::testing::PrintToString(
        gebruiker_.meldingen);
    std::error_code fout;
    for (const auto& e : fs::recursive_directory_iterator(runtime_.path().toStdString(), fout))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find(".xlsx")) << e.path();
}

// "Bestand > Schermafdruk": after the question the window is printed, here on a file printer.
TEST_F(KoppelingenEnBestanden, TheScreenPrintPrints)
{
    Start();
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const QString pdf = map.filePath(QStringLiteral("scherm.pdf"));
    ZetPaginaPrinterMaker([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("axSchermafdruk", {}));
    ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ("Afdruk scherm naar " + Utf8ToCp1252(pdf.toStdString()) + "?", gebruiker_.meldingen[0]);
    std::ifstream in(pdf.toStdString(), std::ios::binary);
    std::string begin(4, '\0');
    in.read(begin.data(), 4);
    EXPECT_EQ("%PDF", begin);
    EXPECT_GT(fs::file_size(pdf.toStdString()), 1000u);

    // A printer that prints nowhere (no printer on the machine): the user hears so, and is not asked.
    ZetPaginaPrinterMaker([] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        return printer;
    });
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("axSchermafdruk", {}));
    EXPECT_EQ((std::vector<std::string>{
                  "Er is geen printer beschikbaar. Installeer een printer en probeer het opnieuw."}),
              gebruiker_.meldingen);
}

// The Info window's links "Service en ondersteuning" and "Algemene voorwaarden": the program ships no help, and
// each says so, as the other help items do.
TEST_F(KoppelingenEnBestanden, TheInfoWindowsLinksSayThereIsNoHelp)
{
    Start();
    for (const char* label : {"Label1", "Label2"}) {
        SCOPED_TRACE(label);
        gebruiker_.meldingen.clear();
        ASSERT_TRUE(Voer("axInfo", {Bij<TfrmAbout>([label](TfrmAbout& d) {
            KlikLabel(d.findChild<QLabel*>(QLatin1String(label)));
            d.close();
        })}));
        EXPECT_EQ(std::vector<std::string>{"Geen help beschikbaar"}, gebruiker_.meldingen);
    }
}

// The file dialog that is up now is the program's own Dutch chooser: Qt's dialog (never the desktop's), its
// folder shown as "Map", a file by its extension and the dates as dd-mm-yyyy; a picture of it, then cancelled.
TDaad HollandseKiezer(std::vector<std::string>& gezien, const char* afdruk)
{
    return Bij<QFileDialog>([&gezien, afdruk](QFileDialog& d) {
        gezien.push_back(afdruk);
        EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
        auto* lijst = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(lijst, nullptr);
        d.setViewMode(QFileDialog::Detail);
        QAbstractItemModel* model = lijst->model();
        const auto rij = [&](const QString& naam) {
            for (int r = 0; r < model->rowCount(lijst->rootIndex()); ++r)
                if (model->index(r, 0, lijst->rootIndex()).data().toString() == naam)
                    return r;
            return -1;
        };
        ASSERT_TRUE(WachtOp([&] { return rij(QStringLiteral("Archief")) >= 0; }));
        const int map = rij(QStringLiteral("Archief"));
        EXPECT_EQ(QStringLiteral("Map"), model->index(map, 2, lijst->rootIndex()).data().toString());
        const QString datum = model->index(map, 3, lijst->rootIndex()).data().toString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d$")).match(datum).hasMatch())
            << datum.toStdString();
        QApplication::processEvents();
        Schermafdruk(&d, afdruk);
        d.reject();
    });
}

// The three file dialogs that showed English months and "Folder": the package import of "Gegevens jaarstuk",
// "Exporteren naar een solo bestand" and "Jaarstukken exporteren naar Excel".
TEST_F(KoppelingenEnBestanden, TheFileDialogsAreTheDutchChooser)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    fs::create_directories(TekstNaarPad(GetMijnDocumentenMap()) / "Archief");
    std::vector<std::string> gezien;
    ASSERT_TRUE(Voer("kqExportToSolo", {HollandseKiezer(gezien, "chooser_solo_export.png")}));
    ASSERT_TRUE(Voer("kqExportExcel", {HollandseKiezer(gezien, "chooser_excel_export.png")}));
    ASSERT_TRUE(hoofd.GaNaarPagina("Gegevens jaarstuk"));
    QApplication::processEvents();
    auto* algemeen = hoofd.findChild<TJaarstukAlgemeen*>();
    ASSERT_NE(algemeen, nullptr);
    auto gedaan = std::make_shared<std::size_t>(0);
    auto afgelopen = std::make_shared<bool>(false);
    Speel({HollandseKiezer(gezien, "chooser_package_import.png")}, gedaan, afgelopen);
    Klik(algemeen->sbImportLocaal);
    *afgelopen = true;
    EXPECT_EQ(1u, *gedaan) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(3u, gezien.size());
}

} // namespace
} // namespace halvorin::testing
