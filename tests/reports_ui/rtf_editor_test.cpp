// The editor window, driven offscreen: documents in tabs, captions and read-only, saving and opening with the
// background conversion, closing, the print-range dialog, and the multi-document run with its callbacks.

#include "common/temporary_home.h"
#include "foundation/user_interaction.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "platform/rtf/ui/rtf_painting.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/rtf_editing_tools.h"
#include "reports/ui/rtf_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontComboBox>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

std::string Bestand(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Regels(const std::string& tekst)
{
    std::vector<std::string> r;
    std::size_t b = 0;
    for (std::size_t p; (p = tekst.find('\n', b)) != std::string::npos; b = p + 1)
        r.push_back(tekst.substr(b, p - b - (p > b && tekst[p - 1] == '\r' ? 1 : 0)));
    if (b < tekst.size()) r.push_back(tekst.substr(b));
    return r;
}

// A report's lines: the sampler of the report writer (several pages, backgrounds, tabs).
std::vector<std::string> Rapport()
{
    return Regels(Bestand(fs::path(SOURCE_ROOT) / "tests/reports/data/golden/sampler-gewoon-nl.rtf"));
}

class Editor : public ::testing::Test {
protected:
    Editor()
    {
        editor.ToonModaal = [this](QDialog& dlg) { return antwoordDialoog ? antwoordDialoog(dlg) : 0; };
        editor.Drukker = [this](const rtf::RtfDocument& doc, const std::vector<int>& paginas, const std::string& titel) {
            gedrukt.push_back({titel, paginas, doc});
            return true;
        };
    }
    void Drie()
    {
        for (const char* naam : {"Aangifte", "Opgaaf", "Jaarstukken"}) {
            TRtfFileInfo& d = editor.AddDocument();
            d.Name = naam;
            d.Lines = Rapport();
        }
        editor.LoadDocuments();
        editor.show();
        QApplication::processEvents();
    }

    struct Druk {
        std::string titel;
        std::vector<int> paginas;
        rtf::RtfDocument doc;
    };
    testing::TemporaryHome home;
    ScopedRecordingInteraction meldingen;
    TRTFEdit editor;
    std::function<int(QDialog&)> antwoordDialoog;
    std::vector<Druk> gedrukt;
};

TEST_F(Editor, DocumentsInTabsWithTheirCaptionsAndReadOnly)
{
    Drie();
    ASSERT_EQ(editor.Tabs()->count(), 3);
    EXPECT_EQ(editor.Tabs()->tabText(1), QStringLiteral("Opgaaf"));
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Editor: Aangifte"));
    EXPECT_TRUE(editor.AlleenLezen()->isChecked());
    EXPECT_FALSE(editor.FormatBalk()->isEnabled());
    EXPECT_TRUE(editor.Documents()[0]->Editor->isReadOnly());
    EXPECT_TRUE(editor.Documents()[0]->Editor->toPlainText().contains(QStringLiteral("Proefdocument")));
    EXPECT_TRUE(editor.grab().toImage().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rtf_editor.png"))));

    editor.AlleenLezen()->click();
    EXPECT_FALSE(editor.Documents()[0]->Editor->isReadOnly());
    EXPECT_TRUE(editor.FormatBalk()->isEnabled());

    editor.Documents()[2]->ReadOnly = true;
    editor.KiesTab(2);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Lezen: Jaarstukken (Alleen lezen)"));
    EXPECT_TRUE(editor.AlleenLezen()->isChecked());
    EXPECT_FALSE(editor.AlleenLezen()->isEnabled());

    // Without documents one empty document is made.
    TRTFEdit leeg;
    leeg.show();
    QApplication::processEvents();
    EXPECT_EQ(leeg.Tabs()->count(), 1);
    EXPECT_EQ(leeg.Tabs()->tabText(0), QStringLiteral("Vrije Tekst"));
}

TEST_F(Editor, SavingKeepsHighlightOpeningTurnsItBackAndAnEditIsSaved)
{
    Drie();
    editor.Documents()[0]->Prefix = "Voorbeeld BV";
    std::string voorstel;
    const fs::path doel = home.Root() / "opgeslagen.rtf";
    editor.KiesOpslaanBestand = [&](const std::string& titel, const std::string& v, std::string& gekozen) {
        EXPECT_EQ(titel, "Opslaan tekst bestand Aangifte als:");
        voorstel = v;
        gekozen = doel.string();
        return true;
    };
    // Type a word and make it bold before saving.
    editor.AlleenLezen()->click();
    QTextCursor c = editor.Documents()[0]->Editor->textCursor();
    c.movePosition(QTextCursor::Start);
    c.insertText(QStringLiteral("Concept"));
    c.movePosition(QTextCursor::StartOfWord, QTextCursor::KeepAnchor);
    QTextCharFormat vet;
    vet.setFontWeight(QFont::Bold);
    c.mergeCharFormat(vet);
    ASSERT_TRUE(editor.SaveDocument());
    EXPECT_EQ(fs::path(voorstel).filename().string(), "Voorbeeld BV_Aangifte");
    EXPECT_EQ(editor.Tabs()->tabText(0), QStringLiteral("opgeslagen.rtf"));
    EXPECT_EQ(editor.windowTitle(), QString::fromStdString("Editor: " + doel.string()));
    const std::string inhoud = Bestand(doel);
    EXPECT_NE(inhoud.find("\\highlight"), std::string::npos);
    EXPECT_EQ(inhoud.find("\\cb"), std::string::npos);
    rtf::RtfDocument opgeslagen;
    std::string fout;
    ASSERT_TRUE(rtf::LeesRtf(Regels(inhoud), opgeslagen, fout)) << fout;
    ASSERT_FALSE(opgeslagen.tekst.empty());
    ASSERT_FALSE(opgeslagen.tekst[0].stukken.empty());
    EXPECT_EQ(opgeslagen.tekst[0].stukken[0].tekst, U"Concept");
    EXPECT_TRUE(opgeslagen.tekst[0].stukken[0].opmaak.vet);
    EXPECT_FALSE(editor.Documents()[0]->Editor->document()->isModified());

    // Opening it again: already open; otherwise a new tab whose lines carry \cb again.
    editor.Documents()[0]->FileName = doel.string();
    EXPECT_FALSE(editor.OpenBestand(doel.string()));
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Bestand \"" + doel.string() + "\" is al geopend.");
    const fs::path kopie = home.Root() / "kopie.rtf";
    fs::copy_file(doel, kopie);
    ASSERT_TRUE(editor.OpenBestand(kopie.string()));
    EXPECT_EQ(editor.Tabs()->count(), 4);
    EXPECT_EQ(editor.Tabs()->currentIndex(), 3);
    bool cb = false;
    for (const std::string& r : editor.Documents()[3]->Lines) cb = cb || r.find("\\cb") != std::string::npos;
    EXPECT_TRUE(cb);

    // A read-only target is refused and nothing is written.
    const fs::path beveiligd = home.Root() / "beveiligd.rtf";
    std::ofstream(beveiligd) << "oud";
    fs::permissions(beveiligd, fs::perms::owner_read);
    editor.KiesOpslaanBestand = [&](const std::string&, const std::string&, std::string& gekozen) {
        gekozen = beveiligd.string();
        return true;
    };
    meldingen->Wis();
    EXPECT_FALSE(editor.SaveDocument());
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Het bestand " + beveiligd.string() + " is schrijfbeveiligd.");
    EXPECT_EQ(Bestand(beveiligd), "oud");
}

TEST_F(Editor, ClosingAsksForModifiedDocumentsAndKeepsTheLastOne)
{
    Drie();
    editor.AlleenLezen()->click();
    editor.Documents()[0]->Editor->insertPlainText(QStringLiteral("x"));
    meldingen->ZetAntwoord(mrNo);
    editor.SluitDocument();
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Aangifte is gewijzigd. Eerst opslaan?");
    EXPECT_EQ(editor.Tabs()->count(), 2);
    editor.SluitDocument();
    EXPECT_EQ(editor.Tabs()->count(), 1);
    // "Sluiten" on the last document closes the window; the document stays for the next showing.
    editor.SluitDocument();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.Tabs()->count(), 1);
    editor.show();
    QApplication::processEvents();

    // Closing the window with a modified document: Cancel keeps it open.
    editor.AlleenLezen()->click();
    editor.Documents()[0]->Editor->insertPlainText(QStringLiteral("y"));
    meldingen->Wis();
    meldingen->ZetAntwoord(mrCancel);
    EXPECT_FALSE(editor.close());
    EXPECT_EQ(meldingen->Meldingen()[0].tekst, "Editor-bestand Jaarstukken is gewijzigd. Eerst opslaan?");
    EXPECT_TRUE(editor.isVisible());
}

