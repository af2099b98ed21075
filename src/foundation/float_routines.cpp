#include "foundation/float_routines.h"

#include "foundation/run_time_errors.h"
#include "foundation/str_types.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace halvorin {

int32_t AfrondFout = 0;

namespace {

constexpr long double MaxInt32 = 2147483647.0L;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads an optional sign and digits as a 32-bit number. On failure, position is the 1-based index of the
// first character that does not fit (one past the end when the text stops too early).
bool ReadInt32(std::string_view text, int32_t& value, int32_t& position)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        position = static_cast<int32_t>(i + 1);
        return false;
    }
    int64_t magnitude = 0;
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) {
            position = static_cast<int32_t>(i + 1);
            return false;
        }
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit) {
            position = static_cast<int32_t>(i + 1);
            return false;
        }
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// The decimal digits of a finite, non-zero value, correctly rounded to 18 significant digits, and the
// power of ten of the first digit: value = 0.d1d2...d18 * 10^(exponent + 1).
struct Digits {
    std::array<char, 18> digit{};
    int exponent = 0;
};

Digits EighteenDigits(long double magnitude)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
    // Form: d.ddddddddddddddddde[+-]xx
    Digits d;
    const char* p = buffer;
    size_t n = 0;
    for (; p < result.ptr && *p != 'e'; ++p) {
        if (IsDigit(*p) && n < d.digit.size())
            d.digit[n++] = *p;
    }
    ++p;   // past 'e'
    int exponent = 0;
    std::from_chars(*p == '+' ? p + 1 : p, result.ptr, exponent);
    d.exponent = exponent;
    return d;
}

// Fixed notation with "." as decimal point and a leading "-" for negative values; decimals 0..18.
// A value that rounds to zero is written without sign.
std::string FormatFixed(long double x, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 18)
        decimals = 18;
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";

    // The digits of the result, from the first integer digit to the last decimal, in a string.
    std::string digits;
    int integerDigits = 1;   // digits before the decimal point
    bool negative = x < 0;
    if (x != 0) {
        Digits d = EighteenDigits(std::fabs(x));
        integerDigits = d.exponent + 1;
        int keep = integerDigits + decimals;   // digits of d that stay
        if (keep < 0) {
            digits.clear();
        } else {
            if (keep >= 18) {
                digits.assign(d.digit.begin(), d.digit.end());
                digits.append(static_cast<size_t>(keep - 18), '0');
            } else {
                digits.assign(d.digit.begin(), d.digit.begin() + keep);
                if (d.digit[static_cast<size_t>(keep)] >= '5') {
                    // Half away from zero on the magnitude: carry from the last kept digit.
                    int i = keep - 1;
                    for (; i >= 0; --i) {
                        if (digits[static_cast<size_t>(i)] == '9') {
                            digits[static_cast<size_t>(i)] = '0';
                        } else {
                            ++digits[static_cast<size_t>(i)];
                            break;
                        }
                    }
                    if (i < 0) {
                        digits.insert(digits.begin(), '1');
                        ++integerDigits;
                    }
                }
            }
        }
    }
    // Bring the digit string to exactly integerDigits + decimals digits with at least one integer digit.
    if (integerDigits < 1) {
        digits.insert(0, static_cast<size_t>(1 - integerDigits), '0');
        integerDigits = 1;
    }
    size_t wanted = static_cast<size_t>(integerDigits + decimals);
    if (digits.size() < wanted)
        digits.append(wanted - digits.size(), '0');

    bool allZero = digits.find_first_not_of('0') == std::string::npos;
    std::string out;
    out.reserve(digits.size() + 2);
    if (negative && !allZero)
        out += '-';
    out.append(digits, 0, static_cast<size_t>(integerDigits));
    if (decimals > 0) {
        out += '.';
        out.append(digits, static_cast<size_t>(integerDigits), static_cast<size_t>(decimals));
    }
    return out;
}

