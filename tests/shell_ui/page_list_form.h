#pragma once

// A page form of the tests with the pages it is given, for main forms whose navigation a test drives.

#include "forms/notebook.h"
#include "forms/page_forms.h"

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

} // namespace halvorin::testing
