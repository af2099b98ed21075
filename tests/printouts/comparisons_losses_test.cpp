#include "printouts/comparisons_losses.h"
#include "printouts/fixtures.h"
#include "printouts/specification_checks.h"
#include "printouts/golden_pdf.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "database/offices.h"
#include "printouts/printout_services.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_lists.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorin {
namespace {

using testing::Aantal;
using testing::Alles;
using testing::Stuk;
using testing::TAfdrukFixture;

template <class Rapport = TkxEngOverige>
std::vector<std::string> Overige(int mode, bool engels)
{
    std::vector<std::string> regels;
    Rapport r(&regels, AfdrukWinstData(), false);
    r.SetEnglish(engels);
    r.Mode = mode;
    EXPECT_TRUE(r.Execute(false, "Overige"));
    EXPECT_TRUE(testing::RtfLintSchoon(regels));
    return regels;
}

TEST(ComparisonsLosses, GoldensOfTheThreeModes)
{
    const struct {
        int mode;
        const char* naam;
        const char* fixture;
    } delen[] = {{0, "aansluitingen", "voorbeeld-bv"}, {1, "verliezen", "voorbeeld-bv"},
                 {2, "schattingsformulier", "buitenlands"}};
    for (const auto& d : delen) {
        TAfdrukFixture f(d.fixture);
        if (d.mode == 2)
            testing::VulSchatting();
        else
            testing::VulVoorbeeldOverige();
        for (const bool engels : {false, true}) {
            const std::string golden = testing::GoldenNaam(d.naam, d.fixture, engels);
            SCOPED_TRACE(golden);
            const std::vector<std::string> regels = Overige(d.mode, engels);
            EXPECT_TRUE(testing::GelijkAanGolden(regels, std::filesystem::path(TEST_DATA_DIR) / "golden" / golden));
            if (!engels) {
                EXPECT_EQ(regels, Overige<TkxPrtOverige>(d.mode, false));
            }
            const std::filesystem::path pdf = testing::SchrijfGoldenPdf(golden);
            const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
            EXPECT_GE(QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt(), 1) << info.toStdString();
        }
    }
}

TEST(ComparisonsLosses, LossesAndAssessmentsByWhatIsPresent)
{
    {
        // Neither losses nor assessments: the title and the company block only.
        TAfdrukFixture f("voorbeeld-bv");
        const std::string s = Alles(Overige(1, false));
        EXPECT_NE(s.find("Verliezen en aanslagen"), std::string::npos);
        EXPECT_EQ(s.find("Samenstelling"), std::string::npos);
        EXPECT_EQ(s.find("Voorlopige aanslagen"), std::string::npos);
        // A blank text with 0.4 does not switch the assessments on by itself.
        Aangifte().ExtraTeksten[82] = "   ";
        testing::ZetBedrag("b_voorlopig2", 0.4L);
        EXPECT_EQ(Alles(Overige(1, false)).find("Voorlopige aanslagen"), std::string::npos);
    }
    TAfdrukFixture f("voorbeeld-bv");
    testing::VulVoorbeeldOverige();
    const std::string s = Alles(Overige(1, false));
    EXPECT_NE(s.find("Verliezen en aanslagen"), std::string::npos);
    // One open loss year; the zero and the negative row are left out.
    EXPECT_EQ(Aantal(s, "01-01-2018"), 1);
    EXPECT_EQ(Aantal(s, "01-01-2019"), 0);
    EXPECT_EQ(Aantal(s, "01-01-2020"), 0);
    // The 0.4 assessment prints as a row once another entry switches the block on.
    EXPECT_EQ(Aantal(s, "\\tab {\\f8\\cf3\\cb6  \\tab }\\tab {\\f8\\cf3\\cb6  \\tab 0}\\tab \\par"), 1);
    EXPECT_EQ(Aantal(s, "Voorlopige aanslag 2021 \\{1\\}"), 1);
    EXPECT_EQ(Aantal(s, "Navordering 2020"), 1);
    // The English losses printout has no assessments.
    const std::string en = Alles(Overige(1, true));
    EXPECT_NE(en.find("Specification of losses"), std::string::npos);
    EXPECT_EQ(en.find("Navordering"), std::string::npos);
    // Only losses: "Verliezen"; only assessments: "Aanslagen".
    Aangifte().VpArray[192] = 0;
    EXPECT_NE(Alles(Overige(1, false)).find("{\\b Aanslagen}"), std::string::npos);
}

TEST(ComparisonsLosses, SubsidiaryRowWithoutSetOffPrintsInDutchOnly)
{
    TAfdrukFixture f("fiscale-eenheid");
    TAangifteData& a = Aangifte();
    a.VpArray[192] = 20000;
    a.VpArray[186] = 12000;
    TCFDochterRec& r = a.Lijsten.CFDochterList->GetRegel(1);
    r.Verrekening = 0;
    r.Resteert = 100;
    EXPECT_EQ(Aantal(Alles(Overige(1, false)), "Dochter Kort B.V."), 1);
    EXPECT_EQ(Aantal(Alles(Overige(1, true)), "Dochter Kort B.V."), 0);
}

TEST(ComparisonsLosses, DifferencesAndTheModeTitleInEveryLanguage)
{
    TAfdrukFixture f("voorbeeld-bv");
    testing::VulVoorbeeldOverige();
    // Without a profit specification the differences are the external amounts.
    std::vector<std::string> regels;
    TkxEngOverige r(&regels, nullptr, false);
    r.Mode = 0;
    ASSERT_TRUE(r.Execute(false, "Aansluitingen"));
    const std::string s = Alles(regels);
    EXPECT_NE(s.find("Dit jaar\\tab\\tab\\tab {\\f8\\cf3\\cb6  \\tab 500.000}\\tab {\\f8\\cf3\\cb6  \\tab }\\tab "
                     "{\\f8\\cf3\\cb6  \\tab 500.000}"),
              std::string::npos);
    EXPECT_NE(s.find("{\\f8\\cf3\\cb6  \\tab 95.000}\\par"), std::string::npos);  // 80.000 + 15.000
    // English pages carry the Dutch mode title in their header; English mode 2 is the English form.
    EXPECT_NE(Alles(Overige(0, true)).find("Vergelijkingen 2021 "), std::string::npos);
    EXPECT_NE(Alles(Overige(2, true)).find("Estimation form"), std::string::npos);
    // A conversion rate prints with eight decimals.
    testing::ZetBedrag("Omrekening", 1.1234L);
    EXPECT_NE(Alles(Overige(0, false)).find("omrekeningskoers van   1,12340000"), std::string::npos);
}

TEST(ComparisonsLosses, EstimateFormEdges)
{
    TAfdrukFixture f("buitenlands");
    testing::ZetTekst("_be_boekjaar", "");
    testing::ZetTekst("_ei_boekjaar", "");
    const std::string nl = Alles(Overige(2, false));
    EXPECT_NE(nl.find("Boekjaar:\\tab  - \\par"), std::string::npos);
    EXPECT_EQ(nl.find("Specification taxable profit"), std::string::npos);
    EXPECT_NE(nl.find("\n\\tab \\par\n"), std::string::npos);  // the second office name line
    // Neither 2a box for an answer other than "j" or "n".
    const std::string leeg = "{\\f1\\fs22 \xA8}";
    EXPECT_EQ(Aantal(nl.substr(nl.find("2a\\tab")), leeg), 2);
    const std::string en = Alles(Overige(2, true));
    EXPECT_NE(en.find("Specification taxable profit 2021"), std::string::npos);
    EXPECT_NE(en.find("Explanation taxable profit 2022"), std::string::npos);
    // An empty office: the labels with empty values.
    HuidigKantoor = THuidigKantoor();
    const std::string zonder = Alles(Overige(2, false));
    EXPECT_NE(zonder.find("ONDERTEKENING\\tab \\par\n"), std::string::npos);
    EXPECT_NE(zonder.find("Beconnr:  \\tab \\par\n"), std::string::npos);
}

} // namespace
} // namespace halvorin

#include "printouts/print_parts.h"

namespace halvorin {
namespace {

// Parts 8, 9 and 10 build this printout in the mode of their row.
TEST(ComparisonsLosses, PartsBuildTheirMode)
{
    TAfdrukFixture f("voorbeeld-bv");
    InstalleerAangifteOnderdeel();
    for (const auto& [nr, titel] : {std::pair{8, "Vergelijkingen"}, std::pair{9, "Verliezen en aanslagen"},
                                    std::pair{10, "Schattingsformulier"}}) {
        std::vector<std::string> regels;
        const TAfdrukOnderdeel& deel = AfdrukOnderdelen()[nr];
        auto rapport = deel.Maker(&regels, false, TOnderdeelOpdracht{nr, deel.Modus, {}});
        ASSERT_TRUE(rapport->Execute(false, deel.DocumentNaam));
        EXPECT_NE(Alles(regels).find(titel), std::string::npos) << nr;
    }
}

} // namespace
} // namespace halvorin
