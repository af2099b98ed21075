#pragma once

// Work that waits until the action that runs has ended. An action that waits (the database's waiting note) or
// repaints its progress inside a transaction runs an event loop of its own; nothing that loop delivers may start
// other work under it: no posted program message (the automatic save, a page's follow-up steps) and no tick of
// a program window's timer (the automatic save's clock, the connection's look, the other regular looks). Those
// are held, and delivered in the order they came once the action is done: the first time an event loop waits for
// new events (the program's own loop, back from the action) with no such loop running and no database transaction
// open. User input is the loop's own business (the note is modal).

class QObject;

namespace halvorin {

// While one lives the loops that run hold back the posted messages (events of a type from QEvent::User up: the
// window messages and bare events) and the timer ticks of the QTimers that belong to a window, except for `eigen`
// and what lies inside it (the note itself). Scopes nest. After the last one the ticks stay held until what was
// held is let go.
class TWerkWachtOpActie {
public:
    explicit TWerkWachtOpActie(const QObject* eigen = nullptr);
    ~TWerkWachtOpActie();
    TWerkWachtOpActie(const TWerkWachtOpActie&) = delete;
    TWerkWachtOpActie& operator=(const TWerkWachtOpActie&) = delete;

private:
    const QObject* vorigEigen_;
};

// How many held messages and ticks wait now (for tests).
int WachtendWerk();

// Makes the event loop come back to what waits for the end of the database transactions (NaTransacties) once
// the last one has ended, as a posted message of its own: a waiting action holds it back like any other.
void InstalleerNaTransactieMelder();

} // namespace halvorin
