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
    // Takes the lock of the file, waiting a moment at most. The lock is held only while the file is read or
    // rewritten, so a lock file older than a few seconds was left by a program that ended without giving it up
    // (on this machine or another one, the settings in a shared folder) or by a power loss before its content
    // was written, and is taken over whatever it holds. The file's folder is made when it is missing.
    explicit TBestandsSlot(const std::filesystem::path& bestand);
    bool Genomen() const { return genomen_; }
    // Why it was not taken, for the log.
    std::string Reden() const;

private:
    QLockFile slot_;
    bool genomen_ = false;
};

} // namespace halvorin
