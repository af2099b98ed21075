#pragma once

// The return checker's surroundings in the running program: the current office, the filing module, the
// report format, the open return's client, status record and workflow, the user, and the main window's note
// warnings. The checker reads them through its environment, installed here at start-up.

namespace halvorin {

void InstalleerControleOmgeving();

} // namespace halvorin
