/*
 * Keeps the sort state of a grid and rebuilds its ORDER BY clause when a column is chosen. The
 * previous clause doubles as the memory for toggling, so its exact spelling matters to the next
 * call.
 */
#include "admin/db_grid_sorting.h"

#include "foundation/str_types.h"

#include <vector>

namespace halvorin {

namespace {

// The fields of a sort text: split at ",", trimmed, empty ones dropped.
std::vector<std::string> Delen(const std::string& tekst)
{
    std::vector<std::string> woorden;
    SplitsInWoorden(tekst, woorden, ",");
    std::vector<std::string> delen;
    for (const std::string& w : woorden)
        if (std::string deel = Trim(w); !deel.empty())
            delen.push_back(std::move(deel));
    return delen;
}

} // namespace

void ZetSortering(TGridSortering& sortering, const std::string& kolom, const std::string& sorteerTekst,
                  int richting)
{
    sortering.SorteerKolom = kolom;
    const std::vector<std::string> delen = Delen(sorteerTekst);
    if (delen.empty()) {
        // SorteerRichting keeps its old value here, while the cleared clause makes a later toggle
        // start ascending.
        sortering.OrderByTekst.clear();
        return;
    }
    std::string woord;
    if (richting == 1) {
        woord = " DESC";
        sortering.SorteerRichting = 1;
    } else if (richting == 2) {
        woord = " ASC";
        sortering.SorteerRichting = 2;
    } else if (sortering.OrderByTekst.rfind(" ORDER BY " + delen.front(), 0) == 0 &&
               sortering.OrderByTekst.find(" ASC") != std::string::npos) {
        // Toggling "Naam,Plaats" on " ORDER BY Naam ASC, Plaats ASC" lands here and gives " ORDER
        // BY Naam DESC, Plaats DESC".
        woord = " DESC";
        sortering.SorteerRichting = 1;
    } else {
        woord = " ASC";
        sortering.SorteerRichting = 2;
    }
    std::string clausule = " ORDER BY " + delen.front() + woord;
    // The direction word is repeated because in SQL it applies to one field only; a field without
    // it would sort ascending.
    for (std::size_t i = 1; i < delen.size(); ++i)
        clausule += ", " + delen[i] + woord;
    sortering.OrderByTekst = std::move(clausule);
}

} // namespace halvorin
