/*
 * Holds each entry as its own heap copy, so a pointer from GetTocRec survives later additions
 * until Clear.
 */
#include "forms/toc_records.h"

namespace halvorin {

int TTocList::VoegToe(const TTocRec& rec)
{
    items_.push_back(std::make_unique<TTocRec>(rec));
    return Count() - 1;
}

TTocRec* TTocList::GetTocRec(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

} // namespace halvorin
