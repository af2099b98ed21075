/*
 * Defines the main-window pointer and the default modal run, which owns its dialog from creation
 * to deletion.
 */
#include "forms/main_window_services.h"

#include "forms/dialog_forms.h"

namespace halvorin {

THoofdFormDiensten* HoofdForm = nullptr;

int THoofdFormDiensten::ModaleDialoog(const std::function<THlvDlgForm*(QWidget*)>& maak, void* parameter)
{
    THlvDlgForm* dialoog = nullptr;
    THlvForm* venster = Venster();
    THlvDlgForm::MaakEnToon(dialoog, maak, venster, venster, parameter, true);
    // Read before the delete frees the dialog; a pointer still null gives mrNone.
    const int resultaat = dialoog ? dialoog->ModalResult() : mrNone;
    delete dialoog;
    return resultaat;
}

} // namespace halvorin
