#pragma once

// Files and folders that colleagues share: the files beside an office's database and everything this program
// makes in the office's send-file folder. Each gets the group of what it belongs to (the database file, the
// folder it is made in) and that one's read and write bits, whatever the umask of the program that made it, so
// that every account of the office's group may use and replace what a colleague's program made.

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace halvorin {

// The permission bits of a file that shares `bron`: a file's read and write bits (a read-only database leaves
// its side files read-only), or for a file made in the folder `bron` the folder's read and write bits, the
// owner's always and others' never write (a folder like /tmp). Without bron's group (groep false: an account
// outside that group cannot give it) the group gets no more than others.
mode_t GedeeldeRechten(const struct stat& bron, bool groep);

// Gives the open file bron's group, where this account may, and GedeeldeRechten. False (errno set) when the
// bits could not be set.
bool GeefGedeeldeRechten(int fd, const struct stat& bron);

// The same for a file just made in `map`, by its descriptor. False (errno set) when the folder cannot be read
// or the bits not set.
bool GeefRechtenVanMap(int fd, const std::filesystem::path& map);

// Makes `map` and every missing folder above it, each with its parent's group and the parent's read, write and
// search bits for owner and group (and its set-group-ID bit), whatever the umask. 0 when the folder is there,
// else the system's error number. An existing folder keeps its rights.
int MaakGedeeldeMap(const std::filesystem::path& map);

// The files directly in `map` that a member of the folder's group cannot write although the folder gives the
// group write: those of this account get the folder's rights again (mended); the others are returned, for a
// message that names them and their owner.
std::vector<std::filesystem::path> HerstelGedeeldeBestanden(const std::filesystem::path& map);

// "<file> (eigenaar <account>)", for a message about a file that another account made.
std::string BestandMetEigenaar(const std::filesystem::path& bestand);

} // namespace halvorin
