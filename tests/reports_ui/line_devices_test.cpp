// The line engine's devices: metrics, drawing on the preview image, PDF jobs, the RTF services.

#include "common/temporary_home.h"
#include "foundation/error_routine.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "platform/rtf/ui/program_printer.h"
#include "reports/line_report.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "forms/main_window_links.h"
#include "reports/print_settings.h"
#include "reports/ui/line_devices.h"
#include "reports/ui/line_report_engine.h"
#include "reports/ui/print_settings_dialog.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

// Exercises the line engine through its process-wide state: the tests set an output kind and
// target in RegelEngine, open the output or run a print job, and then look at the metrics, the
// preview image or the PDF that comes out. Output kind 0 draws on the fixture's image and kind 5
// writes the file named in UitvoerBestand. Messages to the user go to a recorder that also
// supplies the answers. PDF results are read back by running pdfinfo and pdftotext and searching
// what they print, so those tools must be on the path.
QString Uitvoer(const QString& programma, const QStringList& argumenten) {
    QProcess p;
    p.start(programma, argumenten);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::string Inhoud(const fs::path& pad) {
    std::ifstream in(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LijnApparatenTest : public ::testing::Test {
protected:
    // Engine settings and metrics are global and outlive a test, so both are put back to their
    // defaults before the margins are set. The log folder is made first, inside the temporary
    // home.
    void SetUp() override {
        fs::create_directories(TekstNaarPad(GetLogBestandsNaam()).parent_path());
        RegelEngine() = TRegelEngine{};
        RegelEngine().Wysiwyg = 0;
        RegelEngine().BovenMarge = 2;
        RegelEngine().OnderMarge = 0;
        ApparaatMaten() = TApparaatMaten{};
        InstalleerRapportUitvoer();
        InstalleerLijnApparaten();
        ZetSchermDoel(&beeld_, [this](int b, int h) { formaat_ = {b, h}; });
    }
    // The screen target points at this fixture's image and its callback holds this, so both are
    // taken away before the fixture is destroyed.
    void TearDown() override { ZetSchermDoel(nullptr, {}); }
    std::vector<std::string> Meldingen() {
        std::vector<std::string> teksten;
        for (const auto& m : meldingen_->Meldingen()) teksten.push_back(m.tekst);
        return teksten;
    }
    // A report of `paginas` full pages with a head line that carries the page number.
    static void Rapport(int paginas) {
        InitKopRegels();
        SchrijfKopRegel("Proefrapport" + std::string(50, ' ') + "Blz ###");
        PrintJob([paginas] {
            // The page size is asked inside the job, and the top margin and one more line are
            // taken off. With the margin of 2 from SetUp, a page that holds 60 lines takes 60 - 2
            // - 1 = 57 report lines.
            const int perPagina = MaxopPagina() - RegelEngine().BovenMarge - 1;
            for (int i = 1; i <= paginas * perPagina; ++i) {
                SchrijfTekstBedrag("Regel " + std::to_string(i), 30, 1000LL * i);
                LeegRegelBuffer();
            }
            LeegRegelBuffer();
        });
    }

    // Declared first and so destroyed last: the temporary home outlasts the recorder and the
    // folder below it.
    testing::TemporaryHome home_;
    ScopedRecordingInteraction meldingen_;
    QTemporaryDir map_;
    // Gets its size when an output of kind 0 is opened; the drawing tests open and close one
    // before they paint on it themselves.
    QImage beeld_;
    std::pair<int, int> formaat_{0, 0};
};

TEST_F(LijnApparatenTest, VasteMatenEnZoom) {
    // A reference to the global metrics, so the checks below see what each opening or
    // recalculation puts in them.
    auto& m = ApparaatMaten();
    RegelEngine().OutputSoort = 0;
    ASSERT_TRUE(OpenOutput());
    EXPECT_EQ(m.PaginaHoogte, 6831);
    EXPECT_EQ(m.PaginaBreedte, 4687);
    EXPECT_EQ(m.PrinterResY, 600);
    EXPECT_GT(m.Kolommaat, 20);
    EXPECT_GT(RegelEngine().RegelsPerPagina, 55);
    EXPECT_EQ(beeld_.height(), m.SchermHoogte);
    // The size handed to the callback counts the horizontal offset on both sides of the image, not
    // the image alone.
    EXPECT_EQ(formaat_.first, beeld_.width() + 2 * m.SchermOffsetX);
    SluitOutput();
    // The screen font is held at 5 points; the zoom follows.
    m.Zoom = 30;
    RegelEngine().OutputSoort = 0;
    ASSERT_TRUE(OpenOutput());
    EXPECT_EQ(m.Zoom, 50);
    // The upper bound is checked by recalculating while the output is still open: 300 comes back
    // as 160, as 30 came back as 50 on opening.
    m.Zoom = 300;
    BerekenGlobalePrintervariabelen();
    EXPECT_EQ(m.Zoom, 160);
    SluitOutput();
}

TEST_F(LijnApparatenTest, RasterEnDubbeleLijn) {
    auto& e = RegelEngine();
    e.OutputSoort = 0;
    e.Marge = "";
    ASSERT_TRUE(OpenOutput());
    SluitOutput(); // the metrics stay
    const auto& m = ApparaatMaten();
    int y = 0;
    QPainter p(&beeld_);
    p.fillRect(beeld_.rect(), Qt::white);
    DrukRegel(p, "\x10\x02\x0E" "          \x0F\x11", y);
    // Drawn at the y that the first call left behind; the checks below expect that to be one line
    // height further down.
    DrukRegel(p, LijnVeld('=', 10), y);
    p.end();
    beeld_.save(QCoreApplication::applicationDirPath() + "/lijn-raster.png");
    const int kolomMidden = static_cast<int>(5 * m.KolomPixels);
    EXPECT_EQ(beeld_.pixelColor(kolomMidden, m.Regelhoogte / 2), QColor(224, 224, 224));
    EXPECT_EQ(beeld_.pixelColor(static_cast<int>(12 * m.KolomPixels), m.Regelhoogte / 2), QColor(Qt::white));
    // The middle of the second line. With a line height of 20 this is 20 + 10 = 30, where the
    // stroke must be black, while row 21, just under the top of that line, must still be white.
    const int lijnY = m.Regelhoogte + m.Regelhoogte / 2;
    EXPECT_EQ(beeld_.pixelColor(kolomMidden, lijnY), QColor(Qt::black));
    EXPECT_EQ(beeld_.pixelColor(kolomMidden, m.Regelhoogte + 1), QColor(Qt::white));
}

// A heading in a bold font larger than the standard one, over columns measured in the standard font (as the
// printed list of returns heads "Klantnummer" over "Finummer"): its ink stays within its own columns, and a text
// that fits is drawn as it is.
TEST_F(LijnApparatenTest, AHeadingWiderThanItsColumnsStaysInThem) {
    auto& e = RegelEngine();
    e.OutputSoort = 0;
    e.Marge = "";
    e.Kop2 = {"Arial", 16, true, false, false};
    ASSERT_TRUE(OpenOutput());
    SluitOutput();
    const auto& m = ApparaatMaten();
    // Scans one line height of pixel rows from boven, starting at column x, and returns the
    // rightmost dark pixel, or -1 when there is none. The limit of 160 leaves out the pale edge
    // pixels of smoothed letters. The rows must lie inside the image.
    const auto inktRechtsVan = [&](int x, int boven) {
        int verste = -1;
        for (int py = boven; py < boven + m.Regelhoogte; ++py)
            for (int px = x; px < beeld_.width(); ++px)
                if (qGray(beeld_.pixel(px, py)) < 160) verste = std::max(verste, px);
        return verste;
    };
    int y = 0;
    QPainter p(&beeld_);
    p.fillRect(beeld_.rect(), Qt::white);
    DrukRegel(p, "\x06\x02\x0E" "Klantnummer  \x0F\x1C", y);
    // Well below the first heading, whose large letters reach into the lines under it.
    y += 3 * m.Regelhoogte;
    // Kept because DrukRegel moves y on, while the ink check needs the top of this line.
    const int tweedeRegel = y;
    DrukRegel(p, "\x06\x02\x0E" "Nr           \x0F\x1C", y);
    p.end();
    beeld_.save(QCoreApplication::applicationDirPath() + "/lijn-kop-in-kolom.png");
    // The heading text is 13 characters, "Klantnummer" and two spaces, so its columns end at 13
    // column widths. At 7.3 pixels a column that is 94.9, rounded to 95, and the scan for stray
    // ink starts at 96.
    const int rechts = static_cast<int>(std::lround(13 * m.KolomPixels));
    EXPECT_EQ(inktRechtsVan(rechts + 1, 0), -1) << "the heading runs into the next column";
    // Guards against passing because nothing was drawn, or because the text was squeezed too far:
    // there must be ink from column 9 onwards.
    EXPECT_GT(inktRechtsVan(static_cast<int>(9 * m.KolomPixels), 0), 0) << "the heading fills its columns";
    // "Nr" fits: drawn at its own width, far left of the column's end.
    EXPECT_EQ(inktRechtsVan(static_cast<int>(6 * m.KolomPixels), tweedeRegel), -1);
    EXPECT_GT(inktRechtsVan(0, tweedeRegel), 0);
}

TEST_F(LijnApparatenTest, OntbrekendLettertype) {
    std::vector<std::string> lijst{"Arial", "Courier New"};
    std::string naam = "Bestaat Niet";
    // The recorder answers Cancel, which makes the choice fail. The message proposes Arial, the
    // first name in the list.
    meldingen_->ZetAntwoord(mrCancel);
    EXPECT_FALSE(KiesLettertype(lijst, naam));
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_EQ(Meldingen()[0], "Het gekozen lettertype Bestaat Niet is niet beschikbaar. \r\nAls lettertype wordt gebruikt Arial");
    naam = "Arial";
    EXPECT_TRUE(KiesLettertype(lijst, naam));
    // The printer's list accepts the names the font map draws.
    auto printer = PrinterLettertypen();
    EXPECT_NE(std::find(printer.begin(), printer.end(), "Arial"), printer.end());
}

TEST_F(LijnApparatenTest, PdfVanDriePaginas) {
    auto& e = RegelEngine();
    const fs::path doel = fs::path(map_.path().toStdString()) / "rapport.pdf";
    e.OutputSoort = 5;
    e.UitvoerBestand = doel.string();
    Rapport(3);
    // The text after << is evaluated on failure alone, when the list has at least one message, so
    // front() is not called on an empty list.
    EXPECT_TRUE(Meldingen().empty()) << Meldingen().front();
    EXPECT_EQ(e.AantalPaginas, 3);
    ASSERT_TRUE(fs::exists(doel));
    EXPECT_TRUE(Uitvoer("pdfinfo", {QString::fromStdString(doel.string())}).contains("Pages:           3"));
    const QString tekst = Uitvoer("pdftotext", {"-layout", QString::fromStdString(doel.string()), "-"});
    // The layout option fills the gap between title and page number with a varying run of spaces,
    // hence the " +". The line end after the digit keeps "Blz 1" from matching "Blz 10".
    EXPECT_TRUE(tekst.contains(QRegularExpression("Proefrapport +Blz 1\n"))) << tekst.left(400).toStdString();
    EXPECT_TRUE(tekst.contains(QRegularExpression("Proefrapport +Blz 3\n")));
    EXPECT_TRUE(tekst.contains(QString::fromUtf8("\xE2\x82\xAC")));
    // The temporary folder goes with the fixture, so a copy is left beside the test program for
    // looking at. Overwriting lets the test run again.
    fs::copy_file(doel, fs::path(QCoreApplication::applicationDirPath().toStdString()) / "lijnrapport.pdf",
                  fs::copy_options::overwrite_existing);
    // An existing file: No changes nothing.
    const std::string voor = Inhoud(doel);
    meldingen_->ZetAntwoord(mrNo);
    // Output kind and target are still those of the first job, so this one meets the file just
    // made and has to ask.
    Rapport(1);
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_EQ(Meldingen()[0], "Het Pdf-bestand is al aanwezig: \r\n" + doel.string() + "\r\nWilt u dit bestand overschrijven? ");
    EXPECT_EQ(Inhoud(doel), voor);
    EXPECT_FALSE(e.OutputOpen);
}

TEST_F(LijnApparatenTest, DeRapportMotorVanHetRaamwerkIsDeLijnEngine) {
    InstalleerLijnRapporten();
    // Casting the address gives null for an engine of another type, where casting the reference
    // would throw.
    ASSERT_NE(nullptr, dynamic_cast<TLijnRapportMotor*>(&RapportMotor()));
    // The settings folder given to the framework's engine is the line engine's storage place, also when the
    // main window's link reads the settings again.
    const std::string instellingen = map_.path().toStdString() + "/instellingen";
    fs::create_directories(instellingen);
    RapportMotor().WinPrinterLees(instellingen, "halvorin.prs");
    EXPECT_EQ(instellingen, OpslagPrinter());
    // Emptied first, so that finding the folder again below proves the link has set it and it was
    // not simply left over.
    ZetOpslagPrinter("");
    ASSERT_TRUE(static_cast<bool>(HoofdVensterKoppelingen().WinPrinterLees));
    HoofdVensterKoppelingen().WinPrinterLees();
    EXPECT_EQ(instellingen, OpslagPrinter());

    // A line report written through the framework's interface lands in the line engine's PDF.
    const fs::path doel = fs::path(map_.path().toStdString()) / "raamwerk.pdf";
    RegelEngine().OutputSoort = 5;
    RegelEngine().UitvoerBestand = doel.string();
    rapport::OpenOutput();
    rapport::SchrijfRegel("Overzicht vennootschapsbelasting 2021");
    // Amounts appear in whole units with a dot between thousands: 1234567 is looked for as
    // 1.234.567 and -5000 as -5.000.
    rapport::SchrijfTekstVierBedragen("Omzet", 21, {1234567, 12, 0, -5000});
    rapport::SchrijfSommatieStreep({22, 34, 0, 0});
    // The total is passed in ready-made, here 1234567 + 12; nothing in this test relies on the
    // engine adding up.
    rapport::SchrijfTekstBedrag("Totaal", 20, 1234579);
    rapport::LeegRegelBuffer();
    rapport::SluitOutput();
    EXPECT_TRUE(Meldingen().empty()) << Meldingen().front();
    EXPECT_FALSE(RegelEngine().OutputOpen);
    ASSERT_TRUE(fs::exists(doel));
    const QString tekst = Uitvoer("pdftotext", {"-layout", QString::fromStdString(doel.string()), "-"});
    EXPECT_TRUE(tekst.contains("Overzicht vennootschapsbelasting 2021")) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QRegularExpression("Omzet +1.234.567 +12 +0 +-5.000"))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QRegularExpression("Totaal +1.234.579")));
    // The installed engine is global, so it is taken out again at the end of the test.
    InstalleerRapportMotor(nullptr);
}

