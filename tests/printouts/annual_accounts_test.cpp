// The annual accounts, fiscal and commercial: goldens of the fixtures with their PDF pages, and the cases of
// the part layout that the goldens do not show on their own.

#include "printouts/annual_accounts.h"
#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "profit/saldo_tree.h"
#include "profit/winst_data.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;
namespace fs = std::filesystem;

std::vector<std::string> Jaarstuk(bool commercieel, bool engels)
{
    std::vector<std::string> regels;
    TkxEngWinst r(&regels, false);
    r.SetEnglish(engels);
    r.CommercialOnly = commercieel;
    EXPECT_TRUE(r.Execute(false, "Jaarstuk"));
    return regels;
}

std::string Samen(const std::vector<std::string>& regels)
{
    std::string s;
    for (const std::string& r : regels)
        s += r + "\n";
    return s;
}

void VergelijkGolden(const std::vector<std::string>& regels, const std::string& naam)
{
    EXPECT_TRUE(testing::RtfLintSchoon(regels));
    EXPECT_TRUE(testing::GelijkAanGolden(regels, fs::path(TEST_DATA_DIR) / "golden" / naam));
    testing::SchrijfGoldenPdf(naam);
}

TEST(AnnualAccounts, GoldensOfTheFixtures)
{
    const struct {
        const char* fixture;
        bool engels;
        bool commercieel;
    } gevallen[] = {{"voorbeeld-bv", false, false}, {"voorbeeld-bv", true, false},
                    {"voorbeeld-bv", false, true},  {"voorbeeld-bv", true, true},
                    {"fiscale-eenheid", false, false}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.fixture) + (g.engels ? " en" : " nl") + (g.commercieel ? " comm" : ""));
        TAfdrukFixture f(g.fixture);
        VergelijkGolden(Jaarstuk(g.commercieel, g.engels),
                        testing::GoldenNaam(g.commercieel ? "jaarstuk-commercieel" : "jaarstuk", g.fixture, g.engels));
    }
}

TEST(AnnualAccounts, FirstSubsidiaryActive)
{
    TAfdrukFixture f("fiscale-eenheid");
    ASSERT_GE(f.Winst().SlaveCount(), 2);
    ASSERT_TRUE(f.Winst().ActivateSlave(1));
    f.Winst().CalcActivePackSaldos();
    const std::vector<std::string> regels = Jaarstuk(false, false);
    VergelijkGolden(regels, "jaarstuk-fiscale-eenheid-dochter1-nl.rtf");
    const std::string tekst = Samen(regels);
    EXPECT_NE(tekst.find("Dochtermaatschappij 1:"), std::string::npos);
    EXPECT_NE(tekst.find("voor dochters in de fiscale eenheid"), std::string::npos);
    f.Winst().ActivateMaster();
}

TEST(AnnualAccounts, SplitAtColumnAndRowCode)
{
    const std::string zestig = std::string(30, 'a') + " " + std::string(29, 'b');
    ASSERT_EQ(zestig.size(), 60u);
    EXPECT_EQ(TkxPrtWinst::SplitAtColumn(zestig, 60), std::make_pair(std::string(30, 'a'), std::string(29, 'b')));
    const std::string negenenvijftig = std::string(29, 'a') + " " + std::string(29, 'b');
    EXPECT_EQ(TkxPrtWinst::SplitAtColumn(negenenvijftig, 60).second, "");
    EXPECT_EQ(TkxPrtWinst::SplitAtColumn(std::string(70, 'x'), 60).first, std::string(70, 'x'));

    std::vector<std::string> regels;
    TkxPrtWinst r(&regels, false);
    EXPECT_EQ(r.StripRowCode("1b1. Cost of incorporation and issuance of shares"),
              r.Tab1 + "Cost of incorporation and issuance of shares");
    EXPECT_EQ(r.StripRowCode("zonder"), "zonder");
    EXPECT_EQ(TkxPrtWinst::TextAfterCode("41. Garantievoorziening"), "Garantievoorziening");
    EXPECT_EQ(PadRowKey(" 7"), "    7");
}

TEST(AnnualAccounts, ZeroPartsAndMissingTotal)
{
    TAfdrukFixture f("voorbeeld-bv");
    THlvWinstData& w = f.Winst();
    // Every row zero: no part, no grand totals, but the document still ends properly.
    for (int i = 0; i < w.GetActivePackage()->Count(); ++i)
        w.GetActivePackage()->GetRowData(i)->ClearItems();
    w.CalcActivePackSaldos();
    std::string tekst = Samen(Jaarstuk(false, false));
    EXPECT_EQ(tekst.find("Totaal activa"), std::string::npos);
    EXPECT_EQ(tekst.find("Totaal passiva"), std::string::npos);
    EXPECT_EQ(tekst.find("VASTE ACTIVA"), std::string::npos);

    // Commercial mode: no remarks block and nothing after the profit and loss account.
    TAfdrukFixture g("voorbeeld-bv");
    tekst = Samen(Jaarstuk(true, false));
    EXPECT_EQ(tekst.find("Bijzonderheden met betrekking tot verzending"), std::string::npos);
    EXPECT_EQ(tekst.find("Specificaties op voorzieningen"), std::string::npos);
    tekst = Samen(Jaarstuk(false, false));
    EXPECT_NE(tekst.find("Bijzonderheden met betrekking tot verzending"), std::string::npos);
    EXPECT_NE(tekst.find("Totaal materi\xEBle vaste activa"), std::string::npos);
}

TEST(AnnualAccounts, EnglishForeignTaxpayer)
{
    TAfdrukFixture f("voorbeeld-bv");
    testing::ZetTekst("jn_cbiljetkeus", "j");
    const std::string en = Samen(Jaarstuk(false, true));
    EXPECT_NE(en.find("Foreign tax payers"), std::string::npos);
    EXPECT_EQ(en.find("Resident tax payers"), std::string::npos);
    const std::string nl = Samen(Jaarstuk(false, false));
    EXPECT_NE(nl.find("Buitenlandse belastingplichtigen"), std::string::npos);
}

} // namespace
} // namespace halvorin
