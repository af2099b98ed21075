// The screen preview of line reports, with a producer of five pages.

#include "common/temporary_home.h"
#include "foundation/error_routine.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "platform/rtf/ui/program_printer.h"
#include "reports/line_report.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/line_devices.h"
#include "reports/ui/screen_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

// sendEvent delivers the press straight to w, whatever widget has the focus, and returns after it
// is handled. The result can be checked on the next line.
void Toets(QWidget* w, int toets) {
    QKeyEvent neer(QEvent::KeyPress, toets, Qt::NoModifier);
    QApplication::sendEvent(w, &neer);
}

// Stands in for a real report: VulAfdruk produces the pages and KiesPdfBestand answers from the
// field pdf, so no save dialog opens.
class Proefvoorbeeld : public TfrmSchermPrtStrList {
public:
    explicit Proefvoorbeeld(int paginas) : paginas_(paginas) {}
    void VulAfdruk() override {
        auto& e = RegelEngine();
        e.Verzamelen = e.NieuweVerzameling = true;
        e.OutputSoort = 0;
        e.UitvoerBestand = "/tmp/Proefrapport";
        InitKopRegels();
        SchrijfKopRegel("Proefrapport" + std::string(40, ' ') + "Blz ###");
        SchrijfKopRegel(PaginaLijn());
        // A local copy lets the job capture a plain number instead of this. With 0 the loop writes
        // nothing, which is the empty report of EenPaginaEnLeeg.
        const int paginas = paginas_;
        PrintJob([paginas] {
            for (int p = 1; p <= paginas; ++p) {
                SchrijfKopje("Hoofdstuk " + std::to_string(p));
                for (int i = 1; i <= 20; ++i) SchrijfTekstBedrag("Post " + std::to_string(i), 30, 12345LL * i);
                // The posts run from 1 to 20, and 1 + 2 + ... + 20 = 210, so the total is 12345 *
                // 210 = 2592450. The label is one position narrower than the 30 of the posts
                // because a control byte precedes it.
                SchrijfRegel("\x10" + LinksUitlijnen("Totaal", 29) + BedragVeld(12345LL * 210) + "\x11");
                LeegRegelBuffer();
                PaginaEinde();
            }
        });
    }
    // An empty pdf acts as a cancelled dialog. A test that wants a file must fill pdf before it
    // clicks btnPdf.
    bool KiesPdfBestand(std::string& bestand) override {
        bestand = pdf;
        return !pdf.empty();
    }
    std::string pdf;

private:
    int paginas_;
};

// RegelEngine() and ApparaatMaten() are state shared by all previews, so SetUp rebuilds both
// before each test.
class VoorbeeldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates the folder but not the log itself, so a later check must also accept a log that
        // does not exist.
        fs::create_directories(TekstNaarPad(GetLogBestandsNaam()).parent_path());
        // The whole engine is replaced first and the settings follow; the other way round they
        // would be lost.
        RegelEngine() = TRegelEngine{};
        RegelEngine().Wysiwyg = 0;
        RegelEngine().BovenMarge = 2;
        RegelEngine().OnderMarge = 0;
        ApparaatMaten() = TApparaatMaten{};
        InstalleerRapportUitvoer();
        InstalleerLijnApparaten();
    }
    // Returns what pdfinfo prints. If the program is absent or fails, the text lacks the page
    // count and the caller's expectation fails; nothing is skipped.
    static QString Uitvoer(const QStringList& argumenten) {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), argumenten);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    testing::TemporaryHome home_;
    ScopedRecordingInteraction meldingen_;
    QTemporaryDir map_;
};

