#pragma once

// What the return program installs before its main window is made, and what it joins to the main window
// once it exists: the screen interaction, the page forms, the dialogs and services of every library. The entry
// routine calls InstalleerHeleProgramma and KoppelHoofdForm, and BeeindigHeleProgramma at its end; the tests
// that run the whole program in-process call them too, so they run the program as the user gets it.

namespace halvorin {

class TXqHoofdForm;

// What the entry routine installs before it makes the main window: the screen interaction (the messages,
// the progress and busy windows, the system colours) and then InstalleerProgramma.
void InstalleerHeleProgramma();

// Everything but the screen interaction: the services, the dialogs (the login dialog and the file chooser
// among them) and the page forms.
void InstalleerProgramma();

// The slots that need the main window itself.
void KoppelHoofdForm(TXqHoofdForm& hoofd);

// What the entry routine runs when the program ends, once its event loop is over and on every way out after
// InstalleerHeleProgramma: what waited for the end of a transaction (a message, an error-table row) is said and
// written now, since the event loop that would have come back to it is gone. Each entry that fails is told.
// What a waiting action still holds back (a window's message, a timer's tick, a queued call) is dropped, and each
// piece named in the program's log.
void BeeindigHeleProgramma();

} // namespace halvorin