std::string RightAligned(std::string text, int width)
{
    if (width > 0 && text.size() < static_cast<size_t>(width))
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace

int32_t RoundHalfUp(long double x)
{
    if (!(std::fabs(x) <= MaxInt32)) {
        AfrondFout = 1;
        return 0;
    }
    AfrondFout = 0;
    long double down = std::floor(x);
    if (x - down >= 0.5L)
        down += 1;
    return static_cast<int32_t>(down);
}

int32_t TruncTolerant(long double x)
{
    if (!(std::fabs(x) <= MaxInt32)) {
        AfrondFout = 1;
        return 0;
    }
    AfrondFout = 0;
    long double moved = x >= 0 ? x + 1e-8L : x - 1e-8L;
    long double whole = std::trunc(moved);
    if (whole > MaxInt32)
        whole = MaxInt32;
    if (whole < -MaxInt32)
        whole = -MaxInt32;
    return static_cast<int32_t>(whole);
}

bool SameFloatEps(long double eps, long double a, long double b)
{
    return eps >= std::fabs(b - a);
}

bool SameFloat(long double a, long double b)
{
    return SameFloatEps(1e-8L, a, b);
}

int32_t IMax(int32_t a, int32_t b) { return a > b ? a : b; }
int32_t IMin(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t NotNegative(int32_t n) { return n > 0 ? n : 0; }
int32_t NegativePart(int32_t n) { return n < 0 ? -n : 0; }
double RMax(double a, double b) { return a > b ? a : b; }
double RMin(double a, double b) { return a < b ? a : b; }
long double EMin(long double a, long double b) { return a < b ? a : b; }
double PositivePartR(double x) { return x > 0 ? x : 0.0; }
double NegativePartR(double x) { return x < 0 ? -x : 0.0; }

long double StrToFloatNL(std::string_view text)
{
    std::string_view t = TrimView(text);
    // Checked by hand first: the run-time reader below would also take "." and "inf".
    std::string plain;
    plain.reserve(t.size());
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-')
            plain += '-';
        ++i;
    }
    size_t mantissaDigits = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i, ++mantissaDigits)
        plain += t[i];
    if (i < t.size() && t[i] == DecimaalTeken) {
        plain += '.';
        for (++i; i < t.size() && IsDigit(t[i]); ++i, ++mantissaDigits)
            plain += t[i];
    }
    bool ok = mantissaDigits > 0;
    if (ok && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            plain += t[i++];
        size_t exponentDigits = 0;
        for (; i < t.size() && IsDigit(t[i]); ++i, ++exponentDigits)
            plain += t[i];
        ok = exponentDigits > 0;
    }
    if (!ok || i != t.size())
        throw ConversionError("'" + std::string(text) + "' is geen geldig getal");
    long double value = 0;
    auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size())
        throw ConversionError("'" + std::string(text) + "' is geen geldig getal");
    return value;
}

bool StrToIntCheck(std::string_view text, int32_t& value)
{
    int32_t position = 0;
    int32_t read = 0;
    if (ReadInt32(TrimView(text), read, position)) {
        value = read;
        return true;
    }
    value = position;
    return false;
}

int32_t StrToIntDef0(std::string_view text)
{
    int32_t value = 0;
    int32_t position = 0;
    return ReadInt32(text, value, position) ? value : 0;
}

int64_t GeheelGetal64(std::string_view text)
{
    std::string_view t = TrimView(text);
    bool negative = !t.empty() && t[0] == '-';
    // Accumulated negatively so that the smallest 64-bit number fits too.
    int64_t value = 0;
    const int64_t lowest = std::numeric_limits<int64_t>::min();
    for (char c : t) {
        if (c == ',' || c == '.')
            break;
        if (!IsDigit(c))
            continue;
        int digit = c - '0';
        if (value < (lowest + digit) / 10) {
            value = lowest;
        } else {
            value = value * 10 - digit;
        }
    }
    if (negative)
        return value;
    return value == lowest ? std::numeric_limits<int64_t>::max() : -value;
}

std::string LongToStr(int64_t n)
{
    return std::to_string(n);
}

