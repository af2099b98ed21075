#pragma once

// Writing a whole file safely: the bytes go to a new temporary file in the same folder, are flushed to
// disk, and the temporary file is renamed over the target; then the folder is flushed too, so that the new
// name survives a power loss. A failure at any step leaves the old file as it was and removes the temporary
// file. An existing target keeps its permission bits; a read-only target is not replaced.
//
// The temporary file is named after the target, this machine and the writing process
// (".<name>.<host>.<pid>.<random>.tmp"). A save first removes the temporary files of the same target that an
// earlier save on this machine left when it was interrupted; one whose process still runs is left alone.

#include "foundation/folder_flush.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace halvorin {

// True when written; otherwise false with the system's reason in fout (when given).
bool SchrijfBestandAtomisch(const std::filesystem::path& bestand, std::string_view inhoud,
                            std::string* fout = nullptr, TMapFlush mapFlush = mfDirect,
                            TBestandsRechten rechten = brEigen);

// Removes, in `map`, the temporary files that interrupted saves on this machine left of every target whose name
// begins with `doelBegin` (for targets whose names are made unique, so that no later save of the same name cleans
// up after them); one whose process still runs is left alone.
void RuimOnderbrokenOpslagenOp(const std::filesystem::path& map, const std::string& doelBegin);

// Flushes a file, or a folder (so that a rename in it is on disk), to the disk. 0, or the system's error
// number; a file system that cannot flush a folder (EINVAL) counts as flushed.
int SyncBestand(const std::filesystem::path& bestand);
int SyncMap(const std::filesystem::path& map);

// The system's text for an error number, in Windows-1252.
std::string SysteemFoutTekst(int code);

} // namespace halvorin
