#pragma once

// Saving and opening a whole person or company client (client row, address rows and person or company row) for
// the client dialogs. Each save is one transaction; the messages are raised before anything is written.

#include "database/addresses_notes.h"
#include "database/clients.h"

#include <string>

namespace halvorin {

void SavePersoon(HlvKlantenRec& klant, HlvPersonenRec& persoon, HlvAdressenRec& adres);
void SaveBedrijf(HlvKlantenRec& klant, HlvBedrijvenRec& bedrijf, HlvAdressenRec& bezoekAdres,
                 HlvAdressenRec& postAdres);
void OpenPersoon(std::int64_t klantID, HlvKlantenRec& klant, HlvPersonenRec& persoon, HlvAdressenRec& adres);
void OpenBedrijf(std::int64_t klantID, HlvKlantenRec& klant, HlvBedrijvenRec& bedrijf, HlvAdressenRec& bezoekAdres,
                 HlvAdressenRec& postAdres);
bool GetPersoon(std::int64_t klantID, HlvPersonenRec& persoon);
bool GetBedrijf(std::int64_t klantID, HlvBedrijvenRec& bedrijf);

// The client row (but for its lock), the company row and its addresses as they stand now, in one text that is
// equal again only while nobody changed them: taken when the wizard hands its client to the return's first save.
std::string NieuweKlantStand(std::int32_t klantID);

// Takes a company client out again that was stored for a new return whose first save is known not stored, so
// that the client and the return land together or not at all: its company row, its addresses that nothing else
// uses, its year rows with their blobs, its VAT year and the current user's links, and the client row itself, in
// one transaction that holds the client's row from its start. Only the wizard's own rows go, each by name: a
// client that someone changed since `stand` (NieuweKlantStand; empty: not known) or that anything else refers to
// (a document, a return record, a sub-company, a sending, another user's link, a filled year row, a colleague's
// lock on it) stays. A login that may not delete clients (staff on a secured database) marks the client row
// deleted instead, as the program deletes a client; its company, addresses and VAT year stay under it.
// Answers whether it was taken out; raises with the database's reason.
bool VerwijderOngebruikteNieuweKlant(std::int32_t klantID, const std::string& stand);

} // namespace halvorin
