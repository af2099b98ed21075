#include "shell/ui/main_form.h"

#include "forms/dialog_forms.h"

#include <QGuiApplication>

namespace halvorin {

void TXqHoofdForm::VolgApplicatieDeactivering()
{
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState toestand) {
        if (toestand != Qt::ApplicationActive)
            OnApplicationDeactivate();
    });
}

void TXqHoofdForm::OnApplicationDeactivate()
{
    THlvDlgForm* dialoog = ActieveDialoog();
    if (dialoog && !dialoog->Modaal())
        DialoogActief = true;
}

void TXqHoofdForm::Herfocus()
{
    if (!DialoogActief) {
        THlvDbHoofdForm::Herfocus();
        return;
    }
    DialoogActief = false;
    // The dialog is activated and nothing more: its activation gives the keyboard back to the control the user
    // left in it. Focusing the dialog window itself would take the cursor out of that control, so that the next key
    // is lost and the dialog's activation puts the cursor in its first field.
    THlvDlgForm* dialoog = ActieveDialoog();
    if (dialoog && dialoog->isVisible() && dialoog->isEnabled())
        dialoog->activateWindow();
}

} // namespace halvorin
