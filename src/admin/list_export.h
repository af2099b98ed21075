#pragma once

// The export of a database list to a spreadsheet file (.xlsx): the visible columns under their titles, one row
// per list row; texts as texts, numbers as numbers and dates as dates.

#include "platform/ado/ado_value.h"

#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// The worksheet name of a list caption: every character outside 32-41, 43-46, 48-62, 64-90 and 94-126 goes
// (control characters, "*", "/", "?", "[", "\", "]" and everything above "~"), then the first 31 are kept.
std::string WerkbladNaam(std::string_view caption);

struct TExportKolom {
    std::string Titel;
    bool IsDatum = false;
};

// Writes the workbook to the file, replacing it only once the new one is complete; false with a Dutch reason.
bool SchrijfWerkboek(const std::string& bestand, const std::string& werkblad, const std::vector<TExportKolom>& kolommen,
                     const std::vector<std::vector<ado::Value>>& rijen, std::string& fout);

} // namespace halvorin
