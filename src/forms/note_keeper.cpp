#include "forms/note_keeper.h"

#include "forms/text_input_guard.h"
#include "foundation/later_calls.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace halvorin {

namespace {

// How long after the note a change of activation or focus shows it again.
constexpr int kWachtMs = 1500;

class TNotitieWacht final : public QObject {
public:
    TNotitieWacht(QWidget* bij, const QString& notitie) : QObject(qApp), bij_(bij), notitie_(notitie)
    {
        qApp->installEventFilter(this);
        Straks(this, [this] { deleteLater(); }, kWachtMs);
    }

protected:
    bool eventFilter(QObject* /*object*/, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            // The user acts again: what takes the note away now is his.
            deleteLater();
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The tip goes at this event; it comes back right after it.
            Straks(this, [this] { ToonWeer(); });
            break;
        default:
            break;
        }
        return false;
    }

private:
    void ToonWeer()
    {
        if (!bij_ || !bij_->isVisible() || LaatsteOnbewaarbaarNotitie() != notitie_) {
            deleteLater();
            return;
        }
        if (!QToolTip::isVisible())
            NoemNotitie(bij_, notitie_);
    }

    QPointer<QWidget> bij_;
    QString notitie_;
};

} // namespace

void HoudNotitieVast(QWidget* bij)
{
    const QString notitie = LaatsteOnbewaarbaarNotitie();
    if (!bij || notitie.isEmpty() || !QToolTip::isVisible())
        return;
    new TNotitieWacht(bij, notitie);
}

} // namespace halvorin
