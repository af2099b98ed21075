#pragma once

// Work handed to the screen's thread to run in a later turn of its event loop, from that thread or from any
// other: a download thread's report, the step that follows the one that runs now. It travels as a posted message
// of the program's own, so that a waiting action (a waiting note, the repaint of a progress) holds it back like
// every other program message until the action has ended.
//
// The program queues its calls only through here. A call queued in Qt's own way (a queued connection, a
// QTimer::singleShot) reaches its receiver as a message that nothing can keep for later, and would run under a
// waiting action; scripts/check-source refuses them in the program's sources.

#include <QEvent>
#include <QPointer>

#include <functional>
#include <memory>

namespace halvorin {

// Runs `werk` on the screen's thread in a later turn of its event loop, unless `context` is gone by then (no
// context: always). With `naMs` above 0 (from the screen's thread only) it runs that many milliseconds later.
void Straks(const QObject* context, std::function<void()> werk, int naMs = 0);

// The message that carries such a call to its receiver (StraksOntvanger), for the screen layer that holds it
// back while an action waits.
class TStraksBericht final : public QEvent {
public:
    TStraksBericht(const QObject* context, std::function<void()> werk);
    static QEvent::Type Soort();

    // The context it was queued with (nullptr when none was given or when it is gone).
    const QObject* Context() const { return context_.data(); }
    bool ContextWeg() const { return metContext_ && !context_; }
    // Takes the call out, for a copy that is posted again later.
    std::unique_ptr<TStraksBericht> Verplaats();
    void Voer();

private:
    QPointer<QObject> context_;
    bool metContext_;
    std::function<void()> werk_;
};

// The object on the screen's thread that runs the calls.
QObject* StraksOntvanger();

} // namespace halvorin
