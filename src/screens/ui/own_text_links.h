#pragma once

// The links from the pages' explanation buttons to their heading labels and own-text rows, so that a click
// on a button opens the own-text dialog on the right row. One list for the whole program; a button keeps its
// first link. Buttons that are destroyed drop out of the list.

#include <QPointer>
#include <QWidget>

#include <vector>

namespace halvorin {

struct TBtLinkRec {
    QPointer<QWidget> Button;
    QPointer<QWidget> Label;
    int Extra = -1;
    int Row = 0;
};

class TBtLinkMgr {
public:
    // Adds a link unless the button has one already.
    void Register(QWidget* button, QWidget* label, int extra, int row);
    // The label and row of the button; false when the button has no link.
    bool Find(const QWidget* button, QWidget*& label, int& row) const;
    // The buttons of the given form in the order of their links (for stepping between texts).
    std::vector<const TBtLinkRec*> VanForm(const QWidget* form) const;

private:
    std::vector<TBtLinkRec> links_;
};

TBtLinkMgr& BtLinkMgr();

} // namespace halvorin
