#pragma once
// Makes a file or folder unwritable for the test's own process, also when the tests run as the super-user, who
// ignores the permission bits: for him the file system's immutable flag is set instead (no new entries in a
// folder, no writing to a file). Put back when the object goes.

#include <filesystem>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace halvorin::testing {

class TOnbeschrijfbaar {
public:
    explicit TOnbeschrijfbaar(std::filesystem::path pad) : pad_(std::move(pad))
    {
        namespace fs = std::filesystem;
        if (::geteuid() != 0) {
            oud_ = fs::status(pad_).permissions();
            fs::permissions(pad_, fs::is_directory(pad_) ? fs::perms::owner_read | fs::perms::owner_exec
                                                          : fs::perms::owner_read);
            gelukt_ = true;
            return;
        }
        gelukt_ = ZetVlag(true);
    }
    ~TOnbeschrijfbaar() { Herstel(); }
    TOnbeschrijfbaar(const TOnbeschrijfbaar&) = delete;
    TOnbeschrijfbaar& operator=(const TOnbeschrijfbaar&) = delete;

    // False when the file system keeps no immutable flag: the caller skips what needs it.
    bool Gelukt() const { return gelukt_; }

    // Writable again, before the object goes.
    void Herstel()
    {
        if (!gelukt_)
            return;
        gelukt_ = false;
        if (::geteuid() != 0)
            std::filesystem::permissions(pad_, oud_);
        else
            ZetVlag(false);
    }

private:
    bool ZetVlag(bool aan)
    {
        const int fd = ::open(pad_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        int vlaggen = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &vlaggen) == 0;
        if (ok) {
            vlaggen = aan ? (vlaggen | FS_IMMUTABLE_FL) : (vlaggen & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &vlaggen) == 0;
        }
        ::close(fd);
        return ok;
    }

    std::filesystem::path pad_;
    std::filesystem::perms oud_ = std::filesystem::perms::none;
    bool gelukt_ = false;
};

} // namespace halvorin::testing
