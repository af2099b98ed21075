#pragma once

// One list of the personal client list dialog as an item model: the rows are kept in their sorted order and
// handed to the view in pages as it scrolls (canFetchMore/fetchMore), so that a list of tens of thousands of
// clients opens without making an item per client. A move takes rows out and puts rows in at their sorted
// place; the rest of the list is left as it is.

#include "admin/personal_client_list.h"

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

namespace halvorin {

class TKlantenlijstModel final : public QAbstractListModel {
public:
    explicit TKlantenlijstModel(QObject* ouder = nullptr);

    // The whole list (sorted as the lists are sorted); the view starts again with its first page.
    void Zet(std::vector<TKlantenlijstRegel> regels);
    const std::vector<TKlantenlijstRegel>& Regels() const { return regels_; }
    // Takes the clients out of the list (those it holds).
    void Verwijder(const std::vector<std::int32_t>& klanten);
    // Puts a client in at its sorted place, after the rows that sort equal to it.
    void VoegIn(const TKlantenlijstRegel& regel);
    // Puts clients in, sorted as the lists are sorted, each as VoegIn puts it in one after the other; the view is
    // told of each run of rows that lands among the rows it holds.
    void VoegIn(std::vector<TKlantenlijstRegel> regels);

    int rowCount(const QModelIndex& ouder = {}) const override;
    QVariant data(const QModelIndex& index, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    bool canFetchMore(const QModelIndex& ouder) const override;
    void fetchMore(const QModelIndex& ouder) override;

    // The rows handed to the view in one page.
    static constexpr int kPagina = 500;

private:
    // The rows past those the view holds, taken apart while the rows it holds change, so that each change there
    // moves only those rows.
    std::vector<TKlantenlijstRegel> NeemRestApart();

    std::vector<TKlantenlijstRegel> regels_;
    int getoond_ = 0;  // rows the view has been given: always a prefix of regels_
};

} // namespace halvorin
