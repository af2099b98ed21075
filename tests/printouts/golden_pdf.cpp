/*
 * Turns RTF text into a PDF with one PNG per page, and captures what command-line tools print
 * about such a PDF. SchrijfGoldenPdf loads a golden and hands its bytes to SchrijfRegelsPdf, which
 * parses, lays out and writes; PdfPaginaTekst runs its tool through Uitvoer.
 */
#include "printouts/golden_pdf.h"

#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "platform/rtf/ui/rtf_painting.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <fstream>

namespace halvorin::testing {

namespace fs = std::filesystem;

QString Uitvoer(const QString& programma, const QStringList& argumenten)
{
    QProcess p;
    p.start(programma, argumenten);
    // Waits at most one minute. A program that cannot start leaves an empty string.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfPaginaTekst(const fs::path& pdf, int n)
{
    // Equal -f and -l limit the text to page n, counted from 1; the final "-" sends it to standard
    // output, which Uitvoer reads.
    return Uitvoer("pdftotext", {"-layout", "-f", QString::number(n), "-l", QString::number(n),
                                 QString::fromStdString(pdf.string()), "-"});
}

fs::path SchrijfGoldenPdf(const std::string& naam)
{
    std::ifstream in(fs::path(TEST_DATA_DIR) / "golden" / naam, std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(in)), {});
    return SchrijfRegelsPdf(inhoud, fs::path(naam).stem().string());
}

fs::path SchrijfRegelsPdf(const std::string& inhoud, const std::string& naam)
{
    rtf::RtfDocument doc;
    std::string fout;
    EXPECT_TRUE(rtf::LeesRtf(inhoud, doc, fout)) << fout;
    const rtf::RtfPaginaOpmaak opmaak(doc);
    const fs::path map = fs::path(QCoreApplication::applicationDirPath().toStdString()) / "afdrukken";
    fs::create_directories(map);
    const fs::path pdf = map / (naam + ".pdf");
    QFile bestand(QString::fromStdString(pdf.string()));
    EXPECT_TRUE(bestand.open(QIODevice::WriteOnly));
    EXPECT_TRUE(rtf::SchrijfPdf(opmaak, bestand, naam, fout)) << fout;
    // Closing flushes the file, so a tool started afterwards reads the whole PDF.
    bestand.close();
    for (int p = 0; p < opmaak.AantalPaginas(); ++p) {
        // Pages count from 0 in the layout and from 1 in the file names: page 0 becomes
        // naam-1.png.
        const fs::path png = map / (naam + "-" + std::to_string(p + 1) + ".png");
        EXPECT_TRUE(rtf::PaginaAfbeelding(opmaak, p, 80).save(QString::fromStdString(png.string())));
    }
    return pdf;
}

} // namespace halvorin::testing
