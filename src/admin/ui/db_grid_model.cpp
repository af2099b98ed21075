#include "admin/ui/db_grid_model.h"

#include "admin/ui/db_grid.h"
#include "database/queries.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QMouseEvent>
#include <QPainter>

namespace halvorin {

THlvDbGridModel::THlvDbGridModel(THlvDbGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

int THlvDbGridModel::rowCount(const QModelIndex& ouder) const
{
    return ouder.isValid() ? 0 : rijen_;
}

int THlvDbGridModel::columnCount(const QModelIndex& ouder) const
{
    return ouder.isValid() ? 0 : static_cast<int>(veldIndex_.size());
}

QVariant THlvDbGridModel::data(const QModelIndex& index, int rol) const
{
    if (rol != Qt::DisplayRole || !index.isValid())
        return {};
    return NaarQString(grid_.CelTekst(index.row(), index.column()));
}

QVariant THlvDbGridModel::headerData(int sectie, Qt::Orientation richting, int rol) const
{
    if (rol != Qt::DisplayRole || richting != Qt::Horizontal)
        return {};
    return NaarQString(grid_.KolomTitel(sectie));
}

void THlvDbGridModel::Vernieuw()
{
    beginResetModel();
    THlvRijenSet* set = grid_.DataSet();
    ado::Recordset* rijen = set && set->Active() ? set->Rijen() : nullptr;
    rijen_ = rijen ? static_cast<int>(rijen->Result().rows.size()) : 0;
    veldIndex_.clear();
    tweelingIndex_.clear();
    for (const TGridKolom& k : grid_.Kolommen()) {
        veldIndex_.push_back(rijen && !k.VeldNaam.empty() ? rijen->Result().ColumnIndex(k.VeldNaam) : -1);
        tweelingIndex_.push_back(rijen && !k.VeldNaam.empty() ? rijen->Result().ColumnIndex(k.VeldNaam + "_A") : -1);
    }
    endResetModel();
}

int THlvDbGridModel::VeldIndex(int kolom) const
{
    return kolom >= 0 && kolom < static_cast<int>(veldIndex_.size()) ? veldIndex_[static_cast<std::size_t>(kolom)]
                                                                       : -1;
}

int THlvDbGridModel::TweelingIndex(int kolom) const
{
    return kolom >= 0 && kolom < static_cast<int>(tweelingIndex_.size())
               ? tweelingIndex_[static_cast<std::size_t>(kolom)]
               : -1;
}

THlvDbGridDelegate::THlvDbGridDelegate(THlvDbGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

void THlvDbGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& optie, const QModelIndex& index) const
{
    painter->save();
    grid_.TekenCel(*painter, optie, index.row(), index.column());
    painter->restore();
}

THlvDbGridKop::THlvDbGridKop(THlvDbGrid& grid) : QHeaderView(Qt::Horizontal, &grid), grid_(grid)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setMinimumSectionSize(0);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMouseTracking(true);
}

void THlvDbGridKop::paintSection(QPainter* painter, const QRect& rect, int sectie) const
{
    if (!rect.isValid())
        return;
    painter->save();
    grid_.DrawHeader(*painter, rect, sectie);
    painter->restore();
}

void THlvDbGridKop::mousePressEvent(QMouseEvent* muis)
{
    muisOmlaag_ = true;
    kolomOnderMuis_ = logicalIndexAt(muis->position().toPoint());
    QHeaderView::mousePressEvent(muis);
    viewport()->update();
}

void THlvDbGridKop::mouseReleaseEvent(QMouseEvent* muis)
{
    QHeaderView::mouseReleaseEvent(muis);
    muisOmlaag_ = false;
    viewport()->update();
}

void THlvDbGridKop::mouseMoveEvent(QMouseEvent* muis)
{
    const int kolom = logicalIndexAt(muis->position().toPoint());
    if (kolom != kolomOnderMuis_) {
        kolomOnderMuis_ = kolom;
        if (muisOmlaag_)
            viewport()->update();
    }
    QHeaderView::mouseMoveEvent(muis);
}

} // namespace halvorin
