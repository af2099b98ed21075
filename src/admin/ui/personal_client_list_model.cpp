#include "admin/ui/personal_client_list_model.h"

#include "foundation/ui/screen_routines_ui.h"

#include <algorithm>
#include <set>

namespace halvorin {

TKlantenlijstModel::TKlantenlijstModel(QObject* ouder) : QAbstractListModel(ouder) {}

void TKlantenlijstModel::Zet(std::vector<TKlantenlijstRegel> regels)
{
    beginResetModel();
    regels_ = std::move(regels);
    // The first page at once: what the list shows first is there before the view asks for it.
    getoond_ = std::min(kPagina, static_cast<int>(regels_.size()));
    endResetModel();
}

void TKlantenlijstModel::Verwijder(const std::vector<std::int32_t>& klanten)
{
    const std::set<std::int32_t> weg(klanten.begin(), klanten.end());
    // From the end, so that the rows before a removed one keep their numbers.
    for (int rij = static_cast<int>(regels_.size()) - 1; rij >= 0; --rij) {
        if (!weg.contains(regels_[static_cast<std::size_t>(rij)].KlantID))
            continue;
        const bool zichtbaar = rij < getoond_;
        if (zichtbaar)
            beginRemoveRows({}, rij, rij);
        regels_.erase(regels_.begin() + rij);
        if (zichtbaar) {
            --getoond_;
            endRemoveRows();
        }
    }
}

void TKlantenlijstModel::VoegIn(const TKlantenlijstRegel& regel)
{
    const std::string sleutel = KlantenlijstSleutel(regel.Naam);
    const auto plek = std::upper_bound(regels_.begin(), regels_.end(), sleutel,
                                       [](const std::string& s, const TKlantenlijstRegel& r) {
                                           return s < KlantenlijstSleutel(r.Naam);
                                       });
    const int rij = static_cast<int>(plek - regels_.begin());
    // A row past what the view was given comes with a later page; one at the end of a fully given list is
    // shown at once.
    const bool zichtbaar = rij < getoond_ || getoond_ == static_cast<int>(regels_.size());
    if (zichtbaar)
        beginInsertRows({}, rij, rij);
    regels_.insert(plek, regel);
    if (zichtbaar) {
        ++getoond_;
        endInsertRows();
    }
}

int TKlantenlijstModel::rowCount(const QModelIndex& ouder) const
{
    return ouder.isValid() ? 0 : getoond_;
}

QVariant TKlantenlijstModel::data(const QModelIndex& index, int rol) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= getoond_)
        return {};
    const TKlantenlijstRegel& r = regels_[static_cast<std::size_t>(index.row())];
    if (rol == Qt::DisplayRole)
        return NaarQString(r.Naam);
    if (rol == Qt::UserRole)
        return r.KlantID;
    return {};
}

Qt::ItemFlags TKlantenlijstModel::flags(const QModelIndex& index) const
{
    // Rows are dragged to the other list; the list itself takes a drop between its rows.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

bool TKlantenlijstModel::canFetchMore(const QModelIndex& ouder) const
{
    return !ouder.isValid() && getoond_ < static_cast<int>(regels_.size());
}

void TKlantenlijstModel::fetchMore(const QModelIndex& ouder)
{
    if (!canFetchMore(ouder))
        return;
    const int erbij = std::min(kPagina, static_cast<int>(regels_.size()) - getoond_);
    beginInsertRows({}, getoond_, getoond_ + erbij - 1);
    getoond_ += erbij;
    endInsertRows();
}

} // namespace halvorin
