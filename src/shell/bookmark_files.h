#pragma once

// The page bookmarks as the two bookmark files keep them, and the rule that gives a bookmark or folder a
// caption of its own. "bladwijzer1.dat" holds one line per node in tree order (each node followed by its
// descendants): a tab per level, then the caption. "bladwijzer2.dat" holds the matching line "F" for a folder
// or "B" + the bookmark's target (the table-of-contents caption of its page). Lines end with CR LF.

#include <optional>
#include <string>
#include <vector>

namespace halvorin {

struct TBladwijzerRegel {
    int Niveau = 0;        // 0 for "Root"
    std::string Naam;
    bool Map = false;
    std::string Doel;      // empty for a folder
};

inline constexpr const char* kBladwijzerBestand1 = "bladwijzer1.dat";
inline constexpr const char* kBladwijzerBestand2 = "bladwijzer2.dat";

// Writes both files into the folder, each one replaced atomically; false when either could not be written.
bool SchrijfBladwijzers(const std::string& map, const std::vector<TBladwijzerRegel>& regels);
// Reads both files back; nothing when they are missing or do not match (a level that jumps more than one
// down, a first line that is not level 0, line counts that differ, a line kind other than "F" or "B").
std::optional<std::vector<TBladwijzerRegel>> LeesBladwijzers(const std::string& map);

// A caption not yet used among the given captions of the same kind: the name, or name + "(k)" with the
// smallest k (at most 99) for which no caption contains the candidate, compared without regard to case.
std::string UniekeNaam(const std::string& naam, const std::vector<std::string>& bestaand);

} // namespace halvorin
