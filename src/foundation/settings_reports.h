#pragma once

// How the file, folder, settings and system routines report: through the program's error routine
// (logged, and shown unless only logging is asked), as an error box that is shown but not logged, or as
// a programmer's diagnostic that nothing shows.

#include <string>

namespace halvorin {

void MeldFout(const std::string& melding, bool alleenLoggen = false);
void ToonFoutBox(const std::string& melding, int helpContext = 0);
void MeldDebug(const std::string& melding);

} // namespace halvorin
