#pragma once

// Saving and opening a whole person or company client (client row, address rows and person or company row) for
// the client dialogs. Each save is one transaction; the messages are raised before anything is written.

#include "database/addresses_notes.h"
#include "database/clients.h"

namespace halvorin {

void SavePersoon(HlvKlantenRec& klant, HlvPersonenRec& persoon, HlvAdressenRec& adres);
void SaveBedrijf(HlvKlantenRec& klant, HlvBedrijvenRec& bedrijf, HlvAdressenRec& bezoekAdres,
                 HlvAdressenRec& postAdres);
void OpenPersoon(std::int64_t klantID, HlvKlantenRec& klant, HlvPersonenRec& persoon, HlvAdressenRec& adres);
void OpenBedrijf(std::int64_t klantID, HlvKlantenRec& klant, HlvBedrijvenRec& bedrijf, HlvAdressenRec& bezoekAdres,
                 HlvAdressenRec& postAdres);
bool GetPersoon(std::int64_t klantID, HlvPersonenRec& persoon);
bool GetBedrijf(std::int64_t klantID, HlvBedrijvenRec& bedrijf);

} // namespace halvorin
