#include "filing/storage_areas.h"
#include "foundation/service_slots.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/field_operations.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/sending_info.h"
#include "filing/filing_store_links.h"
#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/settings_folders.h"
#include "foundation/shared_files.h"
#include "foundation/str_types.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvorin {

namespace fs = std::filesystem;

const char* const kBapiSleutelNamen[kAantalBapiSleutels] = {"Bapi_DIR", "Bapi_DIR_PROG", "In_Dir",
                                                            "Uit_dir", "Dir_Verzendverslag", "Web_dir"};

namespace {

const std::string kCrLf = "\r\n";
const std::string kZvm = "ZVM";
const std::string kNietGevonden = "Niet_gevonden";
const std::string kStandaardVerzend = "Verzenden/EDIfact/";
const std::string kStatus = "Status/";
const std::string kEka = "EKA/";
const std::string kVerzendverslagen = "Verzendverslagen/";
const std::string kDownloadSleutel = "ZvmDownloadAdres";

// The state of the last read, kept for the run; the setters change it at once.
struct TZvmOpslag {
    std::string mappen[kAantalBapiSleutels];   // each with a trailing "/", or empty
    bool vanNetwerk[kAantalBapiSleutels] = {};
    bool localSettingsBapiDir = false;
    bool startZVM = true;
    bool netwerkIniAanwezig = false;
    bool gebruikZvmDatabase = true;
    std::string zvmMode;
    std::string zvmVersie;
    int versieNummer = 0;
};

TZvmOpslag& Opslag()
{
    static TZvmOpslag opslag;
    return opslag;
}

// What ZVM.INI said at its last read, with the file's identity then (device, inode, size, change and
// modification times). The file is checked before every sending; while it is the same file, unchanged, its
// values are taken from here instead of reading and parsing it again. A file changed within the clock's
// last tick could keep its times and size, so a read that young is not kept.
struct TZvmIniStand {
    bool geldig = false;
    std::string naam;
    struct stat kenmerk {};
    std::string mode;
    std::string versie;
    std::string bapiDir;
};

TZvmIniStand& ZvmIniStand()
{
    static TZvmIniStand stand;
    return stand;
}

constexpr long long kZvmIniRustNs = 100'000'000;   // a read younger than this after the last change is not kept

long long Nanoseconden(const timespec& t)
{
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

bool ZelfdeKenmerk(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           Nanoseconden(a.st_mtim) == Nanoseconden(b.st_mtim) && Nanoseconden(a.st_ctim) == Nanoseconden(b.st_ctim);
}

// The identity of the file now; false when it cannot be had (the file is then read as always).
bool KenmerkVan(const std::string& naam, struct stat& kenmerk)
{
    return ::stat(TekstNaarPad(naam).c_str(), &kenmerk) == 0 && S_ISREG(kenmerk.st_mode);
}

// Keeps what was read, unless the file changed less than a clock tick before the read began.
void BewaarZvmIniStand(const std::string& naam, const struct stat& kenmerk, const std::string& mode,
                       const std::string& versie, const std::string& bapiDir)
{
    timespec nu {};
    ::clock_gettime(CLOCK_REALTIME, &nu);
    const long long jongste = std::max(Nanoseconden(kenmerk.st_mtim), Nanoseconden(kenmerk.st_ctim));
    TZvmIniStand& stand = ZvmIniStand();
    stand.geldig = Nanoseconden(nu) - jongste >= kZvmIniRustNs;
    stand.naam = naam;
    stand.kenmerk = kenmerk;
    stand.mode = mode;
    stand.versie = versie;
    stand.bapiDir = bapiDir;
}

std::string& Map(TBapiSleutel s)
{
    return Opslag().mappen[s];
}

std::string MetSlashAchter(const std::string& map)
{
    if (map.empty() || map.back() == kPadScheiding)
        return map;
    return map + kPadScheiding;
}

bool BestandBestaat(const std::string& naam)
{
    std::error_code ec;
    return !naam.empty() && fs::is_regular_file(TekstNaarPad(naam), ec);
}

bool GelijkCi(const std::string& a, const std::string& b)
{
    return GelijkZonderHoofdletters(a, b);
}

std::string NetwerkIniNaam()
{
    const std::string naam = GetHalvorinNetwerkIniNaam();
    return BestandBestaat(naam) ? naam : std::string();
}

// The address of the module maker's download page: a deployment value, central file first.
std::string DownloadAdres()
{
    const std::string netwerk = NetwerkIniNaam();
    if (!netwerk.empty()) {
        const std::string adres = TIniFile(netwerk).ReadString(kSectieBapi, kDownloadSleutel, "");
        if (!adres.empty())
            return adres;
    }
    THalvorinINI ini;
    return ini.ReadString(kSectieBapi, kDownloadSleutel, "");
}

// Raises when the file is there but cannot be read: the profile reads would see it as empty and hide the
// fault.
void VereisLeesbaar(const std::string& naam)
{
    const int fd = ::open(TekstNaarPad(naam).c_str(), O_RDONLY | O_CLOEXEC);
    char teken = 0;
    const bool gelezen = fd >= 0 && ::read(fd, &teken, 1) >= 0;
    const int fout = errno;
    if (fd >= 0)
        ::close(fd);
    if (!gelezen)
        throw std::runtime_error("Het bestand kan niet worden gelezen: " +
                                 Utf8ToCp1252(std::generic_category().message(fout)));
}

bool BestaatIets(const std::string& naam)
{
    std::error_code ec;
    return !naam.empty() && fs::exists(TekstNaarPad(naam), ec);
}

// The version as it is written into the central file: a leading "9" when its third character is ".", so
// that programs that read a two-digit major version of one digit see it right.
std::string VersieVoorNetwerkIni(const std::string& versie)
{
    return versie.size() >= 3 && versie[2] == '.' ? "9" + versie : versie;
}

void LogOpstart(const std::string& regel)
{
    if (ZvmHoofdvenster().LogOpstart)
        ZvmHoofdvenster().LogOpstart(regel);
}

THalvorinINI* HoofdInstellingen()
{
    return ZvmHoofdvenster().Instellingen ? ZvmHoofdvenster().Instellingen() : nullptr;
}

class TZvmOpslaggebiedMappen final : public OpslaggebiedMappen {
public:
    std::string GetBapiDir() const override { return halvorin::GetBapiDir(); }
    std::string GetUitDir() const override { return halvorin::GetUitDir(); }
    bool ApartUitDir() const override { return halvorin::ApartUitDir(); }
    bool ApartWebDir() const override { return halvorin::ApartWebDir(); }
    std::string GetStandaardVerzendDir() const override { return halvorin::GetStandaardVerzendDir(); }
    std::string GetVerzendDir() const override { return halvorin::GetVerzendDir(); }
    std::string GetWebDir() const override { return halvorin::GetWebDir(); }
    std::string GetVerzendverslagDir() const override { return halvorin::GetVerzendverslagDir(); }
    std::string WaitingLijstNaam() const override { return halvorin::WaitingLijstNaam(); }
    std::string ProcessingLijstNaam() const override { return halvorin::ProcessingLijstNaam(); }
    std::string SendedLijstNaam() const override { return halvorin::SendedLijstNaam(); }
    std::string AcceptedLijstNaam() const override { return halvorin::AcceptedLijstNaam(); }
};


// The office's data area (below, with the in-process module's own area).
bool MaakKantoorMappen(const std::string& data, std::string& fout);

} // namespace

HLV_INGANG(ZvmHoofdvensterKoppeling, ZvmHoofdvenster);

// ---- Reading.

bool HaalZVMdirsUitINI(std::string& reden)
{
    TZvmOpslag& o = Opslag();
    std::string stap;
    try {
        LogOpstart("HaalZVMdirsUitINI");
        stap = "init";
        o.startZVM = true;
        reden.clear();
        o.netwerkIniAanwezig = false;
        for (bool& vlag : o.vanNetwerk)
            vlag = false;

        stap = "Lezen uit HalvorinLokaal.ini";
        {
            THalvorinINI lokaal;
            for (int s = 0; s < kAantalBapiSleutels; ++s)
                o.mappen[s] = lokaal.ReadDirectory(kSectieBapi, kBapiSleutelNamen[s]);
            o.localSettingsBapiDir = lokaal.ReadBool(kSectieBapi, "LocalSettingsBapiDir", false);
        }
        if (THalvorinINI* hoofd = HoofdInstellingen())
            o.startZVM = hoofd->ReadBool(hoofd->pc_Sectie, "StartZVM", true);

        std::string netwerkMode;
        std::string netwerkVersie;
        const std::string netwerkNaam = NetwerkIniNaam();
        if (!netwerkNaam.empty()) {
            stap = "Lezen uit HalvorinNetwerk.ini";
            o.netwerkIniAanwezig = true;
            TIniFile netwerk(netwerkNaam);
            auto lees = [&](TBapiSleutel s) {
                const std::string map = GeldigeMapMetSlash(netwerk.ReadString(kSectieBapi, kBapiSleutelNamen[s], ""));
                if (!map.empty()) {
                    o.mappen[s] = map;
                    o.vanNetwerk[s] = true;
                }
            };
            if (!o.localSettingsBapiDir)
                lees(bsBapiDir);
            for (TBapiSleutel s : {bsBapiDirProg, bsInDir, bsDirVerzendverslag, bsWebDir, bsUitDir})
                lees(s);
            netwerkMode = netwerk.ReadString(kZvm, "ZvmMode", kNietGevonden);
            netwerkVersie = NormaliseerModuleVersie(netwerk.ReadString(kZvm, "Versie", "0.0"));
        }

        stap = "Controleren ZVM programmabestanden";
        if (Map(bsBapiDirProg).empty() && !Map(bsBapiDir).empty())
            Map(bsBapiDirProg) = GetBapiDir() + "DLL/";
        if (o.startZVM && !ZvmProgrammaAanwezig(GetBapiDirProg())) {
            // Without a known download page the message names none rather than an empty address.
            const std::string adres = DownloadAdres();
            reden = "Zendmodule is niet gevonden op uw systeem.";
            if (!adres.empty())
                reden += "\r\nDownload en installeer Zendmodule vanaf:\r\n" + adres;
            return false;
        }

        stap = "Controleren ZVM.ini";
        bool zvmIniGeldig = false;
        const std::string zvmIni = ZvmIniNaam();
        if (BestaatIets(zvmIni)) {
            try {
                struct stat kenmerk {};
                const bool kenmerkBekend = KenmerkVan(zvmIni, kenmerk);
                TZvmIniStand& stand = ZvmIniStand();
                std::string iniBapiDir;
                if (kenmerkBekend && stand.geldig && stand.naam == zvmIni && ZelfdeKenmerk(stand.kenmerk, kenmerk)) {
                    o.zvmMode = stand.mode;
                    o.zvmVersie = stand.versie;
                    iniBapiDir = stand.bapiDir;
                } else {
                    stand.geldig = false;
                    VereisLeesbaar(zvmIni);
                    TIniFile ini(zvmIni);
                    o.zvmMode = ini.ReadString(kZvm, "ZvmMode", kNietGevonden);
                    o.zvmVersie = NormaliseerModuleVersie(ini.ReadString(kZvm, "Versie", kNietGevonden));
                    iniBapiDir = ini.ReadString(kSectieBapi, "Bapi_DIR", "");
                    if (kenmerkBekend)
                        BewaarZvmIniStand(zvmIni, kenmerk, o.zvmMode, o.zvmVersie, iniBapiDir);
                }
                o.versieNummer = ZvmVersieNummer(o.zvmVersie);
                if (!Map(bsBapiDir).empty()) {
                    const std::string opgeslagen = UNCPadZonderSlash(GetBapiDir());
                    try {
                        if (iniBapiDir != opgeslagen) {
                            // The file changes: the next check reads it again.
                            stand.geldig = false;
                            TIniFile(zvmIni).WriteString(kSectieBapi, "Bapi_DIR", opgeslagen);
                        }
                    } catch (const std::exception&) {
                        // Other workstations keep the module's own value; nothing is lost here.
                    }
                } else {
                    // The module's own record of the data area is checked like every other folder.
                    Map(bsBapiDir) = GeldigeMapMetSlash(iniBapiDir);
                }
                zvmIniGeldig = GelijkCi(o.zvmMode, "db") || GelijkCi(o.zvmMode, "Solo");
            } catch (const std::exception& e) {
                if (o.startZVM) {
                    reden = "Fout bij lezen " + zvmIni + kCrLf + e.what();
                    return false;
                }
                zvmIniGeldig = false;
            }
        } else if (o.startZVM) {
            reden = "Bestand niet gevonden:\r\n" + zvmIni + kCrLf + "De installatie is niet correct uitgevoerd en/of " +
                    kCrLf + "het opslaggebied programmabestanden is onjuist. ";
            return false;
        }

        // The in-process module's own area is this user's, not the office's: its edition and version stay
        // out of the central file.
        if (o.netwerkIniAanwezig && !IsIngebouwdeZendmodule(GetBapiDirProg())) {
            if (!zvmIniGeldig) {
                o.zvmMode = netwerkMode;
                o.zvmVersie = netwerkVersie;
                o.versieNummer = ZvmVersieNummer(o.zvmVersie);
            } else if (!GelijkCi(o.zvmMode, netwerkMode) || !GelijkCi(o.zvmVersie, netwerkVersie)) {
                stap = "Bijwerken HalvorinNetwerk.ini";
                try {
                    TIniFile netwerk(netwerkNaam);
                    netwerk.WriteString(kZvm, "ZvmMode", o.zvmMode);
                    if (o.zvmVersie.size() >= 3)
                        netwerk.WriteString(kZvm, "Versie", VersieVoorNetwerkIni(o.zvmVersie));
                } catch (const std::exception&) {
                    // A central file this user may not write keeps its old values.
                }
            }
        }

        stap = "Set USeZVMdatabase";
        o.gebruikZvmDatabase = !GelijkCi(o.zvmMode, "Solo");

        // The office's data area, which every workstation of the office uses with the in-process module.
        if (o.vanNetwerk[bsBapiDir] && IsIngebouwdeZendmodule(GetBapiDirProg())) {
            stap = "Mappen opslaggebied kantoor";
            std::string fout;
            if (!MaakKantoorMappen(GetBapiDir(), fout)) {
                reden = "Opslaggebied gegevens Zendmodule:\r\n" + GetBapiDir() + kCrLf + fout;
                return false;
            }
        }

        stap = "Check BAPI_DIR";
        std::string melding;
        if (!OKdir(GetBapiDir(), melding, false, false)) {
            reden = "Opslaggebied gegevens Zendmodule:\r\n" + GetBapiDir() + kCrLf + melding;
            return false;
        }
        if (!OKdir(GetInDir(), melding, false, false))
            Map(bsInDir) = GetBapiDir() + kEka;
        return true;
    } catch (const std::exception& e) {
        reden = "Fout in HaalZVMdirsUitINI (" + stap + "): " + kCrLf + e.what();
        return false;
    }
}

bool GebruikZvmDatabase() { return Opslag().gebruikZvmDatabase; }
bool StartZVM() { return Opslag().startZVM; }
bool LocalSettingsBapiDir() { return Opslag().localSettingsBapiDir; }
bool NetwerkIniAanwezig() { return Opslag().netwerkIniAanwezig; }
bool WaardeUitNetwerkIni(TBapiSleutel sleutel) { return Opslag().vanNetwerk[sleutel]; }
std::string ZvmModeTekst() { return Opslag().zvmMode; }
std::string ZvmVersieTekst() { return Opslag().zvmVersie; }
int ZvmVersieNummerGelezen() { return Opslag().versieNummer; }

void VergeetOpslaggebieden()
{
    Opslag() = TZvmOpslag{};
    ZvmIniStand() = TZvmIniStand{};
}

// ---- The in-process module's own storage area.

namespace {

// The folders of a storage area that the module and this program use, below the data area.
constexpr const char* kOpslagMappen[] = {"Status", "Verzenden", "Verzenden/EDIfact", "EKA", "Verzendverslagen", "DLL"};

// The module's edition and version that the in-process module stands in for: the file edition, whose
// sendings are files in the storage area, at the lowest version the program works with.
constexpr const char* kIngebouwdeModus = "Solo";
constexpr const char* kIngebouwdeVersie = "12.7";

bool MapIngesteld(TIniFile& ini, TBapiSleutel s)
{
    return !Trim(ini.ReadString(kSectieBapi, kBapiSleutelNamen[s], "")).empty();
}

// Makes the folder with the rights that rechten() gives it; an existing folder keeps its rights.
template <typename Rechten>
bool MaakMapMetRechten(const fs::path& map, std::string& fout, Rechten&& rechten)
{
    std::error_code ec;
    if (fs::is_directory(map, ec))
        return true;
    if (!fs::create_directories(map, ec) && !fs::is_directory(map)) {
        fout = "Kon map " + PadNaarTekst(map) + " niet aanmaken: " + Utf8ToCp1252(ec.message());
        return false;
    }
    fs::permissions(map, rechten(), fs::perm_options::replace, ec);
    if (ec) {
        fout = "Kon de rechten van map " + PadNaarTekst(map) + " niet zetten: " + Utf8ToCp1252(ec.message());
        return false;
    }
    return true;
}

// An owner-only folder; an existing one keeps its rights.
bool MaakEigenMap(const fs::path& map, std::string& fout)
{
    return MaakMapMetRechten(map, fout, [] { return fs::perms::owner_all; });
}

// A folder of the office's data area, for every member of the office's group: the folder the administrator made
// on the share decides the group and its rights (its set-group-ID bit passes the group on), whatever this
// program's umask; nobody else may read the office's send files. An existing folder keeps its rights.
bool MaakKantoorMap(const fs::path& map, std::string& fout)
{
    if (const int code = MaakGedeeldeMap(map); code != 0) {
        fout = "Kon map " + PadNaarTekst(map) + " niet aanmaken: " + SysteemFoutTekst(code);
        return false;
    }
    return true;
}

// The office's data area, named in the central settings and used by the in-process module: the folders the
// module and this program use in it are made where missing. The area itself is the administrator's to make.
bool MaakKantoorMappen(const std::string& data, std::string& fout)
{
    const fs::path pad = TekstNaarPad(UNCPadZonderSlash(data));
    for (const char* sub : kOpslagMappen) {
        if (std::string_view(sub) != "DLL" && !MaakKantoorMap(pad / sub, fout))
            return false;
    }
    return true;
}

} // namespace

std::string StandaardOpslaggebied()
{
    return GetGebruikersMap() + "Zendmodule/";
}

bool IsIngebouwdeZendmodule(const std::string& programmaMap)
{
    return !programmaMap.empty() && IsZelfdeMap(UNCPadZonderSlash(programmaMap),
                                                 UNCPadZonderSlash(StandaardOpslaggebied() + "DLL/"));
}

bool ZvmProgrammaAanwezig(const std::string& programmaMap)
{
    return BestandBestaat(programmaMap + "ZvmDb.exe") || BestandBestaat(programmaMap + "ZvmSolo.exe") ||
           IsIngebouwdeZendmodule(programmaMap);
}

bool MaakStandaardOpslaggebied(std::string& fout)
{
    fout.clear();
    try {
        {
            THalvorinINI lokaal;
            if (MapIngesteld(lokaal, bsBapiDir) || MapIngesteld(lokaal, bsBapiDirProg))
                return false;
        }
        // An office's data area in the central settings that cannot be reached now makes nothing; one that can
        // is the office's, and this user gets the in-process module's program folder of his own beside it.
        const std::string netwerkNaam = NetwerkIniNaam();
        if (!netwerkNaam.empty()) {
            TIniFile netwerk(netwerkNaam);
            if (MapIngesteld(netwerk, bsBapiDirProg))
                return false;
            if (MapIngesteld(netwerk, bsBapiDir) &&
                GeldigeMapMetSlash(netwerk.ReadString(kSectieBapi, kBapiSleutelNamen[bsBapiDir], "")).empty())
                return false;
        }
        const std::string data = StandaardOpslaggebied();
        const fs::path pad = TekstNaarPad(UNCPadZonderSlash(data));
        if (!MaakEigenMap(pad.parent_path(), fout) || !MaakEigenMap(pad, fout))
            return false;
        for (const char* sub : kOpslagMappen) {
            if (!MaakEigenMap(pad / sub, fout))
                return false;
        }
        const std::string programma = data + "DLL/";
        const std::string zvmIni = programma + "ZVM.INI";
        if (!BestaatIets(zvmIni)) {
            TIniFile ini(zvmIni);
            ini.WriteString(kZvm, "ZvmMode", kIngebouwdeModus);
            ini.WriteString(kZvm, "Versie", kIngebouwdeVersie);
            ini.WriteString(kSectieBapi, "Bapi_DIR", UNCPadZonderSlash(data));
        }
        THalvorinINI lokaal;
        lokaal.WriteDirectory(kSectieBapi, kBapiSleutelNamen[bsBapiDir], UNCPadZonderSlash(data));
        lokaal.WriteDirectory(kSectieBapi, kBapiSleutelNamen[bsBapiDirProg], UNCPadZonderSlash(programma));
        return true;
    } catch (const std::exception& e) {
        fout = e.what();
        return false;
    }
}

// ---- Folders.

std::string GetBapiDir() { return Map(bsBapiDir); }
std::string GetBapiDirProg() { return Map(bsBapiDirProg); }
std::string GetInDir() { return Map(bsInDir); }
std::string GetUitDir() { return Map(bsUitDir); }
bool ApartUitDir() { return !Map(bsUitDir).empty(); }
bool ApartWebDir() { return !Map(bsWebDir).empty(); }

std::string GetStandaardVerzendDir()
{
    return GetBapiDir().empty() ? std::string() : GetBapiDir() + kStandaardVerzend;
}

std::string GetVerzendDir()
{
    if (ApartUitDir())
        return GetUitDir();
    return GetStandaardVerzendDir();
}

std::string GetWebDir()
{
    return ApartWebDir() ? Map(bsWebDir) : GetVerzendDir();
}

std::string GetVerzendverslagDir()
{
    if (!Map(bsDirVerzendverslag).empty())
        return Map(bsDirVerzendverslag);
    return GetBapiDir().empty() ? std::string() : GetBapiDir() + kVerzendverslagen;
}

std::string GetNetwerkIniDir()
{
    return StripFileName(GetHalvorinNetwerkIniNaam());
}

std::string WaitingLijstNaam()
{
    return ApartUitDir() ? GetUitDir() + "Waiting2.bpi" : GetBapiDir() + kStatus + "Waiting.bpi";
}

std::string ProcessingLijstNaam()
{
    return ApartUitDir() ? GetUitDir() + "Processing.bpi" : GetBapiDir() + kStatus + "Processing.bpi";
}

std::string SendedLijstNaam() { return GetBapiDir() + kStatus + "Sended.bpi"; }
std::string AcceptedLijstNaam() { return GetBapiDir() + kStatus + "Accepted.bpi"; }

std::string ZvmProgrammaNaam()
{
    return GebruikZvmDatabase() ? "ZvmDb.exe" : "ZvmSolo.exe";
}

std::string ZvmIniNaam()
{
    return GetBapiDirProg() + "ZVM.INI";
}

const OpslaggebiedMappen& ZvmOpslaggebieden()
{
    static const TZvmOpslaggebiedMappen mappen;
    return mappen;
}

// ---- Writing.

namespace {

// The all-users file is read by every user of the machine and never written by the program: a folder set here
// is kept for this user only. Where that file names another folder for the key, the message says what the
// administrator puts there to give every user of the machine the new folder.
void MeldVoorAlleGebruikers(const std::string& sleutel, const std::string& opgeslagen)
{
    const std::string admin = GetAdminIniNaam();
    if (admin.empty() || !BestandBestaat(admin))
        return;
    const std::string huidig = UNCPadZonderSlash(TIniFile(admin).ReadString(kSectieBapi, sleutel, ""));
    if (GelijkZonderHoofdletters(huidig, opgeslagen))
        return;
    const std::string wat = opgeslagen.empty() ? "verwijdert de beheerder in sectie [" + std::string(kSectieBapi) +
                                                     "] van " + admin + " de regel:\r\n" + sleutel + "=" + huidig
                                               : "zet de beheerder in sectie [" + std::string(kSectieBapi) + "] van " +
                                                     admin + " de regel:\r\n" + sleutel + "=" + opgeslagen;
    MessageDialog("Dit opslaggebied is alleen voor u opgeslagen.\r\nVoor alle gebruikers van deze computer " + wat,
                  mtInformation, mbOKAlleen, 0);
}

} // namespace

void SchrijfBapiInstelling(const std::string& map, const std::string& sleutel, bool alleGebruikers)
{
    const std::string opgeslagen = UNCPadZonderSlash(map);
    try {
        if (!opgeslagen.empty()) {
            if (opgeslagen.front() != kPadScheiding)
                throw std::runtime_error("Aanduiding schijf of netwerk ontbreekt of is onjuist");
            std::error_code ec;
            fs::create_directories(TekstNaarPad(opgeslagen), ec);
            if (!fs::is_directory(TekstNaarPad(opgeslagen)))
                throw std::runtime_error(Utf8ToCp1252(ec.message()));
        }
        THalvorinINI lokaal;
        TIniFile* windows = lokaal.WindowsLaag();
        auto oudereSoftware = [&](const std::function<void()>& schrijf) {
            if (!windows)
                return;
            try {
                schrijf();
            } catch (const std::exception& e) {
                MessageDialog("Instellingenbestand tbv oudere software kon niet worden bijgewerkt:\r\n" +
                                  std::string(e.what()),
                              mtWarning, mbOKAlleen, 0);
            }
        };
        if (!opgeslagen.empty()) {
            lokaal.WriteDirectory(kSectieBapi, sleutel, opgeslagen);
            oudereSoftware([&] { windows->WriteString(kSectieBapi, sleutel, opgeslagen); });
        } else {
            lokaal.DeleteKey(kSectieBapi, sleutel);
            oudereSoftware([&] { windows->DeleteKey(kSectieBapi, sleutel); });
            if (sleutel == "Uit_dir" || sleutel == "Web_dir")
                MeldVoorAlleGebruikers(sleutel, opgeslagen);
        }
        const std::string netwerkNaam = NetwerkIniNaam();
        if (!netwerkNaam.empty()) {
            TIniFile netwerk(netwerkNaam);
            if (alleGebruikers && !opgeslagen.empty())
                netwerk.WriteString(kSectieBapi, sleutel, opgeslagen);
            else
                netwerk.DeleteKey(kSectieBapi, sleutel);
        }
    } catch (const std::exception& e) {
        ErrorMessage("Fout bij het wijzigen of aanmaken van het opslaggebied\r\n" + opgeslagen + "\r" + "\n" + e.what(),
                     mtError, mbOKAlleen, 0, false);
    }
}

namespace {

void ZetEnBewaar(TBapiSleutel s, const std::string& opgeslagen, bool alleGebruikers)
{
    SchrijfBapiInstelling(opgeslagen, kBapiSleutelNamen[s], alleGebruikers);
    Map(s) = MetSlashAchter(opgeslagen);
}

} // namespace

void ZetBapiDirProg(const std::string& map, bool alleGebruikers)
{
    const std::string opgeslagen = UNCPadZonderSlash(map);
    // The folder may hold the other edition than the one read before (a move from the in-process module's
    // file edition to an office's database edition): its program of either edition counts.
    if (!ZvmProgrammaAanwezig(MetSlashAchter(opgeslagen)) &&
        MessageDialog("Programmabestand Zendmodule \r\nniet gevonden in :\r\n" + opgeslagen, mtWarning,
                      Knop(mbOK) | Knop(mbIgnore), 0) != mrIgnore)
        return;
    ZetEnBewaar(bsBapiDirProg, opgeslagen, alleGebruikers);
    MeldVoorAlleGebruikers(kBapiSleutelNamen[bsBapiDirProg], opgeslagen);
}

void ZetBapiDir(const std::string& map, bool alleGebruikers)
{
    const std::string opgeslagen = UNCPadZonderSlash(map);
    ZetEnBewaar(bsBapiDir, opgeslagen, alleGebruikers);
    MeldVoorAlleGebruikers(kBapiSleutelNamen[bsBapiDir], opgeslagen);
}

void ZetBapiDirLokaal(const std::string& map)
{
    const std::string opgeslagen = UNCPadZonderSlash(map);
    TIniFile lokaal(GetLokaleIniNaam());
    lokaal.WriteString(kSectieBapi, kBapiSleutelNamen[bsBapiDir], opgeslagen);
    lokaal.WriteBool(kSectieBapi, "LocalSettingsBapiDir", true);
    Map(bsBapiDir) = MetSlashAchter(opgeslagen);
    Opslag().localSettingsBapiDir = true;
}

void ZetBapiDirVoorIedereen(const std::string& map, bool alleGebruikers)
{
    ZetBapiDir(map, alleGebruikers);
    TIniFile(GetLokaleIniNaam()).DeleteKey(kSectieBapi, "LocalSettingsBapiDir");
    Opslag().localSettingsBapiDir = false;
}

void ZetUitDir(const std::string& map, bool alleGebruikers)
{
    std::string opgeslagen = UNCPadZonderSlash(map);
    if (IsZelfdeMap(opgeslagen, GetStandaardVerzendDir()))
        opgeslagen.clear();
    ZetEnBewaar(bsUitDir, opgeslagen, alleGebruikers);
}

void ZetWebDir(const std::string& map, bool alleGebruikers)
{
    std::string opgeslagen = UNCPadZonderSlash(map);
    if (IsZelfdeMap(opgeslagen, GetVerzendDir()))
        opgeslagen.clear();
    ZetEnBewaar(bsWebDir, opgeslagen, alleGebruikers);
}

void ZetInDir(const std::string& map, bool alleGebruikers)
{
    ZetEnBewaar(bsInDir, UNCPadZonderSlash(map), alleGebruikers);
}

void ZetDirVerzendverslag(const std::string& map, bool alleGebruikers)
{
    std::string opgeslagen = UNCPadZonderSlash(map);
    if (!GetBapiDir().empty() && IsZelfdeMap(opgeslagen, GetBapiDir() + kVerzendverslagen))
        opgeslagen.clear();
    ZetEnBewaar(bsDirVerzendverslag, opgeslagen, alleGebruikers);
}

// ---- Instances.

THlvZVMRec ControleerZvmRecord(std::int32_t id)
{
    THlvZVMRec rec;
    if (!GetZVM(id, rec))
        throw std::runtime_error("Zvm record met ID = " + std::to_string(id) + " niet gevonden");
    return rec;
}

bool ZvmRecordBruikbaar(std::int32_t id, std::int32_t& instantieID, bool mapControle)
{
    THlvZVMRec rec;
    if (id == 0 || !GetZVM(id, rec))
        return false;
    THlvDataModule* m = GetHlvDataModule();
    if (m && IsBeveiligdeDatabase(*m) && !RechtOpOpslagtabel(*m, rec.BlobTabDocs, ""))
        return false;
    // The folder must be there already: the write test alone would make it.
    if (mapControle && !(IsGeldigeMap(rec.Opslaggebied, false) && IsGeldigeMap(rec.Opslaggebied, true)))
        return false;
    instantieID = rec.ID;
    return true;
}

std::int32_t GetZVMid()
{
    try {
        THlvDataModule* m = GetHlvDataModule();
        std::int32_t gevonden = 0;
        std::int32_t displayMode = 0;
        std::int32_t opgeslagen = 0;
        double datum = 0;
        if (m && GetZvmDispMode(m->HuidigeGebruiker.ID, displayMode, opgeslagen, datum) &&
            ZvmRecordBruikbaar(opgeslagen, gevonden, true))
            return gevonden;
        if (IsGeldigeMap(GetBapiDir(), false) &&
            ZvmRecordBruikbaar(GetZvmIDBijOpslaggebied(GetBapiDir()), gevonden, false))
            return gevonden;
        HlvKantorenRec kantoor;
        if (HuidigKantoor.ID != 0 && GetKantoor(HuidigKantoor.ID, kantoor) &&
            ZvmRecordBruikbaar(kantoor.ZvmID, gevonden, false))
            return gevonden;
        THlvAdoQuery q(" SELECT MAX(ID) AS Hoogste\r\n FROM HlvZVM", 4);
        const std::int32_t hoogste = q.Eof() ? 0 : GetIntVeld(q, "Hoogste");
        if (hoogste <= 1000) {
            for (std::int32_t id = 1; id <= hoogste; ++id) {
                if (ZvmRecordBruikbaar(id, gevonden, false))
                    return gevonden;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in GetZVMid: ") + e.what(), mtError, mbOKAlleen, 0, false);
        return 0;
    }
}

bool ZvmInstantieBijOpslaggebied(const std::string& map)
{
    if (!GebruikZvmDatabase())
        return true;
    return GetZvmIDBijOpslaggebied(map) != 0;
}

int ZvmVersieNummer(const std::string& versie)
{
    const auto punt = versie.find('.');
    if (punt == std::string::npos)
        return 0;
    int getal = 0;
    bool cijfers = false;
    for (std::size_t i = 0; i < punt; ++i) {
        const char c = versie[i];
        if (c >= '0' && c <= '9') {
            if (getal < 100000000)
                getal = getal * 10 + (c - '0');
            cijfers = true;
        }
    }
    return cijfers ? getal : 0;
}

} // namespace halvorin
