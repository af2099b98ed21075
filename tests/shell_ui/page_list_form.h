#pragma once

// A page form of the tests with the pages it is given, for main forms whose navigation a test drives.

#include "forms/notebook.h"
#include "forms/page_forms.h"
#include "shell/ui/main_form_pages.h"

#include <string>
#include <vector>

namespace halvorin::testing {

class PaginaLijstForm final : public THlvSubForm {
public:
    PaginaLijstForm(QWidget* ouder, const std::vector<std::string>& paginas) : THlvSubForm(ouder)
    {
        auto* nb = new THlvNb(this);
        for (const std::string& p : paginas)
            nb->VoegPaginaToe(p);
    }
};

// The nine page forms of the shell's screen tests: the fixed data with three pages, the annual accounts with
// "Gegevens jaarstuk" and "Balans", every other form with one page of its own.
inline void ZetProefPaginaForms()
{
    for (int slot = 1; slot <= kAantalPaginaForms; ++slot)
        ZetPaginaFormMaker(slot, [slot](QWidget* ouder) -> THlvSubForm* {
            if (slot == 2)
                return new PaginaLijstForm(ouder, {"Vaste gegevens", "Functionele valuta", "Adres en boekjaar"});
            if (slot == 4)
                return new PaginaLijstForm(ouder, {"Gegevens jaarstuk", "Balans"});
            return new PaginaLijstForm(ouder, {"Pagina " + std::to_string(slot)});
        });
}

inline void WisProefPaginaForms()
{
    for (int slot = 1; slot <= kAantalPaginaForms; ++slot)
        ZetPaginaFormMaker(slot, nullptr);
}

} // namespace halvorin::testing
