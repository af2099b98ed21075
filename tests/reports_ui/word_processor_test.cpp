// The word processor, driven offscreen: a stored document shown read-only and saved under a new name, the
// save dialog's name, the overwrite question, cancelling, PDF, header editing, hidden characters,
// inserting a file, the three print choices, closing with Yes to all, and the last document closed.

#include "common/temporary_home.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "reports/rtf_documents.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/rtf_editing_tools.h"
#include "reports/ui/word_processor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QTabBar>
#include <QTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened gives
// an empty string, so the caller's search or parse has to notice it.
std::string Lees(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Cuts the sample report into lines without their line ends. For "ab\r\ncd\n" the first break is
// at 3 and the byte before it is a \r, so the length is 3 - 0 - 1 = 2 and "ab" remains; the next
// line starts at 4. Text after the last \n is dropped. The test p > b keeps an empty line from
// looking at the byte before its own start.
std::vector<std::string> Rapport()
{
    std::vector<std::string> r;
    const std::string tekst = Lees(fs::path(SOURCE_ROOT) / "tests/reports/data/golden/sampler-gewoon-nl.rtf");
    std::size_t b = 0;
    for (std::size_t p; (p = tekst.find('\n', b)) != std::string::npos; b = p + 1)
        r.push_back(tekst.substr(b, p - b - (p > b && tekst[p - 1] == '\r' ? 1 : 0)));
    return r;
}

// The image goes next to the test program, and a failed save fails the test.
void Screenshot(QWidget& w, const char* naam)
{
    EXPECT_TRUE(w.grab().toImage().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(naam))));
}

// Reads the number behind "Pages:", which is six characters long. Without such a line the result
// is -1, which no expected page count equals.
int PdfPaginas(const std::string& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    info.waitForFinished(30000);
    const QString uit = QString::fromUtf8(info.readAllStandardOutput());
    for (const QString& regel : uit.split(QLatin1Char('\n')))
        if (regel.startsWith(QStringLiteral("Pages:")))
            return regel.mid(6).trimmed().toInt();
    return -1;
}

// One call of the window's Drukker. An empty paginas means the whole document.
struct Gedrukt {
    std::vector<int> paginas;
    std::string titel;
};

// The window's dialogs and printer are replaced by functions that answer from the fields below and
// record what was asked. A test fills antwoord_ and opslaan_ beforehand and reads vragen_ and
// gedrukt_ afterwards.
class Tekstverwerker : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(TekstNaarPad(GetInstellingenMap()));
        map_ = home_.Root() / "docs";
        fs::create_directories(map_);
    }
    // Runs after the test body, so a window held in a local variable there is gone before its list
    // is emptied.
    void TearDown() override { lijst_.WisDocumenten(); }

    std::string Pad(const std::string& naam) const { return (map_ / naam).string(); }

    // Adds a document with the sample report to lijst_. The order of the calls is the order of the
    // tabs.
    TRTFDocInfo& Document(const std::string& naam)
    {
        TRTFDocInfo& d = *lijst_.NieuwDocument(naam);
        d.Regels = Rapport();
        return d;
    }

    // The window over the list, shown, with its dialogs answered by the test.
    std::unique_ptr<TRTFView> Venster()
    {
        auto v = std::make_unique<TRTFView>(lijst_);
        // Without an antwoord_ each modal dialog counts as cancelled, so a forgotten answer cannot
        // block the test.
        v->ToonModaal = [this](QDialog& dlg) { return antwoord_ ? antwoord_(dlg) : QDialog::Rejected; };
        // Answers come from the front of opslaan_, one per question. The question is recorded
        // first, so a cancelled dialog can be inspected too; an empty queue means cancel.
        v->KiesOpslaanBestand = [this](const TOpslaanVraag& vraag, std::string& bestand, bool& pdf) {
            vragen_.push_back(vraag);
            if (opslaan_.empty())
                return false;
            bestand = opslaan_.front().first;
            pdf = opslaan_.front().second;
            // Comes last, as erasing destroys the element that front() refers to.
            opslaan_.erase(opslaan_.begin());
            return true;
        };
        // Records the call and reports success without printing. Tests that need a real PDF put
        // DrukRtfModel here.
        v->Drukker = [this](const rtf::RtfDocument&, const std::vector<int>& paginas, const std::string& titel,
                            std::string&) {
            gedrukt_.push_back({paginas, titel});
            return true;
        };
        v->resize(800, 500);
        v->show();
        QApplication::processEvents();
        return v;
    }

    testing::TemporaryHome home_;
    fs::path map_;
    ScopedRecordingInteraction meldingen_;
    TWinRtf lijst_;
    std::function<int(QDialog&)> antwoord_;
    std::vector<std::pair<std::string, bool>> opslaan_;
    std::vector<TOpslaanVraag> vragen_;
    std::vector<Gedrukt> gedrukt_;
};

