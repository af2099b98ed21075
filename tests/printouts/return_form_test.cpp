/*
 * Prints the return form for each fixture and language in the table, lints the RTF and compares
 * the lines with the stored golden. The return is not passed to the report, so the fixture must be
 * set up before printing.
 */
#include "printouts/fixtures.h"
#include "printouts/return_form_english.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;

std::vector<std::string> Aangifte(bool engels)
{
    std::vector<std::string> regels;
    TkxEngAang r(&regels, false);
    r.SetEnglish(engels);
    EXPECT_TRUE(r.Execute(false, "Aangifte"));
    return regels;
}

TEST(ReturnForm, GoldensOfTheFixtures)
{
    // The fiscal unity is compared in Dutch only; the other two fixtures in both languages.
    const struct {
        const char* fixture;
        bool engels;
    } gevallen[] = {
        {"voorbeeld-bv", false}, {"voorbeeld-bv", true}, {"fiscale-eenheid", false},
        {"buitenlands", false},  {"buitenlands", true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.fixture) + (g.engels ? " en" : " nl"));
        TAfdrukFixture f(g.fixture);
        const std::vector<std::string> regels = Aangifte(g.engels);
        EXPECT_TRUE(testing::RtfLintSchoon(regels));
        // The golden's name is built from the same fixture and language.
        EXPECT_TRUE(testing::GelijkAanGolden(
            regels, std::filesystem::path(TEST_DATA_DIR) / "golden" / testing::GoldenNaam("aangifte", g.fixture, g.engels)));
    }
}

} // namespace
} // namespace halvorin
