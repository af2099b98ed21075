/*
 * Copies the profit component's row and grid tables into lists of this screen's own types and
 * searches them. Both lists are built on the first call and stay unchanged until the program ends,
 * so the pointers that the searches return keep their value. The searches run from the front and
 * stop at the first match.
 */
#include "screens/annual_accounts_rows.h"

#include "profit/profit_row_chart.h"

#include <iterator>

namespace halvorin {

// The pages take the rows and grids from the profit component's row chart, the one source of the table.
const std::vector<TJaarstukRij>& JaarstukRijen()
{
    static const std::vector<TJaarstukRij> rijen = [] {
        std::vector<TJaarstukRij> uit;
        for (const TWinstRijDefinitie& r : kWinstRijen)
            uit.push_back({r.Nummer, r.Code, r.Ordening, r.Omschrijving, r.EngOmschrijving});
        return uit;
    }();
    return rijen;
}

const std::vector<TJaarstukGrid>& JaarstukGrids()
{
    // The chart gives the rows of a grid as a pointer with a count; the copy turns that range into
    // a vector.
    static const std::vector<TJaarstukGrid> grids = [] {
        std::vector<TJaarstukGrid> uit;
        for (const TWinstGridDefinitie& g : kWinstGrids)
            uit.push_back({g.Pagina, g.Naam, g.Soort, std::vector<int>(g.Rijen, g.Rijen + g.AantalRijen), g.HasDetail,
                           g.AlleenFiscaal});
        return uit;
    }();
    return grids;
}

const TJaarstukRij* ZoekJaarstukRij(int nummer)
{
    for (const TJaarstukRij& rij : JaarstukRijen())
        if (rij.Nr == nummer) return &rij;
    return nullptr;
}

const TJaarstukRij* ZoekJaarstukRijOpCode(const std::string& code)
{
    // Without this test the loop would return the first row marked "xxx".
    if (code == "xxx") return nullptr;
    for (const TJaarstukRij& rij : JaarstukRijen())
        if (code == rij.Code) return &rij;
    return nullptr;
}

const TJaarstukGrid* GridVanRij(int nummer)
{
    for (const TJaarstukGrid& grid : JaarstukGrids())
        for (int r : grid.Rijen)
            if (r == nummer) return &grid;
    return nullptr;
}

std::string JaarstukRijTekst(const TJaarstukRij& rij)
{
    return std::string(rij.Omschrijving) + "~" + rij.EngOmschrijving;
}

} // namespace halvorin
