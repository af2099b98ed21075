/*
 * Keeps two function-local static records, each built at its first use and shared by all callers.
 */
#include "admin/company_handover.h"

namespace halvorin {

TXQ_NAW& ConversieNAW()
{
    static TXQ_NAW record;
    return record;
}

void WisConversieNAW()
{
    ConversieNAW() = TXQ_NAW{};
}

TSubnummerDoorgifte& SubnummerDoorgifte()
{
    static TSubnummerDoorgifte doorgifte;
    return doorgifte;
}

} // namespace halvorin
