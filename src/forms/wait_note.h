#pragma once

// The note a window shows while it waits for an answer from elsewhere (a web service, the database server):
// the window repaints, user input goes to the note only, and its button "Annuleren" gives the wait up. Nothing
// else starts meanwhile: posted program messages and the ticks of the windows' timers wait until the action has
// ended (TWerkWachtOpActie).

#include <QString>

#include <functional>

class QWidget;

namespace halvorin {

struct TWachtNotitie {
    QString naam;   // the note's object name
    QString titel;
    QString tekst;
    int naMs = 0;   // how long the wait runs without user input and without the note, before it shows
    // When set: the text as it is now, read again at each look while the note shows (what it waits for may
    // become known during the wait).
    std::function<QString()> tekstNu = {};
};

// Waits until klaar() holds, with the note up after its time; "Annuleren" (or Escape, or closing the note)
// calls annuleer() once, after which the note says that the wait is being given up. Off the screen's thread
// it checks klaar() without any note.
void WachtMetNotitie(const TWachtNotitie& notitie, const std::function<bool()>& klaar,
                     const std::function<void()>& annuleer);

// The note while it is shown, of the given object name (for tests); nullptr otherwise.
QWidget* GetoondeWachtNotitie(const QString& naam);

} // namespace halvorin
