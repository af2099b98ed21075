// The sampler document against its goldens, and the RTF lint on it and on documents with known faults.

#include "common/golden_files.h"
#include "common/rtf_lint.h"
#include "common/rtf_sampler.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorin::testing {
namespace {

// Checks generated RTF from two sides: the sampler's lines must equal a stored golden for both
// fixtures, with the engels flag off and on, and pass the RTF lint, while the lint itself must
// report exactly one finding for each small broken document and none for a sound one.
TEST(Sampler, MatchesItsGoldenAndPassesTheLint)
{
    for (const std::string fixture : {"gewoon", "rtftekens"}) {
        for (const bool engels : {false, true}) {
            const std::string naam = GoldenNaam("sampler", fixture, engels);
            SCOPED_TRACE(naam);
            std::vector<std::string> regels;
            SchrijfSampler(regels, engels, fixture);
            EXPECT_TRUE(RtfLintSchoon(regels));
            EXPECT_TRUE(GelijkAanGolden(regels, std::filesystem::path(TEST_DATA_DIR) / "golden" / naam));
        }
    }
}

TEST(RtfLint, FindsEachKindOfFault)
{
    struct Geval {
        std::vector<std::string> regels;
        std::string bevinding;
    };
    // Line numbers in the findings count from 1. In the sixth case \tx900 sits in a group that the
    // second line closes, so \tx50 is measured against the \tx100 of its own paragraph.
    const Geval gevallen[] = {
        {{"{\\rtf1", "{x}"}, "einde: 1 groep(en) niet gesloten"},
        {{"x}", "{}"}, "regel 1: sluitaccolade zonder openingsaccolade"},
        {{"{\\object x}"}, "regel 1: stuurwoord \\object schrijft de schrijver niet"},
        {{"{\\'80}"}, "regel 1: onbekend stuursymbool \\'"},
        {{"{\\pard\\tx400\\tx400}"}, "regel 1: \\tx400 niet oplopend na \\tx400"},
        {{"{\\pard\\tx900", "}", "{\\pard\\tx100\\tqr\\tx50}"}, "regel 3: \\tx50 niet oplopend na \\tx100"},
        {{"a\\par", "\\page", "\\page"}, "regel 3: twee \\page-regels achter elkaar"},
        {{"a\tb\\par"}, "regel 1: stuurteken 9"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.bevinding);
        // Comparing the whole list makes a second finding for the same fault fail the case too.
        EXPECT_EQ(std::vector<std::string>{g.bevinding}, RtfLint(g.regels));
    }
    // Escaped braces and backslashes are text; a new paragraph starts its stops anew.
    EXPECT_TRUE(RtfLint({"{\\pard\\tx900 \\{ \\\\ \\} x\\par", "}", "{\\pard\\tx100}", "{\\f0\\ Arial;}"}).empty());
}

} // namespace
} // namespace halvorin::testing
