#pragma once
// Makes a file or folder unwritable for the test's own process through its permission bits, also when the tests
// run as the super-user (as they do in a container): he ignores the permission bits by his capabilities, so the
// calling thread sets aside the capabilities that override them (CAP_DAC_OVERRIDE, CAP_FOWNER) from its
// effective set for as long as the object lives. They stay in the permitted set and are taken back at the end;
// a container that drops every other capability still allows this. The code under test must run on the calling
// thread (capabilities are per thread). Put back when the object goes.

#include <filesystem>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace halvorin::testing {

class TOnbeschrijfbaar {
public:
    explicit TOnbeschrijfbaar(std::filesystem::path pad) : pad_(std::move(pad))
    {
        namespace fs = std::filesystem;
        if (::geteuid() == 0 && !ZetVoorrecht(false))
            return;
        oud_ = fs::status(pad_).permissions();
        fs::permissions(pad_, fs::is_directory(pad_) ? fs::perms::owner_read | fs::perms::owner_exec
                                                      : fs::perms::owner_read);
        gelukt_ = true;
    }
    ~TOnbeschrijfbaar() { Herstel(); }
    TOnbeschrijfbaar(const TOnbeschrijfbaar&) = delete;
    TOnbeschrijfbaar& operator=(const TOnbeschrijfbaar&) = delete;

    // False when the super-user's capabilities could not be set aside: the caller fails the test.
    bool Gelukt() const { return gelukt_; }

    // Writable again, before the object goes.
    void Herstel()
    {
        if (!gelukt_)
            return;
        gelukt_ = false;
        if (::geteuid() == 0)
            ZetVoorrecht(true);
        std::filesystem::permissions(pad_, oud_);
    }

private:
    // Takes the capabilities that override the permission bits out of (or back into) the calling thread's
    // effective set.
    static bool ZetVoorrecht(bool aan)
    {
        __user_cap_header_struct kop{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        if (::syscall(SYS_capget, &kop, data) != 0)
            return false;
        const unsigned masker = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_FOWNER);
        if (aan)
            data[0].effective |= masker & data[0].permitted;
        else
            data[0].effective &= ~masker;
        return ::syscall(SYS_capset, &kop, data) == 0;
    }

    std::filesystem::path pad_;
    std::filesystem::perms oud_ = std::filesystem::perms::none;
    bool gelukt_ = false;
};

} // namespace halvorin::testing
