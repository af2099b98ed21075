#include "screens/ui/row_dialog_base.h"

#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"

#include <QApplication>
#include <QKeyEvent>

namespace halvorin {

void TRegelDlg::Gedeactiveerd()
{
    if (!AangifteAangemaakt())
        return;
    // A message or dialog opened over this one (the warning on a refused field) takes the activation only for a
    // moment: the page behind must not take the bindings meanwhile, or the value the user types after the message
    // would show in the field but never reach the row.
    if (QWidget* modaal = QApplication::activeModalWidget(); modaal && modaal != this)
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
