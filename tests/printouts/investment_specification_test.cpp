#include "printouts/fixtures.h"
#include "printouts/investment_specification.h"
#include "printouts/specification_checks.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;

template <class Rapport = TkxEngSpec1>
std::vector<std::string> Specificatie(int selectie, bool engels)
{
    std::vector<std::string> regels;
    Rapport r(&regels, false);
    r.SetEnglish(engels);
    r.Selection = selectie;
    EXPECT_TRUE(r.Execute(false, "Investeringsaftrek"));
    return regels;
}

std::string Alles(const std::vector<std::string>& regels)
{
    std::string s;
    for (const std::string& r : regels)
        s += r + "\n";
    return s;
}

int Aantal(const std::string& tekst, const std::string& zoek)
{
    int n = 0;
    for (std::size_t p = tekst.find(zoek); p != std::string::npos; p = tekst.find(zoek, p + zoek.size()))
        ++n;
    return n;
}

TEST(InvestmentSpecification, GoldensOfBothSelections)
{
    TAfdrukFixture f("specificaties");
    for (const auto& [selectie, naam] : {std::pair{1, "investeringsaftrek"}, std::pair{2, "desinvestering"}}) {
        for (const bool engels : {false, true}) {
            SCOPED_TRACE(std::string(naam) + (engels ? " en" : " nl"));
            const std::vector<std::string> regels = Specificatie(selectie, engels);
            EXPECT_TRUE(testing::RtfLintSchoon(regels));
            EXPECT_TRUE(testing::TabStopsOp106Twips(regels));
            EXPECT_TRUE(testing::GelijkAanGolden(
                regels, std::filesystem::path(TEST_DATA_DIR) / "golden" / testing::GoldenNaam(naam, "specificaties", engels)));
            if (!engels)
                EXPECT_EQ(regels, Specificatie<TkxPrtSpec1>(selectie, false));
        }
    }
}

} // namespace
} // namespace halvorin

#include "printouts/golden_pdf.h"

#include <QRegularExpression>

namespace halvorin {
namespace {

// The goldens laid out as PDF: the 43rd row of the year opens the second page with the heads again.
TEST(InvestmentSpecification, GoldensRenderWithTheHeadsOnTheSecondPage)
{
    for (const char* naam : {"investeringsaftrek", "desinvestering"}) {
        for (const bool engels : {false, true}) {
            const std::string golden = testing::GoldenNaam(naam, "specificaties", engels);
            SCOPED_TRACE(golden);
            const std::filesystem::path pdf = testing::SchrijfGoldenPdf(golden);
            const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
            const int paginas = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
            if (std::string(naam) == "desinvestering") {
                EXPECT_EQ(paginas, 1);
                EXPECT_TRUE(testing::PdfPaginaTekst(pdf, 1).contains(engels ? "To Tax Return" : "Naar Aangifte"));
                continue;
            }
            ASSERT_GE(paginas, 2);
            const QString tweede = testing::PdfPaginaTekst(pdf, 2);
            EXPECT_TRUE(tweede.contains(engels ? "Investment allowances" : "Investeringsaftrek")) << tweede.toStdString();
            EXPECT_TRUE(tweede.contains(engels ? "Bedrijfsmiddel 43" : "Bedrijfsmiddel 43")) << tweede.toStdString();
            EXPECT_FALSE(tweede.contains("Bedrijfsmiddel 42")) << tweede.toStdString();
        }
    }
}

} // namespace
} // namespace halvorin
