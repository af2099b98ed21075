// The goldens of the return form laid out and written as PDF (and as page images) into the build folder,
// and the PDF's pages and header checked with the poppler tools.

#include "common/golden_files.h"

#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "platform/rtf/ui/rtf_painting.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

QString Uitvoer(const QString& programma, const QStringList& argumenten)
{
    QProcess p;
    p.start(programma, argumenten);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Writes the golden as PDF and PNG pages beside the test program; the path of the PDF.
fs::path SchrijfGolden(const std::string& naam)
{
    std::ifstream in(fs::path(TEST_DATA_DIR) / "golden" / naam, std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(in)), {});
    rtf::RtfDocument doc;
    std::string fout;
    EXPECT_TRUE(rtf::LeesRtf(inhoud, doc, fout)) << fout;
    const rtf::RtfPaginaOpmaak opmaak(doc);
    const fs::path map = fs::path(QCoreApplication::applicationDirPath().toStdString()) / "afdrukken";
    fs::create_directories(map);
    const fs::path pdf = map / (fs::path(naam).stem().string() + ".pdf");
    QFile bestand(QString::fromStdString(pdf.string()));
    EXPECT_TRUE(bestand.open(QIODevice::WriteOnly));
    EXPECT_TRUE(rtf::SchrijfPdf(opmaak, bestand, naam, fout)) << fout;
    bestand.close();
    for (int p = 0; p < opmaak.AantalPaginas(); ++p) {
        const fs::path png = map / (fs::path(naam).stem().string() + "-" + std::to_string(p + 1) + ".png");
        EXPECT_TRUE(rtf::PaginaAfbeelding(opmaak, p, 80).save(QString::fromStdString(png.string())));
    }
    return pdf;
}

TEST(ReturnFormPdf, EveryGoldenRendersOnA4AndTheHeaderStartsOnPageTwo)
{
    for (const char* fixture : {"voorbeeld-bv", "fiscale-eenheid", "buitenlands"}) {
        for (const bool engels : {false, true}) {
            const std::string naam = testing::GoldenNaam("aangifte", fixture, engels);
            if (!fs::exists(fs::path(TEST_DATA_DIR) / "golden" / naam))
                continue;
            SCOPED_TRACE(naam);
            const fs::path pdf = SchrijfGolden(naam);
            const QString info = Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
            // Four sections, each from a new page; the longer ones run onto a further page.
            const QRegularExpressionMatch paginas = QRegularExpression("Pages:\\s+(\\d+)").match(info);
            EXPECT_GE(paginas.captured(1).toInt(), 4) << info.toStdString();
            EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
            auto pagina = [&](int n) {
                return Uitvoer("pdftotext", {"-layout", "-f", QString::number(n), "-l", QString::number(n),
                                             QString::fromStdString(pdf.string()), "-"});
            };
            const QString eerste = pagina(1);
            const QString tweede = pagina(2);
            EXPECT_FALSE(eerste.contains("blad:") || eerste.contains("page:")) << eerste.toStdString();
            if (engels) {
                EXPECT_TRUE(tweede.contains("Tax registration number:")) << tweede.toStdString();
                EXPECT_TRUE(tweede.contains("page: 2")) << tweede.toStdString();
            } else {
                EXPECT_TRUE(tweede.contains("Fiscaal nummer:")) << tweede.toStdString();
                EXPECT_TRUE(tweede.contains("blad: 2")) << tweede.toStdString();
            }
        }
    }
}

} // namespace
} // namespace halvorin
