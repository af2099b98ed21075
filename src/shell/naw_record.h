#pragma once

// The name-and-address data of a return as whole records of the office database (TXQ_NAW): filled from the
// open return's company variables, compared with another record the way a user sees them (case, accents and
// punctuation do not count), and written back into a client's records. The conversion of a file-based return
// keeps one such record for the whole program run (the administration's ConversieNAW), so that the new-return
// wizard and the company dialog start from the converted return's company.

#include "database/addresses_notes.h"
#include "database/clients.h"

#include <cstdint>
#include <string>

namespace halvorin {

struct TAangifteWaarden;
struct TDocumentHeader;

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

// The return's company text element of an element name of the company group; a name outside the group is a
// fault of the calling code (std::logic_error).
int NawIndex(const char* naam);

// Clears the record and fills it from the return's company block: name, fiscal number, telephone, fax,
// e-mail, chamber-of-commerce number, the visiting address, the corporate-income-tax mark (set: the return is
// one), and of the client record the client number, the tax-office code (number), the team and file number
// (text) and the dates the service started and ended. A non-blank postal-address line is split into street, number and addition and takes the
// visiting address's postcode and place; the postal-address flag is then set. The filled flag is left unset.
// A return just read from a file gives its file's header (`kop`): the company name then comes whole from it, as
// BedrijfsnaamUitBestand below takes it.
void VulNAWUitAangifte(const TAangifteWaarden& aangifte, TXQ_NAW& naw, const TDocumentHeader* kop = nullptr);

// The company name a return file holds: its text element keeps only the first 40 characters, while the file's
// header carries the name whole as it was when the file was written. The header's name when the return's
// element is its beginning; otherwise (a file without a header, or one whose header names another company)
// the element as read.
std::string BedrijfsnaamUitBestand(const TAangifteWaarden& aangifte, const TDocumentHeader& kop);

// The text a user reads of a record: name (fiscal number), contact fields, street line, postcode line.
std::string NAWTekst(const TXQ_NAW& naw);

// True when both records hold the same company: the twelve text fields compared after removing accents and
// case and keeping only letters and digits, and the same client-record number. Both texts are always made.
bool VergelijkNAW(const TXQ_NAW& database, const TXQ_NAW& aangifte, std::string& tekstDatabase,
                  std::string& tekstAangifte);

// Writes the record into the client's client, company and address records in one transaction. False, with
// nothing written, when the client or its company record does not exist.
bool SchrijfNAWNaarDatabase(const TXQ_NAW& naw, std::int32_t klantID);

// The live return document of this year of the company client with the fiscal number (tax kind 4) and the
// period; 0 when there is no such client or document.
std::int32_t ZoekAangifteVanKlant(const std::string& fiNummer, std::int32_t periode);

} // namespace halvorin
