#pragma once

namespace halvorin {

// Who flushes the folder after a file was saved into it by a rename. mfDirect: the save itself.
// mfDoorAanroeper: the caller, with SyncMap (atomic_file_write.h), once for every folder it saved into and
// before anything names the new files; until then the new name may still be lost on a power loss (the
// file's bytes are already on disk).
enum TMapFlush : int { mfDirect, mfDoorAanroeper };

} // namespace halvorin
