/*
 * Runs number texts through the general, the person and the company check; each accepted number
 * passes exactly one of the last two.
 */
#include "returnmodel/eleven_test.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

TEST(ElevenTest, PersonAndCompanyNumbers)
{
    struct Case {
        const char* tekst;
        bool fiscaal, persoon, bedrijf;
    };
    // Weights 9 down to 2, and -1 for the last digit, must give a multiple of 11: 123456782 gives
    // 156 - 2 = 154 = 14 * 11.
    const Case cases[] = {
        {"123456782", true, true, false},
        {"1234.56.782", true, true, false},  // only the digits count
        {"123456783", false, false, false},
        {"823456791", true, false, true},
        {"1234567", false, false, false},    // 001234567 fails its check digit
        {"1000006", false, false, false},
        {"1000019", true, false, true},      // seven digits: a company number
        {"", false, false, false},
        {"12345678901", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(FiNummerOk(c.tekst), c.fiscaal);
        EXPECT_EQ(SoFiNummerOk(c.tekst), c.persoon);
        EXPECT_EQ(RSINOk(c.tekst), c.bedrijf);
    }
}

} // namespace
} // namespace halvorin
