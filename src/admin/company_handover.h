#pragma once

// What the company dialog and its neighbours hand each other for the whole program run: the name-and-address
// record of a return being taken over into the database (ConversieNAW), and the two sub-numbers that the
// company dialog and the sub-numbers dialog pass between them.

#include "database/addresses_notes.h"
#include "database/clients.h"

#include <cstdint>

namespace halvorin {

// The name-and-address data of a return as whole database records, behind a filled flag. The conversion of
// a file-based return and the import fill it and clear it again when they finish; the new-return wizard
// loads a chosen company into it; the company dialog starts from it while it is filled and writes its
// company and address records back into it when it closes.
struct TXQ_NAW {
    bool Gevuld = false;
    HlvBedrijvenRec Bedrijf;
    HlvAdressenRec PostAdres;
    HlvAdressenRec BezoekAdres;
    HlvKlantenRec Klant;
};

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
