#pragma once

// Putting a taken-out return file back into the office database: whether the file may go back, and how.
// The database identity in the file's header only tells which database the file came from; it is no proof of
// any right (anyone who has seen a file of the office knows it). So a file goes back only into a document of
// this program's kind that the current user may use, and only when the document is taken out by him, is not
// taken out at all (after the user's confirmation), or, for a database administrator, after he confirmed
// taking over another user's take-out.

#include "database/lookups.h"

#include <cstdint>
#include <string>

namespace halvorin {

class THlvDataModule;

enum class TTerugplaatsStand {
    Geweigerd,       // another database, no such document, another kind, no right, or another user's take-out
    NietUitgenomen,  // the document is not taken out: the user confirms first
    DoorGebruiker,   // taken out by the current user
    DoorAnder,       // taken out by another user; the current user is a database administrator and confirms
};

struct TTerugplaatsControle {
    TTerugplaatsStand Stand = TTerugplaatsStand::Geweigerd;
    HlvDocumentenRec Document;
    std::string Houder;  // the name of the user who took the document out (DoorAnder)
};

TTerugplaatsControle ControleerTerugplaatsen(THlvDataModule& module, const std::string& dbGUID,
                                             std::int64_t documentID, const std::string& soortDocument);

// Whether the document row shows a take-out: read-only and held by a user.
bool IsUitgenomen(const HlvDocumentenRec& document);

} // namespace halvorin
