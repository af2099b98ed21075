#pragma once

// The main window's entries of the migration to the web service: the migration manager and the upload (or
// export) of the open return.

#include <string>

namespace halvorin {

class THlvHoofdForm;

// Closes the open return, runs the manager on the tab and opens the return again.
void OpenMigratieManager(THlvHoofdForm& hoofd, int tab);
// Uploads the open return (or writes it in export mode); true when a state was recorded.
bool SyncCorvaneAangifte(THlvHoofdForm& hoofd, const std::string& soort);

} // namespace halvorin
