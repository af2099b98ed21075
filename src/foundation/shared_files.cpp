/*
 * Carries the group and permission bits of a file or folder over to what is made beside or inside
 * it, and mends entries that the group cannot write. Each path first tries to give the source's
 * group; whether that succeeds decides if the group bits are copied or cut down to those of
 * others. The bits are set by explicit chmod calls, which the umask does not touch.
 */
#include "foundation/shared_files.h"

#include "foundation/text_encoding.h"

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace halvorin {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kGroepBits = S_IRWXG;

// A folder made in `ouder`: owner all, the group the parent's bits, others at most read and search.
mode_t MapRechten(const struct stat& ouder, bool groep)
{
    const mode_t anderen = ouder.st_mode & (S_IROTH | S_IXOTH);
    // Shifting by 3 puts the others' bits in the group's place: under a parent of 0775 whose group
    // could not be given, the new folder gets 0755.
    const mode_t groepBits = groep ? ouder.st_mode & kGroepBits : anderen << 3;
    return S_IRWXU | groepBits | anderen | (groep ? ouder.st_mode & S_ISGID : 0);
}

// Whether a member of the folder's group may write the file or folder.
bool GroepSchrijft(const struct stat& st, const struct stat& map)
{
    // Group write helps only when the entry has the folder's group; write for others counts
    // whatever the group.
    return (st.st_gid == map.st_gid && (st.st_mode & S_IWGRP)) || (st.st_mode & S_IWOTH);
}

} // namespace

mode_t GedeeldeRechten(const struct stat& bron, bool groep)
{
    mode_t mode = bron.st_mode & 0666;
    if (S_ISDIR(bron.st_mode))
        mode = (mode & ~static_cast<mode_t>(S_IWOTH)) | S_IRUSR | S_IWUSR;
    // With a folder of 0775 as source, the mode is 0664 here; without its group that becomes 0644.
    return groep ? mode : (mode & ~static_cast<mode_t>(S_IRWXG)) | ((mode & S_IRWXO) << 3);
}

bool GeefGedeeldeRechten(int fd, const struct stat& bron)
{
    struct stat eigen {};
    // Settled before the mode, which depends on it. The -1 leaves the owner unchanged.
    const bool groep = (::fstat(fd, &eigen) == 0 && eigen.st_gid == bron.st_gid) ||
                       ::fchown(fd, static_cast<uid_t>(-1), bron.st_gid) == 0;
    return ::fchmod(fd, GedeeldeRechten(bron, groep)) == 0;
}

bool GeefRechtenVanMap(int fd, const fs::path& map)
{
    struct stat st {};
    if (::stat(map.c_str(), &st) != 0)
        return false;
    return GeefGedeeldeRechten(fd, st);
}

int MaakGedeeldeMap(const fs::path& invoer)
{
    fs::path map = invoer;
    // "a/b/" has an empty file name and "a/b" as its parent, so trailing separators go first; the
    // root is its own parent and stops the loop.
    while (map.filename().empty() && map.has_parent_path() && map.parent_path() != map)
        map = map.parent_path();
    struct stat st {};
    if (map.empty())
        return ENOENT;
    if (::stat(map.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const fs::path ouder = map.parent_path();
    // Ends the recursion: a missing relative name such as "x" has no parent path to copy rights
    // from.
    if (ouder.empty() || ouder == map)
        return ENOENT;
    if (const int fout = MaakGedeeldeMap(ouder); fout != 0)
        return fout;
    struct stat o {};
    if (::stat(ouder.c_str(), &o) != 0)
        return errno;
    // Made for the owner alone and opened up only after the group is settled. A folder that
    // another process made in the meantime counts as success and keeps its rights.
    if (::mkdir(map.c_str(), S_IRWXU) != 0)
        return errno == EEXIST && ::stat(map.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : errno;
    // Through the descriptor, the group and mode calls below act on one and the same folder; a
    // symbolic link in its place is refused.
    const int fd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat nieuw {};
    const bool groep = (::fstat(fd, &nieuw) == 0 && nieuw.st_gid == o.st_gid) ||
                       ::fchown(fd, static_cast<uid_t>(-1), o.st_gid) == 0;
    const int fout = ::fchmod(fd, MapRechten(o, groep)) == 0 ? 0 : errno;
    ::close(fd);
    return fout;
}

std::vector<fs::path> HerstelGedeeldeBestanden(const fs::path& map)
{
    std::vector<fs::path> anderen;
    struct stat m {};
    if (::stat(map.c_str(), &m) != 0 || !S_ISDIR(m.st_mode) || (m.st_mode & S_IWGRP) == 0)
        return anderen;
    std::error_code ec;
    for (fs::directory_iterator it(map, ec), einde; !ec && it != einde; it.increment(ec)) {
        struct stat st {};
        const fs::path pad = it->path();
        // lstat looks at the entry itself, so symbolic links fall out here as neither file nor
        // folder.
        if (::lstat(pad.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) || GroepSchrijft(st, m))
            continue;
        // Changing the mode takes ownership of the entry, so another account's entries are only
        // reported.
        if (st.st_uid != ::geteuid()) {
            anderen.push_back(pad);
            continue;
        }
        const bool groep = st.st_gid == m.st_gid ||
                           ::fchownat(AT_FDCWD, pad.c_str(), static_cast<uid_t>(-1), m.st_gid,
                                      AT_SYMLINK_NOFOLLOW) == 0;
        const mode_t mode = S_ISDIR(st.st_mode) ? MapRechten(m, groep) : GedeeldeRechten(m, groep);
        if (::fchmodat(AT_FDCWD, pad.c_str(), mode, 0) != 0)
            anderen.push_back(pad);
    }
    return anderen;
}

std::string BestandMetEigenaar(const fs::path& bestand)
{
    struct stat st {};
    std::string eigenaar;
    if (::lstat(bestand.c_str(), &st) == 0) {
        // An owner without an account entry is shown by number; a file that cannot be looked up
        // gives the path alone.
        const struct passwd* pw = ::getpwuid(st.st_uid);
        eigenaar = pw && pw->pw_name ? Utf8ToCp1252(pw->pw_name) : std::to_string(st.st_uid);
    }
    return PadNaarTekst(bestand) + (eigenaar.empty() ? std::string() : " (eigenaar " + eigenaar + ")");
}

} // namespace halvorin
