#include "forms/run_mark.h"

#include "foundation/atomic_file_write.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorin {

namespace {

// The open mark file, its path, and the place in it that this program holds; -1 when it holds none.
int gMerkBestand = -1;
std::string gPad;
off_t gPlaats = -1;
// What this program last recorded beside its place; empty: nothing.
std::string gVastgelegd;
// What it records there: the open return, whether a new return is being made, and the new client stored for it.
TLoopMerkAangifte gAangifte;
bool gNieuw = false;
std::string gNieuweKlant;

// The file beside the mark file that holds the record of the program at place `plaats`.
std::string AangiftePad(const std::string& pad, off_t plaats)
{
    return pad + "." + std::to_string(static_cast<long long>(plaats));
}

// The record of a place: the document id on its first line, the file on its second, and while a new return was
// being made a third, "nieuw" and the name of the new client its wizard stored (told in `stand`); nothing when
// there is none or it does not read as one.
std::optional<TLoopMerkAangifte> LeesAangifte(const std::string& pad, TLoopMerkStand& stand)
{
    std::ifstream in(pad, std::ios::binary);
    std::string id, bestand;
    if (!in || !std::getline(in, id) || !std::getline(in, bestand))
        return std::nullopt;
    TLoopMerkAangifte aangifte;
    const auto [eind, fout] = std::from_chars(id.data(), id.data() + id.size(), aangifte.DocumentID);
    if (fout != std::errc() || eind != id.data() + id.size() || aangifte.DocumentID < 0)
        return std::nullopt;
    aangifte.Bestand = bestand;
    constexpr std::string_view kNieuw = "nieuw";
    if (std::string nieuw; std::getline(in, nieuw) && nieuw.starts_with(kNieuw)) {
        stand.nieuweAangifte = true;
        if (nieuw.size() > kNieuw.size() + 1)
            stand.nieuweKlant = nieuw.substr(kNieuw.size() + 1);
    }
    return aangifte;
}

// Writes this program's record beside its place.
void SchrijfAangifte()
{
    if (gMerkBestand < 0)
        return;
    std::string inhoud = std::to_string(gAangifte.DocumentID) + "\n" + gAangifte.Bestand + "\n";
    if (gNieuw)
        inhoud += "nieuw " + gNieuweKlant + "\n";
    if (inhoud == gVastgelegd)
        return;
    // A record that cannot be written only means that a start after a crash may not know the return.
    if (SchrijfBestandAtomisch(AangiftePad(gPad, gPlaats), inhoud))
        gVastgelegd = inhoud;
}

// Locks (or with F_UNLCK frees) the one byte of place `plaats`. The lock belongs to the open file, so that two
// programs, and two openings in one process, keep each other out; the system frees it when the file is closed,
// also when the program is killed.
int ZetSlot(int fd, off_t plaats, short soort)
{
    struct flock slot {};
    slot.l_type = soort;
    slot.l_whence = SEEK_SET;
    slot.l_start = plaats;
    slot.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &slot);
}

bool SchrijfPlaats(int fd, off_t plaats, char teken)
{
    return ::pwrite(fd, &teken, 1, plaats) == 1;
}

} // namespace

TLoopMerkStand NeemLoopMerk(const std::string& pad)
{
    TLoopMerkStand stand;
    const bool alGenomen = gMerkBestand >= 0;
    const int fd = alGenomen ? gMerkBestand : ::open(pad.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    const auto onbruikbaar = [&](int code) {
        if (!alGenomen && fd >= 0)
            ::close(fd);
        stand.bruikbaar = false;
        stand.fout = SysteemFoutTekst(code);
        return stand;
    };
    if (fd < 0)
        return onbruikbaar(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return onbruikbaar(errno);
    if (!S_ISREG(info.st_mode))
        return onbruikbaar(EINVAL);

    // Every place is looked at under its own lock: a place that another program holds is running; a free place
    // that says "1" was left by a program that did not close, and is cleared. The first free place is kept.
    off_t eigen = alGenomen ? gPlaats : -1;
    for (off_t plaats = 0; plaats < info.st_size; ++plaats) {
        if (plaats == eigen)
            continue;
        if (ZetSlot(fd, plaats, F_WRLCK) != 0) {
            if (errno != EAGAIN && errno != EACCES)
                return onbruikbaar(errno);
            char teken = 0;
            if (::pread(fd, &teken, 1, plaats) == 1 && teken == '1')
                stand.andereLoopt = true;
            continue;
        }
        char teken = 0;
        if (::pread(fd, &teken, 1, plaats) == 1 && teken == '1') {
            stand.achtergelaten = true;
            // Read while the place is locked: no program of its own writes the record now.
            if (const auto aangifte = LeesAangifte(AangiftePad(pad, plaats), stand))
                stand.aangiften.push_back(*aangifte);
            if (!SchrijfPlaats(fd, plaats, '0'))
                return onbruikbaar(errno);
            std::error_code weg;
            std::filesystem::remove(AangiftePad(pad, plaats), weg);
        }
        if (eigen < 0)
            eigen = plaats;
        else
            ZetSlot(fd, plaats, F_UNLCK);
    }
    if (eigen < 0) {
        // No free place: a new one after the last, taken before it exists so that no other start takes it too.
        for (eigen = info.st_size; ZetSlot(fd, eigen, F_WRLCK) != 0; ++eigen) {
            if (errno != EAGAIN && errno != EACCES)
                return onbruikbaar(errno);
        }
    }
    if (!SchrijfPlaats(fd, eigen, '1')) {
        const int code = errno;
        ZetSlot(fd, eigen, F_UNLCK);
        return onbruikbaar(code);
    }
    if (!alGenomen) {
        gPad = pad;
        // A record at the place taken is not this program's: it has nothing open yet.
        std::error_code weg;
        std::filesystem::remove(AangiftePad(pad, eigen), weg);
        gVastgelegd.clear();
        gAangifte = {};
    gNieuw = false;
    gNieuweKlant.clear();
    }
    gMerkBestand = fd;
    gPlaats = eigen;
    return stand;
}

void ZetLoopMerkAangifte(const TLoopMerkAangifte& aangifte)
{
    gAangifte = aangifte;
    SchrijfAangifte();
}

void ZetLoopMerkNieuweAangifte(bool bezig)
{
    gNieuw = bezig;
    gNieuweKlant.clear();
    SchrijfAangifte();
}

void ZetLoopMerkNieuweKlant(const std::string& naam)
{
    if (!gNieuw)
        return;
    // One line: a name is never more than that.
    gNieuweKlant = naam.substr(0, naam.find_first_of("\r\n"));
    SchrijfAangifte();
}

void MeldLoopMerkAfgesloten()
{
    if (gMerkBestand < 0)
        return;
    SchrijfPlaats(gMerkBestand, gPlaats, '0');
    std::error_code weg;
    std::filesystem::remove(AangiftePad(gPad, gPlaats), weg);
    gVastgelegd.clear();
    gAangifte = {};
    gNieuw = false;
    gNieuweKlant.clear();
}

void GeefLoopMerkVrij()
{
    if (gMerkBestand >= 0)
        ::close(gMerkBestand);
    gMerkBestand = -1;
    gPad.clear();
    gVastgelegd.clear();
    gAangifte = {};
    gNieuw = false;
    gNieuweKlant.clear();
    gPlaats = -1;
}

} // namespace halvorin
