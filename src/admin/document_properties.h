#pragma once

// Document properties of one return document: the characters a document name may hold, the flag line, the
// hint on doubled names while the name is edited, the checks on OK, the user history, and storing the new
// name and description with the move to another document group. Dates are formatted here, never through
// program-wide formats.

#include "database/lookups.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

// Space, "!", "#" to ")", "+" to "-", "0" to "9", ";", "=", "@" to "[", "]" to "{", "}", "~".
bool IsDocumentNaamTeken(char c);
std::string AlleenDocumentNaamTekens(const std::string& naam);

// The flag line: 0 deleted, 1 nothing, 2 converted, 3 migrated, else "FLAG = n".
std::string DocumentFlagTekst(std::int32_t flag);
// "dd-mm-yyyy hh:nn" of a change moment; empty for none.
std::string EigenschapDatumTekst(double moment);

// The documents of the record's type with that file name that are live or migrated: their number, and the ID
// of the last one found.
int TelDocumentenMetNaam(const std::string& bestandsnaam, const std::string& soortDocument, std::int32_t& laatsteID);
// The hint beside the name while it is edited; the current hint when the name is unchanged.
std::string DubbelHint(const std::string& naam, const HlvDocumentenRec& rec, const std::string& huidig);
// The hint when the dialog starts: "Komt N x voor" from two documents of the stored name on.
std::string BeginHint(const HlvDocumentenRec& rec);
// The new file name for the name: the allowed characters, trimmed, with the stored name's extension.
std::string NieuweDocumentBestandsnaam(const std::string& naam, const HlvDocumentenRec& rec);
// The warning that refuses OK, empty when the name may be stored.
std::string ControleerDocumentNaam(const std::string& naam, const HlvDocumentenRec& rec);

// The user history: the user's name padded to 30, first use, three spaces, last use ("dd-mm-yyyy").
std::vector<std::string> DocumentGebruikersRegels(std::int64_t documentID);

// Moves the document and its sub-documents to the group's storage table (raising the first refusal), then
// stores the new file name and description.
void VerplaatsNaarGroep(const HlvDocumentenRec& rec, const std::string& nieuweTabel);
void BewaarDocumentNaam(HlvDocumentenRec& rec, const std::string& naam, const std::string& omschrijving);

} // namespace halvorin
