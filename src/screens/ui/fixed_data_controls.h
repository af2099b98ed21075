#pragma once

// Small builders that the fixed-data pages and their dialogs share: a one-row entry grid (of the field-kind
// table's kinds where a field has one), a text bound with its capacity in the return, and a labelled row of
// controls in a grid layout.

#include "forms/column_grid_builder.h"

#include <QStringList>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QGridLayout;

namespace halvorin {

TKolomGrid* VeldGrid(QWidget* ouder, const char* naam, std::vector<TKolomOpzet> kolommen);
// A column of a field of the field-kind table (screens/field_kinds.h): its kind, decimals and length, under a heading.
TKolomOpzet TabelKolom(std::string_view veld, const char* kop = "");
// The grid names the table's field of each column (empty for a column outside the table).
TKolomGrid* MetVelden(TKolomGrid* grid, const QStringList& velden);
// A one-cell entry grid of a field of the field-kind table, named after that field.
TKolomGrid* TabelVeldGrid(QWidget* ouder, const char* naam, const char* veld);
void KoppelTekst(int kolom, int rij, TKolomGrid* grid, std::string* veld, std::size_t capaciteit);
// Adds a row to the layout: the label in the first column, the controls side by side in the second.
void VoegRijToe(QGridLayout* laag, QWidget* label, std::initializer_list<QWidget*> controls);

} // namespace halvorin