// The shown page moves 1, 3, 4, 3, 2 through this test, and each step starts from the page the
// previous one left.
TEST_F(VoorbeeldTest, VijfPaginas) {
    Proefvoorbeeld voorbeeld(5);
    voorbeeld.resize(900, 700);
    voorbeeld.show();
    // Lets the pending show and layout events run, as visibility and scroll ranges are read below.
    QApplication::processEvents();
    auto& e = RegelEngine();
    EXPECT_EQ(voorbeeld.LaatstePagina, 5);
    EXPECT_TRUE(voorbeeld.EenDocument);
    EXPECT_FALSE(voorbeeld.spbVorigFormulier->isVisible());
    EXPECT_TRUE(voorbeeld.spbVolgendePag->isVisible());
    voorbeeld.grab().save(QApplication::applicationDirPath() + "/afdrukvoorbeeld.png");

    // Keys and the wheel.
    Toets(&voorbeeld, Qt::Key_PageDown);
    Toets(&voorbeeld, Qt::Key_PageDown);
    EXPECT_EQ(e.SchermPagina, 3);
    QScrollBar* balk = voorbeeld.Scroller()->verticalScrollBar();
    // Without a scroll range, top and bottom would both be 0 and the checks on the edges would
    // prove nothing.
    ASSERT_GT(balk->maximum(), 0);
    // From the bottom, Key_Down has nothing left to scroll and goes to the top of the next page.
    // Key_Up then goes back to the bottom of the previous one.
    balk->setValue(balk->maximum());
    Toets(&voorbeeld, Qt::Key_Down);
    EXPECT_EQ(e.SchermPagina, 4);
    EXPECT_EQ(balk->value(), 0);
    Toets(&voorbeeld, Qt::Key_Up);
    EXPECT_EQ(e.SchermPagina, 3);
    EXPECT_EQ(balk->value(), balk->maximum());

    // Zooming far out keeps the font at 5 points and corrects the percentage.
    for (int i = 0; i < 15; ++i) Toets(&voorbeeld, Qt::Key_Minus);
    EXPECT_EQ(ApparaatMaten().Zoom, 50);
    Toets(&voorbeeld, Qt::Key_Space);
    // Space returns to 100 percent from any number of zoom steps, here fifteen.
    EXPECT_EQ(ApparaatMaten().Zoom, 100);

    // PDF of the document while page 2 is shown: all five pages.
    Toets(&voorbeeld, Qt::Key_PageUp);
    // Page 2 is neither the first nor the last, so the later check can tell that writing the PDF
    // leaves the shown page alone.
    EXPECT_EQ(e.SchermPagina, 2);
    voorbeeld.pdf = (fs::path(map_.path().toStdString()) / "voorbeeld.pdf").string();
    // click() runs the connected slots before it returns, so the file can be looked for at once.
    voorbeeld.btnPdf->click();
    ASSERT_TRUE(fs::exists(voorbeeld.pdf));
    // The spaces are those of pdfinfo's column layout and are part of the match.
    EXPECT_TRUE(Uitvoer({QString::fromStdString(voorbeeld.pdf)}).contains("Pages:           5"));
    EXPECT_EQ(e.SchermPagina, 2);
    // Printing: on the program's printer, which during a PDF job is the file.
    THlvPdfWriter writer;
    const auto afdruk = (fs::path(map_.path().toStdString()) / "afdruk.pdf").string();
    // The print must fall between StartPdfPrinter and FinishPdfPrinter; the file is read after the
    // latter.
    ASSERT_TRUE(writer.StartPdfPrinter(afdruk, ""));
    voorbeeld.btnPrinten->click();
    EXPECT_TRUE(writer.FinishPdfPrinter());
    EXPECT_TRUE(Uitvoer({QString::fromStdString(afdruk)}).contains("Pages:           5"));
}

TEST_F(VoorbeeldTest, EenPaginaEnLeeg) {
    {
        // The inner block destroys this preview before the empty one is made, since both work on
        // the same RegelEngine().
        Proefvoorbeeld voorbeeld(1);
        voorbeeld.show();
        QApplication::processEvents();
        EXPECT_FALSE(voorbeeld.spbVolgendePag->isVisible());
        EXPECT_FALSE(voorbeeld.spbVolgendFormulier->isVisible());
    }
    Proefvoorbeeld leeg(0);
    EXPECT_FALSE(leeg.Start());
    // Stops here when there is no message, because back() on an empty list is undefined.
    ASSERT_FALSE(meldingen_->Meldingen().empty());
    EXPECT_EQ(meldingen_->Meldingen().back().tekst, "Er zijn geen gegevens om te tonen");
}

