#include "foundation/service_slots.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace halvorin {

namespace {

std::vector<const TGemeldeIngang*>& Register()
{
    static std::vector<const TGemeldeIngang*> register_;
    return register_;
}

} // namespace

TGemeldeIngang::TGemeldeIngang(const char* naam) : naam_(naam)
{
    Register().push_back(this);
}

void VoorElkeGemeldeIngang(const TIngangBezoeker& bezoeker)
{
    std::vector<const TGemeldeIngang*> ingangen = Register();
    std::sort(ingangen.begin(), ingangen.end(),
              [](const TGemeldeIngang* a, const TGemeldeIngang* b) { return std::strcmp(a->Naam(), b->Naam()) < 0; });
    for (const TGemeldeIngang* ingang : ingangen)
        ingang->Bezoek(bezoeker);
}

} // namespace halvorin
