/*
 * Walks a directory tree breadth-first and collects the folders that hold at least one file
 * matching a mask. Zoek builds a set of mount points to stay out of, then takes folders from a
 * queue, reads each once and queues its subfolders. The callback runs between two folders, and
 * Stop is only looked at there. Paths inside the walk end in "/", so a mount point is recognised
 * by comparing text.
 */
#include "forms/folder_search.h"

#include "foundation/text_encoding.h"

#include <QStorageInfo>

#include <algorithm>
#include <deque>
#include <dirent.h>
#include <unordered_set>

namespace halvorin {

namespace {

bool GelijkZonderCase(const char* a, const char* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (KleineLetter(static_cast<unsigned char>(a[i])) != KleineLetter(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string MetSlash(std::string map)
{
    if (map.empty() || map.back() != '/')
        map += '/';
    return map;
}

} // namespace

bool PastOpZoekMasker(const std::string& naam, const std::string& masker)
{
    if (masker.size() >= 2 && masker[0] == '*' && masker[1] == '.') {
        // "*.V22A" gives n = 5: "a.v22a" matches on its last five bytes, while a file named just
        // ".V22A" is refused because something must stand before the extension.
        const std::size_t n = masker.size() - 1;  // ".ext"
        return naam.size() > n && GelijkZonderCase(naam.data() + naam.size() - n, masker.data() + 1, n);
    }
    return naam.size() == masker.size() && GelijkZonderCase(naam.data(), masker.data(), naam.size());
}

std::vector<std::string>& GevondenOpslaggebieden()
{
    static std::vector<std::string> lijst;
    return lijst;
}

std::vector<std::string> TMapZoeker::Zoek(const std::string& wortel, const std::string& masker)
{
    using Klok = std::chrono::steady_clock;
    // The walk works on the file system's own names (UTF-8); only what it hands out is a system text.
    const auto eigen = [](const std::string& tekst) { return TekstNaarPad(tekst).string(); };
    const std::string begin = MetSlash(eigen(wortel));
    const std::string eigenMasker = eigen(masker);
    // The list stays on the object, so a second Zoek does not read the mount table again; the root
    // is filtered out per call below.
    if (!MountsGelezen) {
        for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
            AndereMounts.push_back(PadNaarTekst(std::filesystem::path(v.rootPath().toStdString())));
        MountsGelezen = true;
    }
    std::unordered_set<std::string> anders;
    for (const std::string& m : AndereMounts)
        if (MetSlash(eigen(m)) != begin)
            anders.insert(MetSlash(eigen(m)));

    std::vector<std::string> gevonden;
    std::deque<std::string> rij{begin};
    auto volgende = Klok::now() + IntervalMs;
    while (!rij.empty() && !Stop) {
        const std::string map = std::move(rij.front());
        rij.pop_front();
        if (Tussendoor && Klok::now() >= volgende) {
            Tussendoor(PadNaarTekst(std::filesystem::path(map)));
            // Taken anew after the callback, so the time the callback itself used does not count
            // towards the next interval.
            volgende = Klok::now() + IntervalMs;
            if (Stop)
                break;
        }
        DIR* d = ::opendir(map.c_str());
        if (!d)
            continue;  // unreadable or gone: skipped
        bool past = false;
        while (const dirent* e = ::readdir(d)) {
            const char* naam = e->d_name;
            if (naam[0] == '.' && (naam[1] == 0 || (naam[1] == '.' && naam[2] == 0)))
                continue;
            unsigned char soort = e->d_type;
            // Some file systems leave d_type unset, so the type is then asked for per entry,
            // without following a link; a failed query sets ec instead of throwing and ends as
            // DT_REG.
            if (soort == DT_UNKNOWN) {
                std::error_code ec;
                const auto status = std::filesystem::symlink_status(std::filesystem::path(map) / naam, ec);
                soort = std::filesystem::is_symlink(status)     ? DT_LNK
                        : std::filesystem::is_directory(status) ? DT_DIR
                                                                : DT_REG;
            }
            // A link is never followed (DT_LNK is neither a folder nor left out as a match).
            if (soort == DT_DIR) {
                std::string sub = map + naam + "/";
                if (!anders.count(sub))
                    rij.push_back(std::move(sub));
            } else if (!past && PastOpZoekMasker(naam, eigenMasker)) {
                // One match is enough to list the folder once; reading goes on because later
                // entries may still be subfolders to queue.
                past = true;
            }
        }
        ::closedir(d);
        if (past)
            gevonden.push_back(PadNaarTekst(std::filesystem::path(map)));
    }
    return gevonden;
}

} // namespace halvorin
