/*
 * Pins down how integer program codes translate into names, years and kinds, and how tax numbers
 * relate to their suffix. The first three tests start from a code: one samples names and years,
 * the others walk the codes 0 to 215 through the yes/no functions. The last two work on number
 * texts in opposite directions, reading a sub-number out and writing a suffix on. The tests share
 * no state, so their order is free.
 */
#include "filing/program_codes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace halvorin {
namespace {

TEST(ProgramCodes, NamesAndYearsByTable)
{
    struct Geval {
        int code;
        const char* naam;
        int programmaJaar;
        int belastingJaar;
    };
    // An unknown name does not imply unknown years: 59 gives 0 for both, while 88 and 216 still
    // give a year. The two years can differ, as for 204.
    const Geval gevallen[] = {
        {0, "IB 2001", 2002, 2001},   {3, "Best.EKA's", 2003, 2003}, {8, "VIA's", 0, 0},
        {13, "Best.EKA's", 0, 0},     {16, "Loon 2004", 2004, 2004}, {59, "Onbekend", 0, 0},
        {73, "VA 2009 nw", 2010, 2009}, {78, "SO VpB 09/10", 2010, 2009},
        {88, "Onbekend", 2011, 2011}, {150, "OBSUP -2014", 2014, 2014}, {151, "Onbekend", 2018, 2018},
        {152, "Onbekend", 2016, 2016}, {204, "IB 2021", 2022, 2021}, {206, "VpB 2021", 2022, 2021},
        {208, "OB 2022", 2022, 2022}, {215, "Schenken 2022", 2022, 2022}, {216, "Onbekend", 2024, 2024},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.code);
        EXPECT_EQ(ProgrammaNaam(g.code), g.naam);
        EXPECT_EQ(ProgrammaJaar(g.code), g.programmaJaar);
        EXPECT_EQ(BelastingJaar(g.code), g.belastingJaar);
        EXPECT_EQ(ProgrammaJaarCijfer(g.code), std::to_string(g.programmaJaar % 10));
    }
}

TEST(ProgramCodes, EveryCodeBelongsToAtMostOneKind)
{
    const std::vector<std::function<bool(int)>> soorten = {
        IsIBProgramma, IsVpBProgramma, IsOBProgramma, IsICPProgramma, IsOBSUPProgramma, IsLoonProgramma,
        IsUitstelProgramma, IsAanwPsProgramma, IsVAProgramma, IsVANwProgramma, IsToeslagenProgramma,
        IsSchattingProgramma, IsEKABestelProgramma, IsSBAProgramma};
    // The counts follow the order of soorten, so a new predicate needs its count at the same
    // place. They add up to 184; with no code in two kinds, 32 of the 216 codes have none.
    const int verwachtAantal[] = {30, 21, 19, 19, 9, 19, 15, 11, 14, 2, 12, 3, 4, 6};
    std::vector<int> aantal(soorten.size(), 0);
    for (int code = 0; code <= 215; ++code) {
        int soortenVanCode = 0;
        for (std::size_t s = 0; s < soorten.size(); ++s) {
            if (soorten[s](code)) {
                ++soortenVanCode;
                ++aantal[s];
            }
        }
        EXPECT_LE(soortenVanCode, 1) << code;
        EXPECT_EQ(IsIBofVpBProgramma(code), IsIBProgramma(code) || IsVpBProgramma(code)) << code;
        EXPECT_EQ(IsOBofICPProgramma(code),
                  IsOBProgramma(code) || IsICPProgramma(code) || IsOBSUPProgramma(code)) << code;
    }
    for (std::size_t s = 0; s < soorten.size(); ++s)
        EXPECT_EQ(aantal[s], verwachtAantal[s]) << "soort " << s;
    EXPECT_TRUE(IsVpBProgramma(206));
    EXPECT_TRUE(IsICPProgramma(209));
    EXPECT_TRUE(IsSBAProgramma(59));
}

TEST(ProgramCodes, NewNamingFrom17AndForViaCodes)
{
    for (int code = 0; code <= 215; ++code) {
        const bool verwacht = code == 8 || code == 9 || code >= 17;
        EXPECT_EQ(NieuweBenaming(code), verwacht) << code;
    }
    EXPECT_FALSE(NieuweBenaming(16));
    EXPECT_TRUE(NieuweBenaming(17));
}

TEST(ProgramCodes, SubNumberFromTaxNumber)
{
    // At most two digits after the letter count: B1x2 skips the x and gives 12, as does B123.
    // Without a letter the result is 0, and also with only six digits before it, where seven
    // suffice.
    const std::pair<const char*, int> gevallen[] = {
        {"123456789B01", 1}, {"123456789L12", 12}, {"123456789B1x2", 12}, {"123456789B123", 12},
        {"123456789V", 0},   {"1234567", 0},        {"123456789012", 0},   {"1234567B05", 5},
        {"123456B05", 0},    {"", 0},
    };
    for (const auto& [tekst, verwacht] : gevallen)
        EXPECT_EQ(HaalSubnummerUitFiscNr(tekst), verwacht) << tekst;
}

TEST(ProgramCodes, TaxNumberSuffixByKind)
{
    struct Geval {
        const char* fiscaal;
        int soort;
        int sub;
        bool negen;
        const char* verwacht;
    };
    // Kinds 3, 5 and 9 give a B suffix, even B00, and kinds 0 and 2 an L. Kind 0 leaves AB12CD
    // alone, but kind 3 keeps its digits and pads them to 000000012. With negen false the padded
    // number is spaced as 0123 45 678.
    const Geval gevallen[] = {
        {"123456789", 3, 1, true, "123456789B01"},
        {"123456789", 5, 2, true, "123456789B02"},
        {"123456789", 9, 0, true, "123456789B00"},
        {"123456789", 2, 3, true, "123456789L03"},
        {"123456789", 0, 4, true, "123456789L04"},
        {"123456789", 0, 0, true, "123456789"},
        {"AB12CD", 0, 4, true, "AB12CD"},
        {"AB12CD", 3, 4, true, "000000012B04"},
        {"123456789", 4, 7, true, "123456789V"},
        {"123456789", 1, 7, true, "123456789"},
        {"123456789", 10, 7, true, "123456789"},
        {"12345678", 3, 1, false, "0123 45 678B01"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.verwacht);
        EXPECT_EQ(MaakBelastingNummer(g.fiscaal, g.soort, g.sub, g.negen), g.verwacht);
    }
}

} // namespace
} // namespace halvorin
