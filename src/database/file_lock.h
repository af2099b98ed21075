#pragma once

// The lock of a small file of the user's own beside his settings (the saves whose outcome is not known, the new
// clients that wait to be taken back): two programs of one user read and rewrite such a file one after the other,
// so that neither loses a line the other wrote. The lock is a lock file beside it, the file's name with ".lock".

#include <QLockFile>

#include <filesystem>
#include <string>

namespace halvorin {

class TBestandsSlot {
public:
    // Takes the lock of the file, waiting wachtMs at most; a lock file older than verouderdMs is taken over
    // whatever it holds (0: only one that names a process of this machine that has ended). The file's folder is
    // made when it is missing.
    TBestandsSlot(const std::filesystem::path& bestand, int verouderdMs, int wachtMs);
    bool Genomen() const { return genomen_; }
    // Why it was not taken, for the log.
    std::string Reden() const;

private:
    QLockFile slot_;
    bool genomen_ = false;
};

} // namespace halvorin
