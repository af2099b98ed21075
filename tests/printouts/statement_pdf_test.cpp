// The goldens of the statement laid out and written as PDF (and as page images) into the build folder: the
// questions show their check boxes as text, and every section starts where the document says.

#include "printouts/golden_pdf.h"

#include "common/golden_files.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

const QString kLeeg = QString(QChar(0x2610));
const QString kKruis = QString(QChar(0x2612));

TEST(StatementPdf, EveryGoldenRendersWithItsCheckBoxes)
{
    for (const char* fixture : {"voorbeeld-bv", "fiscale-eenheid"}) {
        for (const bool engels : {false, true}) {
            const std::string naam = testing::GoldenNaam("opgaaf", fixture, engels);
            SCOPED_TRACE(naam);
            const fs::path pdf = testing::SchrijfGoldenPdf(naam);
            const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
            // The questions, then the fiscal unity with the carry-back, then the amounts: three pages at least.
            const int paginas = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
            EXPECT_GE(paginas, 3) << info.toStdString();
            EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();

            const QString eerste = testing::PdfPaginaTekst(pdf, 1);
            // 1a is answered "j": its "Nee" box is empty and its "Ja" box crossed.
            const QRegularExpression vraag1a(QString("1a .*") + kLeeg + "\\s+" + (engels ? "No" : "Nee") + "\\s+" +
                                             kKruis + "\\s+" + (engels ? "Yes" : "Ja"));
            EXPECT_TRUE(vraag1a.match(eerste).hasMatch()) << eerste.toStdString();
            EXPECT_FALSE(eerste.contains(engels ? "page:" : "blad:")) << eerste.toStdString();

            QString alles;
            for (int p = 1; p <= paginas; ++p)
                alles += testing::PdfPaginaTekst(pdf, p);
            EXPECT_TRUE(alles.contains(engels ? "Fiscal unity" : "Fiscale eenheid"));
            EXPECT_TRUE(alles.contains(engels ? "Specifications" : "Specificaties"));
            EXPECT_TRUE(alles.contains(engels ? "page: 2" : "blad: 2"));
        }
    }
}

} // namespace
} // namespace halvorin