// Clicks a button once, at the first tick of the screen's turn it was made for.
class KlikInBeurt final : public QObject {
public:
    // A timer of 0 ms fires as soon as the event loop runs, so the click happens inside the turn
    // that follows construction.
    explicit KlikInBeurt(QPushButton* knop) : knop_(knop), timer_(startTimer(0)) {}
    bool geklikt = false;

protected:
    void timerEvent(QTimerEvent*) override {
        // Stopped before the click, so events handled during the click cannot bring a second tick.
        killTimer(timer_);
        if (knop_ && knop_->isVisible()) {
            geklikt = true;
            QTest::mouseClick(knop_, Qt::LeftButton);
        }
    }

private:
    // Becomes null when the button is destroyed, which timerEvent tests before using it.
    QPointer<QPushButton> knop_;
    int timer_;
};

// Saving a long document as a PDF froze the window without a sign of progress and could not be stopped.
TEST_F(VoorbeeldTest, ALongPdfShowsItsProgressAndStops) {
    Proefvoorbeeld voorbeeld(40);
    voorbeeld.resize(900, 700);
    voorbeeld.show();
    QApplication::processEvents();
    ASSERT_EQ(voorbeeld.LaatstePagina, 40);
    EXPECT_FALSE(voorbeeld.pbVoortgang->isVisible());

    // A whole run: the bar and Stop show while the pages go out, and go again.
    bool stopGezien = false;
    // The handler calls the one it replaces, through beurt. That variable gets its value when
    // ZetVerwerkGebeurtenissen returns, so the handler may not run before then.
    std::function<void()> beurt = ZetVerwerkGebeurtenissen([&] {
        // Once true it stays true: one turn in which both widgets are visible is enough.
        stopGezien = stopGezien || (voorbeeld.btnStop->isVisible() && voorbeeld.pbVoortgang->isVisible());
        beurt();
    });
    voorbeeld.pdf = (fs::path(map_.path().toStdString()) / "heel.pdf").string();
    voorbeeld.btnPdf->click();
    // Puts the former handler back, as the lambda refers to locals of this test.
    ZetVerwerkGebeurtenissen(beurt);
    EXPECT_TRUE(Uitvoer({QString::fromStdString(voorbeeld.pdf)}).contains("Pages:           40"));
    EXPECT_TRUE(stopGezien);
    EXPECT_FALSE(voorbeeld.pbVoortgang->isVisible());
    EXPECT_FALSE(voorbeeld.btnStop->isVisible());

    // Stop in the first turn of the screen: the output ends, no file is left and the user is told.
    int klikken = 0;
    beurt = ZetVerwerkGebeurtenissen([&] {
        // Lives for one turn; its destructor ends a timer that has not fired. The click needs
        // beurt() to process timer events.
        KlikInBeurt klik(voorbeeld.btnStop);
        beurt();
        klikken += klik.geklikt ? 1 : 0;
    });
    // Clears earlier messages, so the count of 1 below concerns the stop alone.
    meldingen_->Wis();
    voorbeeld.pdf = (fs::path(map_.path().toStdString()) / "gestopt.pdf").string();
    voorbeeld.btnPdf->click();
    ZetVerwerkGebeurtenissen(beurt);
    // Proves that Stop was really clicked; otherwise a missing file could have another cause.
    EXPECT_GT(klikken, 0);
    EXPECT_FALSE(fs::exists(voorbeeld.pdf));
    // Hidden files are listed too, so a leftover whose name starts with a dot is also found.
    // heel.pdf is from the first run.
    EXPECT_EQ(QDir(map_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("heel.pdf")})
        << "the job's temporary file went too";
    // A stop the user asked for is one line of information: no error box, nothing in the log.
    ASSERT_EQ(1u, meldingen_->Meldingen().size()) << meldingen_->Meldingen()[0].tekst;
    EXPECT_EQ("Afdrukken gestopt door gebruiker", meldingen_->Meldingen()[0].tekst);
    EXPECT_EQ(mtInformation, meldingen_->Meldingen()[0].dialoogSoort);
    QFile log(QString::fromStdString(TekstNaarPad(GetLogBestandsNaam()).string()));
    EXPECT_TRUE(!log.open(QIODevice::ReadOnly) || log.readAll().isEmpty()) << "nothing was logged";
    EXPECT_FALSE(voorbeeld.btnStop->isVisible());
    EXPECT_FALSE(RegelEngine().OutputOpen);
}

