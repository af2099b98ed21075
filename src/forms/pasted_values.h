#pragma once

// What a paste gives a cell that holds one value (an amount, a whole number, a percentage, a date, a year): one
// value read from one piece of the clipboard, never the digits of several pieces run together. A piece that does
// not read as a value of the cell's kind ("app" in an amount, "12-3") leaves the cell as it was, and the paste's
// note names it. Text cells take every piece as before. Texts are the system's Windows-1252 texts.

#include "foundation/value_kinds.h"

#include <optional>
#include <string>
#include <vector>

namespace halvorin {

// The kinds of a cell that holds one value: amounts, whole numbers, percentages, dates and years.
bool IsWaardeSoort(TvalType soort);

// A pasted piece read as one value of a value kind, in the form the kind's cleaning takes: blanks around it, a
// euro sign before a number, grouping dots between its digits and a "%" after a percentage go, and the dots
// between the parts of a date become "-". Nothing when the piece does not read as one value of the kind (a word,
// two numbers, a minus between digits). A blank piece reads as the empty value; other kinds take the piece as it is.
std::optional<std::string> GeplakteWaarde(const std::string& stuk, TvalType soort);

// A piece of a paste that a cell did not take because it does not read as the cell's kind.
struct TGeweigerdStuk {
    std::string Stuk;
    TvalType Soort = valTekst;
};

// The sentences of a paste's note for the pieces that were not taken: those that did not read as their cell's
// kind, grouped by kind, then those past the first of a block pasted into a field of one value. Each piece is
// named once, quoted and cut when long; past the first few only their number is given. Empty when there are none.
std::string NietOvergenomenNotitie(const std::vector<TGeweigerdStuk>& geweigerd,
                                   const std::vector<std::string>& overige);

} // namespace halvorin
