#include "foundation/file_utilities.h"

#include "foundation/atomic_file_write.h"
#include "foundation/ini_file.h"
#include "foundation/path_texts.h"
#include "foundation/error_routine.h"
#include "foundation/text_encoding.h"
#include "platform/folders/special_folders.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>
#include <thread>


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorin {

namespace fs = std::filesystem;

namespace {

const std::string kCrLf = "\r\n";

std::string SysteemFout(int code)
{
    return Utf8ToCp1252(std::strerror(code));
}

std::string FoutTekst(const std::error_code& ec)
{
    return Utf8ToCp1252(ec.message());
}

std::string MetSlash(const std::string& map)
{
    return !map.empty() && map.back() == kPadScheiding ? map : map + kPadScheiding;
}

bool Bestaat(const fs::path& pad)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(pad, ec));
}

bool IsMap(const fs::path& pad)
{
    std::error_code ec;
    return fs::is_directory(fs::status(pad, ec));
}

bool IsBestand(const fs::path& pad)
{
    std::error_code ec;
    const auto status = fs::status(pad, ec);
    return fs::exists(status) && !fs::is_directory(status);
}

// Sets or clears the read-only attribute; false with the reason on failure.
bool ZetAlleenLezen(const fs::path& pad, bool alleenLezen, std::string& reden)
{
    struct stat st {};
    if (::stat(pad.c_str(), &st) != 0) {
        reden = SysteemFout(errno);
        return false;
    }
    mode_t modus = st.st_mode & 07777;
    modus = alleenLezen ? (modus & ~static_cast<mode_t>(0222)) : (modus | S_IWUSR);
    if (::chmod(pad.c_str(), modus) != 0) {
        reden = SysteemFout(errno);
        return false;
    }
    return true;
}

} // namespace

