#include "admin/ui/personal_client_list_model.h"

#include "foundation/ui/screen_routines_ui.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_set>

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

namespace {

// Above this many runs of rows changed among the rows the view holds, the view is given the list again rather
// than told of each run: each run moves the rows after it once more.
constexpr std::size_t kMeesteRuns = 100;

std::vector<std::string> Sleutels(const std::vector<TKlantenlijstRegel>& regels)
{
    std::vector<std::string> sleutels;
    sleutels.reserve(regels.size());
    for (const TKlantenlijstRegel& r : regels)
        sleutels.push_back(KlantenlijstSleutel(r.Naam));
    return sleutels;
}

// The rows of both lists, each sorted on its keys, in one list sorted the same way: on equal keys the rows of
// `eerst` come first.
std::vector<TKlantenlijstRegel> Samen(std::vector<TKlantenlijstRegel>& eerst,
                                      const std::vector<std::string>& eersteSleutels,
                                      std::vector<TKlantenlijstRegel>& dan,
                                      const std::vector<std::string>& danSleutels)
{
    std::vector<TKlantenlijstRegel> samen;
    samen.reserve(eerst.size() + dan.size());
    std::size_t a = 0, b = 0;
    while (a < eerst.size() || b < dan.size()) {
        if (b == dan.size() || (a < eerst.size() && !(danSleutels[b] < eersteSleutels[a])))
            samen.push_back(std::move(eerst[a++]));
        else
            samen.push_back(std::move(dan[b++]));
    }
    return samen;
}

} // namespace

std::vector<TKlantenlijstRegel> TKlantenlijstModel::NeemRestApart()
{
    const auto begin = regels_.begin() + getoond_;
    std::vector<TKlantenlijstRegel> rest(std::make_move_iterator(begin),
                                         std::make_move_iterator(regels_.end()));
    regels_.erase(begin, regels_.end());
    return rest;
}

