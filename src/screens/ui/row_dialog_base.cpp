#include "screens/ui/row_dialog_base.h"

#include "forms/variable_binding.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"

#include <QApplication>
#include <QKeyEvent>

namespace halvorin {

void TRegelDlg::Gedeactiveerd()
{
    if (!AangifteAangemaakt())
        return;
    // The page behind registers its own bindings in the shared list when it refreshes. It must not while the user
    // is still in this dialog: while a message or dialog opened over this one (the warning on a refused field) has
    // the activation, and while a field of this dialog that was refused waits for the user's correction (the
    // window system may report the loss of the activation to the warning only after the warning closed, and the
    // dialog comes back without initialising, to keep the refused text). Else the value the user types next would
    // show in the field but never reach the row. The page refreshes at the next deactivation.
    if (QWidget* modaal = QApplication::activeModalWidget(); modaal && modaal != this)
        return;
    const auto houdt = [this](const QWidget* geweigerd) { return geweigerd && isAncestorOf(geweigerd); };
    if (houdt(GeweigerdControl()) || houdt(GeweigerdVeld()))
        return;
    Herbereken();
    if (Achter)
        Achter->HerInit(false);
}

bool TRegelDlg::event(QEvent* gebeurtenis)
{
    const bool deactivering = gebeurtenis->type() == QEvent::WindowDeactivate;
    const bool resultaat = THlvDlgForm::event(gebeurtenis);
    if (deactivering && isVisible())
        VangUitzondering([this] { Gedeactiveerd(); });
    return resultaat;
}

bool TRegelDlg::StapToets(QKeyEvent* toets, QEvent::Type soort, const std::function<void(bool vooruit)>& stap)
{
    if (toets->type() != soort || toets->modifiers() != Qt::NoModifier)
        return false;
    if (toets->key() != Qt::Key_PageUp && toets->key() != Qt::Key_PageDown)
        return false;
    stap(toets->key() == Qt::Key_PageDown);
    return true;
}

} // namespace halvorin
