#pragma once

// The places where a save of a return writes the mark of its COMMIT (see documents.h, MarkeerOpslag). They are
// the only places a record of an unanswered COMMIT, read back from the file of unknown saves, may name.

#include "platform/ado/commit_mark_place.h"

namespace halvorin {

// The table of the saves' marks (made by the connect when the login may).
inline constexpr const char* kOpslagMerkenTabel = "HlvOpslagMerken";

// A row of its own per save in HlvOpslagMerken.
inline constexpr ado::CommitMarkPlace kOpslagMerkRij{"opslagmerk", kOpslagMerkenTabel, "Merk", "", "Sessie",
                                                     "Proces",     "Geschreven"};
// The return's row in HlvDocumenten, column OpslagMerk (a database without the table of marks).
inline constexpr ado::CommitMarkPlace kDocumentMerkKolom{"documentmerk", "HlvDocumenten", "OpslagMerk", "ID"};

inline constexpr const ado::CommitMarkPlace* kOpslagMerkPlaatsen[] = {&kOpslagMerkRij, &kDocumentMerkKolom};

} // namespace halvorin
