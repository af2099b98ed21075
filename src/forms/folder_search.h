#pragma once

// The search for storage areas: a breadth-first walk from a mount's root for folders that hold a file
// matching a mask ("*.V22A" or one fixed name, letters compared without case). The walk never follows a
// symbolic link, never enters another mounted file system (so "/" does not walk into /proc), and skips
// folders it cannot read. It hands control back regularly so that a window stays responsive and a Stop is
// seen. No screen here: the search dialog and the benchmark drive it.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class TMapZoeker {
public:
    // Called at least every IntervalMs while the walk runs (before every folder when it is 0), with the
    // folder at the head of the queue; the dialog shows it and processes its events there.
    std::function<void(const std::string& map)> Tussendoor;
    std::chrono::milliseconds IntervalMs{20};
    // Set (from Tussendoor, or by the Stop button during it) to end the walk; what was found stays.
    bool Stop = false;

    // The folders (with a trailing "/") in the order the walk met them. The root itself is searched too.
    std::vector<std::string> Zoek(const std::string& wortel, const std::string& masker);

    // The mount points of the machine other than the root searched: the walk does not enter them. Read
    // from the mount table by Zoek unless set beforehand.
    std::vector<std::string> AndereMounts;
    bool MountsGelezen = false;
};

// Whether a file name matches the search mask: "*.ext" by its extension, else the whole name (both without
// case). The walk calls it for every file, so it compares in place (BestandPastOpMasker cuts the texts).
bool PastOpZoekMasker(const std::string& naam, const std::string& masker);

// The found folders of the last search, kept for the whole run so that the next search dialog shows them.
std::vector<std::string>& GevondenOpslaggebieden();

} // namespace halvorin
