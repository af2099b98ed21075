/*
 * Keeps the list from button to label and text row, which Register fills and Find and VanForm
 * search by button pointer. A destroyed button turns its QPointer null; the searches pass over
 * such a link and the next Register erases it.
 */
#include "screens/ui/own_text_links.h"

#include <algorithm>

namespace halvorin {

void TBtLinkMgr::Register(QWidget* button, QWidget* label, int extra, int row)
{
    links_.erase(std::remove_if(links_.begin(), links_.end(), [](const TBtLinkRec& r) { return !r.Button; }),
                 links_.end());
    for (const auto& rec : links_)
        if (rec.Button == button)
            return;
    links_.push_back({button, label, extra, row});
}

bool TBtLinkMgr::Find(const QWidget* button, QWidget*& label, int& row) const
{
    for (const auto& rec : links_) {
        if (rec.Button && rec.Button == button) {
            label = rec.Label;
            row = rec.Row;
            return true;
        }
    }
    return false;
}

// The results point into links_ itself: a later Register may move or erase the records, so use
// them before registering again.
std::vector<const TBtLinkRec*> TBtLinkMgr::VanForm(const QWidget* form) const
{
    std::vector<const TBtLinkRec*> uit;
    for (const auto& rec : links_)
        if (rec.Button && form && form->isAncestorOf(rec.Button))
            uit.push_back(&rec);
    return uit;
}

TBtLinkMgr& BtLinkMgr()
{
    static TBtLinkMgr mgr;
    return mgr;
}

} // namespace halvorin