// Uses the shared list WinRtf() instead of lijst_, because OpenDocumentEditor takes no list. It is
// emptied before and after, so no documents pass to or from other tests.
TEST_F(Tekstverwerker, StoredDocumentIsShownReadOnlyAndSavedUnderANewName)
{
    WinRtf().WisDocumenten();
    TRTFDocInfo& d = *WinRtf().NieuwDocument("Aangifte: 2021/22 \"def\"");
    d.Regels = Rapport();
    bool getoond = false;
    // The checks run inside OpenDocumentEditor, on the window it hands over. An ASSERT in here
    // leaves the lambda, not the test.
    TekstverwerkerToner() = [&](TRTFView& v) {
        v.KiesOpslaanBestand = [&](const TOpslaanVraag& vraag, std::string& bestand, bool& pdf) {
            vragen_.push_back(vraag);
            // Given without an extension: the title below shows that .rtf is added, while the
            // document's name stays without it.
            bestand = Pad("aangifte");
            pdf = false;
            return true;
        };
        v.show();
        QApplication::processEvents();
        // Checked after the call; without it, a lambda that was never run would pass unnoticed.
        getoond = true;
        EXPECT_EQ(v.windowTitle().toStdString(), "Tekstverwerker  -  Aangifte: 2021/22 \"def\" (alleen-lezen)");
        EXPECT_FALSE(v.FormatBalk()->isEnabled());
        EXPECT_FALSE(v.EditBalk()->isEnabled());
        EXPECT_FALSE(v.KopActie()->isEnabled());
        EXPECT_TRUE(v.ActiveEditor()->isReadOnly());
        Screenshot(v, "tekstverwerker.png");
        ASSERT_TRUE(v.Opslaan(false));
        ASSERT_EQ(vragen_.size(), 1u);
        // Only the allowed characters of the name are proposed.
        EXPECT_EQ(vragen_[0].Naam, "Aangifte 202122 def");
        EXPECT_EQ(vragen_[0].Titel, "Opslaan Aangifte: 2021/22 \"def\"");
        EXPECT_TRUE(vragen_[0].PdfMogelijk);
        // Saving under a name of its own lifts the read-only state, and the bars and the editor
        // follow.
        EXPECT_FALSE(d.AlleenLezen);
        EXPECT_FALSE(v.ActiveEditor()->isReadOnly());
        EXPECT_TRUE(v.FormatBalk()->isEnabled());
        EXPECT_EQ(d.Naam, "aangifte");
        EXPECT_EQ(v.windowTitle().toStdString(), "Tekstverwerker  -  " + Pad("aangifte.rtf"));
        v.close();
    };
    OpenDocumentEditor();
    // Cleared because the lambda refers to locals of this test.
    TekstverwerkerToner() = nullptr;
    EXPECT_TRUE(getoond);
    EXPECT_NE(Lees(Pad("aangifte.rtf")).find("{\\rtf1"), std::string::npos);
    // The window is gone: the document no longer refers to its editor.
    EXPECT_EQ(d.Editor, nullptr);
    EXPECT_TRUE(meldingen_->Meldingen().empty());
    WinRtf().WisDocumenten();
}

