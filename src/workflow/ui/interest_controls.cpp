#include "workflow/ui/interest_controls.h"

#include "forms/dialog_forms.h"
#include "forms/main_window_services.h"

namespace halvorin {

void ToonRekenDialoog(const std::function<THlvDlgForm*(QWidget*)>& maak)
{
    if (HoofdForm) {
        HoofdForm->ModaleDialoog(maak, nullptr);
        return;
    }
    THlvDlgForm* dialoog = nullptr;
    THlvDlgForm::MaakEnToon(dialoog, maak, nullptr, nullptr, nullptr, true);
    delete dialoog;
}

} // namespace halvorin
