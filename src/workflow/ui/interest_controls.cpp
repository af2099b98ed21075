#include "workflow/ui/interest_controls.h"

#include "forms/dialog_forms.h"
#include "forms/main_window_services.h"

namespace halvorin {

void ToonRekenDialoog(const std::function<THlvDlgForm*(QWidget*)>& maak)
{
    ToonWerkstroomDialoog(maak, nullptr);
}

int ToonWerkstroomDialoog(const std::function<THlvDlgForm*(QWidget*)>& maak, void* parameter)
{
    if (HoofdForm)
        return HoofdForm->ModaleDialoog(maak, parameter);
    THlvDlgForm* dialoog = nullptr;
    THlvDlgForm::MaakEnToon(dialoog, maak, nullptr, nullptr, parameter, true);
    const int resultaat = dialoog ? dialoog->ModalResult() : mrCancel;
    delete dialoog;
    return resultaat;
}

} // namespace halvorin
