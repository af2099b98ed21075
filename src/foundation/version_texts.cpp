/*
 * Cleans, converts and compares dotted version numbers; each function works on its arguments
 * alone, without shared state. Comparison goes through the split into four whole numbers and not
 * through the decimal form, in which 5.10 and 5.1 would be the same value.
 */
#include "foundation/version_texts.h"

#include "foundation/float_routines.h"

#include <array>
#include <charconv>

namespace halvorin {

std::string VersieNormaliseren(std::string_view text)
{
    std::array<std::string, 3> parts;
    int dots = 0;
    bool any = false;
    for (char c : text) {
        if (c == '.') {
            any = true;
            if (dots == 2)
                break;
            ++dots;
        } else if (c >= '0' && c <= '9') {
            any = true;
            parts[static_cast<size_t>(dots)] += c;
        }
    }
    if (!any)
        return {};
    std::string out;
    for (int i = 0; i <= dots; ++i) {
        if (i > 0)
            out += '.';
        out += parts[static_cast<size_t>(i)].empty() ? "0" : parts[static_cast<size_t>(i)];
    }
    return out;
}

std::string VersieNaarTekst(double x)
{
    std::string text = FloatToStrFixedSep(x, 2, '.');
    if (text.back() == '0')
        text.pop_back();
    else
        text.insert(text.size() - 1, 1, '.');
    return text;
}

double TekstNaarVersie(std::string_view text)
{
    std::string number;
    bool pointPlaced = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (c == '.' && !pointPlaced) {
            number += '.';
            pointPlaced = true;
        }
    }
    // A text without digits, a lone dot among them, leaves from_chars nothing to read.
    if (number.find_first_of("0123456789") == std::string::npos)
        return 0;
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

void SplitsVersie(std::string_view text, int32_t& p1, int32_t& p2, int32_t& p3, int32_t& p4)
{
    std::array<int32_t*, 4> parts = {&p1, &p2, &p3, &p4};
    for (int32_t* p : parts)
        *p = 0;
    std::string_view rest = text;
    for (size_t i = 0; i < parts.size(); ++i) {
        const size_t dot = rest.find('.');
        // The fourth part takes all that remains, later dots included: "1.2.3.4.5" ends with 45,
        // because the digits of "4.5" are joined.
        if (dot == std::string_view::npos || i == parts.size() - 1) {
            std::string digits;
            for (char c : rest)
                if (c >= '0' && c <= '9')
                    digits += c;
            *parts[i] = StrToIntDef0(digits);
            return;
        }
        *parts[i] = StrToIntDef0(rest.substr(0, dot));
        rest = rest.substr(dot + 1);
    }
}

int VergelijkVersies(std::string_view a, std::string_view b)
{
    // Missing parts count as 0, so "5.2" and "5.2.0" compare as equal.
    std::array<int32_t, 4> x{};
    std::array<int32_t, 4> y{};
    SplitsVersie(a, x[0], x[1], x[2], x[3]);
    SplitsVersie(b, y[0], y[1], y[2], y[3]);
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i] < y[i])
            return -1;
        if (x[i] > y[i])
            return 1;
    }
    return 0;
}

} // namespace halvorin
