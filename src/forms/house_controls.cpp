#include "forms/house_controls.h"

#include "forms/form_messages.h"
#include "foundation/later_calls.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QLabel>
#include <QWidget>

namespace halvorin {

THuisControl* AlsHuisControl(QWidget* widget)
{
    return dynamic_cast<THuisControl*>(widget);
}

bool PlatformKanFocus(const QWidget* control)
{
    if (!control || control->focusPolicy() == Qt::NoFocus)
        return false;
    const QWidget* venster = control->window();
    return venster->isVisible() && control->isVisibleTo(venster) && control->isEnabled();
}

bool ControlKanFocus(QWidget* control)
{
    if (!control)
        return false;
    if (THuisControl* huis = AlsHuisControl(control); huis && huis->HeeftEigenFocusTest())
        return huis->KanFocus();
    return PlatformKanFocus(control);
}

bool IsVensterControl(QWidget* control)
{
    if (!control || qobject_cast<QLabel*>(control))
        return false;
    if (THuisControl* huis = AlsHuisControl(control)) {
        const THuisRol rol = huis->Rol();
        return rol != THuisRol::CalcLabel && rol != THuisRol::NewLabel && rol != THuisRol::Etiket;
    }
    return true;
}

bool IsZelfUitgeschakeld(const QWidget* control)
{
    // Qt marks a widget switched off by its own setEnabled(false) with WA_ForceDisabled.
    return control && control->testAttribute(Qt::WA_ForceDisabled);
}

int ComponentIndex(QWidget* control)
{
    QObject* ouder = control ? control->parent() : nullptr;
    return ouder ? static_cast<int>(ouder->children().indexOf(control)) : 0;
}

namespace {

// The focus handed on by Tab or Shift+Tab in a posted step: the window is marked as moved through with the keys,
// as Qt marks it for a Tab it handles itself. The style draws a control's focus only in such a window, and the
// control the user tabbed to would otherwise show nothing.
void GeefTabFocus(QWidget* w, bool vorige)
{
    w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    w->setFocus(vorige ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void VolgendeControl(QWidget* control, bool vorige)
{
    QWidget* venster = control->window();
    // The focus went elsewhere in the window before this step ran (a click brought it back to the control the
    // user works in): the control has no focus left to hand on.
    if (QWidget* focus = QApplication::focusWidget();
        focus && focus->window() == venster && focus != control && !control->isAncestorOf(focus))
        return;
    QWidget* w = control;
    for (;;) {
        w = vorige ? w->previousInFocusChain() : w->nextInFocusChain();
        if (!w || w == control)
            return;
        if (w->isWindow() || control->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(venster)
            && w->window() == venster)
            break;
    }
    GeefTabFocus(w, vorige);
}

} // namespace

void PostVolgendeControl(QWidget* control, bool vorige)
{
    if (!control)
        return;
    Straks(control, [control, vorige] { VolgendeControl(control, vorige); });
}

void MeldControlBetreden(QWidget* control)
{
    if (!HuidigForm || !control)
        return;
    TVensterBericht bericht(WM_CONTROLBETREDEN, reinterpret_cast<qintptr>(control), 0);
    QCoreApplication::sendEvent(HuidigForm.data(), &bericht);
}

void VolgendeDialoogControl(QWidget* control, bool vorige)
{
    if (!control)
        return;
    Straks(control->window(), [bron = QPointer<QWidget>(control), vorige] {
        if (!bron)
            return;
        QWidget* venster = bron->window();
        QWidget* start = QApplication::focusWidget();
        if (!start || start->window() != venster)
            start = bron.data();
        QWidget* w = start;
        for (;;) {
            w = vorige ? w->previousInFocusChain() : w->nextInFocusChain();
            if (!w || w == start)
                return;
            // A part of a control hands its focus to the control (a spin box's text field): it is no next one.
            QWidget* ziel = w;
            while (ziel->focusProxy())
                ziel = ziel->focusProxy();
            if (ziel == start || start->isAncestorOf(ziel) || ziel->isAncestorOf(start))
                continue;
            if (ziel->window() == venster && (ziel->focusPolicy() & Qt::TabFocus) && ziel->isVisibleTo(venster)
                && ziel->isEnabled()) {
                GeefTabFocus(ziel, vorige);
                return;
            }
        }
    });
}

} // namespace halvorin
