#pragma once

namespace halvorin {

// Who flushes the folder after a file was saved into it by a rename. mfDirect: the save itself.
// mfDoorAanroeper: the caller, with SyncMap (atomic_file_write.h), once for every folder it saved into and
// before anything names the new files; until then the new name may still be lost on a power loss (the
// file's bytes are already on disk).
enum TMapFlush : int { mfDirect, mfDoorAanroeper };

// The rights of a file that a save makes. brEigen: this program's umask decides (an existing file keeps its
// bits). brVanMap: a folder that colleagues share (the office's send-file folder); the file gets the folder's
// group and read and write bits whatever the umask (shared_files.h), also when it replaces an older file.
enum TBestandsRechten : int { brEigen, brVanMap };

} // namespace halvorin
