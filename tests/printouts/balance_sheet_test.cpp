// The fiscal balance sheet and profit computation, extended and short: goldens of the fixtures, their PDF
// pages, and the cases that the goldens do not show on their own.

#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"
#include "printouts/statement.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
namespace fs = std::filesystem;

std::vector<std::string> Jaarstuk(bool uitgebreid, bool engels)
{
    std::vector<std::string> regels;
    TkxPrtOpgJaarstuk r(&regels, false);
    r.SetEnglish(engels);
    r.Uitgebreid = uitgebreid;
    EXPECT_TRUE(r.Execute(false, uitgebreid ? "Jaarstuk uitgebreid" : "Vermogensopstelling"));
    return regels;
}

const struct {
    const char* fixture;
    bool engels;
} kGoldens[] = {{"voorbeeld-bv", false}, {"voorbeeld-bv", true}, {"fiscale-eenheid", false}};

TEST(BalanceSheet, ExtendedGoldensOfTheFixtures)
{
    for (const auto& g : kGoldens) {
        SCOPED_TRACE(std::string(g.fixture) + (g.engels ? " en" : " nl"));
        TAfdrukFixture f(g.fixture);
        const std::vector<std::string> regels = Jaarstuk(true, g.engels);
        EXPECT_TRUE(testing::RtfLintSchoon(regels));
        EXPECT_TRUE(testing::GelijkAanGolden(regels, fs::path(TEST_DATA_DIR) / "golden" /
                                                         testing::GoldenNaam("jaarstuk-uitgebreid", g.fixture, g.engels)));
    }
}

TEST(BalanceSheet, ShortGoldensOfTheFixtures)
{
    for (const auto& g : kGoldens) {
        SCOPED_TRACE(std::string(g.fixture) + (g.engels ? " en" : " nl"));
        TAfdrukFixture f(g.fixture);
        const std::vector<std::string> regels = Jaarstuk(false, g.engels);
        EXPECT_TRUE(testing::RtfLintSchoon(regels));
        EXPECT_TRUE(testing::GelijkAanGolden(regels, fs::path(TEST_DATA_DIR) / "golden" /
                                                         testing::GoldenNaam("vermogensopstelling", g.fixture, g.engels)));
        const std::string naam = testing::GoldenNaam("vermogensopstelling", g.fixture, g.engels);
        const fs::path pdf = testing::SchrijfGoldenPdf(naam);
        // "Transport" at the foot of the first profit page and at the head of the second, the same amount.
        const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
        const int paginas = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
        EXPECT_GE(paginas, 4);
        QStringList transport;
        for (int p = 1; p <= paginas; ++p) {
            const QString tekst = testing::PdfPaginaTekst(pdf, p);
            const QRegularExpressionMatch m = QRegularExpression("Transport\\s+\\S+\\s+(\\S+)").match(tekst);
            if (m.hasMatch())
                transport << QString::number(p) + ":" + m.captured(1);
        }
        ASSERT_EQ(transport.size(), 2) << transport.join(" ").toStdString();
        EXPECT_EQ(transport[0].section(':', 1), transport[1].section(':', 1));
        EXPECT_EQ(transport[0].section(':', 0, 0).toInt() + 1, transport[1].section(':', 0, 0).toInt());
    }
}

TEST(BalanceSheet, ExtendedFormPrintsEachSectionOnItsOwnPage)
{
    for (const auto& g : kGoldens) {
        const std::string naam = testing::GoldenNaam("jaarstuk-uitgebreid", g.fixture, g.engels);
        SCOPED_TRACE(naam);
        const fs::path pdf = testing::SchrijfGoldenPdf(naam);
        const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
        const int paginas = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
        // Five sections, each from a new page; a long one may run onto a further page.
        EXPECT_GE(paginas, 5) << info.toStdString();
        const char* const koppen[][2] = {
            {"Immateri\u00eble vaste activa", "Intangible fixed assets"},
            {"Voorraden", "Stocks"},
            {"Fiscale vermogensopstelling: passiva", "Fiscal balance sheet: equity/liabilities"},
            {"Opbrengsten", "Operating income"},
            {"Overige bedrijfskosten", "Other operating expenses"},
        };
        std::vector<QString> teksten;
        for (int p = 1; p <= paginas; ++p)
            teksten.push_back(testing::PdfPaginaTekst(pdf, p));
        int vorige = -1;
        for (const auto& kop : koppen) {
            const QString tekst = QString::fromUtf8(kop[g.engels ? 1 : 0]);
            const auto pagina = std::find_if(teksten.begin(), teksten.end(), [&](const QString& t) { return t.contains(tekst); });
            ASSERT_NE(pagina, teksten.end()) << kop[0];
            const int nummer = static_cast<int>(pagina - teksten.begin());
            EXPECT_GT(nummer, vorige) << kop[0];
            vorige = nummer;
        }
        EXPECT_EQ(vorige + 1, paginas);
    }
}

} // namespace
} // namespace halvorin
