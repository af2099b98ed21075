#include "screens/ui/row_dialog_base.h"

#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"

#include <QKeyEvent>

namespace halvorin {

void TRegelDlg::Gedeactiveerd()
{
    if (!AangifteAangemaakt())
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