std::string IntToStrZeros(int64_t n, int width)
{
    std::string text = std::to_string(n);
    if (width > 0 && text.size() < static_cast<size_t>(width))
        text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

std::string FloatToStrFixedSep(long double x, int decimals, char separator)
{
    std::string text = FormatFixed(x, decimals);
    size_t point = text.find('.');
    if (point != std::string::npos)
        text[point] = separator;
    return text;
}

std::string FloatToStrPoint(long double x)
{
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    if (x == 0)
        return "0";
    // 14 significant digits, correctly rounded.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, 13);
    std::string digits;
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (IsDigit(*p))
            digits += *p;
    ++p;
    int exponent = 0;
    std::from_chars(*p == '+' ? p + 1 : p, result.ptr, exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = x < 0 ? "-" : "";
    int pointAfter = exponent + 1;   // digits before the decimal point
    if (pointAfter > 14 || pointAfter < -3) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += std::to_string(exponent);
    } else if (pointAfter <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-pointAfter), '0');
        out += digits;
    } else {
        if (digits.size() <= static_cast<size_t>(pointAfter)) {
            out += digits;
            out.append(static_cast<size_t>(pointAfter) - digits.size(), '0');
        } else {
            out.append(digits, 0, static_cast<size_t>(pointAfter));
            out += '.';
            out.append(digits, static_cast<size_t>(pointAfter), std::string::npos);
        }
    }
    return out;
}

std::string FloatToStrKomma(long double x, int width, int decimals)
{
    std::string text = RightAligned(FloatToStrFixedSep(x, decimals, DecimaalTeken), width);
    if (text.size() > 15)
        text.resize(15);
    return text;
}

std::string FloatToStrWidth(long double x, int width, int decimals)
{
    return RightAligned(GroupWholePart(FloatToStrFixedSep(x, decimals, DecimaalTeken)), width);
}

std::string FormatInt64Width(int64_t n, int width)
{
    // A column of a fixed width (a list or a printed line) keeps its width: the figure is grouped whole when
    // that fits, and shown without separators when it does not, never with only some of its groups.
    std::string text = std::to_string(n);
    std::string grouped = GroupWholePart(text);
    return RightAligned(static_cast<int>(grouped.size()) <= width ? std::move(grouped) : std::move(text), width);
}

std::string GroupWholePart(std::string_view text)
{
    size_t begin = 0;
    while (begin < text.size() && !IsDigit(text[begin]))
        ++begin;
    size_t end = begin;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    const size_t digits = end - begin;
    std::string result;
    result.reserve(text.size() + digits / 3);
    result.append(text.substr(0, begin));
    for (size_t i = 0; i < digits; ++i) {
        if (i > 0 && (digits - i) % 3 == 0)
            result += Duizendtal;
        result += text[begin + i];
    }
    result.append(text.substr(end));
    return result;
}

std::string GroupThousands(std::string_view text)
{
    if (text.size() <= 3)
        return std::string(text);
    std::string_view integerPart = text;
    std::string_view fraction;
    size_t point = text.find('.');
    if (point != std::string_view::npos) {
        integerPart = text.substr(0, point);
        fraction = text.substr(point + 1);
    }
    auto lastFourAreDigits = [](std::string_view part) {
        if (part.size() < 4)
            return false;
        for (size_t i = part.size() - 4; i < part.size(); ++i)
            if (!IsDigit(part[i]))
                return false;
        return true;
    };
    // Groups of three split off from the right; the remainder goes in front as it is.
    size_t groups = 0;
    while (lastFourAreDigits(integerPart.substr(0, integerPart.size() - 3 * groups)))
        ++groups;
    const size_t head = integerPart.size() - 3 * groups;
    std::string result;
    result.reserve(text.size() + groups + 1);
    result.append(integerPart.substr(0, head));
    for (size_t g = 0; g < groups; ++g) {
        result += Duizendtal;
        result.append(integerPart.substr(head + 3 * g, 3));
    }
    if (point != std::string_view::npos) {
        result += DecimaalTeken;
        result.append(fraction);
    }
    return result;
}

} // namespace halvorin
