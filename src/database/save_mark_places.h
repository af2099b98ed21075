#pragma once

// The places where a save of a return writes the mark of its COMMIT (see documents.h, MarkeerOpslag). They are
// the only places a record of an unanswered COMMIT, read back from the file of unknown saves, may name.

#include "platform/ado/commit_mark_place.h"

namespace halvorin {

// The table of the saves' marks (made by the connect when the login may). Staff may read and add rows, never
// delete them: their program deletes the rows of its own sessions through the table's functions (see
// kOpslagMerkRij).
inline constexpr const char* kOpslagMerkenTabel = "HlvOpslagMerkRijen";

// A row of its own per save in HlvOpslagMerkRijen.
inline constexpr ado::CommitMarkPlace kOpslagMerkRij{"opslagmerkrij", kOpslagMerkenTabel, "Merk", "", "Sessie",
                                                     "Proces", "Geschreven", "HlvWisEigenOpslagMerken",
                                                     "HlvRuimOudeOpslagMerken"};

// The table of the saves' marks of earlier versions of the program, on which staff had the right to delete (and
// so to lock the whole table). This version writes no mark there; its connect keeps the table as those
// versions need it while they run, and it reads what became of a save an earlier version left not known.
inline constexpr const char* kOudeOpslagMerkenTabel = "HlvOpslagMerken";
inline constexpr ado::CommitMarkPlace kOudeOpslagMerkRij{"opslagmerk", kOudeOpslagMerkenTabel, "Merk", "", "Sessie",
                                                         "Proces",     "Geschreven"};
// The return's row in HlvDocumenten, column OpslagMerk (a database without the table of marks).
inline constexpr ado::CommitMarkPlace kDocumentMerkKolom{"documentmerk", "HlvDocumenten", "OpslagMerk", "ID"};

inline constexpr const ado::CommitMarkPlace* kOpslagMerkPlaatsen[] = {&kOpslagMerkRij, &kOudeOpslagMerkRij,
                                                                      &kDocumentMerkKolom};

} // namespace halvorin
