#include "filing/status_list.h"

#include "filing/filing_store_links.h"
#include "filing/program_codes.h"
#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/float_routines.h"
#include "foundation/path_texts.h"
#include "foundation/shared_files.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorin {

namespace fs = std::filesystem;

namespace {

constexpr auto kLockVerloop = std::chrono::hours(2);
constexpr auto kVersVerschenen = std::chrono::seconds(2);
constexpr int kLeesPogingen = 5;
// The largest list read: some ninety thousand records, far above what a storage area holds.
constexpr std::uintmax_t kMaxStatuslijst = 64u * 1024 * 1024;

std::runtime_error SysteemFout(const std::string& wat)
{
    return std::runtime_error(wat + ": " + std::strerror(errno));
}

// A file of the list that this account may not write: a colleague's file that the folder's group may not
// write. It is refused as it is, never retried or asked about as a list in use.
class GeenSchrijfrechten : public std::runtime_error {
public:
    explicit GeenSchrijfrechten(const std::string& naam)
        : std::runtime_error("Dit programma mag het bestand " + BestandMetEigenaar(TekstNaarPad(naam)) +
                             " niet schrijven.\r\nDe eigenaar of de beheerder geeft de groep van de map "
                             "schrijfrechten op het bestand (chmod g+rw); het programma van de eigenaar doet dat "
                             "zelf bij zijn volgende verzendbestand.")
    {
    }
};

std::runtime_error GeenGewoonBestand(const std::string& naam)
{
    return std::runtime_error("Geen gewoon bestand, niet beschreven: " + naam);
}

// Whether the name is a link or anything else than a regular file. The storage area may be a shared folder
// where others can plant a link: a file of the program there is never written through one.
bool IsGeenGewoonBestand(const std::string& naam)
{
    struct stat st {};
    return ::lstat(TekstNaarPad(naam).c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The lock file opened and held under an exclusive OS lock for the life of the object. nieuw tells whether
// this object created the file. A link or another kind of file at its name is refused, never followed.
class OsLock {
public:
    explicit OsLock(const std::string& naam) : naam_(naam)
    {
        const fs::path pad = TekstNaarPad(naam);
        fd_ = ::open(pad.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (fd_ >= 0) {
            nieuw_ = true;
            GeefRechtenVanMap(fd_, pad.parent_path());
        } else if (errno == EEXIST) {
            fd_ = ::open(pad.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        }
        if (fd_ < 0 && errno == ELOOP)
            throw GeenGewoonBestand(naam);
        if (fd_ < 0 && (errno == EACCES || errno == EPERM))
            throw GeenSchrijfrechten(naam);
        if (fd_ < 0)
            throw SysteemFout(naam);
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd_);
            throw GeenGewoonBestand(naam);
        }
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const auto fout = SysteemFout(naam);
                ::close(fd_);
                throw fout;
            }
        }
    }
    ~OsLock() { ::close(fd_); }
    OsLock(const OsLock&) = delete;
    OsLock& operator=(const OsLock&) = delete;

    int fd() const { return fd_; }
    bool nieuw() const { return nieuw_; }
    const std::string& naam() const { return naam_; }

private:
    std::string naam_;
    int fd_ = -1;
    bool nieuw_ = false;
};

struct LockStand {
    std::uint8_t vlag = 0;
    std::int32_t teller = 0;
};

bool Verlopen(const struct stat& st, std::chrono::seconds grens)
{
    const auto nu = std::chrono::system_clock::now();
    const auto gewijzigd = std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec) +
                           std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    const auto verschil = nu > gewijzigd ? nu - gewijzigd : gewijzigd - nu;
    return verschil > grens;
}

// The holder of a lock that this program took: a small file beside the lock file with the host name and
// process id, written after the flag and removed with it. The module never sees it; it lets another process
// of this program on the same host take over at once a lock whose holder was killed.
std::string HouderBestand(const std::string& lockNaam)
{
    return lockNaam + ".houder";
}

