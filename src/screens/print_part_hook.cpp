/*
 * Keeps one installed callback and hands print requests on to it; true means that the callback
 * ran, not that anything was printed.
 */
#include "screens/print_part_hook.h"
#include "foundation/service_slots.h"

namespace halvorin {

namespace {

HLV_INGANG(TDrukOnderdeelHook, DrukOnderdeelHook);

} // namespace

void ZetDrukOnderdeel(TDrukOnderdeelHook hook) { DrukOnderdeelHook() = std::move(hook); }

bool DrukOnderdeel(int onderdeel, bool eerstWissen, bool tonen)
{
    if (!DrukOnderdeelHook())
        return false;
    DrukOnderdeelHook()(onderdeel, eerstWissen, tonen);
    return true;
}

} // namespace halvorin
