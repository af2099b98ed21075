#pragma once

// The style objects of the RTF report writer: which currency symbol an amount cell shows, and the three
// report styles (font, size, colours, shading) with their settings text. The layout settings dialog edits
// them; the writer reads them into its font and colour tables and its format codes.
//
// Colours are the window framework's colour integers: red in the low byte, blue in the high byte. A
// negative value names a system colour; it resolves through one fixed table of standard desktop values,
// never through the screen's theme, so that the bytes of a printout do not depend on the desktop.

#include <cstdint>
#include <string>
#include <string_view>

namespace halvorin {

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

struct TRgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The red, green and blue values of a colour; a system colour (negative) through the fixed table (an
// unknown system colour is black).
TRgb KleurNaarRgb(TColor kleur);

// A style's font: name, size in points, bold/italic/underline and colour.
struct TFontInfo {
    std::string Name = "Arial";
    int Size = 8;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor Color = clBlack;
};

// Which currency symbol an amount cell shows. Symbol kinds: 1 guilder, 2 euro, 3 none, 0 not yet chosen.
// Amounts of a return kept in a functional currency use the first kind (no symbol), euro amounts the
// second.
class TCurrencyInfo {
public:
    int FirstKind = 0;
    int SecondKind = 0;
    bool ShowSymbol = true;
    bool SymbolAsCharacter = true;

    // FirstKind 2 (euro) or 1 (guilder); SecondKind 3 (none) with noSecondSymbol, else as FirstKind.
    void SetSymbols(bool euro, bool noSecondSymbol);
    // The symbol text of SecondKind (second set) or FirstKind: guilder " \x83" or " f", euro " \x80 " or
    // " E", none two blanks, 0 empty.
    std::string GetSymbolString(bool second) const;
};

// One of the three report styles. Its settings text keeps the fields at fixed columns:
//   1 shading, 3-13 background, 15-16 font size, 18-20 "B/b", "I/i", "U/u", 22-32 font colour, 34- name,
// separated by ";" in columns 2, 14, 17, 21 and 33; numbers padded on the right with blanks.
class TDocumentStyle {
public:
    explicit TDocumentStyle(int fontNumber) : FontNumber(fontNumber) {}

    int Shading = 0;            // 0 none, 1 light, 2 normal, 3 dark, 4 other colour
    TFontInfo Font;             // Arial 8 black until a setting or default is applied
    int FontNumber;             // the style's number in the RTF font table (6, 7 or 8)
    TColor Background = clWhite;

    std::string GetSettingText() const;
    // False (and Arial 10, plain, white background; font colour and shading kept) for an empty text;
    // otherwise the fields are read from their columns and the result is true.
    bool SetSettingText(std::string_view text);
    // The trimmed text as a number when it is not empty and holds only "0123456789-" and reads as a
    // whole 32-bit number; otherwise the default.
    static int NumberOrDefault(std::string_view text, int def);
};

} // namespace halvorin
