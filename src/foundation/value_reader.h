#pragma once

// The one reading of a user's text as a value of a field that holds one value (an amount, a whole number, a
// percentage, a date, a year). Every road from a text to such a value reads it here: a typed text when the cell
// or field is left, every paste (keys, menus, the edit menu, a drop, a middle-click paste), copy down, the
// currency conversions, the multi-cell dialog, the calculator's result, a date field and an import of one value
// (an amount of the annual-accounts text, XML and workbook imports). A text reads as one value or not at all: two
// values, a word, a decimal comma in a whole number or more digits than the field holds never become a figure;
// the field stays as it was and the note names the text. A text with more decimals than the field holds is
// rounded (half away from zero: the one rounding of what a user enters) and the note says so, on every road
// alike. A clipboard is cut into pieces at its tabs, line ends and every other control character before anything
// is taken out of it, so that the digits of two pieces never run together. Every routine past the reader takes
// its canonical value (TWaardeLezing::Waarde) and nothing else; scripts/check-source keeps it so. Texts are the
// system's Windows-1252 texts.

#include "foundation/value_kinds.h"

#include <cstddef>
#include <string>
#include <vector>

namespace halvorin {

// The kinds of a field that holds one value: amounts, whole numbers, percentages, dates and years.
bool IsWaardeSoort(TvalType soort);

// What a field of one value takes: its kind, its decimals, its own currency sign and how long its value may be.
struct TWaardeVeld {
    TvalType Soort = valExt;
    int Decimalen = 0;      // amounts and percentages only
    int Lengte = 0;         // the most digits of a number's whole part, the most characters of a date; 0: any
    std::string Valuta;     // a currency sign the field shows before its figure (besides the euro sign)
};

enum class TLeesUitkomst {
    Gelezen,      // one value of the kind (or empty)
    GeenWaarde,   // a word, two values, a stray sign or dot, a decimal comma in a whole number
    TeLang,       // more digits (a date: characters) than the field holds
};

struct TWaardeLezing {
    TLeesUitkomst Uitkomst = TLeesUitkomst::GeenWaarde;
    // When read: the value in the form the field's cleaning takes: a number as an optional "-", its digits without
    // grouping and leading zeros, and "," with at most the field's decimals; a date with "-" for its dots; a year
    // as its digits. Empty for an empty (blank) text.
    std::string Waarde;
    // Decimals past the field's were rounded off (half away from zero): the note says so.
    bool Afgerond = false;
    bool Gelezen() const { return Uitkomst == TLeesUitkomst::Gelezen; }
};

// Reads a text as one value of the field. Blanks around the text go; before a number a minus and the euro sign (or
// the field's own sign), or parentheses around it for a negative figure ("(500)"), a "%" after a percentage; a grouping dot stands only between groups of three digits
// ("1.234.567"); one decimal comma. Any other character (a control character among them) makes the text no value.
// Other kinds than the value kinds take the text as it is.
TWaardeLezing LeesWaarde(const std::string& tekst, const TWaardeVeld& veld);

// A piece that a field did not take, and why.
struct TGeweigerdStuk {
    std::string Stuk;
    TvalType Soort = valTekst;
    TLeesUitkomst Uitkomst = TLeesUitkomst::GeenWaarde;
    int Lengte = 0;   // with TeLang: the field's length
};

// A piece that a field took rounded, and the value it became.
struct TAfgerondStuk {
    std::string Stuk;
    std::string Waarde;
    TvalType Soort = valExt;
    int Decimalen = 0;
};

// Why the field does not take the text, in one sentence ("\"1.5\" is geen bedrag."): the warning when a typed text
// is refused says it in the same words as a paste's note.
std::string NietGelezenZin(const TGeweigerdStuk& stuk);
// What was done with the decimals of the text ("\"1.000,50\" is afgerond op hele euro's: 1.001.").
std::string AfgerondZin(const TAfgerondStuk& stuk);

// What a conversion did with a figure that has more decimals than the field holds: the figure as the user saw it,
// what it became and the field's rounding of that ("\"1,5\" is omgerekend tot 3,305565, afgerond op een heel
// getal: 3."). Trailing zeros of the converted figure go.
std::string OmgerekendZin(const std::string& stuk, std::string omgerekend, const std::string& waarde, TvalType soort,
                          int decimalen);

// The sentences of a paste's note: the pieces that were not taken, grouped by kind and reason, the pieces that were
// rounded, then those past the first of a block pasted into a field of one value (overige names some of them,
// overigeAantal counts them all when there are more than named). Each piece is named once, quoted and cut when
// long; past the first few only their number is given. Empty when there is nothing to say.
std::string NietOvergenomenNotitie(const std::vector<TGeweigerdStuk>& geweigerd,
                                   const std::vector<std::string>& overige,
                                   const std::vector<TAfgerondStuk>& afgerond = {}, std::size_t overigeAantal = 0);

} // namespace halvorin