TEST_F(LijnApparatenTest, RtfDiensten) {
    EXPECT_TRUE(KanPdfPrinten());
    const fs::path map(map_.path().toStdString());
    EXPECT_FALSE(RtfToPdf((map / "weg.rtf").string(), (map / "uit.pdf").string()));
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_NE(Meldingen()[0].find("Bronbestand niet gevonden:\r\n" + (map / "weg.rtf").string()), std::string::npos);
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // conversion reads it.
    std::ofstream(map / "kapot.rtf") << "geen rtf";
    EXPECT_FALSE(RtfToPdf((map / "kapot.rtf").string(), (map / "uit.pdf").string()));
    EXPECT_FALSE(fs::exists(map / "uit.pdf"));
    std::ofstream(map / "goed.rtf") << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hallo\\par}";
    // The folder "sub" does not exist yet; the conversion has to make it.
    EXPECT_TRUE(RtfToPdf((map / "goed.rtf").string(), (map / "sub" / "uit.pdf").string()));
    EXPECT_TRUE(fs::exists(map / "sub" / "uit.pdf"));
    // DrukRtfStream prints on the program's printer: during a PDF job that is the file.
    THlvPdfWriter writer;
    // The order matters: the job is started, the text is printed into it, and the file is read
    // after the job has been finished.
    ASSERT_TRUE(writer.StartPdfPrinter((map / "stroom.pdf").string(), ""));
    EXPECT_TRUE(DrukRtfStream("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Stroom\\par}", "Titel"));
    EXPECT_TRUE(writer.FinishPdfPrinter());
    EXPECT_TRUE(Uitvoer("pdftotext", {QString::fromStdString((map / "stroom.pdf").string()), "-"}).contains("Stroom"));
}

} // namespace
} // namespace halvorin
