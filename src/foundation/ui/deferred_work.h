#pragma once

// Work that waits until the action that runs has ended. An action that waits (a waiting note) or repaints its
// progress inside a transaction runs an event loop of its own; this is the one place that decides what such a
// loop may deliver. It delivers the action's own events only (its note's or progress window's input, repaints,
// its own timers); the rest is held or, for user input elsewhere, refused as a modal window refuses it:
//   - the program's posted messages (events of a type from QEvent::User up: the window messages, bare events and
//     the calls queued through Straks, from any thread);
//   - the ticks of the program's timers (the QTimers of its windows: the automatic save's clock, the
//     connection's look, the other regular looks), and of timers that were held once, until they are let go;
//   - the activation changes of the application (NaActie);
//   - what the user does (a mouse press or release, a key, an input method's text, a shortcut, the wheel, a drop,
//     closing a window) in any window but the action's own: while an action shows progress that is its Stop
//     control only. A release whose press was refused is refused too when it comes after the action, and so are
//     the repeats of a key held since.
// Held work is delivered in the order it came once the action is done: the first time the event loop the action
// was started from waits for new events, with no such loop running, no database transaction open and no window
// opened since (a box shown after the note does not let it go: its own loop is not the program's).
// Qt's own queued calls (QEvent::MetaCall) and its single-shot timers carry nothing that can be posted again, so
// the program does not queue work that way (see foundation/later_calls.h).

#include <QEventLoop>

#include <functional>
#include <initializer_list>
#include <vector>

class QObject;

namespace halvorin {

// While one lives the loops that run deliver only what belongs to `eigen` and what lies inside it (the note
// itself, the loop's own timers). Scopes nest; the innermost one's own objects count. After the last one the
// ticks of the held timers stay held until what was held is let go; every other timer ticks (those of a dialog
// opened after the action, which its own loop needs).
class TWerkWachtOpActie {
public:
    explicit TWerkWachtOpActie(const QObject* eigen = nullptr);
    TWerkWachtOpActie(std::initializer_list<const QObject*> eigen);
    ~TWerkWachtOpActie();
    TWerkWachtOpActie(const TWerkWachtOpActie&) = delete;
    TWerkWachtOpActie& operator=(const TWerkWachtOpActie&) = delete;

private:
    std::vector<const QObject*> vorigEigen_;
};

// The Stop control of the work that runs, for as long as one lives: a turn of the screen inside that work
// (LaatSchermBij without own objects, such as the report engine's while it sends lines) lets a click on it
// through, and of the user's input only that.
class TStopVanWerk {
public:
    explicit TStopVanWerk(const QObject* stop);
    ~TStopVanWerk();
    TStopVanWerk(const TStopVanWerk&) = delete;
    TStopVanWerk& operator=(const TStopVanWerk&) = delete;

private:
    const QObject* vorige_;
};

// The one way the program runs a turn of the event loop inside its own work on the screen's thread: the screen
// repaints and lays out, and of the user's input only what is for `eigen` (a Stop button, the note of a wait)
// comes through; the program's posted messages, its window timers and input elsewhere wait or are refused, as
// under a waiting action. No own objects: the Stop control of the work that runs (TStopVanWerk), else those of
// the action it runs in, else none.
void LaatSchermBij(std::initializer_list<const QObject*> eigen = {},
                   QEventLoop::ProcessEventsFlags vlaggen = QEventLoop::AllEvents);

// Runs `werk` now when no action waits and nothing is held, else holds it with the rest (for what Qt tells
// directly rather than as a message, such as the application's activation). `context` gone: it does not run.
void NaActie(const QObject* context, std::function<void()> werk);

// The program's end: what is still held is not run (the closing has said and saved what it must, and the
// windows the work was for are going). Each piece dropped is named in the program's log, but one whose receiver
// or context is already gone. Called once the program's event loop has ended.
void LaatVastgehoudenWerkVallen();

// How many releases of a key were refused so far: a window that takes a key as held until its release learns
// by a change that the release it waits for will not come.
int GeweigerdeToetsLoslatingen();

// How many held messages and ticks wait now (for tests).
int WachtendWerk();

// Makes the event loop come back to what waits for the end of the database transactions (NaTransacties) once
// the last one has ended, as a posted message of its own: a waiting action holds it back like any other.
void InstalleerNaTransactieMelder();

} // namespace halvorin
