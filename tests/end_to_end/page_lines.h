#pragma once

// The lines of the page of the annual accounts that the main window shows, for the tests that click or type on
// them.

#include "profit/ui/winst_grid.h"
#include "screens/ui/annual_accounts_form.h"
#include "shell/ui/main_form.h"

#include <gtest/gtest.h>

#include <string>

namespace halvorin::testing {

// The first grid of lines on the page the main window shows; the test fails when that page has none.
inline void EersteRegelsVanPagina(TXqHoofdForm& hoofd, TWinstGrid*& regels)
{
    auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->Grids(form->NotebookIndex()).empty());
    regels = form->Grids(form->NotebookIndex())[0];
}

// The row of the line with the given variable; the row past the last line when the grid has no such line.
inline int RijVanRegel(TWinstGrid& regels, const std::string& varIdx)
{
    int rij = 0;
    while (regels.GetRowData(rij) && regels.GetRowData(rij)->VarIdx != varIdx)
        ++rij;
    return rij;
}

} // namespace halvorin::testing
