#include "foundation/fiscal_numbers.h"

#include <gtest/gtest.h>

using namespace halvorin;

TEST(FiscalNumbers, ElevenTest)
{
    struct Case { std::string tekst, verwacht; };
    const Case cases[] = {
        {"123456789", "123456782"},      // 9+16+21+24+25+24+21+16 = 156, 156 mod 11 = 2
        {"12345678", "012345672"},       // padded to nine digits first, then eight taken
        {"1234.56.789", "123456782"},    // only digits count
        {"12345678X", "123456782"},      // the ninth character is replaced
        {"1234X678", ""},                // an X among the eight digits
        {"00000055", ""},                // 000000055: 5 x 2 = 10, remainder 10 has no check digit
        {"10000000", "010000008"},
        {"", ""},
        {"X", ""},
        {"x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(c.verwacht, MetElfproefCijfer(c.tekst));
    }
}

TEST(FiscalNumbers, Layouts)
{
    EXPECT_EQ("0012 34 567", FiscaalNummerOpmaak("1234567"));
    EXPECT_EQ("1234 56 789", FiscaalNummerOpmaak("  123456789 "));
    EXPECT_EQ("           ", FiscaalNummerOpmaak(""));
    EXPECT_EQ("           ", FiscaalNummerOpmaak("   "));

    EXPECT_EQ("001234567", FiscaalNummerNegenCijfers("12.34.567"));
    EXPECT_EQ("", FiscaalNummerNegenCijfers("geen"));
    EXPECT_EQ("1234567890", FiscaalNummerNegenCijfers("1234567890"));
    EXPECT_EQ("123456789", FiscaalNummerNegenCijfers("1234 56 789 extra 55"));   // only 15 characters read

    EXPECT_EQ("123456789", FiscaalNummerUitTekst("1234.56.789.H.01"));
    EXPECT_EQ("", FiscaalNummerUitTekst("H1234"));

    EXPECT_EQ("123456789-07-A", FiscaalNummerKenmerk("1234 56 789", 7, "A"));
    EXPECT_EQ("000012345-123-", FiscaalNummerKenmerk("12345", 123, ""));
}

// The forms in which a number reaches the program (typed without dots, with the assessment's own groups, as a
// screen shows it; short and long sequence numbers): each is stored in one form and every road shows that form
// the same way, also after it was typed back as shown.
TEST(FiscalNumbers, AnAssessmentNumberIsStoredAndShownOneWayWhateverItsForm)
{
    struct Geval {
        const char* ingevoerd;
        const char* opgeslagen;
        const char* getoond;
    };
    const Geval gevallen[] = {
        {"812345678V16002", "812345678V16002", "8123.45.678.V.16.0.02"},
        {"8123.45.678.V.16.0.02", "812345678V16002", "8123.45.678.V.16.0.02"},
        {"812345678v16.0.02", "812345678V16002", "8123.45.678.V.16.0.02"},
        {"812345678V1.6001", "812345678V1.6001", "8123.45.678.V.1.6001"},
        {"8123.45.678.V.1.6001", "812345678V1.6001", "8123.45.678.V.1.6001"},
        {"812345678V16001", "812345678V16001", "8123.45.678.V.16.0.01"},
        {"123456789V1601", "123456789V1601", "1234.56.789.V.16.0.1"},
        {"123456789V1.0.01", "123456789V1.0.01", "1234.56.789.V.1.0.01"},
        {"123456789V01120001", "123456789V01120001", "1234.56.789.V.01.1.20.001"},
        {"1234.56.789.V.01.1.20.001", "123456789V01120001", "1234.56.789.V.01.1.20.001"},
        {"123456789H0112", "123456789H0112", "1234.56.789.H.01.12"},
        {"123456789W01125", "123456789W01125", "1234.56.789.W.01.12.5"},
        {"123456789T0112345", "123456789T0112345", "1234.56.789.T.01.12.345"},
        {"", "", ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.ingevoerd);
        const std::string opgeslagen = AanslagnummerOpgeslagen(g.ingevoerd);
        EXPECT_EQ(opgeslagen, g.opgeslagen);
        EXPECT_EQ(AanslagnummerOpmaak(opgeslagen), g.getoond);
        // Typed back as a screen shows it: the same stored number.
        EXPECT_EQ(AanslagnummerOpgeslagen(AanslagnummerOpmaak(opgeslagen)), opgeslagen);
    }
}

TEST(FiscalNumbers, AssessmentNumbers)
{
    struct Case { std::string tekst, verwacht; };
    const Case cases[] = {
        {"123456789H0112", "1234.56.789.H.01.12"},
        {"123456789V01120001", "1234.56.789.V.01.1.20.001"},
        {"123456789T0112345", "1234.56.789.T.01.12.345"},
        {"1234.56.789.w.01.12.5", "1234.56.789.W.01.12.5"},
        {"123456789", "1234.56.789"},
        {"123456789H", "1234.56.789.H"},
        {"123456789H01", "1234.56.789.H.0.1"},
        // Shorter than the letter's groups: no empty group, no dot at the end.
        {"812345678V16001", "8123.45.678.V.16.0.01"},
        {"123456789V1601", "1234.56.789.V.16.0.1"},
        {"123456789T0112", "1234.56.789.T.01.12"},
        // Stored with its groups: shown with those groups.
        {"812345678V1.6001", "8123.45.678.V.1.6001"},
        {"123456789V1.6.01", "1234.56.789.V.1.6.01"},
        {"123456789v.01.1.20.001", "1234.56.789.V.01.1.20.001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tekst);
        EXPECT_EQ(c.verwacht, AanslagnummerOpmaak(c.tekst));
    }
}