void TKlantenlijstModel::Verwijder(const std::vector<std::int32_t>& klanten)
{
    const std::unordered_set<std::int32_t> weg(klanten.begin(), klanten.end());
    const auto isWeg = [&weg](const TKlantenlijstRegel& r) { return weg.contains(r.KlantID); };
    // The rows the view does not hold yet go in one pass; those it holds a run at a time, from the end, so
    // that the rows before a run keep their numbers. A move of every client of the list is one run.
    std::vector<TKlantenlijstRegel> rest = NeemRestApart();
    std::erase_if(rest, isWeg);
    std::vector<std::pair<int, int>> runs; // first row and the row after it
    for (int eind = getoond_; eind > 0;) {
        if (!isWeg(regels_[static_cast<std::size_t>(eind - 1)])) {
            --eind;
            continue;
        }
        int begin = eind - 1;
        while (begin > 0 && isWeg(regels_[static_cast<std::size_t>(begin - 1)]))
            --begin;
        runs.emplace_back(begin, eind);
        eind = begin;
    }
    if (runs.size() > kMeesteRuns) {
        beginResetModel();
        std::erase_if(regels_, isWeg);
        getoond_ = static_cast<int>(regels_.size());
        regels_.insert(regels_.end(), std::make_move_iterator(rest.begin()),
                       std::make_move_iterator(rest.end()));
        endResetModel();
        return;
    }
    for (const auto& [begin, eind] : runs) {
        beginRemoveRows({}, begin, eind - 1);
        regels_.erase(regels_.begin() + begin, regels_.begin() + eind);
        getoond_ -= eind - begin;
        endRemoveRows();
    }
    regels_.insert(regels_.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
}

void TKlantenlijstModel::VoegIn(const TKlantenlijstRegel& regel)
{
    VoegIn(std::vector<TKlantenlijstRegel>{regel});
}

void TKlantenlijstModel::VoegIn(std::vector<TKlantenlijstRegel> regels)
{
    if (regels.empty())
        return;
    // Each key made once, and the new rows sorted on them: one after the other, each would land after the
    // rows that sort equal to it, the new ones before it among them.
    std::vector<std::string> nieuweSleutels = Sleutels(regels);
    {
        std::vector<std::size_t> volgorde(regels.size());
        for (std::size_t i = 0; i < volgorde.size(); ++i)
            volgorde[i] = i;
        std::stable_sort(volgorde.begin(), volgorde.end(),
                         [&](std::size_t a, std::size_t b) { return nieuweSleutels[a] < nieuweSleutels[b]; });
        std::vector<TKlantenlijstRegel> gesorteerd;
        std::vector<std::string> sleutels;
        gesorteerd.reserve(regels.size());
        sleutels.reserve(regels.size());
        for (const std::size_t i : volgorde) {
            gesorteerd.push_back(std::move(regels[i]));
            sleutels.push_back(std::move(nieuweSleutels[i]));
        }
        regels = std::move(gesorteerd);
        nieuweSleutels = std::move(sleutels);
    }
    // A list the view holds whole shows every new row at once; otherwise a row that sorts past the rows the
    // view holds comes with a later page.
    const bool heel = getoond_ == static_cast<int>(regels_.size());
    std::vector<TKlantenlijstRegel> rest = NeemRestApart();
    const std::vector<std::string> sleutels = Sleutels(regels_);
    // Where each new row lands among the rows the view holds, as runs of new rows at one place.
    struct Run {
        std::size_t plek, van, tot; // the held rows before it; its new rows
    };
    std::vector<Run> runs;
    std::size_t n = 0;
    for (; n < regels.size(); ++n) {
        const auto plek = static_cast<std::size_t>(
            std::upper_bound(sleutels.begin(), sleutels.end(), nieuweSleutels[n]) - sleutels.begin());
        if (plek == sleutels.size() && !heel)
            break;
        if (!runs.empty() && runs.back().plek == plek)
            ++runs.back().tot;
        else
            runs.push_back({plek, n, n + 1});
    }
    if (runs.size() > kMeesteRuns) {
        beginResetModel();
        std::vector<TKlantenlijstRegel> nieuw(
            std::make_move_iterator(regels.begin()),
            std::make_move_iterator(regels.begin() + static_cast<std::ptrdiff_t>(n)));
        const std::vector<std::string> nieuwSleutels(nieuweSleutels.begin(),
                                                     nieuweSleutels.begin() + static_cast<std::ptrdiff_t>(n));
        regels_ = Samen(regels_, sleutels, nieuw, nieuwSleutels);
        getoond_ = static_cast<int>(regels_.size());
    } else {
        std::size_t erbij = 0;
        for (const Run& run : runs) {
            const int rij = static_cast<int>(run.plek + erbij);
            beginInsertRows({}, rij, rij + static_cast<int>(run.tot - run.van) - 1);
            regels_.insert(regels_.begin() + rij,
                           std::make_move_iterator(regels.begin() + static_cast<std::ptrdiff_t>(run.van)),
                           std::make_move_iterator(regels.begin() + static_cast<std::ptrdiff_t>(run.tot)));
            getoond_ += static_cast<int>(run.tot - run.van);
            erbij += run.tot - run.van;
            endInsertRows();
        }
    }
    // The other new rows among the rows the view does not hold yet.
    std::vector<TKlantenlijstRegel> laat(
        std::make_move_iterator(regels.begin() + static_cast<std::ptrdiff_t>(n)),
        std::make_move_iterator(regels.end()));
    const std::vector<std::string> laatSleutels(nieuweSleutels.begin() + static_cast<std::ptrdiff_t>(n),
                                                nieuweSleutels.end());
    rest = Samen(rest, Sleutels(rest), laat, laatSleutels);
    regels_.insert(regels_.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    if (runs.size() > kMeesteRuns)
        endResetModel();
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
