// The text builders of TCustomRtfReport: format codes, value cells, rules, arrows and number texts.

#include "reports/custom_rtf_report.h"

#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "reports/rtf_text.h"

#include <cmath>

namespace halvorin {

namespace {

bool Heeft(std::string_view codes, std::string_view code)
{
    return codes.find(code) != std::string_view::npos;
}

std::string Fs(int halvePunten)
{
    return "\\fs" + std::to_string(halvePunten);
}

} // namespace

std::string TCustomRtfReport::FormatText(std::string_view text, std::string_view codes) const
{
    if (Trim(text).empty())
        return {};
    const std::string c = LoCaseStr(codes);
    std::string woorden;
    if (Heeft(c, "b"))
        woorden += "\\b";
    if (Heeft(c, "u"))
        woorden += "\\ul";
    if (Heeft(c, "i"))
        woorden += "\\i";
    if (Heeft(c, "y2"))
        woorden += "\\striked1";
    else if (Heeft(c, "y1"))
        woorden += "\\strike";
    // Every size code found is written, in this order; the last one counts in the word processor.
    const int basis = 2 * BaseFontSize;
    const std::pair<const char*, int> maten[] = {
        {"s1", basis - 2}, {"s2", basis - 4}, {"s3", basis - 6}, {"z", basis + 2}, {"x", basis + 4},
        {"w1", basis + 8}, {"w2", basis + 12}, {"w3", basis + 16},
    };
    for (const auto& [code, maat] : maten) {
        if (Heeft(c, code))
            woorden += Fs(maat);
    }
    const TDocumentStyle* stijlen[] = {&Style1, &Style2, &Style3};
    for (int n = 0; n < 3; ++n) {
        if (Heeft(c, "q" + std::to_string(n + 1)))
            woorden += Fs(2 * stijlen[n]->Font.Size);
    }
    for (int n = 0; n < 3; ++n) {
        if (Heeft(c, "k" + std::to_string(n + 1)))
            woorden += "\\f" + std::to_string(stijlen[n]->FontNumber);
    }
    for (int n = 1; n <= 3; ++n) {
        if (Heeft(c, "c" + std::to_string(n)))
            woorden += "\\cf" + std::to_string(n);
    }
    for (int n = 1; n <= 3; ++n) {
        if (Heeft(c, "r" + std::to_string(n)))
            woorden += "\\cb" + std::to_string(n + 3);
    }
    for (int n = 0; n <= 5; ++n) {
        if (Heeft(c, "f" + std::to_string(n))) {
            woorden += "\\f" + std::to_string(n);
            break;
        }
    }
    return "{" + woorden + " " + std::string(text) + "}";
}

std::string TCustomRtfReport::TextField(std::string_view text)
{
    return FormatText(" " + RtfEscape(Trim(text)) + Tab1, CellCodes);
}

std::string TCustomRtfReport::TextCell(std::string_view text, bool tabBefore)
{
    const std::string t = RtfEscape(Trim(text));
    return FormatText(tabBefore ? Tab1 + t : " " + t + Tab1, CellCodes);
}

std::string TCustomRtfReport::YesNoField(std::string_view answer, bool tabBefore)
{
    const bool ja = answer == "j";
    return TextCell(ja ? Translate("Ja", "Yes") : Translate("Nee", "No"), tabBefore);
}

std::string TCustomRtfReport::AmountCell(long double value, bool second, bool format)
{
    std::string t = Trim(AmountString(value));
    if (t.empty() && !ZeroAsBlank)
        t = "0";
    const std::size_t lengte = t.size();
    t = Tab1 + LocalizeNumber(t);
    // Room for a symbol only when the amount leaves three of its width free.
    if (static_cast<int>(lengte) <= AmountWidth - 3) {
        if (!Currency.ShowSymbol)
            t = " " + t;
        else if (value != 0)
            t = Currency.GetSymbolString(second) + t;
    }
    return format ? FormatText(t, CellCodes) : t;
}

std::string TCustomRtfReport::AmountField(long double value)
{
    return AmountCell(value, true, true);
}

std::string TCustomRtfReport::AmountFieldFirstSymbol(long double value)
{
    return AmountCell(value, false, true);
}

std::string TCustomRtfReport::AmountText(long double value)
{
    return AmountCell(value, true, false);
}

std::string TCustomRtfReport::AmountNoSymbol(long double value)
{
    std::string t = Trim(AmountString(value));
    if (t.empty() && !ZeroAsBlank)
        t = "0";
    return FormatText(" " + Tab1 + LocalizeNumber(t), CellCodes);
}

std::string TCustomRtfReport::NumberCell(int decimals, long double value, bool tabAfter)
{
    std::string t = FormatNumber(AmountWidth, decimals, true, value);
    if (t.empty() && !ZeroAsBlank)
        t = "0";
    if (!t.empty())
        t = " " + t;
    t = LocalizeNumber(t);
    return FormatText(tabAfter ? t + Tab1 : Tab1 + t, CellCodes);
}

std::string TCustomRtfReport::NumberField(int decimals, long double value)
{
    return NumberCell(decimals, value, false);
}

std::string TCustomRtfReport::NumberFieldTabAfter(int decimals, long double value)
{
    return NumberCell(decimals, value, true);
}

std::string TCustomRtfReport::PercentField(int decimals, long double value)
{
    const std::string teken = ShowPercentSign ? "%" : " ";
    std::string t = FormatNumber(3, decimals, ZeroAsBlank, value);
    if (std::fabs(value) > 999)
        t = "*** ";
    if (t.empty() && !ZeroAsBlank)
        t = "0";
    t = t.empty() ? " " + teken : " " + t + teken;
    return FormatText(Tab1 + LocalizeNumber(t), CellCodes);
}

std::string TCustomRtfReport::AmountString(long double value) const
{
    return FormatNumber(AmountWidth, 0, true, value);
}

// Step 1 converts with the foundation's fixed-decimal conversion, which rounds halves away from zero, like
// every amount text of the program. Thousands separators go in only while the integer part is shorter
// than the room left for it: every group that fits, not only the first three.
std::string TCustomRtfReport::FormatNumber(int width, int decimals, bool blankZero, long double value)
{
    if (blankZero && value == 0)
        return {};
    const std::string tekst = FloatToStrFixedSep(value, decimals, '.');
    const int decimaalLengte = decimals > 0 ? decimals + 1 : 0;
    const int ruimte = width < decimaalLengte ? width : width - decimaalLengte;
    const std::size_t punt = tekst.find('.');
    std::string geheel = tekst.substr(0, punt);
    const std::string rest = punt == std::string::npos ? std::string() : "," + tekst.substr(punt + 1);
    // Every group gets its separator when the grouped figure fits the cell's room; one that does not fit is
    // shown without any, never with only some of its groups ("123456.789.012").
    const std::string gegroepeerd = GroupWholePart(geheel);
    if (static_cast<int>(gegroepeerd.size()) <= ruimte)
        geheel = gegroepeerd;
    return Trim(geheel + rest);
}

std::string TCustomRtfReport::LocalizeNumber(std::string_view text) const
{
    std::string t(text);
    if (!English)
        return t;
    const std::size_t komma = t.find(',');
    for (char& c : t) {
        if (c == '.')
            c = ',';
    }
    if (komma != std::string::npos)
        t[komma] = '.';
    return t;
}

std::string TCustomRtfReport::CheckBoxText(bool checked)
{
    return "{\\f1\\fs" + std::to_string(CheckBoxSize) + " " + (checked ? "\xFD" : "\xA8") + "}";
}

std::string TCustomRtfReport::TotalRule()
{
    return RuleOfLength(13);
}

std::string TCustomRtfReport::RuleOfLength(int n)
{
    std::string regel = "{\\fs16 ";
    for (int i = 0; i < n; ++i)
        regel += "\\endash";
    return regel + "}";
}

std::string TCustomRtfReport::ArrowText(int n) const
{
    std::string pijl;
    switch (ArrowType) {
    case 0:
        pijl = "{\\f2 \xC8";
        for (int i = 0; i < n; ++i)
            pijl += "\xCD\xCD\xCD\xCD";
        return pijl + "\\f1\\fs12 \xD8}";
    case 1:
        for (int i = 0; i < n; ++i)
            pijl += "------";
        return pijl + ">";
    default:
        return {};
    }
}

std::string TCustomRtfReport::ReplaceText(std::string_view text, std::string_view find,
                                          std::string_view replacement)
{
    if (find.empty())
        return std::string(text);
    std::string uit;
    std::size_t van = 0;
    for (std::size_t pos = text.find(find); pos != std::string_view::npos; pos = text.find(find, van)) {
        uit.append(text, van, pos - van);
        uit += replacement;
        van = pos + find.size();
    }
    uit.append(text, van);
    return uit;
}

std::string TCustomRtfReport::BlankIfEmpty(std::string_view text)
{
    const std::string t = Trim(text);
    return t.empty() ? " " : t;
}

} // namespace halvorin
