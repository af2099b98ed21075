#pragma once

// "Excel export" of a database list (Ctrl+E): after the user's yes, the visible columns under their titles go
// into a spreadsheet file in the user's documents folder, named after the list's caption, which the desktop
// then opens; the user is told where the file is.

#include <functional>
#include <string>

namespace halvorin {

class THlvDbLijst;

// True when the file was written. The opener can be replaced for tests (answer 0 when it opened the file).
bool ExporteerLijst(THlvDbLijst& lijst);
std::function<int(const std::string& bestand)>& LijstExportOpener();

} // namespace halvorin
