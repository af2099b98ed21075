// The PDF writer: jobs on the program's printer into a PDF file, RTF lines to PDF in memory, and the
// print route for saved RTF files.

#include "common/rtf_sampler.h"
#include "common/temporary_home.h"
#include "foundation/error_routine.h"
#include "foundation/memory_stream.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/program_printer.h"
#include "platform/rtf/ui/rtf_painting.h"
#include "reports/report_services.h"
#include "reports/ui/hlv_pdf_writer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

// Tests the three ways to a PDF or a print. A job started on the writer turns the program's
// printer into a PDF printer, whatever is then drawn on that printer belongs to the job, and
// finishing it delivers the file or reports why there is none. Rtf2Pdf takes lines of RTF and
// fills a memory stream without such a job. The last test sends a saved RTF file along the
// installed print route. The RTF comes from a shared sampler, and the results are checked with the
// pdfinfo and pdffonts tools.
QString Uitvoer(const QString& programma, const QStringList& argumenten)
{
    QProcess p;
    p.start(programma, argumenten);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

std::string Inhoud(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> SamplerRegels()
{
    std::vector<std::string> regels;
    testing::SchrijfSampler(regels, false, "gewoon");
    return regels;
}

class PdfWriterTest : public ::testing::Test {
protected:
    // The log of the error routine goes into the settings folder of the temporary home.
    void SetUp() override { fs::create_directories(TekstNaarPad(GetLogBestandsNaam()).parent_path()); }

    // Prints the sampler on the program's printer as the editor window does: one document, one job.
    static bool DrukSampler()
    {
        // Reads the sampler into a document, lays it out in pages and prints it as one job. The
        // error text is dropped, so a caller learns of a failure from the false result alone.
        rtf::RtfDocument doc;
        std::string fout;
        if (!rtf::LeesRtf(SamplerRegels(), doc, fout)) return false;
        const rtf::RtfPaginaOpmaak opmaak(doc);
        // Pages 1 to 99 are asked for together with the real number of pages; the job test finds 2
        // pages in the file.
        return Printer().DrukDocument(opmaak, rtf::PaginaBereik(1, 99, opmaak.AantalPaginas()), fout);
    }

    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> teksten;
        for (const auto& m : meldingen_->Meldingen()) teksten.push_back(m.tekst);
        return teksten;
    }

    testing::TemporaryHome home_;
    ScopedRecordingInteraction meldingen_;
    QTemporaryDir map_;
};

TEST_F(PdfWriterTest, AnEmptyPathIsRefusedWithTheMessages)
{
    THlvPdfWriter writer;
    // A path of nothing but spaces is refused just like an empty one. The recorder is wiped on
    // each pass, so the comparison demands exactly one message per attempt.
    for (const std::string pad : {"", "   "}) {
        meldingen_->Wis();
        EXPECT_FALSE(writer.StartPdfPrinter(pad, "Onderwerp"));
        EXPECT_FALSE(writer.Gestart);
        EXPECT_EQ(Meldingen(), (std::vector<std::string>{"Fout bij THlvPdfWriter.StartPdfPrinter:\r\nfilenaam niet opgegeven"}));
    }
    // Finishing without a started job fails as well.
    EXPECT_FALSE(writer.FinishPdfPrinter());
    EXPECT_TRUE(writer.PdfPrinterAanwezig());
    EXPECT_EQ(writer.InstallatieBestand(), "");
    // Starts as true, so that the false found below must have been written by the call.
    TPdfInstRespond antwoord{true};
    EXPECT_TRUE(writer.InstalleerPdfPrinter(&antwoord));
    EXPECT_FALSE(antwoord.NietMeerTonen);
}

TEST_F(PdfWriterTest, AJobWritesTheFileWithItsSubjectIntoAFolderItMakes)
{
    const fs::path doel = fs::path(map_.path().toStdString()) / "Voorbeeld BV_123456789" / "Aangifte.pdf";
    THlvPdfWriter writer;
    // The subject is passed as single-byte text, with \xC9 for É. The PDF must hold the same
    // letter, which pdfinfo prints in UTF-8 as the two bytes \xC3\x89.
    ASSERT_TRUE(writer.StartPdfPrinter(doel.string(), "Aangifte van Voorbeeld B\xC9V (123456789)"));
    // The printer carries the PDF printer's name while the job runs and must have another one once
    // the job is finished.
    EXPECT_EQ(Printer().PrinterNaam(), writer.PdfPrinterNaam());
    Printer().ZetTitel("Aangifte");
    ASSERT_TRUE(DrukSampler());
    // A failure without a recorded message is possible here, so the list is tested before front()
    // is used.
    EXPECT_TRUE(writer.FinishPdfPrinter()) << (Meldingen().empty() ? "" : Meldingen().front());
    EXPECT_TRUE(Meldingen().empty());
    EXPECT_NE(Printer().PrinterNaam(), writer.PdfPrinterNaam());
    ASSERT_TRUE(fs::exists(doel));
    const QString info = Uitvoer(QStringLiteral("pdfinfo"), {QString::fromStdString(doel.string())});
    EXPECT_TRUE(info.contains(QString::fromUtf8("Subject:         Aangifte van Voorbeeld B\xC3\x89V (123456789)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Aangifte"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           2")));
    // Only the target is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(doel.parent_path()), fs::directory_iterator()), 1);
    fs::copy_file(doel, fs::path(QCoreApplication::applicationDirPath().toStdString()) / "pdf-taak.pdf",
                  fs::copy_options::overwrite_existing);
}

TEST_F(PdfWriterTest, AJobThatFailsWhileDrawingLeavesTheExistingFile)
{
    const fs::path doel = fs::path(map_.path().toStdString()) / "Aangifte.pdf";
    {
        std::ofstream(doel, std::ios::binary) << "oude inhoud";
    }
    THlvPdfWriter writer;
    ASSERT_TRUE(writer.StartPdfPrinter(doel.string(), "Onderwerp"));
    std::string fout;
    ASSERT_TRUE(Printer().BeginDoc(fout)) << fout;
    Printer().Canvas()->drawText(100, 100, QStringLiteral("half"));
    Printer().Abort(); // the drawing failed
    EXPECT_FALSE(writer.FinishPdfPrinter());
    EXPECT_EQ(Inhoud(doel), "oude inhoud");
    ASSERT_EQ(Meldingen().size(), 1u);
    // rfind with start position 0 can match at the beginning alone, so this tests for a prefix and
    // leaves the reason after the path open.
    EXPECT_EQ(Meldingen()[0].rfind("Bestand niet aangemaakt: \r\n" + doel.string() + "\r\n", 0), 0u) << Meldingen()[0];
    EXPECT_EQ(std::distance(fs::directory_iterator(doel.parent_path()), fs::directory_iterator()), 1);

    // A job in which nothing was printed makes no file either.
    meldingen_->Wis();
    // The same writer starts again after a failed job. This time no document is begun on the
    // printer, and the existing file must survive that too.
    ASSERT_TRUE(writer.StartPdfPrinter(doel.string(), ""));
    EXPECT_FALSE(writer.FinishPdfPrinter());
    EXPECT_EQ(Inhoud(doel), "oude inhoud");
}

TEST_F(PdfWriterTest, Rtf2PdfConvertsInMemory)
{
    THlvPdfWriter writer;
    TMemoryStream stream;
    const std::vector<std::string> leeg;
    // A temporary folder of this test alone: other tests running at the same time write in the shared one.
    QTemporaryDir eigenTijdelijk;
    ASSERT_TRUE(eigenTijdelijk.isValid());
    const QByteArray oudTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", eigenTijdelijk.path().toUtf8());
    // Puts TMPDIR back in its destructor, so also when an ASSERT leaves the test early. An empty
    // old value counts as not set. Being declared after the temporary folder, it is destroyed
    // first, and the variable is restored before the folder disappears.
    struct HerstelTmp {
        QByteArray oud;
        ~HerstelTmp()
        {
            if (oud.isEmpty())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", oud);
        }
    } herstel{oudTmp};
    const fs::path tijdelijk = fs::temp_directory_path();
    const auto voor = std::distance(fs::directory_iterator(tijdelijk), fs::directory_iterator());
    // An empty list of lines fails quietly, without a message and without leaving a temporary
    // file, unlike the null pointers further on, which are each reported.
    EXPECT_FALSE(writer.Rtf2Pdf(&leeg, &stream, 0, ""));
    EXPECT_EQ(std::distance(fs::directory_iterator(tijdelijk), fs::directory_iterator()), voor);
    EXPECT_TRUE(Meldingen().empty());

    const std::vector<std::string> regels = SamplerRegels();
    EXPECT_FALSE(writer.Rtf2Pdf(&regels, nullptr, 0, ""));
    EXPECT_FALSE(writer.Rtf2Pdf(nullptr, &stream, 0, ""));
    EXPECT_EQ(Meldingen(), (std::vector<std::string>{"Fout bij omzetten Rtf naar Pdf: \r\nRtf2Pdf: not Assigned(PdfData)",
                                                     "Fout bij omzetten Rtf naar Pdf: \r\nRtf2Pdf: not Assigned(RtfData)"}));
    meldingen_->Wis();
    // Two groups are opened and neither is closed, which the reader must report as an error in the
    // document.
    const std::vector<std::string> kapot = {"{\\rtf1 {\\b open"};
    EXPECT_FALSE(writer.Rtf2Pdf(&kapot, &stream, 0, ""));
    ASSERT_EQ(Meldingen().size(), 1u);
    EXPECT_NE(Meldingen()[0].find("Fout in RTF-document"), std::string::npos);

    struct Geval {
        int layout;
        const char* grootte;
        const char* font;
    };
    // Sizes are in points: 595 x 842 is A4 upright and 842 x 595 is A4 on its side. Layouts 1 and
    // 2 share the monospaced font and differ in orientation.
    for (const Geval& g : {Geval{0, "595 x 842", "LiberationSans"}, Geval{1, "595 x 842", "LiberationMono"},
                           Geval{2, "842 x 595", "LiberationMono"}}) {
        SCOPED_TRACE(g.layout);
        // Moves the stream's position off 0, so that finding 0 after the conversion shows the
        // stream was rewound. It also gives the conversion old content to deal with.
        stream.Write("x", 1);
        ASSERT_TRUE(writer.Rtf2Pdf(&regels, &stream, g.layout, "Onderwerp"));
        EXPECT_EQ(stream.Position(), 0);
        const QString pad = QCoreApplication::applicationDirPath() + QStringLiteral("/rtf2pdf-%1.pdf").arg(g.layout);
        ASSERT_TRUE(stream.SaveToFile(pad.toStdString()));
        const QString info = Uitvoer(QStringLiteral("pdfinfo"), {pad});
        EXPECT_TRUE(info.contains(QString::fromLatin1(g.grootte))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Subject:         Onderwerp")));
        EXPECT_TRUE(Uitvoer(QStringLiteral("pdffonts"), {pad}).contains(QString::fromLatin1(g.font)));
    }
}

TEST_F(PdfWriterTest, PrintingASavedRtfFileWithoutAPrinterSaysSo)
{
    // The expected message appears when there is no printer at all, and on a machine that has one
    // the test would really print.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has printers";
    InstalleerRapportUitvoer();
    const fs::path bestand = fs::path(map_.path().toStdString()) / "Aangifte.rtf";
    {
        // The inner block closes the stream, so all lines are on disk before the file is printed.
        std::ofstream uit(bestand, std::ios::binary);
        for (const std::string& r : SamplerRegels()) uit << r << "\r\n";
    }
    EXPECT_FALSE(DrukRtfBestand(bestand.string()));
    EXPECT_EQ(Meldingen(), (std::vector<std::string>{"Er is geen printer beschikbaar. Installeer een printer en probeer het opnieuw."}));
    EXPECT_NE(MaakPdfSchrijver(), nullptr);
    // The print route and the maker of PDF writers are global, so both are emptied for the tests
    // that follow.
    ZetRtfAfdrukker({});
    ZetPdfSchrijverMaker({});
}

} // namespace
} // namespace halvorin