std::string HostNaam()
{
    char naam[256] = {};
    if (::gethostname(naam, sizeof naam - 1) != 0)
        return {};
    return naam;
}

void SchrijfHouder(const std::string& lockNaam)
{
    const std::string inhoud = HostNaam() + "\n" + std::to_string(::getpid()) + "\n";
    const fs::path pad = TekstNaarPad(HouderBestand(lockNaam));
    const int fd = ::open(pad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return;   // without it the lock only expires after two hours, as the module's own locks do
    GeefRechtenVanMap(fd, pad.parent_path());
    if (::write(fd, inhoud.data(), inhoud.size()) != static_cast<ssize_t>(inhoud.size())) {
        ::close(fd);
        ::unlink(pad.c_str());
        return;
    }
    ::close(fd);
}

void VerwijderHouder(const std::string& lockNaam)
{
    ::unlink(TekstNaarPad(HouderBestand(lockNaam)).c_str());
}

// True when the flag was set by a process of this program on this host that no longer runs: its holder file
// is at least as new as the lock file (so the module did not take the lock since) and names this host and a
// process id that does not exist. A holder on another workstation cannot be checked: its lock expires.
bool HouderIsWeg(const OsLock& lock, const struct stat& lockStat)
{
    const fs::path pad = TekstNaarPad(HouderBestand(lock.naam()));
    const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st {};
    char buffer[300] = {};
    const bool gelezen = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < 300 &&
                         ::read(fd, buffer, sizeof buffer - 1) >= 0;
    ::close(fd);
    if (!gelezen)
        return false;
    const bool nieuwer = st.st_mtim.tv_sec > lockStat.st_mtim.tv_sec ||
                         (st.st_mtim.tv_sec == lockStat.st_mtim.tv_sec && st.st_mtim.tv_nsec >= lockStat.st_mtim.tv_nsec);
    if (!nieuwer)
        return false;
    const std::string inhoud(buffer);
    const std::size_t regel = inhoud.find('\n');
    if (regel == std::string::npos || inhoud.substr(0, regel) != HostNaam() || HostNaam().empty())
        return false;
    std::int32_t pid = 0;
    const std::string pidTekst = Trim(inhoud.substr(regel + 1));
    if (!StrToIntCheck(pidTekst, pid) || pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Reads the flag and counter under the OS lock. A 0-byte file that another process made is read again up to
// five times, 200 ms apart, and then counts as free; a file of another size counts as free; a flag older
// than 2 hours counts as 0.
LockStand LeesLockStand(const OsLock& lock)
{
    for (int poging = 0;; ++poging) {
        struct stat st {};
        if (::fstat(lock.fd(), &st) != 0)
            throw SysteemFout("fstat");
        if (st.st_size == 0) {
            if (!lock.nieuw() && poging < kLeesPogingen) {
                Wacht(200, false);
                continue;
            }
            return {};
        }
        if (st.st_size != 5)
            return {};
        unsigned char b[5];
        if (::pread(lock.fd(), b, 5, 0) != 5)
            throw SysteemFout("read");
        LockStand stand;
        stand.vlag = b[0];
        stand.teller = static_cast<std::int32_t>(std::uint32_t(b[1]) | std::uint32_t(b[2]) << 8 |
                                                 std::uint32_t(b[3]) << 16 | std::uint32_t(b[4]) << 24);
        if (stand.vlag != 0 && (Verlopen(st, kLockVerloop) || HouderIsWeg(lock, st)))
            stand.vlag = 0;
        return stand;
    }
}

void SchrijfLockStand(const OsLock& lock, std::uint8_t vlag, std::int32_t teller)
{
    const auto u = static_cast<std::uint32_t>(teller);
    const unsigned char b[5] = {vlag, static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    if (::pwrite(lock.fd(), b, 5, 0) != 5)
        throw SysteemFout("write");
    if (::ftruncate(lock.fd(), 5) != 0)
        throw SysteemFout("truncate");
    if (vlag != 0)
        SchrijfHouder(lock.naam());
    else
        VerwijderHouder(lock.naam());
}

bool BestandBestaat(const std::string& naam)
{
    std::error_code ec;
    return fs::is_regular_file(TekstNaarPad(naam), ec);
}

// True when the file, with links resolved, lies directly in the folder.
bool LigtInMap(const std::string& bestand, const std::string& map)
{
    std::error_code ec;
    const fs::path echtBestand = fs::weakly_canonical(TekstNaarPad(bestand), ec);
    if (ec)
        return false;
    const fs::path echteMap = fs::weakly_canonical(TekstNaarPad(ZonderBackslash(map)), ec);
    if (ec)
        return false;
    return echtBestand.parent_path() == echteMap;
}

bool ZoekInMappen(const std::string& basis, const std::vector<std::string>& mappen,
                  std::initializer_list<const char*> extensies, std::string& bestandsNaam)
{
    bestandsNaam.clear();
    if (!IsVeiligeBasisnaam(basis)) {
        FoutMelding("Bestandsnaam uit statuslijst niet gebruikt (ongeldige tekens): " + basis, true);
        return false;
    }
    for (const std::string& map : mappen) {
        if (map.empty())
            continue;
        for (const char* extensie : extensies) {
            const std::string naam = map + basis + extensie;
            if (BestandBestaat(naam)) {
                if (!LigtInMap(naam, map)) {
                    FoutMelding("Bestand buiten het opslaggebied niet gebruikt: " + naam, true);
                    continue;
                }
                bestandsNaam = naam;
                return true;
            }
        }
    }
    return false;
}

void VerwijderVerzendBestanden(const TStatusRec& rec)
{
    const std::string basis = VerzendBestandsBasis(rec);
    std::string naam;
    if (ZoekVerzendBestand(basis, naam))
        ForceDeleteZonderMelding(naam);
    if (ZoekVerzendverslag(basis, naam))
        ForceDeleteZonderMelding(naam);
}

} // namespace

void TStatuslijst::SetFileNaam(const std::string& bestandsNaam)
{
    if (bestandsNaam.empty())
        throw std::runtime_error("SetFileNaam: Lege AnsiString");
    bestandsNaam_ = bestandsNaam;
    naamGezet_ = true;
    const std::string map = ZonderBackslash(StripFileName(bestandsNaam));
    // A missing folder is made and tested with a file of its own, as the folder check does. An existing one
    // (every list after the first) is asked whether this user may make and remove files in it: the lists'
    // own lock and saves show any refusal the answer misses, so no probe file is written each time.
    std::error_code ec;
    if (map.empty())
        rechten_ = true;
    else if (fs::is_directory(TekstNaarPad(map), ec))
        rechten_ = ::faccessat(AT_FDCWD, TekstNaarPad(map).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    else
        rechten_ = EnsureDirZonderMelding(map);
}

std::string TStatuslijst::LockBestandsNaam() const
{
    return ZonderExtensie(bestandsNaam_) + ".inf";
}

bool TStatuslijst::GetHeeftRechten() const
{
    if (!naamGezet_)
        throw std::runtime_error("GetHeeftRechten: setfilenaam niet uitgevoerd");
    return rechten_;
}

bool TStatuslijst::ControleerRechten()
{
    if (!rechten_) {
        FoutMelding("Geen rechten op opslaggebied \r\n" + ZonderBackslash(StripFileName(bestandsNaam_)));
        return false;
    }
    for (const std::string& naam : {bestandsNaam_, LockBestandsNaam()}) {
        if (BestandBestaat(naam) && BestandIsAlleenLezen(naam) &&
            !VerwijderBestandsKenmerken(naam, {faReadOnly}))
            return false;
    }
    return true;
}

bool TStatuslijst::BestandsToegang()
{
    bezigMetToegang_ = true;
    try {
        OsLock lock(LockBestandsNaam());
        LockStand stand;
        try {
            stand = LeesLockStand(lock);
        } catch (const std::exception& e) {
            const int antwoord = MessageDialog(std::string("Fout bij lezen lockbestand:\r\n") + e.what(),
                                               mtError, Knop(mbOK) | Knop(mbIgnore), 0);
            stand.vlag = antwoord == mrIgnore ? 0 : 1;
        }
        // The file's counter is kept also on failure, so that a forced release does not reset it.
        teller_ = stand.teller;
        if (stand.vlag != 0)
            return false;
        SchrijfLockStand(lock, 1, stand.teller);
        lockVlag_ = 1;
        bezigMetToegang_ = false;
        return true;
    } catch (const GeenSchrijfrechten&) {
        bezigMetToegang_ = false;
        throw;
    } catch (const std::exception& e) {
        FoutMelding("BestandsToegang( " + LockBestandsNaam() + "): " + e.what());
        return false;
    }
}

void TStatuslijst::SchrijfLockBestand(std::uint8_t vlag, std::int32_t teller)
{
    OsLock lock(LockBestandsNaam());
    SchrijfLockStand(lock, vlag, teller);
}

void TStatuslijst::BestandVrijgeven()
{
    lockVlag_ = 0;
    try {
        SchrijfLockBestand(0, teller_);
    } catch (const std::exception& e) {
        FoutMelding("BestandVrijgeven (" + LockBestandsNaam() + "): " + e.what());
    }
}

bool TStatuslijst::NeemLock(bool stil)
{
    int mislukt = 0;
    while (!BestandsToegang()) {
        ++mislukt;
        if (mislukt < 4) {
            Wacht(500, true);
            continue;
        }
        if (stil)
            return false;
        const int antwoord = MessageDialog(
            "Het bestand (" + bestandsNaam_ +
                ")\r\nis momenteel in gebruik door een andere applicatie.\r\n\r\n"
                "Afbreken \t Verwerken van dit bestand overslaan\r\n"
                "Opnieuw \t Nogmaals proberen dit bestand te verwerken\r\n"
                "Negeren \t Geeft het bestand vrij",
            mtWarning, Knop(mbAbort) | Knop(mbRetry) | Knop(mbIgnore), 0);
        if (antwoord == mrRetry)
            Wacht(2000, false);
        else if (antwoord == mrIgnore)
            BestandVrijgeven();
        else
            return false;
    }
    return true;
}

void TStatuslijst::LeesRecords()
{
    records_.clear();
    const fs::path pad = TekstNaarPad(bestandsNaam_);
    for (int poging = 0;; ++poging) {
        std::ifstream in(pad, std::ios::binary);
        if (!in) {
            if (poging < kLeesPogingen) {
                Wacht(200, false);
                continue;
            }
            throw std::runtime_error("Bestand kan niet worden geopend: " + bestandsNaam_);
        }
        std::error_code ec;
        const auto grootte = fs::file_size(pad, ec);
        if (!ec && grootte > kMaxStatuslijst)
            throw std::runtime_error("Statuslijst " + bestandsNaam_ + " is te groot om te lezen");
        std::string data(ec ? 0 : static_cast<std::size_t>(grootte), '\0');
        in.read(data.data(), static_cast<std::streamsize>(data.size()));
        if (in.bad())
            throw std::runtime_error("Bestand kan niet worden gelezen: " + bestandsNaam_);
        data.resize(static_cast<std::size_t>(in.gcount()));
        if (data.empty()) {
            struct stat st {};
            const bool vers = ::stat(pad.c_str(), &st) == 0 && !Verlopen(st, kVersVerschenen);
            if (vers && poging < kLeesPogingen) {
                Wacht(200, false);
                continue;
            }
            return;
        }
        const std::size_t aantal = data.size() / kStatusRecGrootte;
        records_.reserve(aantal);
        for (std::size_t i = 0; i < aantal; ++i) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(data.data()) + i * kStatusRecGrootte;
            if (!IsStatusRec(bytes)) {
                records_.clear();
                throw std::runtime_error("Statuslijst " + bestandsNaam_ + " is beschadigd: record " +
                                         std::to_string(i + 1) + " is geen statusrecord");
            }
            TStatusRec rec = LeesStatusRec(bytes);
            if (rec.ProgramID > 0 || rec.StatusIndex != 0)
                records_.push_back(std::move(rec));
        }
        return;
    }
}

bool TStatuslijst::ReadLijst(int modus, bool stil)
{
    try {
        if (InGebruik()) {
            SchrijfLijst();
            FoutMelding("Lijst " + bestandsNaam_ + " zit in geheugen ", true);
        }
        lijstGelezen_ = false;
        if (modus == 1) {
            // Refused once here with its message, rather than retried as a lock held by another program.
            for (const std::string& naam : {bestandsNaam_, LockBestandsNaam()})
                if (IsGeenGewoonBestand(naam))
                    throw GeenGewoonBestand(naam);
            // The list's folder may be shared by an office's group: this account's files in it that the group
            // cannot write get the folder's rights again; a colleague's such file is named, not waited for.
            HerstelGedeeldeBestanden(TekstNaarPad(bestandsNaam_).parent_path());
            for (const std::string& naam : {bestandsNaam_, LockBestandsNaam()})
                if (BestandBestaat(naam) && !BestandIsAlleenLezen(naam) &&
                    ::faccessat(AT_FDCWD, TekstNaarPad(naam).c_str(), W_OK, AT_EACCESS) != 0 &&
                    (errno == EACCES || errno == EPERM))
                    throw GeenSchrijfrechten(naam);
            const bool bestaat = BestandBestaat(bestandsNaam_);
            if (bestaat && !ControleerRechten())
                return false;
            if (!NeemLock(stil))
                return false;
            // Checked again under the lock: another writer may have made the list meanwhile.
            if (!BestandBestaat(bestandsNaam_)) {
                records_.clear();
                teller_ = 0;
                SchrijfLockBestand(1, 0);
                lijstGelezen_ = true;
                return true;
            }
        } else {
            lockVlag_ = 0;
            teller_ = 0;
            if (!BestandBestaat(bestandsNaam_)) {
                records_.clear();
                lijstGelezen_ = true;
                return true;
            }
        }
        LeesRecords();
        lijstGelezen_ = true;
        return true;
    } catch (const GeenSchrijfrechten& e) {
        weigering_ = e.what();
        if (weigeringMelden_)
            FoutMelding(weigering_);
        return false;
    } catch (const std::exception& e) {
        if (InGebruik())
            BestandVrijgeven();
        FoutMelding("ReadLijst(" + bestandsNaam_ + "): " + e.what());
        return false;
    }
}

void TStatuslijst::SchrijfLijst()
{
    if (!lijstGelezen_)
        throw std::runtime_error("Lijstgelezen = FALSE");
    if (lockVlag_ == 0)
        throw std::runtime_error("InGebruik = FALSE");
    std::string data;
    data.reserve(records_.size() * kStatusRecGrootte);
    for (const TStatusRec& rec : records_)
        data += StatusRecBytes(rec);
    std::string fout;
    if (!SchrijfBestandAtomisch(TekstNaarPad(bestandsNaam_), data, &fout, mfDirect, brVanMap)) {
        // The old list stays as it was; the lock is not left behind.
        BestandVrijgeven();
        throw std::runtime_error(fout);
    }
    ++teller_;
    BestandVrijgeven();
}

void TStatuslijst::VoegToe(const TStatusRec& rec)
{
    records_.push_back(rec);
    TStatusRec& kopie = records_.back();
    if (kopie.VerzendMedium.empty())
        kopie.VerzendMedium = kopie.GebruikPin == "j" ? "n" : "e";
}

void TStatuslijst::Verwijder(int index)
{
    records_.erase(records_.begin() + index);
}

bool TStatuslijst::VerwijderOudere(const TStatusRec& nieuw)
{
    bool verwijderd = false;
    for (int i = Count() - 1; i >= 0; --i) {
        const TStatusRec& oud = records_[static_cast<std::size_t>(i)];
        if (!ZelfdeAangifte(nieuw, oud))
            continue;
        if (oud.Runnummer != nieuw.Runnummer)
            VerwijderVerzendBestanden(oud);
        Verwijder(i);
        verwijderd = true;
    }
    return verwijderd;
}

bool ZelfdeAangifte(const TStatusRec& nieuw, const TStatusRec& bestaand)
{
    if (IsICPProgramma(nieuw.ProgramID) && nieuw.BerichtID.substr(0, 12) != bestaand.BerichtID.substr(0, 12))
        return false;
    return nieuw.FiNummer == bestaand.FiNummer && nieuw.ProgramID == bestaand.ProgramID &&
           (nieuw.SubNummer == 0 || nieuw.SubNummer == bestaand.SubNummer) && nieuw.Periode == bestaand.Periode &&
           nieuw.Jaar == bestaand.Jaar;
}

std::string VerzendBestandsBasis(const TStatusRec& rec)
{
    const int p = rec.ProgramID;
    if (NieuweBenaming(p))
        return rec.BerichtID;
    if (p == 3 || p == 7 || p == 13)
        return LeadingZeros(rec.FiNummer, 6) + "-" + IntToStrZeros(rec.Runnummer, 5) + "-" + ProgrammaJaarCijfer(p);
    if (p == 14 || p == 15)
        return rec.FiNummer + "B" + IntToStrZeros(rec.Jaar, 2) + rec.AanmaakDatum + "R" +
               IntToStrZeros(rec.Runnummer, 2);
    if (p == 16)
        return (rec.FiNummer + "L").substr(0, 10) + IntToStrZeros(rec.Jaar, 2) + rec.AanmaakDatum.substr(0, 2) +
               "R" + IntToStrZeros(rec.Runnummer, 2);
    return FiscaalNummerKenmerk(rec.FiNummer, rec.Runnummer, ProgrammaJaarCijfer(p));
}

bool IsVeiligeBasisnaam(const std::string& basis)
{
    if (basis.empty())
        return false;
    for (const char c : basis) {
        const bool goed = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          c == '-' || c == '_';
        if (!goed)
            return false;
    }
    return true;
}

bool ZoekVerzendBestand(const std::string& basis, std::string& bestandsNaam)
{
    const OpslaggebiedMappen& mappen = HuidigeOpslaggebieden();
    std::vector<std::string> folders;
    if (mappen.ApartUitDir())
        folders.push_back(mappen.GetUitDir());
    folders.push_back(mappen.GetStandaardVerzendDir());
    if (mappen.ApartWebDir())
        folders.push_back(mappen.GetWebDir());
    return ZoekInMappen(basis, folders, {".xbrl", ".xml", "", ".edi"}, bestandsNaam);
}

bool ZoekVerzendverslag(const std::string& basis, std::string& bestandsNaam)
{
    return ZoekInMappen(basis, {HuidigeOpslaggebieden().GetVerzendverslagDir()},
                        {".pdf", ".rtf", ".txt", ".htm", ".xml", ".xbrl"}, bestandsNaam);
}

bool StatusRecInStatusLijstZetten(const TStatusRec& rec, std::string* weigering)
{
    try {
        TStatuslijst lijst;
        lijst.SetFileNaam(HuidigeOpslaggebieden().WaitingLijstNaam());
        lijst.MeldWeigering(weigering == nullptr);
        if (!lijst.ReadLijst(1, false)) {
            if (weigering)
                *weigering = lijst.Weigering();
            return false;
        }
        try {
            if (rec.BelastingMiddel != 0 && NieuweBenaming(rec.ProgramID))
                lijst.VerwijderOudere(rec);
            lijst.VoegToe(rec);
        } catch (...) {
            lijst.SchrijfLijst();
            throw;
        }
        lijst.SchrijfLijst();
        const int middel = rec.BelastingMiddel;
        if (middel == 1 || middel == 3 || middel == 4 || middel == 5)
            HuidigeVerzendingKoppeling().ZetWorkflowStatusStatusRec(rec, 6000);
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in StatusRecInStatusLijstZetten: \r\n") + e.what());
        return false;
    }
}

} // namespace halvorin
