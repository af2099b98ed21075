#pragma once

// The workflow's status dialogs joined to the rest of the program: the filing store's writes of the year row,
// the main form's "Uitstel: Aangifte verzonden", and the main form with the open return as the dialogs see it.

namespace halvorin {

class TXqHoofdForm;

void InstalleerWerkstroomKoppelingen();
// The main form becomes the status dialogs' main form for as long as it lives.
void KoppelWerkstroomHoofdForm(TXqHoofdForm& hoofd);

} // namespace halvorin
