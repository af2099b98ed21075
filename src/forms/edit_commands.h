#pragma once

// A control that carries out the edit commands itself. The main window's cut, copy, paste and undo go to the
// first such control from the focused widget upwards (the column grid: its cell editor is a child of the
// grid, so the grid is offered them first); other widgets get the platform's own commands.

namespace halvorin {

class TBewerkDoel {
public:
    virtual ~TBewerkDoel() = default;
    // Each answers whether the control handled the command; a command it leaves goes to the focused editor.
    virtual bool KnipSelectie() = 0;
    virtual bool KopieerSelectie() = 0;
    virtual bool PlakKlembord() = 0;
    virtual bool MaakOngedaan() = 0;
    // The column grid answers from the undo list that all grids share.
    virtual bool KanOngedaanMaken() const = 0;
};

} // namespace halvorin
