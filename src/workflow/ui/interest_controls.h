#pragma once

// The column grids of the interest calculators: built in code with their columns, headings and read-only
// state, ready to be bound.

#include "forms/column_grid.h"

#include <functional>
#include <vector>

namespace halvorin {

struct TKolomOpzet {
    TvalType Soort = valTekst;
    const char* Kop = "";
    int Decimalen = 0;
    bool AlleenLezen = false;
    int Breedte = 0;  // characters; 0: the kind's own width
    TValutaDisp Valuta = vdGeen;
};

// A grid of the columns and data rows (rijenZichtbaar of them shown), with a heading row when `kop`.
TKolomGrid* MaakKolomGrid(QWidget* ouder, const char* naam, const std::vector<TKolomOpzet>& kolommen, int rijen,
                          int rijenZichtbaar, bool kop);

class THlvDlgForm;

// A calculator's dialog made, run modally over the main window (or on its own without one) and released.
void ToonRekenDialoog(const std::function<THlvDlgForm*(QWidget*)>& maak);

} // namespace halvorin
