#include "forms/note_store.h"

namespace halvorin {

namespace {

TNotitieOpslag*& Geinstalleerd()
{
    static TNotitieOpslag* opslag = nullptr;
    return opslag;
}

} // namespace

TNotitieOpslag& NotitieOpslag()
{
    static TNotitieOpslag standaard;
    TNotitieOpslag* opslag = Geinstalleerd();
    return opslag ? *opslag : standaard;
}

TNotitieOpslag* InstalleerNotitieOpslag(TNotitieOpslag* opslag)
{
    TNotitieOpslag* vorige = Geinstalleerd();
    Geinstalleerd() = opslag;
    return vorige;
}

} // namespace halvorin
