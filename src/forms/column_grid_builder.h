#pragma once

// Column grids built in code: their columns, headings and read-only state, sized to their columns and
// shown rows, ready to be bound.

#include "forms/column_grid.h"

#include <vector>

namespace halvorin {

struct TKolomOpzet {
    TvalType Soort = valTekst;
    const char* Kop = "";
    int Decimalen = 0;
    bool AlleenLezen = false;
    int Breedte = 0;  // characters; 0: the kind's own width
};

// A grid of the columns and data rows (rijenZichtbaar of them shown), with a heading row when `kop`.
TKolomGrid* MaakKolomGrid(QWidget* ouder, const char* naam, const std::vector<TKolomOpzet>& kolommen, int rijen,
                          int rijenZichtbaar, bool kop);

} // namespace halvorin
