#pragma once

// The lock of a small file of the user's own beside his settings (the saves whose outcome is not known, the new
// clients that wait to be taken back): two programs of one user read and rewrite such a file one after the other,
// so that neither loses a line the other wrote.
//
// The lock is the system's lock on a lock file beside it (the file's name with ".lock"): it ends with the program
// that holds it, however that program ends, and nothing else ends it (not the lock file's age, which clocks apart
// on a shared folder make meaningless). A program that cannot get it within a moment writes nothing into the file:
// its lines go into a side file of its own beside it (ApartBestand), which the next holder merges into the file
// and then removes.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

class TBestandsSlot {
public:
    // Takes the lock of the file, waiting a second at most. The file's folder is made when it is missing.
    explicit TBestandsSlot(const std::filesystem::path& bestand);
    // Gives the lock up (the lock file goes with it).
    ~TBestandsSlot();
    TBestandsSlot(const TBestandsSlot&) = delete;
    TBestandsSlot& operator=(const TBestandsSlot&) = delete;

    bool Genomen() const { return fd_ >= 0; }
    // Why it was not taken, in words for the user and the log.
    const std::string& Reden() const { return reden_; }

private:
    std::string pad_;
    int fd_ = -1;
    std::string reden_;
};

// Writes `inhoud` into a new side file of the file `bestand`, with a name no other program uses; `pad` gets its
// path. False, with the system's reason, when it could not be written.
bool SchrijfApart(const std::filesystem::path& bestand, std::string_view inhoud, std::filesystem::path& pad,
                  std::string* reden = nullptr);

// The side files of `bestand` that wait to be merged (at most `max`, oldest first); read and removed only under
// the file's lock, once their lines are in the file.
std::vector<std::filesystem::path> ApartBestanden(const std::filesystem::path& bestand, std::size_t max);

} // namespace halvorin
