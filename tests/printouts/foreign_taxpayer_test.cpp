/*
 * Prints the foreign taxpayer's report on the "buitenlands" fixture and checks its RTF text, the
 * stored goldens and the page count of the PDFs made from them. The first test adds the data of
 * VulBuitenlander and runs once per language; the second prints the bare fixture. A print reads
 * the return that the fixture object holds open, so the fixture has to be created before filling
 * and printing.
 */
#include "printouts/fixtures.h"
#include "printouts/foreign_taxpayer.h"
#include "printouts/golden_pdf.h"
#include "printouts/specification_checks.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorin {
namespace {

using testing::Aantal;
using testing::Alles;
using testing::Stuk;
using testing::TAfdrukFixture;

std::string Buitenlander(bool engels, std::vector<std::string>* uit = nullptr)
{
    return testing::DrukAfTekst<TPrtBuitenlander>(engels, uit);
}

TEST(ForeignTaxpayer, GoldensAndTheDirectorsCases)
{
    TAfdrukFixture f("buitenlands");
    testing::VulBuitenlander();
    for (const bool engels : {false, true}) {
        const std::string golden = testing::GoldenNaam("buitenlandse-belastingplichtige", "buitenlands", engels);
        SCOPED_TRACE(golden);
        std::vector<std::string> regels;
        const std::string s = Buitenlander(engels, &regels);
        EXPECT_TRUE(testing::GelijkAanGolden(regels, std::filesystem::path(TEST_DATA_DIR) / "golden" / golden));
        // The PDF comes from the stored golden, not from regels, so its page count speaks for the
        // current print through the comparison above.
        const std::filesystem::path pdf = testing::SchrijfGoldenPdf(golden);
        const QString info = testing::Uitvoer("pdfinfo", {QString::fromStdString(pdf.string())});
        // Without a match captured(1) is empty and toInt gives 0, so a pdfinfo that yields nothing
        // fails here too.
        EXPECT_GE(QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt(), 2) << info.toStdString();
        // Two directors: the one with only a citizen service number is left out.
        EXPECT_EQ(Aantal(s, engels ? "Personal information" : "Persoonlijke gegevens"), 2);
        EXPECT_EQ(Aantal(s, "123456782"), 0);
        // The Dutch allowance question goes on on a second line, the English one not.
        EXPECT_EQ(Aantal(s, "vergoedingen verstrekt?"), engels ? 0 : 2);
        // Smith: a catalogue price alone means a car, with empty make and model.
        const std::string smith = s.substr(s.find("A. Smith"));
        const std::string kruis = "{\\f1\\fs22 \xFD}";
        // If the question is absent autoVraag is npos, and a search starting there finds nothing,
        // so the next check fails as well.
        const std::size_t autoVraag = smith.find(engels ? "company car" : "auto ter beschikking");
        EXPECT_NE(smith.find(kruis + "\\tab " + (engels ? "Yes" : "Ja"), autoVraag), std::string::npos);
        EXPECT_NE(smith.find("\\tab {\\fs16\\f8\\cf3\\cb6  \\tab }\\tab " + std::string(engels ? "Model of car" : "Model auto")),
                  std::string::npos);
        // A zero debt with interest 250: "no", then the interest line.
        const std::size_t schuld = smith.find(engels ? "indebted" : "een schuld aan");
        const std::size_t nee = smith.find(kruis + "\\tab " + (engels ? "No" : "Nee"), schuld);
        // This pattern leaves out the mark, so it meets the "yes" label ticked or not. A missing
        // ticked "no" makes nee npos, the largest value, and fails the comparison.
        const std::size_t ja = smith.find("\\tab " + std::string(engels ? "Yes" : "Ja"), schuld);
        EXPECT_LT(nee, ja);
        EXPECT_NE(smith.find("\\tab 250}"), std::string::npos);
    }
}

TEST(ForeignTaxpayer, EveryHeadingOnceWhenNothingIsUnderIt)
{
    TAfdrukFixture f("buitenlands");
    const std::string s = Buitenlander(false);
    EXPECT_EQ(Aantal(s, "Onderneming(en) of delen van ondernemingen"), 1);
    EXPECT_EQ(Aantal(s, "Aanmerkelijk belang in vennootschappen"), 1);
    EXPECT_EQ(Aantal(s, "Bestuurders"), 1);
    EXPECT_EQ(Aantal(s, "Naam onderneming"), 0);
    EXPECT_EQ(Aantal(s, "Persoonlijke gegevens"), 0);
}

} // namespace
} // namespace halvorin
