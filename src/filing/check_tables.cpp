#include "filing/check_tables.h"

#include "foundation/house_base.h"
#include "foundation/str_types.h"
#include "screens/annual_accounts_pages.h"

#include <map>

namespace halvorin {

int JaarstukPaginaCode(const std::string& titel)
{
    // The named pages of the annual accounts by their titles, built once from the page table.
    static const std::map<std::string, int> codes = [] {
        std::map<std::string, int> m;
        for (const TJaarstukPagina& p : BouwPaginaTabel([](int) { return std::string(); }))
            if (p.RijNr == 0)
                m.emplace(Trim(p.Tekst), p.Code2);
        return m;
    }();
    const auto it = codes.find(Trim(titel));
    if (it == codes.end())
        throw EHlvFouten("JaarstukPaginaCode: onbekende pagina: " + titel);
    return it->second;
}

int TControlePagina::PaginaCode() const { return Titel ? JaarstukPaginaCode(Titel) : Code; }

} // namespace halvorin
