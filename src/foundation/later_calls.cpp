/*
 * Runs a function later from the event loop, optionally tied to a context object whose
 * disappearance cancels it. Straks wraps the function in a TStraksBericht and posts it to one
 * shared receiver, whose event handler calls Voer; a positive delay puts a single-shot timer
 * before that same post.
 */
#include "foundation/later_calls.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <memory>
#include <mutex>
#include <utility>

namespace halvorin {

namespace {

class TStraksOntvanger final : public QObject {
protected:
    bool event(QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() != TStraksBericht::Soort())
            return QObject::event(gebeurtenis);
        static_cast<TStraksBericht*>(gebeurtenis)->Voer();
        return true;
    }
};

} // namespace

TStraksBericht::TStraksBericht(const QObject* context, std::function<void()> werk)
    : QEvent(Soort()), context_(const_cast<QObject*>(context)), metContext_(context != nullptr),
      werk_(std::move(werk))
{
}

QEvent::Type TStraksBericht::Soort()
{
    // Registered once and then kept: a second registration would give another number, and the
    // receiver would no longer recognise the events.
    static const auto soort = static_cast<QEvent::Type>(QEvent::registerEventType());
    return soort;
}

std::unique_ptr<TStraksBericht> TStraksBericht::Verplaats()
{
    // The context is copied afterwards, not passed to the constructor, so that metContext_ carries
    // over as it was instead of being derived again from the pointer.
    auto kopie = std::make_unique<TStraksBericht>(nullptr, std::move(werk_));
    kopie->context_ = context_;
    kopie->metContext_ = metContext_;
    werk_ = nullptr;
    return kopie;
}

void TStraksBericht::Voer()
{
    if (ContextWeg() || !werk_)
        return;
    // Taken out before the call, so a second Voer, even one made from within the work, finds
    // nothing to run.
    const std::function<void()> werk = std::move(werk_);
    werk_ = nullptr;
    werk();
}

QObject* StraksOntvanger()
{
    // One for the program, living on the screen's thread whichever thread asks first.
    static std::mutex slot;
    static QPointer<QObject> ontvanger;
    const std::lock_guard<std::mutex> op(slot);
    if (!ontvanger) {
        auto* nieuw = new TStraksOntvanger;
        // A QObject can only be pushed away from its own thread, which holds here because the
        // calling thread has just made it.
        if (QCoreApplication* app = QCoreApplication::instance(); app && nieuw->thread() != app->thread())
            nieuw->moveToThread(app->thread());
        ontvanger = nieuw;
    }
    return ontvanger.data();
}

void Straks(const QObject* context, std::function<void()> werk, int naMs)
{
    QObject* ontvanger = StraksOntvanger();
    if (naMs <= 0) {
        QCoreApplication::postEvent(ontvanger, new TStraksBericht(context, std::move(werk)));
        return;
    }
    // The clock only posts the call when its time has come: what holds back program messages holds it back.
    auto* klok = new QTimer(ontvanger);
    klok->setSingleShot(true);
    QPointer<QObject> bij(const_cast<QObject*>(context));
    // An empty bij alone can't tell a destroyed context from one never given, hence metContext.
    // The context goes along with the post too, since it may still disappear before delivery.
    QObject::connect(klok, &QTimer::timeout, ontvanger, [klok, bij, metContext = context != nullptr,
                                                         werk = std::move(werk)]() mutable {
        klok->deleteLater();
        if (!metContext || bij)
            QCoreApplication::postEvent(StraksOntvanger(), new TStraksBericht(bij.data(), std::move(werk)));
    });
    klok->start(naMs);
}

} // namespace halvorin
