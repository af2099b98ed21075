#pragma once

// The status page form joined to the return program: its slot "Algemeen" among the main form's page forms,
// the main form with the open return as the page sees it, and the user choice it opens.

namespace halvorin {

class TXqHoofdForm;

void InstalleerStatusPagina();
// The main form becomes the status page's main window for as long as it lives.
void KoppelStatusPaginaHoofdForm(TXqHoofdForm& hoofd);

} // namespace halvorin
