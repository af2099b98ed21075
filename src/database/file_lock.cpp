#include "database/file_lock.h"

#include "foundation/atomic_file_write.h"
#include "foundation/settings_folders.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorin {

namespace {

// How long a start or close waits for the lock: no more than a moment, so no note is due.
constexpr auto kWacht = std::chrono::milliseconds(1000);
constexpr auto kStap = std::chrono::milliseconds(10);

// What a side file's name adds to the file's name, before what makes it unique.
constexpr const char* kApart = ".apart.";

int SysteemSlot(int fd, int operatie)
{
    return ::flock(fd, operatie);
}

std::atomic<TSlotAanroep> slotAanroep{&SysteemSlot};

// The lock's call fails this way where the file system cannot lock at all: waiting or trying again is of no use.
bool KanNietVergrendelen(int code)
{
    return code == ENOLCK || code == EOPNOTSUPP || code == ENOSYS || code == EINVAL;
}

std::atomic<bool> slotWerktNietGemeld{false};

std::string HostNaam()
{
    char naam[256] = {};
    if (::gethostname(naam, sizeof naam - 1) != 0 || naam[0] == '\0')
        return "localhost";
    std::string tekst(naam, ::strnlen(naam, 32));
    std::replace_if(
        tekst.begin(), tekst.end(), [](char c) { return c == '/' || c == '.' || static_cast<unsigned char>(c) < 0x20; },
        '_');
    return tekst;
}

} // namespace

TBestandsSlot::TBestandsSlot(const std::filesystem::path& bestand) : pad_(bestand.string() + ".lock")
{
    std::error_code fout;
    std::filesystem::create_directories(bestand.parent_path(), fout);
    const auto grens = std::chrono::steady_clock::now() + kWacht;
    for (;;) {
        const int fd = ::open(pad_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            const int code = errno;
            reden_ = code == EACCES || code == EPERM || code == EROFS
                         ? "het slot van het bestand kan niet worden gemaakt (geen rechten in de map)"
                         : "het slot van het bestand kan niet worden gemaakt (" + SysteemFoutTekst(code) + ")";
            return;
        }
        if (slotAanroep.load()(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before gives the lock up by removing its lock file: a lock on a file that is no longer
            // at its place keeps nobody out, so the one at the place is taken.
            struct stat genomen {}, opPlaats {};
            if (::fstat(fd, &genomen) == 0 && ::stat(pad_.c_str(), &opPlaats) == 0 &&
                genomen.st_dev == opPlaats.st_dev && genomen.st_ino == opPlaats.st_ino) {
                fd_ = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        const int code = errno;
        ::close(fd);
        if (code != EWOULDBLOCK && code != EINTR) {
            werktNiet_ = KanNietVergrendelen(code);
            reden_ = werktNiet_ ? "het bestandssysteem van de map kan geen bestanden vergrendelen (" +
                                      SysteemFoutTekst(code) + ")"
                                : "het slot van het bestand kan niet worden genomen (" + SysteemFoutTekst(code) + ")";
            // The lock file this program made stays no longer than its try.
            ::unlink(pad_.c_str());
            return;
        }
        if (std::chrono::steady_clock::now() >= grens) {
            reden_ = "een ander programma houdt het slot van het bestand vast";
            return;
        }
        std::this_thread::sleep_for(kStap);
    }
}

TBestandsSlot::~TBestandsSlot()
{
    if (fd_ < 0)
        return;
    // Removed while held: whoever waits on this lock file takes the next one.
    ::unlink(pad_.c_str());
    ::close(fd_);
}

TSlotAanroep ZetSlotAanroep(TSlotAanroep aanroep)
{
    slotWerktNietGemeld = false;
    return slotAanroep.exchange(aanroep ? aanroep : &SysteemSlot);
}

std::string SlotWerktNietMelding(const TBestandsSlot& slot)
{
    if (!slot.WerktNiet() || slotWerktNietGemeld.exchange(true))
        return {};
    return "De map met uw instellingen (" + GetInstellingenMap() + ") staat op een schijf waarop het programma geen "
           "bestanden kan vergrendelen. Het programma gebruikt zijn eigen bestanden daar zonder slot; als u "
           "het programma twee keer tegelijk gebruikt, kan het dan een melding twee keer geven. Laat de map met "
           "instellingen op een schijf van deze computer zetten, of op een netwerkschijf die vergrendelen "
           "ondersteunt (zie de LeesMij).";
}

bool VervangZonderSlot(const std::filesystem::path& bestand, const std::vector<std::filesystem::path>& gelezen,
                       std::string_view inhoud, std::string& reden)
{
    std::filesystem::path nieuw;
    if (!inhoud.empty() && !SchrijfApart(bestand, inhoud, nieuw, &reden))
        return false;
    for (const std::filesystem::path& pad : gelezen) {
        std::error_code fout;
        std::filesystem::remove(pad, fout);
    }
    return true;
}

bool SchrijfApart(const std::filesystem::path& bestand, std::string_view inhoud, std::filesystem::path& pad,
                  std::string* reden)
{
    static std::atomic<unsigned> volgnummer{0};
    const auto nu = std::chrono::system_clock::now().time_since_epoch();
    // The machine, the process and the moment: unique also on a folder that workstations share.
    pad = bestand;
    pad += std::string(kApart) + HostNaam() + "." + std::to_string(::getpid()) + "." +
           std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(nu).count()) + "." +
           std::to_string(volgnummer++);
    return SchrijfBestandAtomisch(pad, inhoud, reden);
}

std::vector<std::filesystem::path> ApartBestanden(const std::filesystem::path& bestand, std::size_t max)
{
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> gevonden;
    const std::string voorvoegsel = bestand.filename().string() + kApart;
    // A side file's name is unique, so no later save of the same name removes what its ended writer left.
    RuimOnderbrokenOpslagenOp(bestand.parent_path(), voorvoegsel);
    std::error_code fout;
    std::filesystem::directory_iterator it(bestand.parent_path(), fout);
    if (fout)
        return {};
    for (const auto& item : it) {
        const std::string naam = item.path().filename().string();
        std::error_code f;
        if (naam.size() <= voorvoegsel.size() || naam.compare(0, voorvoegsel.size(), voorvoegsel) != 0 ||
            !item.is_regular_file(f))
            continue;
        gevonden.emplace_back(item.last_write_time(f), item.path());
    }
    std::sort(gevonden.begin(), gevonden.end());
    std::vector<std::filesystem::path> uit;
    for (auto& [tijd, pad] : gevonden) {
        if (uit.size() >= max)
            break;
        uit.push_back(std::move(pad));
    }
    return uit;
}

} // namespace halvorin
