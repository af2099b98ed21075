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

using testing::Aantal;
using testing::Alles;
using testing::Stuk;
using testing::TAfdrukFixture;

template <class Rapport = TkxEngSpec1>
std::vector<std::string> Specificatie(int selectie, bool engels)
{
    return testing::DrukAf<Rapport>(engels, true, [&](Rapport& r) { r.Selection = selectie; });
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
            if (!engels) {
                EXPECT_EQ(regels, Specificatie<TkxPrtSpec1>(selectie, false));
            }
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

namespace halvorin {
namespace {

TEST(InvestmentSpecification, SelectionChoosesTheSectionsAndRowsShowTheirLimits)
{
    TAfdrukFixture f("specificaties");
    const std::string nl1 = Alles(Specificatie(1, false));
    const std::string en1 = Alles(Specificatie(1, true));
    const std::string nl2 = Alles(Specificatie(2, false));
    EXPECT_EQ(Aantal(nl1, "Desinvesteringsbijtelling"), 0);
    EXPECT_EQ(Aantal(nl1, "Ontheffingsbevoegdheid"), 1);
    EXPECT_EQ(Aantal(nl2, "Investeringsaftrek"), 0);
    EXPECT_EQ(Aantal(nl2, "Desinvesteringsbijtelling"), 1);
    EXPECT_EQ(Aantal(nl2, "Ontheffingsbevoegdheid"), 0);
    const std::string nl3 = Alles(Specificatie(3, false));
    EXPECT_EQ(Aantal(nl3, "Investeringsaftrek"), 0);
    EXPECT_EQ(Aantal(nl3, "Desinvesteringsbijtelling"), 0);
    // Below the energy threshold: "*" behind the description, in Dutch only.
    EXPECT_NE(nl1.find("Bedrijfsmiddel 5\\tab }*\\tab"), std::string::npos);
    EXPECT_EQ(en1.find("}*\\tab"), std::string::npos);
    // Energy above its cap: one cap line with the capped base; category "5" prints no pair.
    EXPECT_EQ(Aantal(nl1, "Max over"), 1);
    EXPECT_NE(nl1.find("Max over\\tab {\\fs16\\f8\\cf3\\cb6  \x80 \\tab 120.000}"), std::string::npos);
    // Earlier years: the second row's remaining allowance is 0, never -1.000; its position is 3.
    EXPECT_EQ(nl1.find("-1.000"), std::string::npos);
    EXPECT_NE(nl1.find("{\\cb6 3\\tab }\\tab {\\fs16\\f8\\cf3\\cb6  Machine 2020"), std::string::npos);
    // The 43rd row restarts the page with the heads of each of the three tables.
    EXPECT_EQ(Aantal(nl1, "\\page"), 3);
    EXPECT_EQ(Aantal(nl1, "Investeringsaftrek\\tab"), 2);
}

TEST(InvestmentSpecification, EmptyListsStillPrintHeadsRuleAndTotal)
{
    TAfdrukFixture f("voorbeeld-bv");
    for (const int selectie : {1, 2}) {
        const std::vector<std::string> regels = Specificatie(selectie, false);
        EXPECT_TRUE(testing::RtfLintSchoon(regels));
        const std::string s = Alles(regels);
        EXPECT_EQ(Aantal(s, "\\page"), 0);
        EXPECT_EQ(Aantal(s, "{\\cb6 "), 0);  // no marked cells: no rows
        EXPECT_GE(Aantal(s, " +"), 1);
        EXPECT_NE(s.find(selectie == 1 ? "Investeringsaftrek" : "Naar Aangifte"), std::string::npos);
    }
}

// With a functional currency only the English amounts that carry the first symbol show the euro sign.
TEST(InvestmentSpecification, FunctionalCurrencyShowsTheEuroOnlyOnEnglishFirstSymbolAmounts)
{
    TAfdrukFixture f("specificaties");
    testing::ZetTekst("jn_functioneel", "j");
    const std::string nl = Alles(Specificatie(1, false));
    const std::string en = Alles(Specificatie(1, true));
    EXPECT_EQ(nl.find('\x80'), std::string::npos);
    // Row 4 of the allowance table (not in use): column 7 without the symbol, the paid amount with it.
    const std::size_t rij = en.find("\\tab 1,250}");
    ASSERT_NE(rij, std::string::npos);
    const std::string regel = en.substr(en.rfind('\n', rij) + 1, en.find('\n', rij) - en.rfind('\n', rij) - 1);
    EXPECT_NE(regel.find("\x80 \\tab 1,250}"), std::string::npos) << regel;
    EXPECT_EQ(regel.find("\x80 \\tab 3,300}"), std::string::npos) << regel;
    EXPECT_NE(regel.find("\\tab 3,300}"), std::string::npos) << regel;
}

} // namespace
} // namespace halvorin
