#pragma once

// "Verzendbestand maken": the send-file flow over the open return, with its dialogs. It checks that the
// filing module's store can take a sending, asks the send settings, saves the return, checks it, builds its
// XBRL instance, shows the result in the pre-send dialog and, when the user goes on, places the send file with
// its sending record and report in the store, keeps the run number in the return, records the computed
// assessment and the workflow status, locks the return when asked and shows the filing module.

namespace halvorin {

class TXqHoofdForm;

void kqVerzendBestandNormaalExecute(TXqHoofdForm& hoofd);

// Installs the flow as the main form's "Verzendbestand maken", the pre-send dialog in list mode as the main
// form's warnings (F7), and the main window's settings files as those of the planning settings.
void InstalleerVerzendFlow();

} // namespace halvorin
