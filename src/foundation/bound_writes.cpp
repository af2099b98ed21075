#include "foundation/bound_writes.h"

#include <functional>

namespace halvorin {

namespace {

std::uint64_t gGebonden = 0;
std::uint64_t gAangifte = 0;
const char* gGebiedBegin = nullptr;
std::size_t gGebiedGrootte = 0;

bool InAangifteGebied(const void* doel)
{
    if (doel == nullptr || gGebiedBegin == nullptr)
        return false;
    // Compared through std::less, which orders any two pointers, also pointers into different objects.
    const char* p = static_cast<const char*>(doel);
    return !std::less<const char*>()(p, gGebiedBegin) && std::less<const char*>()(p, gGebiedBegin + gGebiedGrootte);
}

} // namespace

std::uint64_t GebondenWijzigingen()
{
    return gGebonden;
}

std::uint64_t GebondenAangifteWijzigingen()
{
    return gAangifte;
}

void GebondenWaardeGeschreven(const void* doel)
{
    if (InAangifteGebied(doel))
        ++gAangifte;
    else
        ++gGebonden;
}

void ZetAangifteWaardenGebied(const void* begin, std::size_t grootte)
{
    gGebiedBegin = static_cast<const char*>(begin);
    gGebiedGrootte = begin != nullptr ? grootte : 0;
}

} // namespace halvorin
