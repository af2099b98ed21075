#pragma once

// Small builders that the fixed-data pages and their dialogs share: a one-row entry grid, a text bound with
// its capacity in the return, and a labelled row of controls in a grid layout.

#include "forms/column_grid_builder.h"

#include <initializer_list>
#include <string>
#include <vector>

class QGridLayout;

namespace halvorin {

TKolomGrid* VeldGrid(QWidget* ouder, const char* naam, std::vector<TKolomOpzet> kolommen);
void KoppelTekst(int kolom, int rij, TKolomGrid* grid, std::string* veld, std::size_t capaciteit);
// Adds a row to the layout: the label in the first column, the controls side by side in the second.
void VoegRijToe(QGridLayout* laag, QWidget* label, std::initializer_list<QWidget*> controls);

} // namespace halvorin
