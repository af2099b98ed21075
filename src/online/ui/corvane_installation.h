#pragma once

namespace halvorin {

class TCorvaneKantoren;

// Installs the web-service client in the main window's slot: made on first use with the main window's
// settings and the login and settings forms owned by it. The offices come from the given source (the office
// database when none is given); the caller keeps it alive while the main window lives. Also installs the
// client sending of the administration dialogs on that client, and the note behind which every call of the
// web client waits.
void InstalleerCorvaneSync(TCorvaneKantoren* kantoren = nullptr);

} // namespace halvorin
