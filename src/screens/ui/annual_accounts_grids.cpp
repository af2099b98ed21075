/*
 * Turns the definitions in the annual accounts table into grid widgets. MaakJaarstukGrids selects
 * the definitions of one notebook page and stacks the grids that MaakJaarstukGrid makes from them.
 */
#include "screens/ui/annual_accounts_grids.h"

#include "profit/ui/winst_grid.h"
#include "screens/annual_accounts_rows.h"

#include <cstring>
#include <string>

namespace halvorin {

TWinstGrid* MaakJaarstukGrid(const TJaarstukGrid& definitie, QWidget* ouder)
{
    auto* grid = new TWinstGrid(ouder);
    grid->setObjectName(QString::fromLatin1(definitie.Naam));
    // Four parallel lists: the same index must mean the same row in each of them.
    std::vector<std::string> teksten, sleutels, orderings, codes;
    for (int nummer : definitie.Rijen) {
        const TJaarstukRij* rij = ZoekJaarstukRij(nummer);
        // An unknown row number is skipped before anything is added, so the lists stay equally
        // long.
        if (!rij) continue;
        teksten.push_back(JaarstukRijTekst(*rij));
        sleutels.push_back(std::to_string(rij->Nr));
        orderings.emplace_back(rij->Ordering);
        codes.emplace_back(rij->Code);
    }
    grid->SetRegelAantal(static_cast<int>(sleutels.size()));
    grid->SetRijTeksten(teksten);
    grid->SetGridVarIdx(sleutels);
    grid->SetOrderings(orderings);
    grid->SetCodes(codes);
    grid->RekeningType = definitie.Soort;
    grid->SetAlleenFiscaal(definitie.AlleenFiscaal);
    grid->SetHasDetail(definitie.HasDetail);
    return grid;
}

std::vector<TWinstGrid*> MaakJaarstukGrids(const char* notebookPagina, QWidget* ouder, int links, int boven)
{
    std::vector<TWinstGrid*> grids;
    int y = boven;
    for (const TJaarstukGrid& definitie : JaarstukGrids()) {
        if (std::strcmp(definitie.NotebookPagina, notebookPagina) != 0) continue;
        TWinstGrid* grid = MaakJaarstukGrid(definitie, ouder);
        grid->move(links, y);
        // The next grid starts 8 pixels below the height of this one: ten rows of 20 pixels move y
        // by 208.
        y += grid->Model().DefaultRowHeight() * static_cast<int>(definitie.Rijen.size()) + 8;
        grids.push_back(grid);
    }
    return grids;
}

} // namespace halvorin
