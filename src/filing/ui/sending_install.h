#pragma once

namespace halvorin {

// Installs at start-up what the main form and its frame reach of the sending dialogs: the environment of
// the sending report (the open return of the main form), the sending-report preferences (kqVerslag), the tax-interest dialog (kqBelastingRente), the
// note-warnings dialog of the frame and the checker's warnings in list mode.
void InstalleerVerzendDialogen();

} // namespace halvorin
