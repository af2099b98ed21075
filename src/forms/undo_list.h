#pragma once

// The undo list that all column grids share: each entry names a grid, the first cell of a block and the
// block's former text (cells separated by a tab, every line ended by CR LF). Pasting that text back at that
// cell undoes the change. The list keeps the last 20 changes.

#include <QPointer>
#include <QWidget>

#include <deque>
#include <string>

namespace halvorin {

struct TUndoInfo {
    QPointer<QWidget> Grid;   // not owned; a grid that is gone leaves an entry that is never undone
    int Kolom = -1;           // grid coordinates
    int Rij = -1;
    std::string Tekst;
};

class TUndoList {
public:
    static constexpr int MaxItems = 20;

    // Adds at the end; past 20 entries the oldest goes.
    void Push(const TUndoInfo& info);
    // The last entry, removed (false when empty).
    bool Pop(TUndoInfo& info);
    // The last entry, kept (false when empty).
    bool Peek(TUndoInfo& info) const;
    void Leegmaken() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::deque<TUndoInfo> items_;
};

// Whether the list's last entry can be undone: its grid exists and is visible and enabled with all its
// parents.
bool HeeftBruikbaarOngedaan(const TUndoList& lijst);

// The one list of the program: the program-wide binding list's (the current one before that exists).
TUndoList& GedeeldeUndoList();

} // namespace halvorin
