#pragma once

// How the drivers wait for a lock that another session holds, beside what the connection offers.

#include "platform/ado/ado_connection.h"

namespace halvorin::ado {

// The installed waiter (see InstalleerDatabaseWachter); empty for the plain wait.
TDatabaseWachter& DatabaseWachter();

// While set for the calling thread, a statement waits for a lock that another session holds a moment only, then
// fails: for a look from a timer, which tries again at its next turn rather than hold the window. Returns the
// setting before.
bool ZetKortWachten(bool kort);
bool KortWachten();

} // namespace halvorin::ado
