#include "admin/ui/document_list_view.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace halvorin {

QTreeWidget* MaakDocumentLijst(QWidget* ouder, const QStringList& koppen, const std::vector<int>& breedten)
{
    auto* lijst = new QTreeWidget(ouder);
    lijst->setObjectName("ListView1");
    lijst->setRootIsDecorated(false);
    lijst->setUniformRowHeights(true);
    lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
    lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lijst->setHeaderLabels(koppen);
    lijst->header()->setSectionsClickable(true);
    lijst->header()->setSortIndicatorShown(false);
    for (std::size_t i = 0; i < breedten.size(); ++i)
        lijst->setColumnWidth(static_cast<int>(i), breedten[i]);
    lijst->setContextMenuPolicy(Qt::CustomContextMenu);
    return lijst;
}

void KoppelRij(QTreeWidgetItem* item, TConvDBInfo& rij)
{
    item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(&rij)));
}

TConvDBInfo* RijVan(QTreeWidgetItem* item)
{
    return item ? static_cast<TConvDBInfo*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

std::vector<const TConvDBInfo*> RijenInLijst(const QTreeWidget* lijst)
{
    std::vector<const TConvDBInfo*> rijen;
    for (int i = 0; i < lijst->topLevelItemCount(); ++i)
        if (const TConvDBInfo* r = RijVan(lijst->topLevelItem(i)))
            rijen.push_back(r);
    return rijen;
}

} // namespace halvorin
