// The main window with a frame of its own in place of the standard arrangement.

#include "forms/main_window.h"

#include <QMenuBar>
#include <QSplitter>

namespace halvorin {

void THlvHoofdForm::NeemFrameOver(const TFrameDelen& delen)
{
    menuBalk_ = delen.MenuBalk;
    splitter_ = delen.Splitter;
    // Only a move by the user fires this: the tree's width becomes the user's.
    if (splitter_)
        connect(splitter_, &QSplitter::splitterMoved, this, [this](int positie, int) { boomBreedteGebruiker_ = positie; });
    boomPaneel_ = delen.BoomPaneel;
    paginaPaneel_ = delen.PaginaPaneel;
}

void THlvHoofdForm::UpdateActies()
{
    if (OnUpdateActies)
        OnUpdateActies();
}

} // namespace halvorin
