#include "screens/print_part_hook.h"

namespace halvorin {

namespace {

TDrukOnderdeelHook& Hook()
{
    static TDrukOnderdeelHook hook;
    return hook;
}

} // namespace

void ZetDrukOnderdeel(TDrukOnderdeelHook hook) { Hook() = std::move(hook); }

bool DrukOnderdeel(int onderdeel, bool eerstWissen, bool tonen)
{
    if (!Hook())
        return false;
    Hook()(onderdeel, eerstWissen, tonen);
    return true;
}

} // namespace halvorin
