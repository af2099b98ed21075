#include "forms/note_store.h"
#include "foundation/service_slots.h"

namespace halvorin {

namespace {

HLV_INGANG(TNotitieOpslag*, GeinstalleerdeNotitieOpslag, nullptr);

} // namespace

TNotitieOpslag& NotitieOpslag()
{
    static TNotitieOpslag standaard;
    TNotitieOpslag* opslag = GeinstalleerdeNotitieOpslag();
    return opslag ? *opslag : standaard;
}

TNotitieOpslag* InstalleerNotitieOpslag(TNotitieOpslag* opslag)
{
    TNotitieOpslag* vorige = GeinstalleerdeNotitieOpslag();
    GeinstalleerdeNotitieOpslag() = opslag;
    return vorige;
}

} // namespace halvorin
