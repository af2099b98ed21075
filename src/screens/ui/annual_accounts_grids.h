#pragma once

// The profit grids of the annual-accounts section pages, made from the row table: each grid gets its rows'
// numbers, labels, orderings, codes and kind, ready for its page's Laden.

#include <vector>

class QWidget;

namespace halvorin {

struct TJaarstukGrid;
class TWinstGrid;

TWinstGrid* MaakJaarstukGrid(const TJaarstukGrid& definitie, QWidget* ouder);
// The grids of one notebook page ("_Activa 1" ...), in the table's order, placed one under the other.
std::vector<TWinstGrid*> MaakJaarstukGrids(const char* notebookPagina, QWidget* ouder, int links, int boven);

} // namespace halvorin
