#pragma once

// The rule tables of the checks over the lists, the statement, the tax computation and the annual accounts:
// each rule is a condition, a severity, the page where the user mends it and the text of its warning. A page is
// either a page code or the title of an annual-accounts page, whose code (4000 + its index in the annual
// accounts' page table) is looked up by that title.

#include "filing/return_checker.h"

#include <string>

namespace halvorin {

// The page of a rule: a code, or the title of an annual-accounts page.
struct TControlePagina {
    int Code = 0;
    const char* Titel = nullptr;
    constexpr TControlePagina(int code) : Code(code) {}  // NOLINT: a code stands for its page
    constexpr TControlePagina(const char* titel) : Titel(titel) {}  // NOLINT: a title stands for its page
    int PaginaCode() const;
};

// The code of an annual-accounts page by its title (trailing blanks do not count); raises for a title that
// names no page, which is a fault of the tables.
int JaarstukPaginaCode(const std::string& titel);

// One rule over a subject (a list row, the return): when `Geldt` holds, a warning `Tekst` of severity
// `Ernst` (or `ErnstVan`, when given) on `Pagina`.
template <typename Onderwerp>
struct TToetsRegel {
    int Ernst;
    TControlePagina Pagina;
    bool (*Geldt)(const Onderwerp&);
    std::string (*Tekst)(const Onderwerp&);
    int (*ErnstVan)(const Onderwerp&) = nullptr;
};

// Runs every rule of the table over one subject, in table order.
template <typename Onderwerp, std::size_t N>
void PasToe(TControleRun& run, const TToetsRegel<Onderwerp> (&regels)[N], const Onderwerp& onderwerp)
{
    for (const TToetsRegel<Onderwerp>& r : regels) {
        if (r.Geldt(onderwerp))
            run.AddError(r.ErnstVan ? r.ErnstVan(onderwerp) : r.Ernst, r.Pagina.PaginaCode(), r.Tekst(onderwerp));
    }
}

namespace controle {
// The first character of an answer is "j" in either case.
bool IsJa(const std::string& antwoord);
// Blank after trimming.
bool Leeg(const std::string& tekst);
} // namespace controle

} // namespace halvorin
