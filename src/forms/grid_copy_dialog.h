#pragma once

// "Bewerken meerdere cellen": a copy of a column grid, laid exactly over it, in which the user selects a block
// of cells to copy, cut or clear. The visible grid shows the display texts; the edit texts of the same cells
// are kept beside it and are what the clipboard receives.

#include "forms/grid_model.h"

#include <QDialog>

#include <string>
#include <vector>

class QTableWidget;

namespace halvorin {

class TKolomGrid;

class TGridCopyDlg : public QDialog {
public:
    // The result of "Wissen", "Knippen", Delete and Ctrl+X: the block is cleared in the grid.
    static constexpr int ResultaatJa = 6;
    // The result of Ctrl+V (and Shift+Insert): the clipboard is pasted in the grid at the selected block's first cell.
    static constexpr int ResultaatPlak = 7;

    explicit TGridCopyDlg(QWidget* eigenaar = nullptr);

    // Copies the grid's cells, sizes and current cell and places the form over the grid.
    void Vul(TKolomGrid& grid);
    QTableWidget* Grid1() const { return grid1_; }
    // The edit text of a cell (grid coordinates).
    const std::string& Grid2(int kolom, int rij) const;
    // The selected block in grid coordinates.
    TGridRect Selectie() const;
    // The selected block's edit texts to the clipboard: cells joined by a tab, each row ended by CR LF.
    void KopieerSelectie();

protected:
    bool eventFilter(QObject* object, QEvent* e) override;

private:
    QTableWidget* grid1_ = nullptr;
    std::vector<std::vector<std::string>> grid2_;   // [row][column]
    int kolommen_ = 0;
};

} // namespace halvorin