// The save dialog of the PDF button: it opened in the process's working folder, because the proposal was the
// document's bare name.
class EigenDialoogVoorbeeld : public Proefvoorbeeld {
public:
    EigenDialoogVoorbeeld() : Proefvoorbeeld(1) {}
    // The qualified call passes over the fixed answer of Proefvoorbeeld and opens the real dialog.
    bool KiesPdfBestand(std::string& bestand) override { return TfrmSchermPrtStrList::KiesPdfBestand(bestand); }
};

TEST_F(VoorbeeldTest, ThePdfSaveDialogOpensInTheDocumentsFolder) {
    const QString documenten = map_.filePath(QStringLiteral("Documenten"));
    // qgetenv gives an empty value both for an unset and for an empty variable; the end of the
    // test unsets it in either case.
    const QByteArray vorige = qgetenv("XDG_DOCUMENTS_DIR");
    qputenv("XDG_DOCUMENTS_DIR", documenten.toUtf8());
    // The cases are a bare name, a name with a folder part of which the last part remains, no
    // name, and a full path that keeps its own folder.
    const struct {
        std::string documentNaam;
        QString map, naam;
    } gevallen[] = {
        {"Proefrapport", documenten, QStringLiteral("Proefrapport")},
        {"Klanten [alle]/oud.pdf", documenten, QStringLiteral("oud.pdf")},
        {"", documenten, QStringLiteral("Afdruk")},
        {map_.filePath(QStringLiteral("eigen.pdf")).toStdString(), map_.path(), QStringLiteral("eigen.pdf")},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.documentNaam);
        EigenDialoogVoorbeeld voorbeeld;
        voorbeeld.show();
        QApplication::processEvents();
        // Set after the pages are made, as the producer's own name would otherwise be the one
        // proposed.
        RegelEngine().SchermPaginas[1].Props->DocumentNaam = geval.documentNaam;
        QString gezien, voorgesteld;
        // Queued before the click, because the click blocks in the modal dialog. The dialog's own
        // event loop runs this lambda, which reads the proposal and closes the dialog.
        QTimer::singleShot(0, [&] {
            if (auto* dialoog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                gezien = dialoog->directory().absolutePath();
                // value(0) gives an empty string when nothing is selected, so the comparison fails
                // instead of the index.
                voorgesteld = QFileInfo(dialoog->selectedFiles().value(0)).fileName();
                dialoog->reject();
            }
        });
        voorbeeld.btnPdf->click();
        EXPECT_EQ(gezien.toStdString(), QDir(geval.map).absolutePath().toStdString());
        EXPECT_EQ(voorgesteld.toStdString(), geval.naam.toStdString());
        EXPECT_FALSE(fs::exists(fs::current_path() / geval.naam.toStdString()));
    }
    if (vorige.isEmpty())
        qunsetenv("XDG_DOCUMENTS_DIR");
    else
        qputenv("XDG_DOCUMENTS_DIR", vorige);
}

} // namespace
} // namespace halvorin
