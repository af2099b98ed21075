#pragma once

// The office database's address record (HlvAdressenRec) and the name-and-address checks' record (HlvAdresRec)
// carry the same fields; the client dialogs check one through the other.

#include "database/addresses_notes.h"
#include "foundation/names_addresses.h"

namespace halvorin {

HlvAdresRec NaarNAWAdres(const HlvAdressenRec& adres);
// The address fields (not the ID and dates) back into the database record.
void VanNAWAdres(const HlvAdresRec& nawAdres, HlvAdressenRec& adres);

} // namespace halvorin
