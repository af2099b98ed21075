#pragma once

// The two repair tools over return documents: releasing the lock of locked returns (the file-management list
// limited to locked documents, one result line per document) and finding and deleting damaged returns (live
// documents of this program's type that no client link names, or whose stored content did not read).

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvDataModule;

// The list's document condition: this program's type and locked (a lock column of 0, as some rows hold for a
// free document, counts as free, as in the grid's underlining).
std::string VrijgevenConditie(const std::string& soortDocument);

// Whether the current user may release a lock held by houderID: always in an unsecured database and for a
// database administrator; otherwise only his own lock.
bool MagVrijgeven(THlvDataModule& module, std::int64_t houderID);

// Releases the document's lock (and its read-only mark) and answers its result line ("  " + the name in a
// column of 42 + "Vrijgegeven"). Raises GeenRechtOpVrijgeven when the user may not release that lock, which
// then stays.
std::string VrijgevenDocument(THlvDataModule& module, std::int32_t documentID, const std::string& bestandsnaam);
// The one header line above those result lines: "Naam" over the names and "Resultaat" over the results.
std::string VrijgevenKop();

// Why a lock of another user is not released: the user's rights, with who holds it and who may release it.
std::string GeenRechtOpVrijgeven(const std::string& houder);

// The question of the confirmation: each locked document with the name of who holds it.
std::string VrijgevenRegel(const std::string& bestandsnaam, const std::string& houder);

// Damaged returns: live documents of the type without any client link row, and those this session found
// unreadable at an open and that were not saved again since (by ID).
struct TBeschadigdDocument {
    std::int32_t ID = 0;
    std::string Bestandsnaam;
};
std::vector<TBeschadigdDocument> ZoekBeschadigdeAangiften(THlvDataModule& module, const std::string& soortDocument);
// Marks the damaged document deleted (Flag 0; row and blob stay). False, with "Fout in data sorteren." shown,
// when the row is gone or no longer bears the listed name.
bool VerwijderBeschadigdeAangifte(THlvDataModule& module, const TBeschadigdDocument& document);

} // namespace halvorin
