#pragma once

namespace halvorin {

// Installs the main window's small tools: the page tree in the tree panel, the search (F3) with the keyword
// index added to the table of contents at start-up, the page bookmarks kept by the main form, and the savings
// calculator (Ctrl+Shift+F5).
void InstalleerHulpmiddelen();

} // namespace halvorin
