#include "printouts/fixtures.h"
#include "printouts/golden_pdf.h"
#include "printouts/shareholders_specification.h"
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

std::vector<std::string> Aandeelhouders(bool engels)
{
    return testing::DrukAf<TkxPrtAandeelhouders>(engels);
}

TEST(ShareholdersSpecification, GoldensRenderInBothLanguages)
{
    TAfdrukFixture f("specificaties");
    for (const bool engels : {false, true}) {
        const std::string golden = testing::GoldenNaam("aandeelhouders", "specificaties", engels);
        SCOPED_TRACE(golden);
        EXPECT_TRUE(testing::GelijkAanGolden(Aandeelhouders(engels),
                                             std::filesystem::path(TEST_DATA_DIR) / "golden" / golden));
        const std::filesystem::path pdf = testing::SchrijfGoldenPdf(golden);
        const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
        EXPECT_GE(QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt(), 2) << info.toStdString();
    }
}

TEST(ShareholdersSpecification, RowsShowNamesNumbersAndPercentages)
{
    TAfdrukFixture f("specificaties");
    const std::string s = Alles(Aandeelhouders(false));
    const std::string tabel1 = Stuk(s, "Gegevens per aandeelhouder\\tab", "Gegevens per aandeelhouder (vervolg)");
    // 23 characters: number and name on one line; 24: the number on a line of its own.
    EXPECT_EQ(Aantal(tabel1, "111222333 J.P. de Vries-Jansen 23"), 1);
    EXPECT_EQ(Aantal(tabel1, "\\cb6 M.A. van den Berg-Smit 24"), 1);
    EXPECT_EQ(Aantal(tabel1, "\\cb6 111222333\\tab"), 1);
    // Percentages: 100 without decimals, 99,5 with two.
    EXPECT_EQ(Aantal(tabel1, " 100%}"), 1);
    EXPECT_EQ(Aantal(tabel1, " 99,50%}"), 1);
    // Numbering by list position: row 6 is empty, so 5 is followed by 7.
    EXPECT_EQ(Aantal(tabel1, "\n 6\\tab"), 0);
    EXPECT_EQ(Aantal(tabel1, "\n 7\\tab"), 1);
    // The invalid shareholder: "** " in both tables, out of the remarks and the informal capital.
    EXPECT_EQ(Aantal(s, "** Aandeelhouder 3"), 2);
    EXPECT_EQ(Aantal(s, "Telt niet mee"), 0);
    EXPECT_EQ(Aantal(s, "Specificatie informeel kapitaal"), 2);
    // With a fiscal number and the benefit from the direct shareholder: amount, answer and reasons only.
    const std::string met = Stuk(s, "Ontvangen via/door \\tab {\\fs16\\f8\\cf3\\cb6  Aandeelhouder 4", "Specificatie informeel kapitaal");
    EXPECT_NE(met.find("40.000"), std::string::npos);
    EXPECT_NE(met.find("Rentevrije lening"), std::string::npos);
    EXPECT_EQ(met.find("moedermaatschappij"), std::string::npos);
    EXPECT_EQ(met.find("De rechtspersoon"), std::string::npos);
    // Without a fiscal number and from others: the ultimate parent and the two named parties.
    EXPECT_EQ(Aantal(s, "Ultimate Holdings plc"), 1);
    EXPECT_EQ(Aantal(s, "Sister Co Ltd."), 1);
    EXPECT_EQ(Aantal(s, "Cousin S.A."), 1);
    EXPECT_EQ(Aantal(s, "Zie bijlage"), 1);
}

// The first table restarts at the 15th shareholder (page 1 holds 14), the second at the 43rd.
TEST(ShareholdersSpecification, TablesRestartWithTheirHeads)
{
    TAfdrukFixture f("specificaties");
    TAandeelList& lijst = *Aangifte().Lijsten.AandeelList;
    auto eersteNaPagina = [](const std::string& tabel) {
        const std::size_t p = tabel.find("\\page");
        if (p == std::string::npos)
            return std::string();
        const std::size_t n = tabel.find("\n ", tabel.find("\\cb6", p) - 40);
        return tabel.substr(n + 1, tabel.find("\\tab", n) - n - 1);
    };
    std::string s = Alles(Aandeelhouders(false));
    std::string tabel1 = Stuk(s, "Gegevens per aandeelhouder\\tab", "Gegevens per aandeelhouder (vervolg)");
    EXPECT_EQ(Aantal(tabel1, "\\page"), 1);
    EXPECT_EQ(Aantal(tabel1, "Nominale waarde"), 8);  // the heads twice
    EXPECT_EQ(eersteNaPagina(tabel1), " 16");           // the 15th printed shareholder (row 6 is empty)
    EXPECT_EQ(Aantal(Stuk(s, "Gegevens per aandeelhouder (vervolg)", "Toelichting"), "\\page"), 0);

    for (int i = lijst.Count(); i < 44; ++i) {
        TAandeelData& a = lijst.NieuweRegel();
        a.Naam = "Extra " + std::to_string(i + 1);
        a.Landcode = "NLD";
    }
    s = Alles(Aandeelhouders(false));
    const std::string tabel2 = Stuk(s, "Gegevens per aandeelhouder (vervolg)", "Toelichting");
    EXPECT_EQ(Aantal(tabel2, "\\page"), 1);
    EXPECT_EQ(Aantal(tabel2, "(dividendbel)"), 2);
    EXPECT_EQ(eersteNaPagina(tabel2), " 44");  // the 43rd printed shareholder
}

TEST(ShareholdersSpecification, NoRemarksHeadingWithoutValidRemarks)
{
    TAfdrukFixture f("specificaties");
    Aangifte().Lijsten.AandeelList->GetRegel(0).Opmerking1.clear();
    const std::string nl = Alles(Aandeelhouders(false));
    EXPECT_EQ(nl.find("Toelichting"), std::string::npos);
    // The English remarks are still there.
    EXPECT_NE(Alles(Aandeelhouders(true)).find("Current account \\{RC\\} & loan"), std::string::npos);
}

} // namespace
} // namespace halvorin
