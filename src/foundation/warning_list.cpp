/*
 * Keeps warnings in the order they were added, each in its own allocation, so a reference from
 * GetWaarschuwing stays valid while the list grows and ends with VrijAlles.
 */
#include "foundation/warning_list.h"

#include <stdexcept>

namespace halvorin {

TWarningList::~TWarningList()
{
    VrijAlles();
}

TWarningListItem& TWarningList::GetWaarschuwing(int index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[static_cast<std::size_t>(index)];
}

const TWarningListItem& TWarningList::GetWaarschuwing(int index) const
{
    // The shared lookup changes nothing, so casting const away only reuses its range check.
    return const_cast<TWarningList*>(this)->GetWaarschuwing(index);
}

void TWarningList::VoegToe(std::int32_t niveau, const std::string& tekst, std::int32_t tocIndex,
                           const std::string& extraTekst, std::int32_t kolom, std::uint8_t vlag,
                           const std::string& linkTekst)
{
    auto item = std::make_unique<TWarningListItem>();
    item->Tekst = tekst;
    item->Niveau = niveau;
    item->TocIndex = tocIndex;
    item->Kolom = kolom;
    item->ExtraTekst = extraTekst;
    item->LinkTekst = linkTekst;
    item->Vlag = vlag;
    items_.push_back(std::move(item));
    // Nothing here sets the flag to true again; emptying the list leaves it as it is.
    if (niveau == FoutNiveau)
        MagDoorgaan = false;
}

void TWarningList::VrijAlles()
{
    while (!items_.empty())
        items_.pop_back();
}

} // namespace halvorin
