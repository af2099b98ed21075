/*
 * Keeps grid changes as a bounded stack: Push adds at the back and drops from the front, while Pop
 * and Peek read the back and leave the caller's record untouched when there is nothing.
 */
#include "forms/undo_list.h"

#include "forms/variable_binding.h"

namespace halvorin {

void TUndoList::Push(const TUndoInfo& info)
{
    items_.push_back(info);
    while (Count() > MaxItems)
        items_.pop_front();
}

bool TUndoList::Pop(TUndoInfo& info)
{
    if (items_.empty())
        return false;
    info = std::move(items_.back());
    items_.pop_back();
    return true;
}

bool TUndoList::Peek(TUndoInfo& info) const
{
    if (items_.empty())
        return false;
    info = items_.back();
    return true;
}

bool HeeftBruikbaarOngedaan(const TUndoList& lijst)
{
    TUndoInfo info;
    return lijst.Peek(info) && info.Grid && info.Grid->isVisible() && info.Grid->isEnabled();
}

TUndoList& GedeeldeUndoList()
{
    // The default list goes first, so grids registered under different binding lists still share
    // one history.
    if (StandaardVarList)
        return StandaardVarList->UndoList();
    if (HuidigeVarList)
        return HuidigeVarList->UndoList();
    // Before the form framework starts (a grid on its own): one list all the same.
    static TUndoList los;
    return los;
}

} // namespace halvorin
