/*
 * Prints the whole statement from fixture data and checks the lines it yields. Opgaaf runs a
 * report of the class given as its template argument and returns its lines; it is handed no data,
 * so a TAfdrukFixture is set up before each call. Two fixtures are held to stored goldens in both
 * languages, while every fixture is only required to print without an exception and to pass the
 * RTF check.
 */
#include "printouts/fixtures.h"
#include "printouts/statement_english.h"

#include "common/golden_files.h"
#include "common/rtf_lint.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorin {
namespace {

using testing::TAfdrukFixture;

template <class Rapport>
std::vector<std::string> Opgaaf(bool engels)
{
    std::vector<std::string> regels;
    Rapport r(&regels, false);
    r.SetEnglish(engels);
    EXPECT_TRUE(r.Execute(false, "Opgaaf"));
    return regels;
}

TEST(Statement, GoldensOfTheFixtures)
{
    for (const char* fixture : {"voorbeeld-bv", "fiscale-eenheid"}) {
        for (const bool engels : {false, true}) {
            SCOPED_TRACE(std::string(fixture) + (engels ? " en" : " nl"));
            TAfdrukFixture f(fixture);
            const std::vector<std::string> regels = Opgaaf<TkxEngOpg>(engels);
            EXPECT_TRUE(testing::RtfLintSchoon(regels));
            EXPECT_TRUE(testing::GelijkAanGolden(
                regels, std::filesystem::path(TEST_DATA_DIR) / "golden" / testing::GoldenNaam("opgaaf", fixture, engels)));
            // The English class in Dutch writes exactly what the Dutch class writes.
            if (!engels) {
                EXPECT_EQ(regels, Opgaaf<TkxPrtOpg>(false));
            }
        }
    }
}

TEST(Statement, EveryFixturePrintsInBothLanguages)
{
    for (const std::string& fixture : testing::FixtureNamen()) {
        for (const bool engels : {false, true}) {
            SCOPED_TRACE(fixture + (engels ? " en" : " nl"));
            TAfdrukFixture f(fixture);
            std::vector<std::string> regels;
            // An exception ends the whole test here, so the fixtures after it are not printed.
            ASSERT_NO_THROW(regels = Opgaaf<TkxEngOpg>(engels));
            EXPECT_TRUE(testing::RtfLintSchoon(regels));
        }
    }
}

} // namespace
} // namespace halvorin
