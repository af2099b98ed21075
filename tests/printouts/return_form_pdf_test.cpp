// The goldens of the return form laid out and written as PDF (and as page images) into the build folder,
// and the PDF's pages and header checked with the poppler tools.

#include "printouts/golden_pdf.h"

#include "common/golden_files.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorin {
namespace {

namespace fs = std::filesystem;
using testing::Uitvoer;

TEST(ReturnFormPdf, EveryGoldenRendersOnA4AndTheHeaderStartsOnPageTwo)
{
    for (const char* fixture : {"voorbeeld-bv", "fiscale-eenheid", "buitenlands"}) {
        for (const bool engels : {false, true}) {
            const std::string naam = testing::GoldenNaam("aangifte", fixture, engels);
            if (!fs::exists(fs::path(TEST_DATA_DIR) / "golden" / naam))
                continue;
            SCOPED_TRACE(naam);
            const fs::path pdf = testing::SchrijfGoldenPdf(naam);
            const QString info = Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
            // Four sections, each from a new page; the longer ones run onto a further page.
            const QRegularExpressionMatch paginas = QRegularExpression("Pages:\\s+(\\d+)").match(info);
            EXPECT_GE(paginas.captured(1).toInt(), 4) << info.toStdString();
            EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
            auto pagina = [&](int n) { return testing::PdfPaginaTekst(pdf, n); };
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
