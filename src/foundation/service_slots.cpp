/*
 * Keeps the list of registered slots and walks it, either to report which ones are filled or to
 * take a snapshot that can be put back later. Slots add themselves from their constructor.
 */
#include "foundation/service_slots.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace halvorin {

namespace {

std::vector<const TGemeldeIngang*>& Register()
{
    // A local static is made on first use, so slots in other source files can register during
    // start-up in whatever order those files are initialised.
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

std::function<void()> BewaarIngangen()
{
    std::vector<std::function<void()>> terug;
    for (const TGemeldeIngang* ingang : Register())
        if (std::function<void()> zet = ingang->Bewaar())
            terug.push_back(std::move(zet));
    return [terug = std::move(terug)] {
        for (const std::function<void()>& zet : terug)
            zet();
    };
}

} // namespace halvorin