// Clicks a tool bar's button for the action with this text.
void KlikActie(QToolBar* balk, const char* tekst)
{
    for (QAction* a : balk->actions())
        if (a->text() == QString::fromUtf8(tekst)) {
            QTest::mouseClick(balk->widgetForAction(a), Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << tekst;
}

// Clicks a colour button and, in the palette menu it pops up, the colour with this name.
void KiesKleur(QToolButton* knop, const char* kleur)
{
    QTimer::singleShot(50, [kleur] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* a : menu->actions())
            if (a->text() == QString::fromUtf8(kleur)) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        menu->close();
        ADD_FAILURE() << "no colour " << kleur;
    });
    QTest::mouseClick(knop, Qt::LeftButton);
    QApplication::processEvents();
}

TEST_F(Editor, FormattingBarAndFindAndReplace)
{
    Drie();
    editor.AlleenLezen()->click();
    QTextEdit* tekst = editor.Documents()[0]->Editor;
    const TLettertypeKeuzes& k = editor.Keuzes();
    // The first line selected with the keys, then font, size, colours and the paragraph marked.
    tekst->setFocus();
    QTest::keyClick(tekst, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(tekst, Qt::Key_End, Qt::ShiftModifier);
    const QString regel = tekst->textCursor().selectedText();
    ASSERT_FALSE(regel.isEmpty());
    // The font is picked from the combo's list with the mouse.
    k.Lettertype->showPopup();
    QAbstractItemView* lijst = k.Lettertype->view();
    const int rij = k.Lettertype->findText(QStringLiteral("DejaVu Serif"));
    ASSERT_GE(rij, 0);
    lijst->scrollTo(lijst->model()->index(rij, 0));
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualRect(lijst->model()->index(rij, 0)).center());
    QApplication::processEvents();
    k.Punten->lineEdit()->selectAll();
    QTest::keyClicks(k.Punten->lineEdit(), QStringLiteral("18"));
    QTest::keyClick(k.Punten->lineEdit(), Qt::Key_Return);
    KiesKleur(k.Letterkleur, "Rood");
    KiesKleur(k.Achtergrond, "Aqua");
    const QTextCharFormat f = tekst->textCursor().charFormat();
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.fontPointSize(), 18);
    EXPECT_EQ(f.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(f.background().color(), QColor(Qt::cyan));
    // The paragraph of the cursor gets the background over all its text, the next paragraph not.
    QTest::keyClick(tekst, Qt::Key_Down);
    KiesKleur(k.Paragraaf, "Geel");
    const QTextBlock blok = tekst->textCursor().block();
    for (auto it = blok.begin(); !it.atEnd(); ++it)
        EXPECT_EQ(it.fragment().charFormat().background().color(), QColor(Qt::yellow));
    EXPECT_NE(blok.next().begin().fragment().charFormat().background().color(), QColor(Qt::yellow));
    // What was set is in the document's RTF.
    std::string rtf;
    for (const std::string& r : editor.HuidigeRtf(*editor.Documents()[0]))
        rtf += r;
    EXPECT_NE(rtf.find("DejaVu Serif"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs36"), std::string::npos);
    EXPECT_NE(rtf.find("\\red255\\green0\\blue0"), std::string::npos);
    EXPECT_NE(rtf.find("\\red255\\green255\\blue0"), std::string::npos);
    EXPECT_TRUE(editor.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rtf_editor_opmaak.png"))));

    // Find, then replace all, each in its dialog on the tool bar.
    const QString woord = QStringLiteral("Proefdocument");
    ASSERT_TRUE(tekst->toPlainText().contains(woord));
    antwoordDialoog = [&](QDialog& dlg) {
        auto& z = dynamic_cast<TZoekVervangDlg&>(dlg);
        QTest::keyClicks(z.edZoek, woord);
        QTest::mouseClick(z.btVolgende, Qt::LeftButton);
        return 0;
    };
    KlikActie(editor.Knoppen(), "Zoek");
    EXPECT_EQ(tekst->textCursor().selectedText(), woord);
    antwoordDialoog = [&](QDialog& dlg) {
        auto& z = dynamic_cast<TZoekVervangDlg&>(dlg);
        z.edZoek->clear();
        QTest::keyClicks(z.edZoek, woord);
        QTest::keyClicks(z.edVervang, QStringLiteral("Testdocument"));
        QTest::mouseClick(z.btAlles, Qt::LeftButton);
        return 0;
    };
    meldingen->Wis();
    KlikActie(editor.Knoppen(), "Vervangen");
    EXPECT_FALSE(tekst->toPlainText().contains(woord));
    EXPECT_TRUE(tekst->toPlainText().contains(QStringLiteral("Testdocument")));
    ASSERT_FALSE(meldingen->Meldingen().empty());
    EXPECT_NE(meldingen->Meldingen().back().tekst.find(" keer vervangen."), std::string::npos);
    // A text not in the document is reported; a read-only document is not changed.
    antwoordDialoog = [&](QDialog& dlg) {
        auto& z = dynamic_cast<TZoekVervangDlg&>(dlg);
        QTest::keyClicks(z.edZoek, QStringLiteral("xyzzy"));
        QTest::mouseClick(z.btVolgende, Qt::LeftButton);
        EXPECT_FALSE(z.btAlles->isEnabled());
        return 0;
    };
    editor.AlleenLezen()->click();
    KlikActie(editor.Knoppen(), "Vervangen");
    EXPECT_EQ(meldingen->Meldingen().back().tekst, "\"xyzzy\" niet gevonden.");
}

TEST_F(Editor, PrintRangeDialogAndItsModes)
{
    Drie();
    int mode = 4;
    std::string lijst = "2,1";
    antwoordDialoog = [&](QDialog& dlg) {
        auto& p = static_cast<TRTFPrintDlg&>(dlg);
        EXPECT_EQ(p.lblDocument->text(), QStringLiteral("Huidige document is: Aangifte"));
        EXPECT_TRUE(p.rbPagina->text().startsWith(QStringLiteral("Huidige pagina (pagina ")));
        p.ZetPrintMode(mode);
        EXPECT_EQ(p.edPaginas->isEnabled(), mode == 4);
        p.edPaginas->setText(QString::fromStdString(lijst));
        return mode == 0 ? int(QDialog::Rejected) : int(QDialog::Accepted);
    };
    editor.StartPrinten();
    ASSERT_EQ(gedrukt.size(), 1u);
    EXPECT_EQ(gedrukt[0].paginas, (std::vector<int>{1, 0}));  // 0-based, in the order given
    EXPECT_EQ(gedrukt[0].titel, "Aangifte");
    EXPECT_EQ(editor.Documents()[0]->PageList, "2,1");

    // Cancelled: the list is kept, nothing prints.
    mode = 0;
    lijst = "2";
    editor.StartPrinten();
    EXPECT_EQ(gedrukt.size(), 1u);
    EXPECT_EQ(editor.Documents()[0]->PageList, "2");

    // An invalid list gets a message and prints nothing; the whole document and the current page.
    mode = 4;
    lijst = "3-x";
    editor.StartPrinten();
    EXPECT_EQ(gedrukt.size(), 1u);
    ASSERT_EQ(meldingen->Meldingen().size(), 1u);
    EXPECT_NE(meldingen->Meldingen()[0].tekst.find("is ongeldig"), std::string::npos);
    mode = 2;
    editor.StartPrinten();
    mode = 3;
    editor.StartPrinten();
    ASSERT_EQ(gedrukt.size(), 3u);
    EXPECT_TRUE(gedrukt[1].paginas.empty());
    EXPECT_EQ(gedrukt[2].paginas, (std::vector<int>{0}));

    // The page list printed for real into a PDF has the pages asked for.
    const rtf::RtfPaginaOpmaak opmaak(gedrukt[0].doc);
    ASSERT_EQ(opmaak.AantalPaginas(), 2);
    const QString pdf = QString::fromStdString((home.Root() / "lijst.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    rtf::ZetPaginaFormaat(printer, opmaak);
    {
        QPainter painter(&printer);
        ASSERT_TRUE(rtf::TekenPaginas(opmaak, printer, painter, gedrukt[0].paginas));
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(60000);
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));
}

TEST_F(Editor, MultiDocumentRunWithCallbacksAndTheHoldFlag)
{
    Drie();
    std::vector<std::string> verloop;
    editor.OnBeforePrint = [&](const std::string& naam, bool& afdrukken) {
        verloop.push_back("voor " + naam);
        afdrukken = naam != "Opgaaf";
    };
    editor.OnAfterPrint = [&] { verloop.push_back("na"); };
    editor.OnPrintDone = [&] { verloop.push_back("klaar"); };
    auto wacht = [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.IsPrinting(); }, 60000)); };
    // Without the PDF route the callbacks are not used and the hold flag does nothing.
    editor.SetPrintHold(true);
    EXPECT_FALSE(editor.IsHeld());
    editor.PrintAll();
    wacht();
    EXPECT_EQ(gedrukt.size(), 3u);
    EXPECT_EQ(verloop, (std::vector<std::string>{"klaar"}));

    // On the PDF route every document is made as PDF on worker threads and written, in the documents' order, as the
    // PDF job that the callbacks begin and end; the printer is not used.
    gedrukt.clear();
    verloop.clear();
    editor.PdfRoute = true;
    const auto pdf = [this](const std::string& naam) { return (home.Root() / (naam + ".pdf")).string(); };
    editor.OnBeforePrint = [&](const std::string& naam, bool& afdrukken) {
        verloop.push_back("voor " + naam);
        afdrukken = naam != "Opgaaf" && HlvPdfWriter().StartPdfPrinter(pdf(naam));
    };
    editor.OnAfterPrint = [&] {
        verloop.push_back("na");
        HlvPdfWriter().FinishPdfPrinter();
    };
    editor.PrintAll();
    wacht();
    EXPECT_EQ(verloop, (std::vector<std::string>{"voor Aangifte", "na", "voor Opgaaf", "na", "voor Jaarstukken", "na", "klaar"}));
    EXPECT_TRUE(gedrukt.empty());
    EXPECT_FALSE(fs::exists(pdf("Opgaaf")));  // skipped
    for (const char* naam : {"Aangifte", "Jaarstukken"}) {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf(naam))});
        info.waitForFinished(60000);
        const QString uitvoer = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_TRUE(uitvoer.contains(QRegularExpression(QStringLiteral("Title:\\s+") + QString::fromLatin1(naam)))) << naam;
        EXPECT_TRUE(uitvoer.contains(QRegularExpression(QStringLiteral("Pages:\\s+[1-9]")))) << naam;
    }

    // The hold flag ends the run at the next tick with one done call; the next run starts at the first.
    verloop.clear();
    editor.OnAfterPrint = [&] {
        verloop.push_back("na");
        HlvPdfWriter().FinishPdfPrinter();
        editor.SetPrintHold(true);
    };
    editor.PrintAll();
    wacht();
    EXPECT_EQ(verloop, (std::vector<std::string>{"voor Aangifte", "na", "klaar"}));
    EXPECT_FALSE(editor.IsHeld());
    verloop.clear();
    editor.PrintAll();
    wacht();
    EXPECT_EQ(verloop.front(), "voor Aangifte");

    // A PDF batch that its window ends during the run (the print dialog closed or gone) writes nothing more and
    // sends nothing to the printer.
    verloop.clear();
    meldingen->Wis();
    editor.OnAfterPrint = [&] {
        verloop.push_back("na");
        HlvPdfWriter().FinishPdfPrinter();
        editor.PdfRoute = false;
    };
    editor.PrintAll();
    wacht();
    EXPECT_EQ(verloop, (std::vector<std::string>{"voor Aangifte", "na", "klaar"}));
    EXPECT_TRUE(gedrukt.empty());
    EXPECT_TRUE(meldingen->Meldingen().empty());
}

