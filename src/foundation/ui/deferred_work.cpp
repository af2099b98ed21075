#include "foundation/ui/deferred_work.h"

#include "foundation/error_routine.h"
#include "foundation/later_calls.h"
#include "foundation/log_file.h"
#include "foundation/open_transactions.h"
#include "foundation/ui/window_messages.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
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

// What the user does at a window, decided here for every kind: it comes from the window system (spontaneous),
// for what the program sends itself (a window it closes, a key it hands to a grid's editor) is its own
// business; but an input method's text (a letter with a dead key's accent, a composed word) is the user's
// however it comes, for the input method hands it to the focused widget as a plain event. Presses and releases
// alike: a button clicks on a release, and a page acts on a key's release. A hover is no input; a move with a
// button held is.
bool GebruikersInvoer(const QEvent& gebeurtenis)
{
    switch (gebeurtenis.type()) {
    case QEvent::InputMethod:
        return true;
    case QEvent::MouseMove:
        return gebeurtenis.spontaneous() && static_cast<const QMouseEvent&>(gebeurtenis).buttons() != Qt::NoButton;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return gebeurtenis.spontaneous();
    default:
        return false;
    }
}

// Refuses the user's input: it is done with here, as a modal window refuses it, and goes to no widget around
// the one it was for. A drag is refused by not taking it (nothing can be dropped there), a window's closing by
// not agreeing to it, a touch or a pen by not taking it (what the window system makes of it instead, a mouse
// press, is refused in its turn).
bool Weiger(QEvent& gebeurtenis)
{
    switch (gebeurtenis.type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        gebeurtenis.ignore();
        break;
    default:
        gebeurtenis.accept();
        break;
    }
    return true;
}

// The top-level windows that are modal now.
std::vector<QPointer<QWidget>> ModaleVensters()
{
    std::vector<QPointer<QWidget>> vensters;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal())
            vensters.emplace_back(w);
    return vensters;
}

// An object as the log names it: its class, with its object name when it has one.
std::string Naam(const QObject& object)
{
    std::string naam = object.metaObject()->className();
    if (!object.objectName().isEmpty())
        naam += " " + object.objectName().toStdString();
    return naam;
}

// What a held message would have done, as the log names it; empty for a call whose context is gone.
std::string Soort(const QObject& ontvanger, const QEvent& gebeurtenis)
{
    if (typeid(gebeurtenis) == typeid(TStraksBericht)) {
        const auto& aanroep = static_cast<const TStraksBericht&>(gebeurtenis);
        if (aanroep.ContextWeg())
            return {};
        return aanroep.Context() ? "een uitgestelde aanroep voor " + Naam(*aanroep.Context())
                                 : std::string("een uitgestelde aanroep");
    }
    if (typeid(gebeurtenis) == typeid(TVensterBericht))
        return "venstermelding " + std::to_string(static_cast<const TVensterBericht&>(gebeurtenis).Bericht()) +
               " aan " + Naam(ontvanger);
    return "melding " + std::to_string(static_cast<int>(gebeurtenis.type())) + " aan " + Naam(ontvanger);
}

// A key as the keyboard has it: what the window system names the physical key by (its scan code, else its
// virtual key), not the key's meaning, which changes with Shift between the press and the release ("@" pressed,
// "2" let go once Shift is up). Only without either (an event the program makes itself) the meaning counts.
struct TToets {
    quint32 scanCode = 0;
    quint32 virtueel = 0;
    int betekenis = 0;

    static TToets Van(const QKeyEvent& toets)
    {
        return {toets.nativeScanCode(), toets.nativeVirtualKey(), toets.key()};
    }

    bool Zelfde(const TToets& ander) const
    {
        if (scanCode != 0 && ander.scanCode != 0)
            return scanCode == ander.scanCode;
        if (virtueel != 0 && ander.virtueel != 0)
            return virtueel == ander.virtueel;
        return betekenis == ander.betekenis;
    }
};

// Holds back what the loops of a waiting action deliver, and comes back from the event loop to what waits (its
// own look, a posted message that a waiting action holds back too).
class TUitsteller final : public QObject {
public:
    int diepte = 0;
    std::vector<const QObject*> eigen;

    int Wachtend() const
    {
        return static_cast<int>(berichten_.size() + timers_.size()) + (kijkWacht_ ? 1 : 0);
    }

    bool HoudtVast() const { return diepte > 0 || naWacht_; }

    int GeweigerdeToetsLoslatingen() const { return geweigerdeLoslatingen_; }

