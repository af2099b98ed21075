#pragma once

// The sort state of a database grid and the ORDER BY clause built from it. The clause is made only of the
// column name the grid hands over (a column of the grid itself) or the sort text its owner maps that name to
// (a constant of the owner's code), with ASC or DESC: nothing read from settings or typed by a user reaches it.

#include <cstdint>
#include <string>

namespace halvorin {

struct TGridSortering {
    // The column the rows are sorted on; empty when unsorted.
    std::string SorteerKolom;
    // " ORDER BY ..." with its leading blank, or empty.
    std::string OrderByTekst;
    // Direction of the last clause built: 1 descending, 2 ascending, 0 none yet.
    std::uint8_t SorteerRichting = 0;
};

// Sorts on the column. sorteerTekst is what the column name maps to: one field or several separated by ",".
// Direction 1 descending, 2 ascending, 0 toggles when the clause already starts with the first field (DESC
// after ASC, ASC otherwise) and starts ascending on another column. Every field gets the same direction. An
// empty sort text clears the clause but still sets SorteerKolom.
void ZetSortering(TGridSortering& sortering, const std::string& kolom, const std::string& sorteerTekst,
                  int richting);

} // namespace halvorin
