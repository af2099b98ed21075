#pragma once

// How the program shows a stored date to the user outside an entry cell.

#include <string>

namespace halvorin {

// A stored date ("ddmmyyyy") as labels, lists and fields at rest show it: "dd/mm/yyyy" (the display of the
// long-year date kind); empty for no date, and the text as it is when it is not a date.
std::string DatumOpScherm(const std::string& opslag);

} // namespace halvorin
