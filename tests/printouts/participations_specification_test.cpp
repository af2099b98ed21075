#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"
#include "printouts/participations_specification.h"
#include "printouts/print_parts.h"
#include "printouts/specification_checks.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"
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

std::vector<std::string> Deelnemingen(bool engels, bool verzameld)
{
    return testing::DrukAf<TPrtDeelnemingen>(engels, true, [&](TPrtDeelnemingen& r) { r.CollectiveList = verzameld; });
}

// The participation names in the order they print.
std::vector<std::string> Namen(const std::string& s)
{
    std::vector<std::string> namen;
    const std::string kop = "Naam van de deelneming\\tab {\\fs16\\f8\\cf3\\cb6  ";
    for (std::size_t p = s.find(kop); p != std::string::npos; p = s.find(kop, p + 1)) {
        const std::size_t b = p + kop.size();
        namen.push_back(s.substr(b, s.find("\\tab", b) - b));
    }
    return namen;
}

TEST(ParticipationsSpecification, GoldensOfBothParts)
{
    TAfdrukFixture f("specificaties");
    for (const bool verzameld : {false, true}) {
        if (verzameld)
            testing::DeelnemingenVariant();
        for (const bool engels : {false, true}) {
            const std::string golden =
                testing::GoldenNaam(verzameld ? "deelnemingen-max-99" : "deelnemingen", "specificaties", engels);
            SCOPED_TRACE(golden);
            EXPECT_TRUE(testing::GelijkAanGolden(Deelnemingen(engels, verzameld),
                                                 std::filesystem::path(TEST_DATA_DIR) / "golden" / golden));
            if (verzameld && engels)
                continue;  // the long list is looked at once, in Dutch
            const std::filesystem::path pdf = testing::SchrijfGoldenPdf(golden);
            const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
            EXPECT_GE(QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt(), 3) << info.toStdString();
        }
    }
}

TEST(ParticipationsSpecification, PageBreaksFollowTheBlocksThatPrint)
{
    TAfdrukFixture f("specificaties");
    TDeelneming& lijst = *Aangifte().Lijsten.Deelneming;
    const std::string s = Alles(Deelnemingen(false, false));
    // 1: general data and a break. 2: four specifications, a break, the deemed dividend, a break. 3: its
    // break ends the document and is dropped there.
    EXPECT_EQ(Aantal(s, "\\page"), 3);
    const std::size_t liquidatie = s.find("Specificatie liquidatie");
    const std::size_t dividend = s.find("Specificatie verkapte dividenden");
    ASSERT_NE(liquidatie, std::string::npos);
    ASSERT_NE(dividend, std::string::npos);
    EXPECT_EQ(Aantal(s.substr(liquidatie, dividend - liquidatie), "\\page"), 1);
    EXPECT_EQ(Aantal(s.substr(0, s.find("Oude Deelneming")), "\\page"), 1);
    // The parties that passed up the benefit; the second one without a name is left out.
    EXPECT_EQ(Aantal(s, "Zuster B.V."), 1);
    EXPECT_EQ(Aantal(s, "Neef GmbH"), 1);
    EXPECT_EQ(Aantal(s, "Vestigingsland\\tab"), 3);
    // Joined without dates: the heading and no rows.
    const std::size_t lux = s.find("Belegging Lux");
    EXPECT_EQ(Aantal(s.substr(lux), "Specificatie voeging en ontvoeging"), 1);
    EXPECT_EQ(Aantal(s.substr(lux), "Datum voeging"), 0);
    // English prints no continuation of the related-party questions nor of the 13a value.
    const std::string en = Alles(Deelnemingen(true, false));
    EXPECT_EQ(Aantal(en, "natuurlijk persoon"), 0);
    EXPECT_EQ(Aantal(en, "Rent below market value"), 1);

    // Without a later block the break after the four specifications is the last one.
    TDeelnemingData& b = lijst.GetRegel(1);
    b.IsVerkapt_dividend = "n";
    const std::string zonder = Alles(Deelnemingen(false, false));
    EXPECT_EQ(Aantal(zonder, "\\page"), 2);
    // The benefit passed up by the direct participation: only the ultimate parent.
    b.IsVerkapt_dividend = "j";
    b.HeeftVoordeelLatenOntgaan = "j";
    const std::string direct = Alles(Deelnemingen(false, false));
    EXPECT_EQ(Aantal(direct, "Moeder Holding N.V."), 1);
    EXPECT_EQ(Aantal(direct, "Zuster B.V."), 0);
}

// 120 counting participations: the send list (98 largest and the collective record of the other 22), or all
// 120 in list order; the print dialog offers the collected part only then.
TEST(ParticipationsSpecification, CollectedListMatchesWhatIsFiled)
{
    TAfdrukFixture f("specificaties");
    EXPECT_EQ(GevuldeOnderdelen().count(25), 0u);
    testing::DeelnemingenVariant();
    EXPECT_EQ(GevuldeOnderdelen().count(25), 1u);
    EXPECT_EQ(GevuldeOnderdelen().count(24), 1u);

    const std::string verzameld = Alles(Deelnemingen(false, true));
    EXPECT_NE(verzameld.find(" (verzameld max. 99)"), std::string::npos);
    const std::vector<std::string> namen = Namen(verzameld);
    ASSERT_EQ(namen.size(), 99u);
    EXPECT_EQ(namen.front(), "Deelneming 120");
    EXPECT_EQ(namen[97], "Deelneming 23");
    EXPECT_EQ(namen.back(), "Verzamelrecord");
    // The sum of nominal values 1.000 to 22.000.
    EXPECT_NE(verzameld.find("\\tab 253.000}"), std::string::npos);

    const std::vector<std::string> alle = Namen(Alles(Deelnemingen(false, false)));
    ASSERT_EQ(alle.size(), 120u);
    EXPECT_EQ(alle.front(), "Deelneming 1");
    EXPECT_EQ(alle.back(), "Deelneming 120");
}

TEST(ParticipationsSpecification, WithoutParticipationsOnlyTheTitleBlock)
{
    TAfdrukFixture f("voorbeeld-bv");
    for (const bool verzameld : {false, true}) {
        const std::string s = Alles(Deelnemingen(false, verzameld));
        EXPECT_EQ(s.find("Algemene gegevens deelneming"), std::string::npos);
        EXPECT_EQ(s.find("\\page"), std::string::npos);
    }
}

} // namespace
} // namespace halvorin

namespace halvorin {
namespace {

// The print dialog marks the parts of these printouts as filled by the fixtures' data.
TEST(SpecificationParts, FilledMarkersFollowTheFixtures)
{
    const std::set<int> deze = {12, 13, 14, 21, 22, 23, 24, 25};
    auto gevuld = [&] {
        std::set<int> uit;
        for (int nr : GevuldeOnderdelen())
            if (deze.count(nr))
                uit.insert(nr);
        return uit;
    };
    {
        TAfdrukFixture f("voorbeeld-bv");
        EXPECT_EQ(gevuld(), std::set<int>{});
    }
    {
        TAfdrukFixture f("fiscale-eenheid");
        EXPECT_EQ(gevuld(), std::set<int>{23});
    }
    TAfdrukFixture f("specificaties");
    EXPECT_EQ(gevuld(), (std::set<int>{12, 13, 14, 21, 22, 24}));
    // Every part of these printouts has its maker once the printouts are installed.
    InstalleerAangifteOnderdeel();
    for (int nr : deze)
        EXPECT_TRUE(static_cast<bool>(AfdrukOnderdelen()[nr].Maker)) << nr;
}

} // namespace
} // namespace halvorin
