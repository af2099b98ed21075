#pragma once

// The help button of a dialog: asks the help viewer for the dialog's help context.

#include "forms/basis_form.h"

namespace halvorin {

inline void VraagHelpContext(QWidget* eigenaar, int context)
{
    THelpAanvraag aanvraag;
    aanvraag.soort = THelpAanvraag::Soort::Context;
    aanvraag.context = context;
    aanvraag.eigenaar = eigenaar;
    VraagHelp(aanvraag);
}

} // namespace halvorin
