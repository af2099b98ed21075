#pragma once

// Installs the migration of returns in the running program: the link with the migration tool (when the
// program was started with a migration parameter), the migration manager of the main window and the upload
// of the open return.

#include "online/migration_package.h"

#include <string>

namespace halvorin {

class THlvHoofdForm;

// The migration export's surroundings taken from the main window: its return export, its settings and user.
TMigratieOmgeving MigratieOmgevingVan(THlvHoofdForm& hoofd, bool slave);

// Reads the database password for the migration run from the environment once and removes it there; call
// at start-up before anything else reads the environment.
void LeesMigratieWachtwoordUitOmgeving();

void InstalleerMigratie();
// Lets the next start read the program's arguments anew (tests start several main windows).
void VergeetMigratieParameter();

} // namespace halvorin
