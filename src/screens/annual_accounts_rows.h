#pragma once

// The rows of the profit statement as the annual-accounts pages use them: 140 rows on 39 profit grids,
// taken from the profit component's row chart (profit/profit_row_chart.h), the one source for the grids, the
// imports (rows by code), the checks (labels in messages) and the printouts.

#include "profit/profit_rows.h"

#include <string>
#include <vector>

namespace halvorin {

struct TJaarstukRij {
    int Nr;
    const char* Code;       // "xxx": no import reaches the row
    const char* Ordering;
    const char* Omschrijving;
    const char* EngOmschrijving;
};

struct TJaarstukGrid {
    const char* NotebookPagina;
    const char* Naam;
    TRekeningType Soort;
    std::vector<int> Rijen;   // in grid order
    bool HasDetail;
    bool AlleenFiscaal;
};

const std::vector<TJaarstukRij>& JaarstukRijen();
const std::vector<TJaarstukGrid>& JaarstukGrids();
// The row of that number, or nullptr.
const TJaarstukRij* ZoekJaarstukRij(int nummer);
// The row that an import code reaches, or nullptr ("xxx" reaches none).
const TJaarstukRij* ZoekJaarstukRijOpCode(const std::string& code);
// The grid that holds the row, or nullptr.
const TJaarstukGrid* GridVanRij(int nummer);
// The grid's row text: the Dutch label, "~", the English label.
std::string JaarstukRijTekst(const TJaarstukRij& rij);

} // namespace halvorin