TEST_F(Tekstverwerker, SaveDialogOverwriteCancelAndPdf)
{
    Document("Opgaaf");
    TRTFDocInfo& brief = Document("Aanbiedingsbrief 1");
    // The temporary stream closes at the end of the statement, so "oud" is on disk before the
    // window looks for the file.
    std::ofstream(Pad("opgaaf.rtf")) << "oud";
    auto v = Venster();
    // An existing file: No shows the dialog again; cancelling then writes nothing and changes nothing.
    opslaan_ = {{Pad("opgaaf"), false}};
    meldingen_->ZetAntwoord(mrNo);
    EXPECT_FALSE(v->Opslaan(false));
    ASSERT_EQ(vragen_.size(), 2u);
    ASSERT_EQ(meldingen_->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen_->Meldingen()[0].tekst, "Het bestand opgaaf.rtf is al aanwezig.\r\nWilt u dit overschrijven?");
    EXPECT_EQ(Lees(Pad("opgaaf.rtf")), "oud");
    TRTFDocInfo& opgaaf = *lijst_.Document(0);
    EXPECT_EQ(opgaaf.Naam, "Opgaaf");
    EXPECT_TRUE(opgaaf.Gewijzigd);

    // As PDF: a file that pdfinfo reads, and the next dialog preselects PDF.
    opslaan_ = {{Pad("opgaaf.pdf"), true}};
    vragen_.clear();
    // The recording printer would leave no file to count pages in.
    v->Drukker = DrukRtfModel;
    ASSERT_TRUE(v->Opslaan(true));
    EXPECT_GT(PdfPaginas(Pad("opgaaf.pdf")), 1);
    EXPECT_FALSE(opgaaf.Gewijzigd);
    EXPECT_TRUE(v->SaveAsPdf);
    vragen_.clear();
    // The queue is empty again, so this save is cancelled; what matters is the question it
    // recorded.
    EXPECT_FALSE(v->Opslaan(true));
    ASSERT_EQ(vragen_.size(), 1u);
    EXPECT_TRUE(vragen_[0].PdfVoorgekozen);
    EXPECT_EQ(vragen_[0].Naam, "opgaaf.pdf");

    // No PDF type for a cover letter.
    v->KiesTab(1);
    vragen_.clear();
    EXPECT_FALSE(v->Opslaan(false));
    ASSERT_EQ(vragen_.size(), 1u);
    EXPECT_FALSE(vragen_[0].PdfMogelijk);
    EXPECT_FALSE(vragen_[0].PdfVoorgekozen);
    EXPECT_EQ(brief.Naam, "Aanbiedingsbrief 1");
}

