#include "foundation/atomic_file_write.h"

#include "foundation/shared_files.h"
#include "foundation/text_encoding.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <signal.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorin {

namespace {

std::string SysteemFout(int code)
{
    return Utf8ToCp1252(std::strerror(code));
}

std::string HostNaam()
{
    char naam[256] = {};
    if (::gethostname(naam, sizeof naam - 1) != 0 || naam[0] == '\0')
        return "localhost";
    // The name is one part of a file name, and kept short so that the temporary name stays a valid one.
    std::string tekst(naam, ::strnlen(naam, 32));
    for (char& c : tekst) {
        if (c == '/' || c == '.')
            c = '_';
    }
    return tekst;
}

bool AlleenCijfers(std::string_view tekst)
{
    if (tekst.empty() || tekst.size() > 10)
        return false;
    for (const char c : tekst) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

constexpr std::string_view kTijdelijk = ".tmp";

// The temporary file `item` of a save whose name begins with `voorvoegsel` (".<target>.<host>."), removed when what
// follows is "<pid>.<random>.tmp" of a process on this machine that no longer runs.
void RuimOpAlsVerlaten(const std::filesystem::directory_entry& item, const std::string& naam,
                       std::string_view voorvoegsel)
{
    if (naam.size() <= voorvoegsel.size() + kTijdelijk.size() || naam.compare(0, voorvoegsel.size(), voorvoegsel) != 0 ||
        naam.compare(naam.size() - kTijdelijk.size(), kTijdelijk.size(), kTijdelijk) != 0)
        return;
    const std::string_view rest =
        std::string_view(naam).substr(voorvoegsel.size(), naam.size() - voorvoegsel.size() - kTijdelijk.size());
    const auto punt = rest.find('.');
    if (punt == std::string_view::npos || !AlleenCijfers(rest.substr(0, punt)) || !AlleenCijfers(rest.substr(punt + 1)))
        return;
    const long pid = std::stol(std::string(rest.substr(0, punt)));
    if (pid <= 0 || pid == static_cast<long>(::getpid()))
        return;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
        return;
    struct stat st {};
    if (::lstat(item.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        ::unlink(item.path().c_str());
}

// Removes the temporary files of the target that interrupted saves on this machine left behind: their
// process no longer runs. Files of other machines (a shared folder) and of running processes stay.
void RuimOnderbrokenOpslagOp(const std::filesystem::path& map, const std::string& voorvoegsel)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(map, ec);
    if (ec)
        return;
    for (const auto& item : it)
        RuimOpAlsVerlaten(item, item.path().filename().string(), voorvoegsel);
}

} // namespace

void RuimOnderbrokenOpslagenOp(const std::filesystem::path& map, const std::string& doelBegin)
{
    std::error_code ec;
    std::filesystem::directory_iterator it(map, ec);
    if (ec)
        return;
    const std::string begin = "." + doelBegin;
    const std::string host = "." + HostNaam() + ".";
    for (const auto& item : it) {
        const std::string naam = item.path().filename().string();
        if (naam.compare(0, begin.size(), begin) != 0 || naam.size() < begin.size() + host.size() + kTijdelijk.size())
            continue;
        // The target's own name may hold the host too: the writer's host is the last one before "<pid>.<random>".
        const std::size_t plek = naam.rfind(host);
        if (plek == std::string::npos || plek < begin.size())
            continue;
        RuimOpAlsVerlaten(item, naam, std::string_view(naam).substr(0, plek + host.size()));
    }
}

int SyncMap(const std::filesystem::path& map)
{
    const int fd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int code = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return code;
}

int SyncBestand(const std::filesystem::path& bestand)
{
    const int fd = ::open(bestand.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int code = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    return code;
}

std::string SysteemFoutTekst(int code)
{
    return SysteemFout(code);
}

bool SchrijfBestandAtomisch(const std::filesystem::path& bestand, std::string_view inhoud, std::string* fout,
                            TMapFlush mapFlush, TBestandsRechten rechten)
{
    auto mislukt = [&](int code) {
        if (fout)
            *fout = SysteemFout(code);
        return false;
    };

    // A read-only file is not replaced, also not where the folder would let this user do it.
    struct stat oud {};
    const bool bestaat = ::stat(bestand.c_str(), &oud) == 0;
    if (bestaat && ((oud.st_mode & S_IWUSR) == 0 || ::access(bestand.c_str(), W_OK) != 0))
        return mislukt(EACCES);

    const std::filesystem::path map = bestand.has_parent_path() ? bestand.parent_path() : ".";
    const std::string voorvoegsel = "." + bestand.filename().string() + "." + HostNaam() + ".";
    RuimOnderbrokenOpslagOp(map, voorvoegsel);

    std::random_device bron;
    const std::string eigen = voorvoegsel + std::to_string(::getpid()) + ".";
    std::string tijdelijk;
    int fd = -1;
    for (int poging = 0; poging < 20 && fd < 0; ++poging) {
        tijdelijk = (map / (eigen + std::to_string(bron()) + ".tmp")).string();
        fd = ::open(tijdelijk.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return mislukt(errno);
    }
    if (fd < 0)
        return mislukt(EEXIST);

    if (rechten == brVanMap) {
        if (!GeefRechtenVanMap(fd, map)) {
            const int code = errno;
            ::close(fd);
            ::unlink(tijdelijk.c_str());
            return mislukt(code);
        }
    } else if (bestaat) {
        ::fchmod(fd, oud.st_mode & 07777);
    }

    const char* p = inhoud.data();
    std::size_t rest = inhoud.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, rest);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            ::unlink(tijdelijk.c_str());
            return mislukt(code);
        }
        p += n;
        rest -= static_cast<std::size_t>(n);
    }
    // A fresh file needs only its bytes and what finds them (size, blocks) on disk: fdatasync. A file that
    // took over the old one's permission bits needs its inode too.
    const bool weggeschreven = (bestaat || rechten == brVanMap ? ::fsync(fd) : ::fdatasync(fd)) == 0;
    int code = weggeschreven ? 0 : errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code != 0) {
        ::unlink(tijdelijk.c_str());
        return mislukt(code);
    }
    if (::rename(tijdelijk.c_str(), bestand.c_str()) != 0) {
        const int code = errno;
        ::unlink(tijdelijk.c_str());
        return mislukt(code);
    }
    // The new file is in place; without flushing the folder a power loss could still bring the old name back.
    if (mapFlush == mfDoorAanroeper)
        return true;
    if (const int mapCode = SyncMap(map); mapCode != 0)
        return mislukt(mapCode);
    return true;
}

} // namespace halvorin
