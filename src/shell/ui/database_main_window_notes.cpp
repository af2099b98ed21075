// The notes of the open return that the office database holds, attached to their pages.

#include "shell/ui/database_main_window.h"

#include "forms/note_store.h"
#include "forms/page_forms.h"
#include "forms/page_note.h"

#include <algorithm>

namespace halvorin {

// Adds the database's notes to those the base class provides, matching each note to a page by form
// name and page name. Opening and saving notes is left to the base class, and only while the open
// return is not a database document.
void THlvDbHoofdForm::VoorzieVanNotities(const std::string& subFormNaam)
{
    THlvHoofdForm::VoorzieVanNotities(subFormNaam);
    const int aangifteId = AangifteID();
    if (aangifteId <= 0)
        return;
    for (const THlvNotitieRec& notitie : NotitieOpslag().NotitiesVanAangifte(aangifteId, subFormNaam)) {
        THlvSubForm* form = ZoekSubForm(notitie.SubForm);
        if (!form)
            continue;
        const auto& namen = form->PaginaNamen();
        const auto pagina = std::find(namen.begin(), namen.end(), notitie.Pagina);
        // A note whose page name the form does not know is passed over.
        if (pagina == namen.end())
            continue;
        form->ZetNotitiesVanPagina(static_cast<int>(pagina - namen.begin()), RegelsVan(notitie.Tekst));
        // The marking carries at most 255 bytes; the page above got the whole text.
        VoegMarkeringToe({notitie.SubForm, notitie.Pagina, notitie.Tekst.substr(0, 255), notitie.Severity, 0});
    }
}

void THlvDbHoofdForm::OpenNotities()
{
    if (!databaseDocument_)
        THlvHoofdForm::OpenNotities();
}

void THlvDbHoofdForm::BewaarNotities()
{
    if (!databaseDocument_)
        THlvHoofdForm::BewaarNotities();
}

} // namespace halvorin
