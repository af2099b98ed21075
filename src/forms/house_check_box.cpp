/*
 * Connects a check box to a bound value and to the house rules for keys, focus and locking.
 * ZetWaarde loads a record and remembers its kind, and HaalWaarde writes the state back in that
 * kind. Changes by key or click go on to ControlVerlaten after the new state is set, while loading
 * a value does not report there. The enabled state comes from two sources, the remembered wish and
 * the page's lock, and the lock goes first.
 */
#include "forms/house_check_box.h"

#include "forms/scheme_colours.h"
#include "forms/variable_binding.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QKeyEvent>

namespace halvorin {

THlvCheckBox::THlvCheckBox(QWidget* ouder) : QCheckBox(ouder)
{
    resize(100, 18);
}

THlvCheckBox::THlvCheckBox(const QString& tekst, QWidget* ouder) : QCheckBox(tekst, ouder)
{
    resize(100, 18);
}

void THlvCheckBox::ZetWaarde(const TTypeRec& waarde, int /*kolom*/, int /*rij*/)
{
    if (waarde.Soort == val1KarStr || waarde.Soort == valJN)
        setChecked(waarde.Tekst == "j");
    else if (waarde.Soort == valInt)
        setChecked(waarde.Geheel != 0);
    // Another kind leaves the check mark alone but is still remembered, after which HaalWaarde
    // answers false.
    waardeSoort_ = waarde.Soort;
}

bool THlvCheckBox::HaalWaarde(TTypeRec& waarde, int /*kolom*/, int /*rij*/)
{
    waarde.Soort = waardeSoort_;
    if (waardeSoort_ == val1KarStr || waardeSoort_ == valJN)
        waarde.Tekst = isChecked() ? "j" : "";
    else if (waardeSoort_ == valInt)
        waarde.Geheel = isChecked() ? 1 : 0;
    else
        return false;
    return true;
}

void THlvCheckBox::SetEnabled(bool waarde)
{
    // Remembered even under the lock: SetEnabled(true) on a locked box shows only after
    // ZetAlleenLezen(false).
    onthoudenIngeschakeld_ = waarde;
    if (!slot_)
        setEnabled(waarde);
}

void THlvCheckBox::ZetAlleenLezen(bool waarde)
{
    if (negeerAlleenLezen_)
        return;
    slot_ = waarde;
    setEnabled(waarde ? false : onthoudenIngeschakeld_);
}

void THlvCheckBox::SetNegeerAlleenLezen(bool waarde)
{
    // The lock is released before the flag is set, because ZetAlleenLezen returns at once when the
    // flag is on.
    if (waarde)
        ZetAlleenLezen(false);
    negeerAlleenLezen_ = waarde;
}

void THlvCheckBox::SetStaatOpHlvVlak(bool waarde)
{
    if (waarde == staatOpHlvVlak_)
        return;
    staatOpHlvVlak_ = waarde;
    setAutoFillBackground(waarde);
    QPalette p = palette();
    // The parent's colour is copied at this moment; without a parent the application's default
    // palette supplies it.
    p.setColor(QPalette::Window, waarde ? NaarQColor(KleurAlleenLezen)
                                        : (parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                                          : QPalette().color(QPalette::Window)));
    setPalette(p);
}

void THlvCheckBox::VervangTeksten(const std::function<std::string(const std::string&)>& vervang)
{
    setText(NaarQString(vervang(VanQString(text()))));
}

bool THlvCheckBox::event(QEvent* e)
{
    // The Tab key at the window level: note the direction; Qt's focus step follows.
    if (e->type() == QEvent::KeyPress) {
        // The direction has to be set before the base class handles the key, since that call moves
        // the focus.
        auto* toets = static_cast<QKeyEvent*>(e);
        if (toets->key() == Qt::Key_Tab)
            TabRichting = (toets->modifiers() & Qt::ShiftModifier) ? 2 : 1;
        else if (toets->key() == Qt::Key_Backtab)
            TabRichting = 2;
    }
    return QCheckBox::event(e);
}

void THlvCheckBox::focusInEvent(QFocusEvent* e)
{
    TabRichting = 0;
    MeldControlBetreden(this);
    QCheckBox::focusInEvent(e);
}

void THlvCheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    update();
}

void THlvCheckBox::ZetDoorGebruiker(bool aan)
{
    // Without a change nothing is reported, so typing J on a checked box does not reach the
    // binding.
    if (aan == isChecked())
        return;
    setChecked(aan);
    ControlVerlaten(ItemNr(), this);
}

void THlvCheckBox::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        TabRichting = 1;
        VolgendeDialoogControl(this, false);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        TabRichting = 2;
        VolgendeDialoogControl(this, true);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        TabRichting = 1;
        VolgendeDialoogControl(this, false);
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        ZetDoorGebruiker(false);
        break;
    default:
        // J checks, N unchecks and another visible character such as "+" (43) toggles. The range
        // starts at 33 to leave out the space (32), which QCheckBox toggles itself through
        // nextCheckState; otherwise one press would toggle twice.
        if (e->text().size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const std::string teken = VanQString(e->text());
            const auto c = static_cast<unsigned char>(teken.empty() ? 0 : teken[0]);
            if (c == 'J' || c == 'j')
                ZetDoorGebruiker(true);
            else if (c == 'N' || c == 'n')
                ZetDoorGebruiker(false);
            else if (c >= 33 && c <= 125)
                ZetDoorGebruiker(!isChecked());
        }
        break;
    }
    QCheckBox::keyPressEvent(e);
}

void THlvCheckBox::nextCheckState()
{
    QCheckBox::nextCheckState();
    // Reported after the base class has toggled, so the binding finds the new state.
    ControlVerlaten(ItemNr(), this);
}

} // namespace halvorin
