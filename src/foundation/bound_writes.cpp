#include "foundation/bound_writes.h"

namespace halvorin {

namespace {

std::uint64_t gGebonden = 0;

} // namespace

std::uint64_t GebondenWijzigingen()
{
    return gGebonden;
}

void GebondenWaardeGeschreven()
{
    ++gGebonden;
}

} // namespace halvorin