    // Posts the look once; from any thread.
    void Plaats()
    {
        if (!geplaatst_.exchange(true))
            QCoreApplication::postEvent(this, new QEvent(KijkType()));
    }

    void BeginScope()
    {
        // The windows that were modal when the first action began: a loop of theirs is where the action came
        // from; a loop of a window opened since is not.
        if (diepte == 0 && !naWacht_) {
            modaalBijBegin_ = ModaleVensters();
            vensterBijBegin_.clear();
            for (QWidget* w : QApplication::topLevelWidgets())
                vensterBijBegin_.emplace_back(w);
        }
        ++diepte;
        ZetFilter();
        // The gate decides before every other filter of the application. The last one installed is asked first,
        // and the gate may have stayed on since before a window was made (held work, a press whose release has
        // not come): that window's key preview would act on a key the work refuses (Esc closing a dialog in the
        // middle of its reading). Installed again, the gate is asked first once more.
        if (filterAan_)
            QCoreApplication::instance()->installEventFilter(this);
    }
    void EindScope()
    {
        if (--diepte > 0)
            return;
        // What was held is let go from the event loop, so that what follows in the action (its transaction
        // begins, its next wait) is seen first. Until then the held timers stay held: a tick is never sent by
        // the program itself, so holding it cannot take a message from a call that waits for its answer.
        naWacht_ = !berichten_.empty() || !timers_.empty() || kijkWacht_;
        ZetFilter();
        if (naWacht_)
            Plaats();
    }

    void Houd(const QObject* context, std::function<void()> werk)
    {
        berichten_.push_back({StraksOntvanger(), std::make_unique<TStraksBericht>(context, std::move(werk))});
    }

    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        const int type = gebeurtenis->type();
        if (type == QEvent::Timer)
            return HoudtVast() && HoudTik(object);
        // A key that makes a shortcut reaches its action (or button) as an event Qt sends itself, past the key's
        // own refusal: it is refused at the action, which is the action's own only when it lies in its windows.
        if (type == QEvent::Shortcut)
            return diepte > 0 && !Eigen(object) && Weiger(*gebeurtenis);
        if (GebruikersInvoer(*gebeurtenis)) {
            // Decided at the widget the input is for; the platform window passes it on to that widget.
            if (object->isWindowType() || !object->isWidgetType())
                return false;
            return WeigertInvoer(*static_cast<QWidget*>(object), *gebeurtenis);
        }
        if (diepte == 0)
            return false;
        if (type < QEvent::User || type > QEvent::MaxUser)
            return false;
        if (object == this) {
            kijkWacht_ = true;
            geplaatst_ = false;
            return true;
        }
        std::unique_ptr<QEvent> kopie;
        if (typeid(*gebeurtenis) == typeid(TStraksBericht)) {
            auto& aanroep = static_cast<TStraksBericht&>(*gebeurtenis);
            if (Eigen(aanroep.Context()))
                return false;
            kopie = aanroep.Verplaats();
        } else if (Eigen(object)) {
            return false;
        } else if (typeid(*gebeurtenis) == typeid(TVensterBericht)) {
            // Held are the messages it can post again as they are: the window messages and bare events.
            // Another kind (a grid's step to a cell, with data of its own) starts no work and goes through.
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

    // At the program's end: everything held is dropped, and named for the log but what has no receiver or
    // context left (it would not have run anyway).
    std::vector<std::string> LaatVallen()
    {
        std::vector<std::string> namen;
        for (const Bericht& b : berichten_)
            if (b.ontvanger)
                if (std::string naam = Soort(*b.ontvanger, *b.gebeurtenis); !naam.empty())
                    namen.push_back(std::move(naam));
        for (const QPointer<QTimer>& t : timers_)
            if (t) {
                std::string naam = "de tik van een timer";
                if (!t->objectName().isEmpty())
                    naam += " " + t->objectName().toStdString();
                if (t->parent())
                    naam += " van " + Naam(*t->parent());
                namen.push_back(std::move(naam));
            }
        berichten_.clear();
        timers_.clear();
        geweigerdeKnoppen_ = Qt::NoButton;
        geweigerdeToetsen_.clear();
        modaalBijBegin_.clear();
        vensterBijBegin_.clear();
        kijkWacht_ = false;
        disconnect(rust_);
        rust_ = {};
        naWacht_ = false;
        ZetFilter();
        return namen;
    }

protected:
    bool event(QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() != KijkType())
            return QObject::event(gebeurtenis);
        geplaatst_ = false;
        kijkWacht_ = false;
        // Each one that waits and fails is told; the rest still comes.
        VoerUitNaTransactiesEnMeld();
        LaatGaan();
        return true;
    }

private:
    struct Bericht {
        QPointer<QObject> ontvanger;
        std::unique_ptr<QEvent> gebeurtenis;
    };

