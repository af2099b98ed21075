#pragma once

// The column grids of the interest calculators (built by the forms' grid builder) and the modal run of a
// calculator's dialog.

#include "forms/column_grid_builder.h"

#include <functional>
#include <vector>

namespace halvorin {

class THlvDlgForm;

// A calculator's dialog made, run modally over the main window (or on its own without one) and released.
void ToonRekenDialoog(const std::function<THlvDlgForm*(QWidget*)>& maak);
// The same for a dialog with a parameter; its modal result.
int ToonWerkstroomDialoog(const std::function<THlvDlgForm*(QWidget*)>& maak, void* parameter);

} // namespace halvorin
