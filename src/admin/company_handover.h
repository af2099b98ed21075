#pragma once

// What the company dialog and its neighbours hand each other for the whole program run: the name-and-address
// record of a return being taken over into the database (ConversieNAW), and the two sub-numbers that the
// company dialog and the sub-numbers dialog pass between them.

#include "shell/naw_record.h"

#include <cstdint>

namespace halvorin {

// The program-wide record, empty at start.
TXQ_NAW& ConversieNAW();
void WisConversieNAW();

// The sub-number to show when the sub-numbers dialog opens (updated to the one shown or stored), and the
// sub-number that dialog created during its last run (0 when none).
struct TSubnummerDoorgifte {
    std::int32_t Huidig = 0;
    std::int32_t NieuwAangemaakt = 0;
};
TSubnummerDoorgifte& SubnummerDoorgifte();

} // namespace halvorin
