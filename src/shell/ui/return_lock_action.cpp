/*
 * Chooses the look of the lock command and carries it out. The first function maps two flags to
 * caption and image; the second stops unless the current page's active control may be left, then
 * unlocks or locks through the main form and re-initialises the page.
 */
#include "shell/ui/return_lock_action.h"

#include "forms/main_window.h"
#include "forms/page_forms.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/user_interaction.h"

#include <QApplication>

namespace halvorin {

TVergrendelActieStand kqVergrendelAangifteUpdate(bool aangifteOpen, bool alleenLezen)
{
    if (aangifteOpen && alleenLezen)
        return {true, "Ontgrendelen aangifte", 6};
    return {aangifteOpen, "Vergrendelen aangifte", 5};
}

void kqVergrendelAangifteExecute(THlvHoofdForm& hoofd)
{
    THlvSubForm* pagina = hoofd.HuidigeSubForm();
    if (!pagina || !pagina->VerlaatControlOk())
        return;
    pagina->UpdateVerzoek();
    if (hoofd.AlleenLezen()) {
        if (hoofd.Vergrendelstatus == 1) {
            MessageDialog("Deze aangifte is uitgenomen en kan niet worden ontgrendeld.\r\n"
                          "Uitgenomen aangiften kunnen worden vrijgegeven in het\r\n"
                          "menu Instellingen onderdeel Vrijgeven aangiften en jaarstukken.",
                          mtWarning, Knop(mbOK), 0);
            return;
        }
        LaatSchermBij();
        hoofd.Ontgrendel();
    } else {
        // Recalculated and marked as changed first, because Vergrendel comes last and takes the
        // return as it then is.
        hoofd.Calchoofdform();
        Gewijzigd = true;
        hoofd.Vergrendel();
    }
    LaatSchermBij();
    // Asked for again instead of reusing pagina, since the current page may differ by now.
    if (THlvSubForm* huidig = hoofd.HuidigeSubForm())
        huidig->HerInit(true);
}

} // namespace halvorin
