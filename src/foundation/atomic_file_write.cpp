#include "foundation/atomic_file_write.h"

#include "foundation/text_encoding.h"

#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorin {

namespace {

std::string SysteemFout(int code)
{
    return Utf8ToCp1252(std::strerror(code));
}

} // namespace

bool SchrijfBestandAtomisch(const std::filesystem::path& bestand, std::string_view inhoud, std::string* fout)
{
    auto mislukt = [&](int code) {
        if (fout)
            *fout = SysteemFout(code);
        return false;
    };

    const std::filesystem::path map = bestand.has_parent_path() ? bestand.parent_path() : ".";
    std::random_device bron;
    std::string tijdelijk;
    int fd = -1;
    for (int poging = 0; poging < 20 && fd < 0; ++poging) {
        std::string naam(1, '.');
        naam.append(bestand.filename().string()).append(1, '.').append(std::to_string(bron())).append(".tmp");
        tijdelijk = (map / naam).string();
        fd = ::open(tijdelijk.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return mislukt(errno);
    }
    if (fd < 0)
        return mislukt(EEXIST);

    struct stat oud {};
    if (::stat(bestand.c_str(), &oud) == 0)
        ::fchmod(fd, oud.st_mode & 07777);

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
    const bool weggeschreven = ::fsync(fd) == 0;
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
    return true;
}

} // namespace halvorin
