/*
 * Turns the numeric program code of a sending into a display name, a kind, a program year and a
 * tax year, and splits and builds tax numbers with a sub-number. Names and years come from two
 * constant tables that are scanned from the front, kinds from a code list inside each test.
 * BelastingJaar builds on ProgrammaJaar and on the kind tests, so a change in a list or a year
 * range also shifts tax years. The tables and lists do not refer to each other, so a new code has
 * to be entered in each of them separately. Nothing here keeps state, so the functions can be
 * called in any order.
 */
#include "filing/program_codes.h"

#include "foundation/fiscal_numbers.h"
#include "foundation/float_routines.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

namespace halvorin {

namespace {

struct CodeNaam {
    int code;
    std::string_view naam;
};

// The numbering has gaps (27 to 29, 88 and 151 to 153, for example), so a position in this table
// is not the code. A name is no key either: "Best.EKA's" stands under 3, 7, 13 and 23.
constexpr CodeNaam kNamen[] = {
    {0, "IB 2001"}, {1, "IB 2001 O"}, {2, "VpB 2001"}, {3, "Best.EKA's"}, {4, "IB 2002"}, {5, "IB 2002 O"},
    {6, "VpB 2002"}, {7, "Best.EKA's"}, {8, "VIA's"}, {9, "UZGB"}, {10, "IB 2003"}, {11, "IB 2003 W"},
    {12, "VpB 2003"}, {13, "Best.EKA's"}, {14, "OB 2004"}, {15, "ICL 2004"}, {16, "Loon 2004"},
    {17, "EKA status"}, {18, "EKA's"}, {19, "Bericht"}, {20, "IB 2004"}, {21, "IB 2004 W"}, {22, "VpB 2004"},
    {23, "Best.EKA's"}, {24, "OB 2005"}, {25, "ICL 2005"}, {26, "Loon 2005"}, {30, "IB 2005"},
    {31, "IB 2005 W"}, {32, "VpB 2005"}, {33, "SBA's"}, {34, "OB 2006"}, {35, "ICL 2006"}, {36, "Loon 2006"},
    {37, "SBU's"}, {40, "IB 2006"}, {41, "IB 2006 W"}, {42, "VpB 2006"}, {43, "Aanvr.SBA's"}, {44, "OB 2007"},
    {45, "ICL 2007"}, {46, "Loon 2007"}, {50, "IB 2007"}, {51, "IB 2007 W"}, {52, "VpB 2007"},
    {53, "Intr.SBA's"}, {54, "OB 2008"}, {55, "ICL 2008"}, {56, "Loon 2008"}, {57, "Uitstel 2007"},
    {58, "Schatting 07/08"}, {60, "IB 2008"}, {61, "IB 2008 W"}, {62, "VpB 2008"}, {63, "Act.VIA"},
    {64, "OB 2009"}, {65, "ICL 2009"}, {66, "Loon 2009"}, {67, "Uitstel 2008"}, {68, "Schatting"},
    {69, "VA 2009"}, {70, "IB 2009"}, {71, "IB 2009 W"}, {72, "VpB 2009"}, {73, "VA 2009 nw"}, {74, "OB 2010"},
    {75, "ICP 2010"}, {76, "Loon 2010"}, {77, "Uitstel 2009"}, {78, "SO VpB 09/10"}, {79, "VA 2010"},
    {80, "IB 2010"}, {81, "Toeslagen 2011"}, {82, "VpB 2010"}, {83, "VA 2010 nw"}, {84, "OB 2011"},
    {85, "ICP 2011"}, {86, "Loon 2011"}, {87, "Uitstel 2010"}, {89, "VA 2011"}, {90, "IB 2011"},
    {91, "Toeslagen 2012"}, {92, "VpB 2011"}, {93, "Aanvr.VIA"}, {94, "OB 2012"}, {95, "ICP 2012"},
    {96, "Loon 2012"}, {97, "Uitstel 2011"}, {98, "Aanw.ps 2011"}, {99, "VA 2012"}, {100, "IB 2012"},
    {101, "Toeslagen 2013"}, {102, "VpB 2012"}, {103, "Ann.VIA"}, {104, "OB 2013"}, {105, "ICP 2013"},
    {106, "Loon 2013"}, {107, "Uitstel 2012"}, {108, "Aanw.ps 2012"}, {109, "VA 2013"}, {110, "IB 2013"},
    {111, "Toeslagen 2014"}, {112, "VpB 2013"}, {113, "VIA ophalen"}, {114, "OB 2014"}, {115, "ICP 2014"},
    {116, "Loon 2014"}, {117, "Uitstel 2013"}, {118, "Aanw.ps 2013"}, {119, "VA 2014"}, {120, "IB 2014"},
    {121, "Toeslagen 2015"}, {122, "VpB 2014"}, {123, "OBSUP 2015"}, {124, "OB 2015"}, {125, "ICP 2015"},
    {126, "Loon 2015"}, {127, "Uitstel 2014"}, {128, "Aanw.ps 2014"}, {129, "VA 2015"}, {130, "IB 2015"},
    {131, "Toeslagen 2016"}, {132, "VpB 2015"}, {133, "OBSUP 2016"}, {134, "OB 2016"}, {135, "ICP 2016"},
    {136, "Loon 2016"}, {137, "Uitstel 2015"}, {138, "Aanw.ps 2015"}, {139, "VA 2016"}, {140, "IB 2016"},
    {141, "Toeslagen 2017"}, {142, "VpB 2016"}, {143, "OBSUP 2017"}, {144, "OB 2017"}, {145, "ICP 2017"},
    {146, "Loon 2017"}, {147, "Uitstel 2016"}, {148, "Aanw.ps 2016"}, {149, "VA 2017"}, {150, "OBSUP -2014"},
    {154, "Erven 2017"}, {155, "Schenken 2017"}, {156, "Erven 2018"}, {157, "Schenken 2018"},
    {158, "Erven 2019"}, {159, "Schenken 2019"}, {160, "IB 2017"}, {161, "Toeslagen 2018"}, {162, "VpB 2017"},
    {163, "OBSUP 2018"}, {164, "OB 2018"}, {165, "ICP 2018"}, {166, "Loon 2018"}, {167, "Uitstel 2017"},
    {168, "Aanw.ps 2017"}, {169, "VA 2018"}, {170, "IB 2018"}, {171, "Toeslagen 2019"}, {172, "VpB 2018"},
    {173, "OBSUP 2019"}, {174, "OB 2019"}, {175, "ICP 2019"}, {176, "Loon 2019"}, {177, "Uitstel 2018"},
    {178, "Aanw.ps 2018"}, {179, "VA 2019"}, {180, "IB 2019"}, {181, "Toeslagen 2020"}, {182, "VpB 2019"},
    {183, "OBSUP 2020"}, {184, "OB 2020"}, {185, "ICP 2020"}, {186, "Loon 2020"}, {187, "Uitstel 2019"},
    {188, "Aanw.ps 2019"}, {189, "VA 2020"}, {190, "Erven 2020"}, {191, "Schenken 2020"}, {192, "IB 2020"},
    {193, "Toeslagen 2021"}, {194, "VpB 2020"}, {195, "OBSUP 2021"}, {196, "OB 2021"}, {197, "ICP 2021"},
    {198, "Loon 2021"}, {199, "Uitstel 2020"}, {200, "Aanw.ps 2020"}, {201, "VA 2021"}, {202, "Erven 2021"},
    {203, "Schenken 2021"}, {204, "IB 2021"}, {205, "Toeslagen 2022"}, {206, "VpB 2021"}, {207, "OBSUP 2022"},
    {208, "OB 2022"}, {209, "ICP 2022"}, {210, "Loon 2022"}, {211, "Uitstel 2021"}, {212, "Aanw.ps 2021"},
    {213, "VA 2022"}, {214, "Erven 2022"}, {215, "Schenken 2022"},
};

bool In(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Program years by ranges of codes, tried in order; the first range holding the code counts.
struct JaarBereik {
    // Both ends belong to the range; a single code has van equal to tot.
    int van;
    int tot;
    // 0 marks codes without a year.
    int jaar;
};

// The ranges do not overlap, so at present their order does not affect the outcome. The rows with
// year 0 must stay even though they look empty: without {33, 33, 0}, code 33 would reach the
// formula in ProgrammaJaar and get 33 / 10 + 2003 = 2006.
constexpr JaarBereik kJaren[] = {
    {0, 2, 2002}, {4, 6, 2003},
    {8, 9, 0}, {13, 13, 0}, {17, 19, 0}, {23, 23, 0}, {33, 33, 0}, {37, 37, 0}, {53, 53, 0}, {59, 59, 0},
    {63, 63, 0}, {103, 103, 0},
    {10, 12, 2004}, {14, 16, 2004}, {20, 22, 2005}, {24, 26, 2005}, {30, 32, 2006}, {34, 36, 2006},
    {40, 42, 2007}, {44, 46, 2007}, {50, 52, 2008}, {54, 58, 2008}, {60, 62, 2009}, {64, 69, 2009},
    {70, 79, 2010}, {80, 87, 2011}, {89, 89, 2011}, {90, 92, 2012}, {94, 99, 2012}, {100, 102, 2013},
    {104, 109, 2013}, {110, 112, 2014}, {114, 119, 2014}, {150, 150, 2014}, {120, 129, 2015},
    {130, 139, 2016}, {152, 153, 2016}, {140, 149, 2017}, {154, 155, 2017}, {156, 157, 2018},
    {160, 169, 2018}, {158, 159, 2019}, {170, 179, 2019}, {180, 191, 2020}, {192, 203, 2021},
    {204, 215, 2022},
};

} // namespace

std::string ProgrammaNaam(int code)
{
    // Compares the code itself instead of indexing, because of the gaps in the table.
    for (const auto& [c, naam] : kNamen) {
        if (c == code)
            return std::string(naam);
    }
    return "Onbekend";
}

// The codes follow no single formula: up to 180 they mostly go by tens, then come 192 and 204, and
// 150 is an OBSUP code. The codes ending in 1 stop at 71, since 81 is "Toeslagen 2011". A new year
// therefore means a new entry here.
bool IsIBProgramma(int code)
{
    return In(code, {0, 1, 4, 5, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 60, 61, 70, 71, 80, 90, 100, 110, 120,
                     130, 140, 160, 170, 180, 192, 204});
}

bool IsVpBProgramma(int code)
{
    return In(code, {2, 6, 12, 22, 32, 42, 52, 62, 72, 82, 92, 102, 112, 122, 132, 142, 162, 172, 182, 194, 206});
}

bool IsOBProgramma(int code)
{
    return In(code, {14, 24, 34, 44, 54, 64, 74, 84, 94, 104, 114, 124, 134, 144, 164, 174, 184, 196, 208});
}

bool IsICPProgramma(int code)
{
    return In(code, {15, 25, 35, 45, 55, 65, 75, 85, 95, 105, 115, 125, 135, 145, 165, 175, 185, 197, 209});
}

// 150 breaks the pattern of codes ending in 3; its name is "OBSUP -2014" and its program year
// 2014.
bool IsOBSUPProgramma(int code)
{
    return In(code, {123, 133, 143, 150, 163, 173, 183, 195, 207});
}

bool IsLoonProgramma(int code)
{
    return In(code, {16, 26, 36, 46, 56, 66, 76, 86, 96, 106, 116, 126, 136, 146, 166, 176, 186, 198, 210});
}

bool IsUitstelProgramma(int code)
{
    return In(code, {57, 67, 77, 87, 97, 107, 117, 127, 137, 147, 167, 177, 187, 199, 211});
}

bool IsAanwPsProgramma(int code)
{
    return In(code, {98, 108, 118, 128, 138, 148, 168, 178, 188, 200, 212});
}

bool IsVAProgramma(int code)
{
    return In(code, {69, 79, 89, 99, 109, 119, 129, 139, 149, 169, 179, 189, 201, 213});
}

// Kept apart from IsVAProgramma because the tax year differs: 79 and 83 both give 2010, the first
// as its program year, the second as 2011 - 1.
bool IsVANwProgramma(int code) { return In(code, {73, 83}); }

bool IsToeslagenProgramma(int code)
{
    return In(code, {81, 91, 101, 111, 121, 131, 141, 161, 171, 181, 193, 205});
}

bool IsSchattingProgramma(int code) { return In(code, {58, 68, 78}); }

bool IsEKABestelProgramma(int code) { return In(code, {3, 7, 13, 23}); }

// 59 counts here although kNamen has no entry for it, so its name comes out as "Onbekend" and its
// year as 0.
bool IsSBAProgramma(int code) { return In(code, {43, 53, 59, 63, 93, 103}); }

bool IsIBofVpBProgramma(int code) { return IsIBProgramma(code) || IsVpBProgramma(code); }

bool IsOBofICPProgramma(int code)
{
    return IsOBProgramma(code) || IsICPProgramma(code) || IsOBSUPProgramma(code);
}

// Looks for a range first and falls back on the formula for codes outside all of them. Code 206
// lies in 204 to 215 and gives 2022.
int ProgrammaJaar(int code)
{
    for (const auto& bereik : kJaren) {
        if (code >= bereik.van && code <= bereik.tot)
            return bereik.jaar;
    }
    // Integer division, so the last digit drops out: 43 gives 4 + 2003 = 2007 and 93 gives 9 +
    // 2003 = 2012. Codes unknown to both tables also end up here and get a year instead of an
    // error.
    return code / 10 + 2003;
}

int BelastingJaar(int code)
{
    const int jaar = ProgrammaJaar(code);
    // Code 206 has program year 2022 and so tax year 2021, while 208 ("OB 2022") keeps 2022. None
    // of the kinds tested here holds a code with year 0, so the result cannot become -1.
    if (IsIBofVpBProgramma(code) || IsSchattingProgramma(code) || IsVANwProgramma(code))
        return jaar - 1;
    return jaar;
}

std::string ProgrammaJaarCijfer(int code)
{
    // A code without a year gives "0", the same text as 2010 or 2020.
    return std::to_string(ProgrammaJaar(code) % 10);
}

bool NieuweBenaming(int code)
{
    // 10 to 16 are left out, so a single lower bound would not do.
    return code == 8 || code == 9 || code >= 17;
}

int HaalSubnummerUitFiscNr(const std::string& belastingNummer)
{
    if (belastingNummer.size() < 8)
        return 0;
    // Position 8 counts from 1, so the search starts at index 7.
    std::size_t letter = std::string::npos;
    // Letters before index 7 are passed over, so a country prefix does no harm: in
    // "NL123456789B01" the search finds the B at index 11 and the result is 1.
    for (std::size_t i = 7; i < belastingNummer.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(belastingNummer[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            letter = i;
            break;
        }
    }
    if (letter == std::string::npos)
        return 0;
    std::string cijfers;
    // Characters other than digits are skipped and reading stops at two digits, so "B012" gives 1.
    for (std::size_t i = letter + 1; i < belastingNummer.size() && cijfers.size() < 2; ++i) {
        if (belastingNummer[i] >= '0' && belastingNummer[i] <= '9')
            cijfers += belastingNummer[i];
    }
    // std::stoi throws on an empty text, hence the test; a number ending in "V" gives 0. Two
    // digits cannot overflow.
    return cijfers.empty() ? 0 : std::stoi(cijfers);
}

std::string MaakBelastingNummer(const std::string& fiscaalNummer, int belastingSoort, int subNummer,
                                bool negenCijfers)
{
    // A six-character number of kind 0 goes back unchanged, without layout and even when a
    // sub-number is given.
    if (belastingSoort == 0 && fiscaalNummer.size() == 6)
        return fiscaalNummer;
    const std::string nummer =
        negenCijfers ? FiscaalNummerNegenCijfers(fiscaalNummer) : FiscaalNummerOpmaak(fiscaalNummer);
    switch (belastingSoort) {
    case 0:
        // Kind 0 gets its suffix only for a positive sub-number, whereas kind 2 below gets "L"
        // with a sub-number even when that is 0.
        return subNummer > 0 ? nummer + "L" + IntToStrZeros(subNummer, 2) : nummer;
    case 2:
        return nummer + "L" + IntToStrZeros(subNummer, 2);
    case 3:
    case 5:
    case 9:
        return nummer + "B" + IntToStrZeros(subNummer, 2);
    case 4:
        // The sub-number is dropped here, as it is for the kinds under default.
        return nummer + "V";
    default:
        return nummer;
    }
}

} // namespace halvorin
