#include "printouts/print_parts.h"
#include "printouts/return_form_english.h"

namespace halvorin {

void InstalleerAangifteOnderdeel()
{
    RegistreerAfdrukRapport(0, [](std::vector<std::string>* lines, bool toFile, const TOnderdeelOpdracht&) {
        return std::make_unique<TkxEngAang>(lines, toFile);
    });
}

} // namespace halvorin
