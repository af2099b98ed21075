#include "admin/ui/document_list_view.h"

#include "foundation/accents.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTreeWidget>

namespace halvorin {

namespace {

// The list's type-ahead compares the typed letters and the texts of the column in their search form, as every
// search of names does: "o" and "\xF6" both find "\xD6lm\xFChle". Letters typed within the platform's
// interval make one text that is looked for from the current row on; a new text starts at the row after it.
class TDocumentLijst final : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    void keyboardSearch(const QString& zoek) override
    {
        const bool verder = klok_.isValid() && klok_.elapsed() <= QApplication::keyboardInputInterval();
        klok_.start();
        getypt_ = verder ? getypt_ + zoek : zoek;
        const int aantal = topLevelItemCount();
        if (getypt_.isEmpty() || aantal == 0)
            return;
        const std::string gezocht = ZoekVorm(VanQString(getypt_));
        const QModelIndex huidig = currentIndex();
        const int kolom = huidig.isValid() ? huidig.column() : 0;
        const int start = huidig.isValid() ? huidig.row() + (verder ? 0 : 1) : 0;
        for (int i = 0; i < aantal; ++i) {
            QTreeWidgetItem* item = topLevelItem((start + i) % aantal);
            if (ZoekVorm(VanQString(item->text(kolom))).rfind(gezocht, 0) == 0) {
                setCurrentItem(item, kolom);
                scrollToItem(item);
                return;
            }
        }
    }

private:
    QString getypt_;
    QElapsedTimer klok_;
};

} // namespace

QTreeWidget* MaakDocumentLijst(QWidget* ouder, const QStringList& koppen, const std::vector<int>& breedten)
{
    auto* lijst = new TDocumentLijst(ouder);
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