TEST_F(Tekstverwerker, HeaderEditingGoesIntoTheSavedHeader)
{
    Document("Jaarstuk");
    auto v = Venster();
    v->KoptekstenBewerken(true);
    EXPECT_TRUE(v->EditingHeader);
    // The header editor is 200 high while it is edited and shrinks to 1 afterwards.
    EXPECT_EQ(v->KopEditor()->height(), 200);
    EXPECT_EQ(v->GetActiveEditor(), v->KopEditor());
    v->KopEditor()->moveCursor(QTextCursor::End);
    v->KopEditor()->insertPlainText(QStringLiteral("Kop van de test"));
    Screenshot(*v, "tekstverwerker_koptekst.png");
    // "Overige mogelijkheden" shows and hides the extra toolbar.
    EXPECT_FALSE(v->ExtraBalk()->isVisible());
    // The button is found by its tooltip. If none matches, nothing is triggered and the next check
    // fails.
    for (QAction* a : v->FormatBalk()->actions())
        if (a->toolTip() == QStringLiteral("Overige mogelijkheden"))
            a->trigger();
    EXPECT_TRUE(v->ExtraBalk()->isVisible());
    // Hidden characters follow on both editors.
    v->VerborgenTekens();
    EXPECT_TRUE(v->KopEditor()->document()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
    EXPECT_TRUE(v->ActiveEditor()->document()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
    v->VerborgenTekens();
    EXPECT_FALSE(v->KopEditor()->document()->defaultTextOption().flags() & QTextOption::ShowTabsAndSpaces);
    v->KoptekstenBewerken(false);
    EXPECT_EQ(v->KopEditor()->height(), 1);
    // The text was typed in the header, but the body's document carries the changed mark.
    EXPECT_TRUE(v->ActiveEditor()->document()->isModified());
    opslaan_ = {{Pad("jaarstuk.rtf"), false}};
    ASSERT_TRUE(v->Opslaan(false));
    rtf::RtfDocument terug;
    std::string fout;
    // Reads the file back through the RTF reader, so the check concerns the header part and not
    // just any place in the file.
    ASSERT_TRUE(rtf::LeesRtf(Lees(Pad("jaarstuk.rtf")), terug, fout)) << fout;
    std::u32string kop;
    // Joins all the pieces, as one sentence may be spread over several of them.
    for (const rtf::RtfAlinea& a : terug.kop)
        for (const rtf::RtfStuk& s : a.stukken)
            kop += s.tekst;
    EXPECT_NE(kop.find(U"Kop van de test"), std::u32string::npos);
}

TEST_F(Tekstverwerker, InsertFileAtTheCursor)
{
    TRTFDocInfo& bron = *lijst_.NieuwDocument("bron");
    bron.Regels = {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 Ingevoegde tekst\\par}"};
    bron.Bestand = Pad("bron.rtf");
    ASSERT_TRUE(bron.BewaarBestand());
    // Empties the list once the file is written, so the window does not open with the source
    // document itself.
    lijst_.WisDocumenten();
    auto v = Venster();
    v->KiesInvoegBestand = [this](std::string& bestand) {
        // Takes the last four characters off "bron.RTF" and adds ".rtf", which gives the path
        // saved above.
        bestand = Pad("bron.RTF").substr(0, Pad("bron.RTF").size() - 4) + ".rtf";
        return true;
    };
    v->ActiveEditor()->insertPlainText(QStringLiteral("Voor "));
    v->BestandInvoegen();
    // The inserted text must follow directly on "Voor ", without a paragraph break between them.
    EXPECT_TRUE(v->ActiveEditor()->toPlainText().startsWith(QStringLiteral("Voor Ingevoegde tekst")))
        << v->ActiveEditor()->toPlainText().toStdString();
}

TEST_F(Tekstverwerker, PrintTheCurrentPageTheDocumentOrAll)
{
    Document("Aangifte");
    Document("Opgaaf");
    auto v = Venster();
    // Lays out the same report apart from the window, which gives the page count to compare with.
    const rtf::RtfPaginaOpmaak opmaak([&] {
        rtf::RtfDocument m;
        std::string fout;
        rtf::LeesRtf(Rapport(), m, fout);
        return m;
    }());
    // With a single page, the current page and the whole document could not be told apart.
    ASSERT_GT(opmaak.AantalPaginas(), 1);
    v->ActiveEditor()->moveCursor(QTextCursor::End);
    // Choice 0 prints the current page, 1 the document and 2 all documents. With two documents
    // that makes 1 + 1 + 2 = 4 print calls.
    for (int keuze : {0, 1, 2}) {
        antwoord_ = [keuze](QDialog& dlg) {
            if (auto* a = dynamic_cast<TdlgAfdrukken*>(&dlg))
                a->ZetKeuze(keuze);
            return QDialog::Accepted;
        };
        v->Afdrukken();
    }
    ASSERT_EQ(gedrukt_.size(), 4u);
    // Pages count from 0, and the cursor at the end of the text makes the last page the current
    // one.
    EXPECT_EQ(gedrukt_[0].paginas, std::vector<int>{opmaak.AantalPaginas() - 1});
    EXPECT_EQ(gedrukt_[0].titel, "Aangifte");
    EXPECT_TRUE(gedrukt_[1].paginas.empty());
    EXPECT_EQ(gedrukt_[2].titel, "Aangifte");
    EXPECT_EQ(gedrukt_[3].titel, "Opgaaf");
    // Cancelled: nothing printed.
    antwoord_ = [](QDialog&) { return QDialog::Rejected; };
    v->Afdrukken();
    EXPECT_EQ(gedrukt_.size(), 4u);

    // The real printer in a PDF job: the current page gives one page, the document all of them.
    v->Drukker = DrukRtfModel;
    for (int keuze : {0, 1}) {
        antwoord_ = [keuze](QDialog& dlg) {
            if (auto* a = dynamic_cast<TdlgAfdrukken*>(&dlg))
                a->ZetKeuze(keuze);
            return QDialog::Accepted;
        };
        // Each choice has its own file, so a count cannot come from the previous round.
        const std::string pdf = Pad("afdruk" + std::to_string(keuze) + ".pdf");
        THlvPdfWriter schrijver;
        ASSERT_TRUE(schrijver.StartPdfPrinter(pdf));
        v->Afdrukken();
        ASSERT_TRUE(schrijver.FinishPdfPrinter());
        EXPECT_EQ(PdfPaginas(pdf), keuze == 0 ? 1 : opmaak.AantalPaginas());
    }
}

TEST_F(Tekstverwerker, ClosingAsksForChangedDocumentsWithYesToAll)
{
    Document("Een");
    Document("Twee");
    Document("Drie");
    {
        // This window is destroyed at the end of the block, before a second one is opened over the
        // same list.
        auto v = Venster();
        // Without changes nothing is asked.
        v->close();
        EXPECT_TRUE(meldingen_->Meldingen().empty());
    }
    auto v = Venster();
    // The middle document stays unchanged and must not be saved, so two file names are enough.
    for (int tab : {0, 2}) {
        v->KiesTab(tab);
        v->ActiveEditor()->insertPlainText(QStringLiteral("gewijzigd "));
    }
    // In tab order, because the answers are handed out from the front.
    opslaan_ = {{Pad("een.rtf"), false}, {Pad("drie.rtf"), false}};
    meldingen_->ZetAntwoord(mrYesToAll);
    v->close();
    // Yes to all answers for the documents that follow: "Drie" is saved without a question of its
    // own.
    ASSERT_EQ(meldingen_->Meldingen().size(), 1u);
    EXPECT_EQ(meldingen_->Meldingen()[0].tekst, "Een is gewijzigd. Eerst opslaan?");
    EXPECT_TRUE(meldingen_->Meldingen()[0].knoppen & Knop(mbYesToAll));
    EXPECT_TRUE(fs::exists(Pad("een.rtf")));
    EXPECT_TRUE(fs::exists(Pad("drie.rtf")));
    EXPECT_FALSE(v->isVisible());
}

TEST_F(Tekstverwerker, ClosingTheLastDocumentLeavesANewText)
{
    Document("Enige");
    auto v = Venster();
    // The list may not end up empty: a new text takes the place of the last document, in the tabs
    // as well as in lijst_.
    v->SluitDocument();
    ASSERT_EQ(v->Tabs()->count(), 1);
    EXPECT_EQ(v->Tabs()->tabText(0).toStdString(), "nieuwe tekst");
    ASSERT_EQ(lijst_.Aantal(), 1);
    EXPECT_EQ(lijst_.Document(0)->Bestand, "Naamloos.rtf");
}

TEST_F(Tekstverwerker, OpenFilesReadOnlyByTheirAttributeAndReplaceText)
{
    for (const char* naam : {"brief a.rtf", "brief b.rtf"}) {
        TRTFDocInfo d;
        d.Regels = {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 Oude tekst en oude tekst\\par}"};
        d.Bestand = Pad(naam);
        ASSERT_TRUE(d.BewaarBestand());
    }
    // Takes away the write permission. As alleenLezen is false below, the read-only state can come
    // from the file alone.
    fs::permissions(Pad("brief b.rtf"), fs::perms::owner_read | fs::perms::group_read);
    auto v = Venster();
    v->KiesOpenBestanden = [this](std::vector<std::string>& bestanden, bool& alleenLezen) {
        bestanden = {Pad("brief a.rtf"), Pad("brief b.rtf")};
        alleenLezen = false;
        return true;
    };
    v->Openen();
    // The window starts with one text although the list is empty; the two files come behind it and
    // the last one is shown.
    ASSERT_EQ(v->Tabs()->count(), 3);
    EXPECT_EQ(v->Tabs()->tabText(1).toStdString(), "brief a");
    EXPECT_EQ(v->Tabs()->currentIndex(), 2);
    EXPECT_EQ(v->windowTitle().toStdString(), "Tekstverwerker  -  " + Pad("brief b.rtf") + " (alleen-lezen)");
    EXPECT_EQ(v->LastFolder, map_.string() + "/");
    v->KiesTab(1);
    EXPECT_FALSE(v->ActiveEditor()->isReadOnly());
    // Fills in the replace dialog and clicks its button before the dialog is answered. With
    // another number of fields it cancels, so the text check fails.
    antwoord_ = [](QDialog& dlg) {
        const auto velden = dlg.findChildren<QLineEdit*>();
        if (velden.size() != 2)
            return QDialog::Rejected;
        velden[0]->setText(QStringLiteral("oude"));
        velden[1]->setText(QStringLiteral("nieuwe"));
        for (QPushButton* knop : dlg.findChildren<QPushButton*>())
            if (knop->text() == QStringLiteral("Alles vervangen"))
                knop->click();
        return QDialog::Accepted;
    };
    v->Vervangen();
    // "Oude" and "oude" are both replaced: the search ignores case, and the new word is inserted
    // as it was typed.
    EXPECT_EQ(v->ActiveEditor()->toPlainText(), QStringLiteral("nieuwe tekst en nieuwe tekst"));
    EXPECT_TRUE(v->ActiveEditor()->document()->isModified());
}

// The tool bar's "Help", as the menu's: the program ships no help, and a click on the button says so.
TEST_F(Tekstverwerker, TheToolBarsHelpSaysThereIsNoHelp)
{
    Document("brief");
    auto v = Venster();
    QToolButton* knop = nullptr;
    for (QToolBar* balk : v->findChildren<QToolBar*>())
        for (QAction* a : balk->actions())
            if (a->text() == QStringLiteral("Help"))
                knop = qobject_cast<QToolButton*>(balk->widgetForAction(a));
    // Stays null when no bar has such an action or when its widget is not a tool button.
    ASSERT_NE(knop, nullptr);
    // Clicks the button itself instead of triggering the action, so the button's own connection is
    // tested.
    QTest::mouseClick(knop, Qt::LeftButton);
    QApplication::processEvents();
    std::vector<std::string> teksten;
    for (const auto& m : meldingen_->Meldingen())
        teksten.push_back(m.tekst);
    // Compares the whole list, so a second message would fail as well.
    EXPECT_EQ(std::vector<std::string>{"Geen hulp beschikbaar"}, teksten);
}

} // namespace
} // namespace halvorin
