#pragma once

// Writing a whole file safely: the bytes go to a new temporary file in the same folder, are flushed to
// disk, and the temporary file is renamed over the target. A failure at any step leaves the old file as
// it was and removes the temporary file. An existing target keeps its permission bits.

#include <filesystem>
#include <string>
#include <string_view>

namespace halvorin {

// True when written; otherwise false with the system's reason in fout (when given).
bool SchrijfBestandAtomisch(const std::filesystem::path& bestand, std::string_view inhoud,
                            std::string* fout = nullptr);

} // namespace halvorin
