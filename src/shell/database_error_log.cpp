/*
 * Builds the CSV path by plain joining, so the folder text must end in a separator.
 */
#include "shell/database_error_log.h"

#include "foundation/settings_folders.h"

namespace halvorin {

std::string FoutmeldingenExportNaam()
{
    return GetInstellingenMap() + "HalvorinFoutmeldingen.csv";
}

} // namespace halvorin