// A new set of documents while a run still prints on its timer (the user prints again straight away): the run
// prints all its documents before they are cleared, and the new set prints on its own. A document added after
// loading, without its editor, ends a run instead of being printed from nothing.
TEST_F(Editor, ANewSetWhileARunPrintsKeepsBothRuns)
{
    Drie();
    const auto titels = [this] {
        std::vector<std::string> t;
        for (const Druk& d : gedrukt)
            t.push_back(d.titel);
        return t;
    };
    editor.PrintAll();
    ASSERT_TRUE(editor.IsPrinting());
    editor.ClearDocuments();
    EXPECT_FALSE(editor.IsPrinting());
    EXPECT_EQ(titels(), (std::vector<std::string>{"Aangifte", "Opgaaf", "Jaarstukken"}));
    for (const char* naam : {"Brief", "Bijlage"}) {
        TRtfFileInfo& d = editor.AddDocument();
        d.Name = naam;
        d.Lines = Rapport();
    }
    // The cleared run has no tick left to fire on the documents that are not loaded yet.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !editor.IsPrinting(); }));
    editor.PrintAll();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !editor.IsPrinting(); }));
    EXPECT_EQ(titels(), (std::vector<std::string>{"Aangifte", "Opgaaf", "Jaarstukken", "Brief", "Bijlage"}));

    gedrukt.clear();
    editor.AddDocument().Name = "Los";
    editor.PrintAll();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !editor.IsPrinting(); }));
    EXPECT_EQ(titels(), (std::vector<std::string>{"Brief", "Bijlage"}));
}

} // namespace
} // namespace halvorin
