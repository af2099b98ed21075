#pragma once

// Number routines: rounding, comparing with a tolerance, reading Dutch number texts and writing numbers with
// a decimal comma and "." thousands groups. Amounts are long double (80-bit extended). All formatting here
// is independent of the process locale: the separators are always the ones named below.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace halvorin {

inline constexpr char Duizendtal = '.';      // thousands separator of the formatters below
inline constexpr char DecimaalTeken = ',';   // decimal separator of the formatters below

// Status of the last RoundHalfUp or TruncTolerant: 0 after success, 1 when the value was outside the
// 32-bit range (the result is then 0). Read it right after the call; main thread only.
extern int32_t AfrondFout;

// The nearest whole number, halves to the even neighbour (1000.5 -> 1000, 1001.5 -> 1002, -2.5 -> -2).
inline long double RoundHalfEven(long double x)
{
    const long double onder = std::floor(x);
    const long double rest = x - onder;
    if (rest > 0.5L)
        return onder + 1;
    if (rest < 0.5L)
        return onder;
    return std::fmod(onder, 2.0L) == 0 ? onder : onder + 1;
}

// Nearest 32-bit integer, halves towards plus infinity (2.5 -> 3, -2.5 -> -2, -2.6 -> -3).
int32_t RoundHalfUp(long double x);
// The integer part of x moved 1e-8 away from zero first, so that 2.9999999999 gives 3.
int32_t TruncTolerant(long double x);

bool SameFloatEps(long double eps, long double a, long double b);
bool SameFloat(long double a, long double b);   // tolerance 1e-8

int32_t IMax(int32_t a, int32_t b);
int32_t IMin(int32_t a, int32_t b);
int32_t NotNegative(int32_t n);
int32_t NegativePart(int32_t n);
double RMax(double a, double b);
double RMin(double a, double b);
long double EMin(long double a, long double b);
double PositivePartR(double x);
double NegativePartR(double x);

// The trimmed text read as a number with a decimal comma: an optional sign, digits with at most one ",",
// and an optional exponent ("1,5E3"). No thousands separators. Throws ConversionError when it does not read.
long double StrToFloatNL(std::string_view text);
// True and the value when the trimmed text is a whole 32-bit number (optional sign, digits); otherwise false
// and value = the 1-based position of the first character that does not fit.
bool StrToIntCheck(std::string_view text, int32_t& value);
// The whole number, 0 when the text (not trimmed) does not read.
int32_t StrToIntDef0(std::string_view text);
// The digits before the first "," or "." of the trimmed text (other characters skipped) as a 64-bit number,
// negative when the text starts with "-"; 0 without digits. Beyond the 64-bit range it stays at the limit.
int64_t GeheelGetal64(std::string_view text);

std::string LongToStr(int64_t n);
// The decimal text padded on the left with "0" to width.
std::string IntToStrZeros(int64_t n, int width);

// Fixed notation with the given decimals and decimal separator, no thousands separator. The value is first
// taken to 18 significant digits and then rounded half away from zero at the last decimal.
std::string FloatToStrFixedSep(long double x, int decimals, char separator);
// General notation with 14 significant digits and "." (scientific as "1E20", "1E-5" when far from 1).
std::string FloatToStrPoint(long double x);
// Fixed notation right-aligned in width, decimal comma; cut to at most 15 characters.
std::string FloatToStrKomma(long double x, int width, int decimals);
// As FloatToStrKomma (without the cut), with its whole part grouped by GroupWholePart.
std::string FloatToStrWidth(long double x, int width, int decimals);
// The 64-bit number right-aligned with spaces in width: grouped by GroupWholePart when the grouped text fits
// the width, else without separators (a longer text is not cut).
std::string FormatInt64Width(int64_t n, int width);
// The one grouping of the formatters: a "." between every group of three digits of the number's whole part,
// the run of digits from the first digit up to the decimal sign (or the end), whatever its length, so that a
// figure of any size a cell or a total holds is grouped whole; never only some of its groups. What stands
// before the first digit (blanks, a minus, a currency sign) and from the decimal sign on stays as it is.
std::string GroupWholePart(std::string_view text);
// A number text with "." as decimal point rewritten with "." thousands groups and a decimal comma;
// texts of at most three characters are returned unchanged.
std::string GroupThousands(std::string_view text);

} // namespace halvorin
