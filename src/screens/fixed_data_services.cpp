/*
 * Holds the installed services object behind one slot and hands out a do-nothing default while the
 * slot is null, so callers need no check.
 */
#include "screens/fixed_data_services.h"
#include "foundation/service_slots.h"

namespace halvorin {

namespace {
HLV_INGANG(TVasteGegevensDiensten*, VasteGegevensIngang, nullptr);
} // namespace

void ZetVasteGegevensDiensten(TVasteGegevensDiensten* diensten) { VasteGegevensIngang() = diensten; }

TVasteGegevensDiensten& VasteGegevensDiensten()
{
    static TVasteGegevensDiensten geen;
    return VasteGegevensIngang() ? *VasteGegevensIngang() : geen;
}

} // namespace halvorin
