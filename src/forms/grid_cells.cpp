#include "forms/grid_cells.h"

#include "forms/grid_model.h"

#include <algorithm>

namespace halvorin {

const std::string& TGridCellen::Tekst(int kolom, int rij) const
{
    static const std::string leeg;
    const TCel* cel = Cel(kolom, rij);
    return cel ? cel->tekst : leeg;
}

void* TGridCellen::Object(int kolom, int rij) const
{
    const TCel* cel = Cel(kolom, rij);
    return cel ? cel->object : nullptr;
}

void TGridCellen::ZetTekst(int kolom, int rij, const std::string& tekst)
{
    if (TCel* cel = Cel(kolom, rij, !tekst.empty()))
        cel->tekst = tekst;
}

void TGridCellen::ZetObject(int kolom, int rij, void* object)
{
    if (TCel* cel = Cel(kolom, rij, object != nullptr))
        cel->object = object;
}

const TGridCellen::TCel* TGridCellen::Cel(int kolom, int rij) const
{
    if (kolom < 0 || rij < 0 || rij >= static_cast<int>(rijen_.size()) || !rijen_[static_cast<std::size_t>(rij)])
        return nullptr;
    const auto& rijCellen = *rijen_[static_cast<std::size_t>(rij)];
    return kolom < static_cast<int>(rijCellen.size()) ? &rijCellen[static_cast<std::size_t>(kolom)] : nullptr;
}

TGridCellen::TCel* TGridCellen::Cel(int kolom, int rij, bool maak)
{
    if (kolom < 0 || rij < 0)
        throw EInvalidGridOperation("Grid index out of range");
    const auto r = static_cast<std::size_t>(rij);
    const auto k = static_cast<std::size_t>(kolom);
    if (r >= rijen_.size()) {
        if (!maak)
            return nullptr;
        rijen_.resize(r + 1);
    }
    if (!rijen_[r]) {
        if (!maak)
            return nullptr;
        rijen_[r] = std::make_unique<std::vector<TCel>>();
    }
    if (k >= rijen_[r]->size()) {
        if (!maak)
            return nullptr;
        rijen_[r]->resize(k + 1);
    }
    return &(*rijen_[r])[k];
}

// ---- row and column views ----

void TKolomGridStrings::Cel(int i, int& kolom, int& rij) const
{
    if (index_ > 0) {
        kolom = i;
        rij = index_ - 1;
    } else {
        kolom = -index_ - 1;
        rij = i;
    }
}

int TKolomGridStrings::Count() const
{
    return index_ > 0 ? grid_.KolomCount() : grid_.RijCount();
}

std::string TKolomGridStrings::Get(int i) const
{
    int kolom = 0, rij = 0;
    Cel(i, kolom, rij);
    return grid_.GetCells(kolom, rij);
}

void TKolomGridStrings::Put(int i, const std::string& tekst)
{
    int kolom = 0, rij = 0;
    Cel(i, kolom, rij);
    grid_.SetCells(kolom, rij, tekst);
}

void* TKolomGridStrings::GetObject(int i) const
{
    int kolom = 0, rij = 0;
    Cel(i, kolom, rij);
    return grid_.GetObjects(kolom, rij);
}

void TKolomGridStrings::PutObject(int i, void* object)
{
    int kolom = 0, rij = 0;
    Cel(i, kolom, rij);
    grid_.SetObjects(kolom, rij, object);
}

int TKolomGridStrings::Add(const std::string& tekst)
{
    for (int i = 0; i < Count(); ++i) {
        if (Get(i).empty()) {
            Put(i, tekst.empty() ? std::string(" ") : tekst);
            return i;
        }
    }
    return -1;
}

void TKolomGridStrings::Clear()
{
    for (int i = 0; i < Count(); ++i) {
        Put(i, "");
        PutObject(i, nullptr);
    }
}

void TKolomGridStrings::Insert(int, const std::string&)
{
    throw EInvalidGridOperation("Cannot insert or delete rows from grid");
}

void TKolomGridStrings::Delete(int)
{
    throw EInvalidGridOperation("Cannot insert or delete rows from grid");
}

void TKolomGridStrings::Assign(const TKolomGridStrings& bron)
{
    struct Update {
        TKolomGridStrings& lijst;
        explicit Update(TKolomGridStrings& l) : lijst(l) { lijst.SetUpdateState(true); }
        ~Update() { lijst.SetUpdateState(false); }
    } update(*this);
    const int aantal = std::min(Count(), bron.Count());
    for (int i = 0; i < aantal; ++i) {
        Put(i, bron.Get(i));
        PutObject(i, bron.GetObject(i));
    }
}

void TKolomGridStrings::Assign(const std::vector<std::string>& bron)
{
    SetUpdateState(true);
    const int aantal = std::min(Count(), static_cast<int>(bron.size()));
    for (int i = 0; i < aantal; ++i) {
        Put(i, bron[static_cast<std::size_t>(i)]);
        PutObject(i, nullptr);
    }
    SetUpdateState(false);
}

} // namespace halvorin