    bool Eigen(const QObject* object) const
    {
        return object && std::any_of(eigen.begin(), eigen.end(),
                                     [object](const QObject* e) { return Binnen(object, e); });
    }

    // The user's input for a widget: refused outside the work's own windows while the work runs, a release too
    // (its press came before the work: a button would click inside it); and a release whose press was refused,
    // or a key held since, is refused whenever it comes, also once the work is over. A widget whose press came
    // through before the work still gets a release that does nothing but end the press (see GeefLosNeutraal).
    bool WeigertInvoer(QWidget& widget, QEvent& gebeurtenis)
    {
        const bool buiten = diepte > 0 && !Eigen(&widget);
        switch (gebeurtenis.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const Qt::MouseButton knop = static_cast<const QMouseEvent&>(gebeurtenis).button();
            geweigerdeKnoppen_.setFlag(knop, buiten);
            ZetFilter();
            break;
        }
        case QEvent::MouseButtonRelease: {
            const Qt::MouseButton knop = static_cast<const QMouseEvent&>(gebeurtenis).button();
            if (geweigerdeKnoppen_.testFlag(knop)) {
                geweigerdeKnoppen_.setFlag(knop, false);
                ZetFilter();
                return Weiger(gebeurtenis);
            }
            if (buiten) {
                Weiger(gebeurtenis);
                GeefLosNeutraal(widget, static_cast<const QMouseEvent&>(gebeurtenis));
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto& toets = static_cast<const QKeyEvent&>(gebeurtenis);
            const TToets fysiek = TToets::Van(toets);
            const auto gehouden = std::find_if(geweigerdeToetsen_.begin(), geweigerdeToetsen_.end(),
                                               [&fysiek](const TToets& t) { return t.Zelfde(fysiek); });
            const bool los = gebeurtenis.type() == QEvent::KeyRelease && !toets.isAutoRepeat();
            const bool nieuweDruk = gebeurtenis.type() == QEvent::KeyPress && !toets.isAutoRepeat();
            if (gehouden != geweigerdeToetsen_.end()) {
                // The key whose press was refused: refused until it is let go, its repeats too. Once the work
                // is over a new press of it shows that its release went elsewhere (the user let go of it in
                // another window): the key is forgotten and the press is the user's next one.
                const bool opnieuw = nieuweDruk && diepte == 0;
                if (los || opnieuw) {
                    geweigerdeToetsen_.erase(gehouden);
                    if (los)
                        ++geweigerdeLoslatingen_;
                    ZetFilter();
                }
                if (opnieuw)
                    break;
                return Weiger(gebeurtenis);
            }
            if (!buiten)
                break;
            if (nieuweDruk)
                geweigerdeToetsen_.push_back(fysiek);
            if (los) {
                ++geweigerdeLoslatingen_;
                Weiger(gebeurtenis);
                GeefLosNeutraal(widget, toets);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return buiten && Weiger(gebeurtenis);
    }

    // A press that came through before the work began ends with its release refused during the work: the widget
    // that took the press gets a release that acts on nothing, so that what it holds down until the release
    // ends now (a spin box's or a scroll bar's arrow repeating its step, a button drawn down, a drag). A button
    // is put up first: its release would click it. The mouse's release lies outside the widget, where it clicks
    // nothing, and goes to no widget around it; the key's release names no key and goes to the widget alone.
    static void GeefLosNeutraal(QWidget& widget, const QMouseEvent& loslaten)
    {
        ZetKnopOp(widget, loslaten);
        const QPointF buiten(-1, -1);
        QMouseEvent neutraal(QEvent::MouseButtonRelease, buiten, widget.mapToGlobal(buiten), loslaten.button(),
                             loslaten.buttons(), loslaten.modifiers());
        const bool doorgeven = !widget.testAttribute(Qt::WA_NoMousePropagation);
        widget.setAttribute(Qt::WA_NoMousePropagation);
        QPointer<QWidget> bewaakt(&widget);
        QCoreApplication::sendEvent(&widget, &neutraal);
        if (bewaakt && doorgeven)
            bewaakt->setAttribute(Qt::WA_NoMousePropagation, false);
    }

    static void GeefLosNeutraal(QWidget& widget, const QKeyEvent& loslaten)
    {
        ZetKnopOp(widget, loslaten);
        QKeyEvent neutraal(QEvent::KeyRelease, Qt::Key_unknown, loslaten.modifiers());
        // Straight to the widget's own handling: past the filters that act on a key's release (a page's keys)
        // and past the windows around it, which would take a release that the widget leaves.
        static_cast<QObject&>(widget).event(&neutraal);
    }

    // A button the user held down before the work began does not click on its refused release, and does not
    // stay down either.
    static void ZetKnopOp(QWidget& widget, const QEvent& loslaten)
    {
        auto* knop = qobject_cast<QAbstractButton*>(&widget);
        if (!knop || !knop->isDown())
            return;
        const bool muis = loslaten.type() == QEvent::MouseButtonRelease
                          && static_cast<const QMouseEvent&>(loslaten).button() == Qt::LeftButton;
        const bool spatie = loslaten.type() == QEvent::KeyRelease
                            && static_cast<const QKeyEvent&>(loslaten).key() == Qt::Key_Space;
        if (muis || spatie)
            knop->setDown(false);
    }

    // The ticks of the program's timers: those of its windows, but for the action's own. A clock goes on
    // ticking while it is held: it is held once. (A timer that is no window's is a waiting loop's own; the
    // program's delayed calls come as messages, see Straks.)
    bool HoudTik(QObject* object)
    {
        auto* timer = qobject_cast<QTimer*>(object);
        if (!timer)
            return false;
        for (const QPointer<QTimer>& t : timers_)
            if (t == timer)
                return true;
        // Once the action is over only the clocks it held wait for their turn; a window opened since (a dialog
        // that tells the outcome, fills its list or closes itself by a timer) has its own ticks.
        if (diepte == 0 || !VanVenster(timer) || Eigen(object))
            return false;
        timers_.emplace_back(timer);
        return true;
    }

    // Whether the object lies in a window made since the action began, or in a modal window that was not modal
    // then (a dialog made before and shown after): not in the program's windows of that moment.
    bool InNieuwVenster(const QObject* object) const
    {
        const QObject* o = object;
        while (o && !o->isWidgetType())
            o = o->parent();
        if (!o)
            return false;
        const QWidget* venster = static_cast<const QWidget*>(o)->window();
        const auto bevat = [venster](const std::vector<QPointer<QWidget>>& lijst) {
            return std::find(lijst.begin(), lijst.end(), venster) != lijst.end();
        };
        return !bevat(vensterBijBegin_) || (venster->isVisible() && venster->isModal() && !bevat(modaalBijBegin_));
    }

    void ZetFilter()
    {
        const bool aan = HoudtVast() || geweigerdeKnoppen_ != Qt::NoButton || !geweigerdeToetsen_.empty();
        if (aan == filterAan_)
            return;
        filterAan_ = aan;
        if (aan)
            QCoreApplication::instance()->installEventFilter(this);
        else
            QCoreApplication::instance()->removeEventFilter(this);
    }

    // What was held goes back to the event loop once the action has ended: at the first moment a loop waits
    // for new events with no waiting action running, no transaction open and no window opened since the
    // action began (the loop the action came from, not a box's shown after it). A loop that only works off
    // what is there (an action that lets its window repaint) does not count.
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

    bool NieuwModaalVenster() const
    {
        for (const QPointer<QWidget>& w : ModaleVensters())
            if (std::find(modaalBijBegin_.begin(), modaalBijBegin_.end(), w) == modaalBijBegin_.end())
                return true;
        return false;
    }

    void BijRust()
    {
        if (diepte > 0 || OpenTransacties() > 0)
            return;
        if (NieuwModaalVenster()) {
            // The loop of a window opened since the action began: of what was held only that window's own goes
            // on (its first update, its clocks); the rest waits for the program's own loop.
            LaatEigenGaan();
            if (!berichten_.empty() || !timers_.empty())
                return;
        }
        disconnect(rust_);
        rust_ = {};
        naWacht_ = false;
        ZetFilter();
        std::vector<Bericht> berichten = std::move(berichten_);
        berichten_.clear();
        std::vector<QPointer<QTimer>> timers = std::move(timers_);
        timers_.clear();
        modaalBijBegin_.clear();
        vensterBijBegin_.clear();
        Post(berichten, timers);
    }

    // Lets go, in the order they came, the held messages and ticks for the windows made since the action began.
    void LaatEigenGaan()
    {
        const auto vanNieuwVenster = [this](const Bericht& b) {
            if (!b.ontvanger)
                return false;
            if (typeid(*b.gebeurtenis) == typeid(TStraksBericht))
                return InNieuwVenster(static_cast<const TStraksBericht&>(*b.gebeurtenis).Context());
            return InNieuwVenster(b.ontvanger.data());
        };
        const auto berichtenWeg = std::stable_partition(berichten_.begin(), berichten_.end(),
                                                        [&](const Bericht& b) { return !vanNieuwVenster(b); });
        std::vector<Bericht> berichten(std::make_move_iterator(berichtenWeg), std::make_move_iterator(berichten_.end()));
        berichten_.erase(berichtenWeg, berichten_.end());
        const auto timersWeg = std::stable_partition(timers_.begin(), timers_.end(), [this](const QPointer<QTimer>& t) {
            return t && !InNieuwVenster(t.data());
        });
        std::vector<QPointer<QTimer>> timers(std::make_move_iterator(timersWeg), std::make_move_iterator(timers_.end()));
        timers_.erase(timersWeg, timers_.end());
        Post(berichten, timers);
    }

    static void Post(std::vector<Bericht>& berichten, const std::vector<QPointer<QTimer>>& timers)
    {
        for (Bericht& b : berichten)
            if (b.ontvanger)
                QCoreApplication::postEvent(b.ontvanger, b.gebeurtenis.release());
        for (const QPointer<QTimer>& t : timers)
            if (t && t->isActive())
                QCoreApplication::postEvent(t, new QTimerEvent(t->timerId()));
    }

    std::vector<Bericht> berichten_;
    std::vector<QPointer<QTimer>> timers_;
    std::vector<QPointer<QWidget>> modaalBijBegin_;
    std::vector<QPointer<QWidget>> vensterBijBegin_;
    std::atomic<bool> geplaatst_{false};
    bool kijkWacht_ = false;
    QMetaObject::Connection rust_;
    // After the last scope: the held timers stay held until what was held is let go.
    bool naWacht_ = false;
    bool filterAan_ = false;
    // The presses refused whose release has not come yet.
    Qt::MouseButtons geweigerdeKnoppen_;
    std::vector<TToets> geweigerdeToetsen_;
    int geweigerdeLoslatingen_ = 0;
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
        u.eigen = {eigen};
    u.BeginScope();
}

TWerkWachtOpActie::TWerkWachtOpActie(std::initializer_list<const QObject*> eigen)
    : vorigEigen_(Uitsteller().eigen)
{
    // A scope without own objects keeps the ones of the scope it lies in.
    std::vector<const QObject*> nieuw;
    for (const QObject* o : eigen)
        if (o)
            nieuw.push_back(o);
    TUitsteller& u = Uitsteller();
    if (!nieuw.empty())
        u.eigen = std::move(nieuw);
    u.BeginScope();
}

TWerkWachtOpActie::~TWerkWachtOpActie()
{
    TUitsteller& u = Uitsteller();
    u.eigen = vorigEigen_;
    u.EindScope();
}

void NaActie(const QObject* context, std::function<void()> werk)
{
    TUitsteller& u = Uitsteller();
    if (u.HoudtVast()) {
        u.Houd(context, std::move(werk));
        return;
    }
    werk();
}

namespace {

QPointer<const QObject>& StopVanWerk()
{
    static QPointer<const QObject> stop;
    return stop;
}

} // namespace

TStopVanWerk::TStopVanWerk(const QObject* stop) : vorige_(StopVanWerk().data())
{
    StopVanWerk() = stop;
}

TStopVanWerk::~TStopVanWerk()
{
    StopVanWerk() = vorige_;
}

void LaatSchermBij(std::initializer_list<const QObject*> eigen, QEventLoop::ProcessEventsFlags vlaggen)
{
    if (eigen.size() == 0 && StopVanWerk()) {
        TWerkWachtOpActie wacht(StopVanWerk().data());
        QCoreApplication::processEvents(vlaggen);
        return;
    }
    TWerkWachtOpActie wacht(eigen);
    QCoreApplication::processEvents(vlaggen);
}

void LaatVastgehoudenWerkVallen()
{
    const std::vector<std::string> namen = Uitsteller().LaatVallen();
    if (namen.empty())
        return;
    TLogFile log(GetLogBestandsNaam(), false);
    log.Schrijf(MaakLogKop());
    for (const std::string& naam : namen)
        log.Schrijf("Niet uitgevoerd bij het afsluiten: " + naam);
    log.Schrijf("");
    log.Sluiten();
}

int GeweigerdeToetsLoslatingen()
{
    return Uitsteller().GeweigerdeToetsLoslatingen();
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
