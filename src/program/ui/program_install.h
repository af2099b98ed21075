#pragma once

// What the return program installs before its main window is made, and what it joins to the main window
// once it exists: the page forms, the dialogs and services of every library. The entry routine calls both;
// the benchmarks and the tests that run the whole program in-process call them too, so they run the program
// as the user gets it.

namespace halvorin {

class TXqHoofdForm;

// Everything but the screen interaction, the login dialog and the file chooser, which the entry routine
// installs itself (tests answer those).
void InstalleerProgramma();

// The slots that need the main window itself.
void KoppelHoofdForm(TXqHoofdForm& hoofd);

} // namespace halvorin
