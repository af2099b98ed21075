#pragma once

// The screen's waiter for the web-service calls: while a call runs on its own thread, the window's events go
// on (it repaints, its timers run); user input waits for the first moments, then a modal note "Wachten op
// antwoord van Corvane..." with a button "Annuleren" appears, which cancels the call.

class QWidget;

namespace halvorin {

// Installs the waiter for every web-service call of the program.
void InstalleerHttpWachtNotitie();

// The note while it is shown (for tests); nullptr otherwise.
QWidget* HttpWachtNotitie();

} // namespace halvorin
