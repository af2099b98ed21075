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

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// The system call that takes the lock (flock's form); nullptr puts the system's own back. Returns the one installed
// before; the user is told anew that a lock cannot work (SlotWerktNietMelding). Tests install one that fails as a
// file system without locks does.
using TSlotAanroep = int (*)(int fd, int operatie);
TSlotAanroep ZetSlotAanroep(TSlotAanroep aanroep);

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
    // The lock cannot work on the file's file system (a folder mounted without a lock manager): no program gets
    // it there, so its files are read without it (VervangZonderSlot).
    bool WerktNiet() const { return werktNiet_; }

private:
    std::string pad_;
    int fd_ = -1;
    std::string reden_;
    bool werktNiet_ = false;
};

// The first time in a run that a lock cannot work (TBestandsSlot::WerktNiet), the message that says so and what to
// do; empty at every later time, so that the user hears it once, in one message.
std::string SlotWerktNietMelding(const TBestandsSlot& slot);

// Without a lock that works: the files read (`gelezen`: the file itself and its side files) are replaced by one new
// side file that holds `inhoud` (none when empty). The new file is written before any read one goes, so no line is
// lost; a side file another program writes meanwhile is not among those read and stays. Two programs that do this
// at the same moment may each keep a line: a reader takes a line once. False, with the reason, when the new file
// could not be written (then every read file stays).
bool VervangZonderSlot(const std::filesystem::path& bestand, const std::vector<std::filesystem::path>& gelezen,
                       std::string_view inhoud, std::string& reden);

// Writes `inhoud` into a new side file of the file `bestand`, with a name no other program uses; `pad` gets its
// path. False, with the system's reason, when it could not be written.
bool SchrijfApart(const std::filesystem::path& bestand, std::string_view inhoud, std::filesystem::path& pad,
                  std::string* reden = nullptr);

// The side files of `bestand` that wait to be merged (at most `max`, oldest first); read and removed once their lines
// are in the file. The temporary files that a side file's writer left when it was ended before its rename (its
// process on this machine no longer runs) go at the same time.
std::vector<std::filesystem::path> ApartBestanden(const std::filesystem::path& bestand, std::size_t max);

// How many side files one start takes in at most: far more than ever wait, so that none pile up.
inline constexpr std::size_t kMaxApartBestanden = 1000;

} // namespace halvorin
