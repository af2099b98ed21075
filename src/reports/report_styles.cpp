#include "reports/report_styles.h"

#include "foundation/str_types.h"

#include <charconv>

namespace halvorin {

namespace {

// The standard desktop colours of the system colour indexes 0-30 (scroll bar, desktop, active caption,
// inactive caption, menu, window, window frame, menu text, window text, caption text, active border,
// inactive border, application workspace, highlight, highlight text, button face, button shadow, grey text,
// button text, inactive caption text, button highlight, 3D dark shadow, 3D light, info text, info
// background, (unused), hot light, the two caption gradients, menu highlight, menu bar).
constexpr TRgb kSysteemKleuren[] = {
    {200, 200, 200}, {0, 0, 0}, {153, 180, 209}, {191, 205, 219}, {240, 240, 240}, {255, 255, 255},
    {100, 100, 100}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {180, 180, 180}, {244, 247, 252}, {171, 171, 171},
    {0, 120, 215}, {255, 255, 255}, {240, 240, 240}, {160, 160, 160}, {109, 109, 109}, {0, 0, 0}, {0, 0, 0},
    {255, 255, 255}, {105, 105, 105}, {227, 227, 227}, {0, 0, 0}, {255, 255, 225}, {0, 0, 0}, {0, 102, 204},
    {185, 209, 234}, {215, 228, 242}, {0, 120, 215}, {240, 240, 240},
};

// The column text (1-based start, length) of a settings text; shorter or empty past the end.
std::string_view Kolom(std::string_view text, std::size_t begin, std::size_t lengte)
{
    if (begin - 1 >= text.size())
        return {};
    return text.substr(begin - 1, lengte);
}

} // namespace

TRgb KleurNaarRgb(TColor kleur)
{
    if (kleur < 0) {
        const auto index = static_cast<std::size_t>(kleur & 0xFF);
        return index < std::size(kSysteemKleuren) ? kSysteemKleuren[index] : TRgb{};
    }
    return {kleur & 0xFF, (kleur >> 8) & 0xFF, (kleur >> 16) & 0xFF};
}

void TCurrencyInfo::SetSymbols(bool euro, bool noSecondSymbol)
{
    FirstKind = euro ? 2 : 1;
    SecondKind = noSecondSymbol ? 3 : FirstKind;
}

std::string TCurrencyInfo::GetSymbolString(bool second) const
{
    switch (second ? SecondKind : FirstKind) {
    case 1: return SymbolAsCharacter ? " \x83" : " f";
    case 2: return SymbolAsCharacter ? " \x80 " : " E";
    case 3: return "  ";
    default: return {};
    }
}

std::string TDocumentStyle::GetSettingText() const
{
    std::string tekst = std::to_string(Shading) + ";";
    tekst += PadRightSpaces(std::to_string(Background), 11) + ";";
    tekst += PadRightSpaces(std::to_string(Font.Size), 2) + ";";
    tekst += Font.Bold ? 'B' : 'b';
    tekst += Font.Italic ? 'I' : 'i';
    tekst += Font.Underline ? 'U' : 'u';
    tekst += ";" + PadRightSpaces(std::to_string(Font.Color), 11) + ";";
    return tekst + Font.Name;
}

bool TDocumentStyle::SetSettingText(std::string_view text)
{
    if (Trim(text).empty()) {
        Font.Name = "Arial";
        Font.Size = 10;
        Font.Bold = Font.Italic = Font.Underline = false;
        Background = clWhite;
        return false;
    }
    Shading = NumberOrDefault(Kolom(text, 1, 1), 0);
    Background = NumberOrDefault(Kolom(text, 3, 11), clWhite);
    Font.Size = NumberOrDefault(Kolom(text, 15, 2), 8);
    const std::string_view stijl = Kolom(text, 18, 3);
    Font.Bold = stijl.find('B') != std::string_view::npos;
    Font.Italic = stijl.find('I') != std::string_view::npos;
    Font.Underline = stijl.find('U') != std::string_view::npos;
    Font.Color = NumberOrDefault(Kolom(text, 22, 11), clBlack);
    Font.Name = Trim(Kolom(text, 34, std::string_view::npos));
    return true;
}

int TDocumentStyle::NumberOrDefault(std::string_view text, int def)
{
    const std::string getal = Trim(text);
    if (getal.empty() || getal.find_first_not_of("0123456789-") != std::string::npos)
        return def;
    // "1-2" or "--" passes the character test but is no number: the default, not a failure.
    int waarde = 0;
    const auto [eind, fout] = std::from_chars(getal.data(), getal.data() + getal.size(), waarde);
    if (fout != std::errc() || eind != getal.data() + getal.size())
        return def;
    return waarde;
}

} // namespace halvorin
