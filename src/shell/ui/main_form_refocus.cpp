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
    THlvDlgForm* dialoog = ActieveDialoog();
    if (dialoog && dialoog->isVisible() && dialoog->isEnabled()) {
        dialoog->activateWindow();
        dialoog->setFocus();
    }
}

} // namespace halvorin
