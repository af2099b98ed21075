#pragma once

// The export of the office database's error table as the shell offers it: the file it goes to. The table
// itself, its rows and the export are the data module's (database/error_log.h).

#include <string>

namespace halvorin {

// The fixed name of the export file, in the user's settings folder.
std::string FoutmeldingenExportNaam();

} // namespace halvorin
