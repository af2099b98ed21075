#include "foundation/ui/deferred_work.h"

#include "foundation/open_transactions.h"
#include "foundation/ui/window_messages.h"
#include "foundation/user_interaction.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <atomic>
#include <exception>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace halvorin {

namespace {

QEvent::Type KijkType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool Binnen(const QObject* object, const QObject* ouder)
{
    for (const QObject* o = object; o && ouder; o = o->parent())
        if (o == ouder)
            return true;
    return false;
}

bool VanVenster(const QObject* object)
{
    for (const QObject* o = object->parent(); o; o = o->parent())
        if (o->isWidgetType())
            return true;
    return false;
}

// Holds back what the loops of a waiting action deliver, and comes back from the event loop to what waits (its
// own look, a posted message that a waiting action holds back too).
class TUitsteller final : public QObject {
public:
    int diepte = 0;
    const QObject* eigen = nullptr;

    int Wachtend() const
    {
        return static_cast<int>(berichten_.size() + timers_.size()) + (kijkWacht_ ? 1 : 0);
    }

    // Posts the look once; from any thread.
    void Plaats()
    {
        if (!geplaatst_.exchange(true))
            QCoreApplication::postEvent(this, new QEvent(KijkType()));
    }

    void BeginScope()
    {
        ++diepte;
        ZetFilter();
    }
    void EindScope()
    {
        if (--diepte > 0)
            return;
        // What was held is let go from the event loop, so that what follows in the action (its transaction
        // begins, its next wait) is seen first. Until then the timers stay held: a tick is never sent by the
        // program itself, so holding it cannot take a message from a call that waits for its answer.
        naWacht_ = !berichten_.empty() || !timers_.empty() || kijkWacht_;
        ZetFilter();
        if (naWacht_)
            Plaats();
    }

    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        if (diepte == 0 && !naWacht_)
            return false;
        const int type = gebeurtenis->type();
        if (type == QEvent::Timer) {
            auto* timer = qobject_cast<QTimer*>(object);
            if (!timer || !VanVenster(timer) || Binnen(timer, eigen))
                return false;
            for (const QPointer<QTimer>& t : timers_)
                if (t == timer)
                    return true;
            timers_.emplace_back(timer);
            return true;
        }
        if (diepte == 0 || type < QEvent::User || type > QEvent::MaxUser || Binnen(object, eigen))
            return false;
        if (object == this) {
            kijkWacht_ = true;
            geplaatst_ = false;
            return true;
        }
        // Held are the messages it can post again as they are: the window messages and bare events. Another kind
        // (a grid's step to a cell, with data of its own) starts no work and goes through.
        std::unique_ptr<QEvent> kopie;
        if (typeid(*gebeurtenis) == typeid(TVensterBericht)) {
            const auto& b = static_cast<const TVensterBericht&>(*gebeurtenis);
            kopie = std::make_unique<TVensterBericht>(b.Bericht(), b.WParam(), b.LParam());
        } else if (typeid(*gebeurtenis) == typeid(QEvent)) {
            kopie = std::make_unique<QEvent>(gebeurtenis->type());
        } else {
            return false;
        }
        berichten_.push_back({object, std::move(kopie)});
        return true;
    }

protected:
    bool event(QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() != KijkType())
            return QObject::event(gebeurtenis);
        geplaatst_ = false;
        kijkWacht_ = false;
        // Each waiting one on its own: one that fails is told, and the rest still comes.
        for (bool klaar = false; !klaar;) {
            try {
                VoerUitNaTransacties();
                klaar = true;
            } catch (const std::exception& fout) {
                Meld(fout.what());
            } catch (...) {
                Meld("onbekende fout");
            }
        }
        LaatGaan();
        return true;
    }

private:
    struct Bericht {
        QPointer<QObject> ontvanger;
        std::unique_ptr<QEvent> gebeurtenis;
    };

    static void Meld(const std::string& fout)
    {
        try {
            MessageDialog(fout, mtError, mbOKAlleen, 0);
        } catch (...) {
        }
    }

    // Posts again what was held, in its order, once no waiting action runs and no transaction is open; with a
    // transaction open it waits for its end.
    void ZetFilter()
    {
        const bool aan = diepte > 0 || naWacht_;
        if (aan == filterAan_)
            return;
        filterAan_ = aan;
        if (aan)
            QCoreApplication::instance()->installEventFilter(this);
        else
            QCoreApplication::instance()->removeEventFilter(this);
    }

    // What was held goes back to the event loop once the action has ended: at the first moment a loop waits for
    // new events (the program's own loop, or a window's) with no waiting action running and no transaction open.
    // A loop that only works off what is there (an action that lets its window repaint) does not count.
    void LaatGaan()
    {
        if (berichten_.empty() && timers_.empty()) {
            naWacht_ = false;
            ZetFilter();
            return;
        }
        if (!rust_)
            if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(thread()))
                rust_ = connect(d, &QAbstractEventDispatcher::aboutToBlock, this, [this] { BijRust(); });
    }

    void BijRust()
    {
        if (diepte > 0 || OpenTransacties() > 0)
            return;
        disconnect(rust_);
        rust_ = {};
        naWacht_ = false;
        ZetFilter();
        std::vector<Bericht> berichten = std::move(berichten_);
        berichten_.clear();
        std::vector<QPointer<QTimer>> timers = std::move(timers_);
        timers_.clear();
        for (Bericht& b : berichten)
            if (b.ontvanger)
                QCoreApplication::postEvent(b.ontvanger, b.gebeurtenis.release());
        for (const QPointer<QTimer>& t : timers)
            if (t && t->isActive())
                QCoreApplication::postEvent(t, new QTimerEvent(t->timerId()));
    }

    std::vector<Bericht> berichten_;
    std::vector<QPointer<QTimer>> timers_;
    std::atomic<bool> geplaatst_{false};
    bool kijkWacht_ = false;
    QMetaObject::Connection rust_;
    // After the last scope: the timers stay held until what was held is let go.
    bool naWacht_ = false;
    bool filterAan_ = false;
};

TUitsteller& Uitsteller()
{
    // One for the application, made on the screen's thread; it goes with the application.
    static QPointer<TUitsteller> uitsteller;
    if (!uitsteller)
        uitsteller = new TUitsteller;
    if (!uitsteller->parent() && QCoreApplication::instance())
        uitsteller->setParent(QCoreApplication::instance());
    return *uitsteller;
}

void KomTerugNaTransacties()
{
    Uitsteller().Plaats();
}

} // namespace

TWerkWachtOpActie::TWerkWachtOpActie(const QObject* eigen) : vorigEigen_(Uitsteller().eigen)
{
    TUitsteller& u = Uitsteller();
    if (eigen)
        u.eigen = eigen;
    u.BeginScope();
}

TWerkWachtOpActie::~TWerkWachtOpActie()
{
    TUitsteller& u = Uitsteller();
    u.eigen = vorigEigen_;
    u.EindScope();
}

int WachtendWerk()
{
    return Uitsteller().Wachtend();
}

void InstalleerNaTransactieMelder()
{
    Uitsteller();
    ZetNaLaatsteTransactie(&KomTerugNaTransacties);
}

} // namespace halvorin