bool KopieerBestand(const std::string& bron, const std::string& doel, bool bewaarBestaand)
{
    const fs::path van = TekstNaarPad(bron);
    const fs::path naar = TekstNaarPad(doel);
    if (!IsBestand(van) || (bewaarBestaand && Bestaat(naar)))
        return false;
    std::string reden;
    try {
        std::ifstream in(van, std::ios::binary);
        if (!in)
            throw std::runtime_error(SysteemFout(errno));
        const std::string inhoud((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            throw std::runtime_error(SysteemFout(errno));
        if (BestandIsAlleenLezen(doel))
            throw std::runtime_error(SysteemFout(EACCES));
        if (!SchrijfBestandAtomisch(naar, inhoud, &reden))
            throw std::runtime_error(reden);
        std::error_code ec;
        const auto datum = fs::last_write_time(van, ec);
        if (!ec)
            fs::last_write_time(naar, datum, ec);
        return true;
    } catch (const std::exception& e) {
        FoutMelding("Fout bij kopi\xEBren bestand:" + kCrLf + bron + kCrLf + e.what());
        return false;
    }
}

bool EnsureDir(const std::string& map, std::string& foutTekst)
{
    if (map.empty())
        return false;
    try {
        const fs::path pad = TekstNaarPad(map);
        std::error_code ec;
        if (!IsMap(pad)) {
            fs::create_directories(pad, ec);
            if (!IsMap(pad)) {
                foutTekst = "Kon opslaggebied niet maken:" + kCrLf + map + kCrLf +
                            (ec ? FoutTekst(ec) : SysteemFout(ENOTDIR));
                return false;
            }
        }
        std::random_device bron;
        std::uniform_int_distribution<long> getal(0, 2147483646);
        const std::string testBestand = MetSlash(map) + "test" + std::to_string(getal(bron)) + ".txt";
        const fs::path testPad = TekstNaarPad(testBestand);
        const int fd = ::open(testPad.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0) {
            foutTekst = SysteemFout(errno) + kCrLf + map;
            return false;
        }
        ::close(fd);
        if (::unlink(testPad.c_str()) != 0 && Bestaat(testPad))
            FoutMelding("Geen verwijderrechten op:" + kCrLf + map);
        return true;
    } catch (const std::exception& e) {
        foutTekst = std::string("EnsureDir: ") + e.what() + kCrLf + map;
        return false;
    }
}

bool EnsureDirZonderMelding(const std::string& map)
{
    std::string fout;
    return EnsureDir(map, fout);
}

int StationType(const std::string& pad)
{
    return !pad.empty() && pad.front() == kPadScheiding ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
}

bool HeeftGeldigeSchijf(const std::string& pad)
{
    if (pad.empty() || pad.front() != kPadScheiding)
        return false;
    const std::size_t begin = pad.find_first_not_of(kPadScheiding);
    std::string top = "/";
    if (begin != std::string::npos)
        top += pad.substr(begin, pad.find(kPadScheiding, begin) - begin);
    std::error_code fout;
    return std::filesystem::is_directory(TekstNaarPad(top), fout);
}

std::string UNCNaarStationsletter(const std::string& pad)
{
    return pad;
}

std::string LangeBestandsnaam(const std::string& pad)
{
    return pad;
}

std::string KorteNaarLangeNaam(const std::string& pad)
{
    return pad;
}

bool PastOpMasker(const std::string& masker, const std::string& tekst)
{
    for (std::size_t i = 0; i < masker.size(); ++i) {
        if (masker[i] == '*')
            return true;
        if (i >= tekst.size())
            return false;
        if (masker[i] != '?' && !GelijkZonderHoofdletters(masker.substr(i, 1), tekst.substr(i, 1)))
            return false;
    }
    return masker.size() == tekst.size();
}

bool BestandPastOpMasker(const std::string& naam, const std::string& masker)
{
    return PastOpMasker(FileExtNoDot(masker), FileExtNoDot(naam)) &&
           PastOpMasker(ZonderExtensie(masker), ZonderExtensie(naam));
}

void GetFileList(const std::string& map, std::vector<std::string>& lijst, const std::string& masker,
                 bool recursief)
{
    try {
        std::error_code ec;
        fs::directory_iterator it(TekstNaarPad(map), ec);
        if (ec)
            throw std::runtime_error(FoutTekst(ec));
        for (const fs::directory_iterator einde; it != einde; it.increment(ec)) {
            const std::string naam = PadNaarTekst(it->path().filename());
            const std::string volledig = MetSlash(map) + naam;
            std::error_code soortFout;
            const bool isLink = it->is_symlink(soortFout);
            if (it->is_directory(soortFout)) {
                if (recursief && !isLink)
                    GetFileList(volledig, lijst, masker, true);
            } else if (BestandPastOpMasker(naam, masker)) {
                lijst.push_back(volledig);
            }
        }
        if (ec)
            throw std::runtime_error(FoutTekst(ec));
    } catch (const std::exception& e) {
        FoutMelding("Fout in GetFileList:\n\r" + std::string(e.what()) + "\n\r" + map);
    }
}

void LogischeStations(std::vector<std::string>& lijst)
{
    lijst.push_back("/");
}

bool ForceDelete(const std::string& bestand, std::string& foutTekst)
{
    const fs::path pad = TekstNaarPad(bestand);
    try {
        if (!Bestaat(pad))
            return true;
        const bool isLink = fs::is_symlink(pad);
        if (IsMap(pad) && !isLink)
            return false;
        // A link is removed by itself; the file it points to keeps its permissions.
        std::string reden;
        if (!isLink)
            ZetAlleenLezen(pad, false, reden);
        return ::unlink(pad.c_str()) == 0;
    } catch (const std::exception& e) {
        foutTekst = e.what();
        return !Bestaat(pad);
    }
}

bool ForceDeleteZonderMelding(const std::string& bestand)
{
    std::string fout;
    return ForceDelete(bestand, fout);
}

bool VerwijderMap(const std::string& map, bool verwijderBestanden, std::string& foutTekst)
{
    try {
        bool alles = true;
        std::error_code ec;
        fs::directory_iterator it(TekstNaarPad(map), ec);
        if (ec)
            throw std::runtime_error(FoutTekst(ec));
        std::vector<fs::path> inhoud;
        for (const fs::directory_iterator einde; it != einde; it.increment(ec))
            inhoud.push_back(it->path());
        for (const auto& pad : inhoud) {
            const std::string naam = PadNaarTekst(pad.filename());
            const std::string volledig = MetSlash(map) + naam;
            std::error_code soortFout;
            const auto status = fs::symlink_status(pad, soortFout);
            if (fs::is_directory(status)) {
                if (!VerwijderMap(volledig, verwijderBestanden, foutTekst))
                    alles = false;
            } else if (verwijderBestanden) {
                if (!ForceDelete(volledig, foutTekst)) {
                    foutTekst = "Kon bestand " + volledig + " niet verwijderen (" + foutTekst + ")";
                    alles = false;
                }
            } else {
                foutTekst = "Opslaggebied " + MetSlash(map) + " bevat bestand " + naam;
                alles = false;
            }
        }
        if (!alles)
            return false;
        if (::rmdir(TekstNaarPad(map).c_str()) != 0) {
            foutTekst = "Kon opslaggebied " + MetSlash(map) + " niet verwijderen";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        foutTekst = e.what();
        return false;
    }
}

bool VerwijderMapBoom(const std::string& map)
{
    std::string fout;
    return VerwijderMap(map, true, fout);
}

bool ForceRename(const std::string& oudeNaam, const std::string& nieuweNaam)
{
    if (oudeNaam.empty())
        throw std::invalid_argument("ForceRename: OldName niet opgegeven");
    if (nieuweNaam.empty())
        throw std::invalid_argument("ForceRename: NewName niet opgegeven");
    const std::string oud = UNCNaarStationsletter(oudeNaam);
    const std::string nieuw = UNCNaarStationsletter(nieuweNaam);
    if (GelijkZonderHoofdletters(oud, nieuw) || !IsBestand(TekstNaarPad(oud)))
        return false;
    // Two names of one file (through "..", a link or a hard link): deleting the target would delete the
    // file itself before it is copied.
    std::error_code zelfde;
    if (fs::equivalent(TekstNaarPad(oud), TekstNaarPad(nieuw), zelfde))
        return false;
    const std::string doelMap = StripFileName(nieuw);
    if (!doelMap.empty() && !IsMap(TekstNaarPad(doelMap))) {
        std::error_code ec;
        fs::create_directories(TekstNaarPad(doelMap), ec);
    }
    std::string fout;
    if (Bestaat(TekstNaarPad(nieuw)))
        ForceDelete(nieuw, fout);
    if (!KopieerBestand(oud, nieuw, false))
        return false;
    ForceDelete(oud, fout);
    return true;
}

std::string GetTempMap()
{
    const std::string map = PadNaarTekst(TempFolder());
    return map.size() > 256 ? std::string() : map;
}

bool BestandHeeftData(const std::string& bestand, std::string& foutTekst)
{
    const int fd = ::open(TekstNaarPad(bestand).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        foutTekst = SysteemFout(errno);
        return false;
    }
    struct stat st {};
    const bool gelezen = ::fstat(fd, &st) == 0;
    ::close(fd);
    // A folder opens here but is no file: it has no data to read.
    if (gelezen && S_ISDIR(st.st_mode)) {
        foutTekst = SysteemFout(EISDIR);
        return false;
    }
    return gelezen && st.st_size > 0;
}

bool WaitForFile(const std::string& bestand, std::string& foutTekst, int pogingen)
{
    try {
        const fs::path pad = TekstNaarPad(bestand);
        auto wacht = [] { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
        bool gevonden = false;
        for (int poging = 0; poging <= pogingen && !gevonden; ++poging) {
            if (poging > 0)
                wacht();
            gevonden = Bestaat(pad) && !IsMap(pad);   // a folder is no file
        }
        if (!gevonden) {
            foutTekst = "Bestand niet gevonden: " + kCrLf + bestand;
            return false;
        }
        foutTekst.clear();
        for (int poging = 0; poging <= pogingen; ++poging) {
            if (poging > 0)
                wacht();
            if (BestandHeeftData(bestand, foutTekst))
                return true;
        }
        if (foutTekst.empty())
            foutTekst = "Bestand bevat geen gegevens: " + kCrLf + bestand;
        return false;
    } catch (const std::exception& e) {
        foutTekst = std::string("Fout in WaitForFile: ") + e.what();
        return false;
    }
}

bool BestandIsAlleenLezen(const std::string& bestand)
{
    struct stat st {};
    if (::stat(TekstNaarPad(bestand).c_str(), &st) != 0)
        return false;
    return (st.st_mode & S_IWUSR) == 0;
}

bool IsVerborgenMap(const std::string& map)
{
    const fs::path pad = TekstNaarPad(map);
    if (!IsMap(pad))
        return false;
    std::error_code ec;
    const fs::path volledig = fs::absolute(pad, ec).lexically_normal();
    for (const auto& deel : volledig) {
        const std::string naam = deel.string();
        if (naam.size() > 1 && naam.front() == '.' && naam != "..")
            return true;
    }
    return false;
}

namespace {

bool WijzigKenmerken(const std::string& bestand, std::initializer_list<unsigned> kenmerken, bool plaatsen)
{
    unsigned bits = 0;
    for (const unsigned k : kenmerken)
        bits |= k;
    try {
        const fs::path pad = TekstNaarPad(bestand);
        if (!Bestaat(pad))
            throw std::runtime_error(SysteemFout(ENOENT));
        std::string reden;
        if ((bits & faReadOnly) && !ZetAlleenLezen(pad, plaatsen, reden))
            throw std::runtime_error(reden);
        return true;
    } catch (const std::exception& e) {
        if (plaatsen)
            FoutMelding("PlaatsBestandsKenmerken(" + bestand + ")" + kCrLf + "Kon bestandseigenschappen niet plaatsen" +
                     kCrLf + e.what());
        else
            FoutMelding("VerwijderBestandsKenmerken(" + bestand + ")" + kCrLf +
                     "Kon bestandseigenschappen niet verwijderen:" + kCrLf + e.what());
        return false;
    }
}

} // namespace

bool PlaatsBestandsKenmerken(const std::string& bestand, std::initializer_list<unsigned> kenmerken)
{
    return WijzigKenmerken(bestand, kenmerken, true);
}

bool VerwijderBestandsKenmerken(const std::string& bestand, std::initializer_list<unsigned> kenmerken)
{
    return WijzigKenmerken(bestand, kenmerken, false);
}

std::string GetSpecialeMap(int csidl)
{
    try {
        return PadNaarTekst(SpecialFolder(csidl));
    } catch (...) {
        return {};
    }
}

} // namespace halvorin
