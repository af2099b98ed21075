#pragma once

// The screen's waiter for statements of the office database server: a statement that the server has not
// answered within a second puts up a modal note that says what the program waits for ("Wachten op antwoord van
// de databaseserver...", or the save it waits for) with a button
// "Annuleren", which gives the connection up (the statement then fails with the message that the server does
// not answer and that nothing was saved).

class QWidget;

namespace halvorin {

// Installs the waiter for every statement of the program.
void InstalleerDatabaseWachtNotitie();

// The note while it is shown (for tests); nullptr otherwise.
QWidget* DatabaseWachtNotitie();

} // namespace halvorin
