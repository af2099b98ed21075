#pragma once

// What the two lists of return documents share ("Kies aangifte" and "Conversie uit vorig jaar"): the list
// view in report style with check boxes, whole-row selection and clickable titles, and the row of the list
// that each item carries.

#include "admin/return_choice.h"

#include <QStringList>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace halvorin {

// The list view "ListView1" with the column titles and widths.
QTreeWidget* MaakDocumentLijst(QWidget* ouder, const QStringList& koppen, const std::vector<int>& breedten);
// Ties the item to its row (kept by the dialog for the item's life) and back.
void KoppelRij(QTreeWidgetItem* item, TConvDBInfo& rij);
TConvDBInfo* RijVan(QTreeWidgetItem* item);
// The rows of the list in the order shown.
std::vector<const TConvDBInfo*> RijenInLijst(const QTreeWidget* lijst);

} // namespace halvorin
