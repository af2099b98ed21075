/*
 * Reports the account, host and system, brings paths into one comparable form, checks storage
 * folders and makes version texts. Path comparisons go through UNCPadZonderSlash, which builds on
 * OmzettenNaarUNCPad, and then ignore case. IsGeldigeMap and OKdir test in the same order, from an
 * empty path through validity and reachability to the folder itself; the first gives only yes or
 * no, the second also a message and may create the folder.
 */
#include "foundation/system_information.h"

#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/ini_file.h"
#include "foundation/path_texts.h"
#include "foundation/settings_folders.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "platform/folders/special_folders.h"

#include <cstdio>
#include <system_error>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace halvorin {

namespace fs = std::filesystem;

std::uint8_t DisplayPathMode = 1;

namespace {

std::string MetSlash(const std::string& map)
{
    // An empty folder becomes a lone separator here, while MapMetSlash leaves it empty.
    return !map.empty() && map.back() == kPadScheiding ? map : map + kPadScheiding;
}

bool BeginMetZonderHoofdletters(const std::string& tekst, const std::string& begin)
{
    // The length test keeps a shorter text from matching. An empty begin matches every text, so
    // callers must rule it out first.
    return tekst.size() >= begin.size() && GelijkZonderHoofdletters(tekst.substr(0, begin.size()), begin);
}

bool IsMap(const std::string& map)
{
    std::error_code ec;
    // With the error code overload a failed query gives false instead of an exception.
    return fs::is_directory(TekstNaarPad(map), ec);
}

} // namespace

std::string GetGebruikersNaamMetDomein()
{
    // Without a domain the account name stands alone.
    const passwd* pw = getpwuid(geteuid());
    // Uses the effective user id, where GetWindowsGebruiker uses the real one; the two can differ
    // in a process that runs under another account's rights. Without an account entry the result
    // is empty.
    return pw && pw->pw_name ? Utf8ToCp1252(pw->pw_name) : std::string();
}

std::string GetWindowsGebruiker()
{
    const passwd* pw = getpwuid(getuid());
    if (!pw || !pw->pw_name)
        return {};
    // Cut after the conversion to single-byte text, so the limit counts characters and cannot
    // split a UTF-8 sequence.
    return Utf8ToCp1252(pw->pw_name).substr(0, 254);
}

std::string GetComputerNaam()
{
    char naam[256] = {};
    // The buffer is zeroed and its last byte is kept out of the call, so the name is terminated
    // even when the system cuts it off.
    if (gethostname(naam, sizeof naam - 1) != 0)
        return {};
    return Utf8ToCp1252(naam).substr(0, 15);
}

int WindowsVersieCode(int major, int minor, int platform)
{
    constexpr int win32s = 0, win9x = 1, nt = 2;
    if (major == 3)
        return platform == win32s ? 1 : platform == nt ? 2 : 0;
    if (major == 4 && platform == win9x)
        return minor == 0 ? 3 : minor == 10 ? 4 : minor == 90 ? 5 : 0;
    if (major == 4 && platform == nt)
        return 6;
    if (major == 5)
        return minor == 0 ? 7 : minor == 1 ? 8 : minor == 2 ? 9 : 0;
    if (major == 6)
        return minor == 0 ? 10 : minor == 1 ? 11 : (minor == 2 || minor == 3) ? 12 : 0;
    if (major == 10)
        return 13;
    return 0;
}

std::string WindowsVersieNaam(int major, int minor, int platform)
{
    // The order must follow the codes of WindowsVersieCode, so a new code needs its name at the
    // same position. Entry 0 is null and must not be turned into a string.
    static const char* const kNamen[] = {
        nullptr, "Windows 3.1", "Windows NT 3.51", "Windows 95", "Windows 98", "Windows ME", "Windows NT 4",
        "Windows 2000", "Windows XP", "Windows 2003", "Windows Vista", "Windows 7", "Windows 8", "Windows 10",
    };
    const int code = WindowsVersieCode(major, minor, platform);
    // Catches code 0 before the table is read; 6.4, for example, becomes "Windows versie 6.4".
    if (code == 0)
        return "Windows versie " + std::to_string(major) + "." + std::to_string(minor);
    return kNamen[code];
}

int GetWindowsVersieCode()
{
    return 0;
}

std::string GetWindowsVersieNaam()
{
    utsname u {};
    if (uname(&u) != 0)
        return {};
    return Utf8ToCp1252(std::string(u.sysname) + " " + u.release + " build " + u.version);
}

std::string GetBureaubladMap()
{
    const std::string map = GetSpecialeMap(CSIDL_DESKTOPDIRECTORY);
    // The fallback means this result is not empty, unlike that of GetMijnDocumentenMap, which
    // passes an empty answer on.
    return map.empty() ? std::string("/Desktop") : map;
}

std::string GetWindowsMap()
{
    const std::string map = GetSpecialeMap(CSIDL_WINDOWS);
    return map.empty() ? std::string("/etc/xdg") : map;
}

std::string GetMijnDocumentenMap()
{
    return GetSpecialeMap(CSIDL_PERSONAL);
}

bool IsPriveOpslaggebied(const std::string& map)
{
    const std::string pad = UNCPadZonderSlash(map);
    if (pad.empty())
        return false;
    for (const std::string& prive : {UNCPadZonderSlash(GetMijnDocumentenMap()), UNCPadZonderSlash(GetBureaubladMap())}) {
        // The empty test is needed because an empty folder would count as the beginning of every
        // path and make each one private.
        if (!prive.empty() && BeginMetZonderHoofdletters(pad, prive))
            return true;
    }
    return false;
}

bool ProgrammaOpBureaublad()
{
    return IsZelfdeMap(PadNaarTekst(ProgramFolder()), GetBureaubladMap());
}

bool IsVasteSchijf(const std::string& pad)
{
    return StationType(pad) == DRIVE_FIXED;
}

std::string GetHuidigeMap()
{
    std::error_code ec;
    const fs::path map = fs::current_path(ec);
    return ec ? std::string() : PadNaarTekst(map);
}

bool StationBereikbaar(const std::string& pad)
{
    // An exception from StationType counts as not reachable, so the path checks can use this as a
    // plain yes or no.
    try {
        return StationType(pad) != DRIVE_NO_ROOT_DIR;
    } catch (...) {
        return false;
    }
}

std::string OmzettenNaarUNCPad(const std::string& pad)
{
    const std::string kaal = Trim(pad);
    try {
        // The reachability test comes after the validity test, so StationType is not asked about
        // an empty or invalid path. In these cases, and after an exception, the caller still gets
        // the trimmed text back.
        if (kaal.empty() || !IsGeldigPad(kaal) || !StationBereikbaar(kaal))
            return kaal;
        return UNCNaarStationsletter(LangeBestandsnaam(kaal));
    } catch (const std::exception& e) {
        FoutMelding("Fout bij omzetten naar UNC-pad: \r\n" + kaal + "\r\n" + e.what());
        return kaal;
    }
}

std::string UNCPadZonderSlash(const std::string& pad)
{
    return ZonderBackslash(OmzettenNaarUNCPad(pad));
}

std::string GeldigeMapMetSlash(const std::string& map)
{
    // The check runs without the write test; an unusable folder gives an empty text.
    return IsGeldigeMap(map, false) ? MetSlash(map) : std::string();
}

std::string DisplayPath(const std::string& pad)
{
    return pad;
}

bool IsZelfdeMap(const std::string& a, const std::string& b)
{
    const std::string pa = UNCPadZonderSlash(a);
    const std::string pb = UNCPadZonderSlash(b);
    // Two empty paths do not count as the same folder. "/Data" and "/data" do, because case is
    // ignored.
    return !pa.empty() && !pb.empty() && GelijkZonderHoofdletters(pa, pb);
}

bool IsZelfdeBestandsnaam(const std::string& a, const std::string& b)
{
    return IsZelfdeMap(a, b);
}

bool IsGeldigeMap(const std::string& map, bool schrijfTest)
{
    if (map.empty() || !IsGeldigPad(map) || !StationBereikbaar(map))
        return false;
    // The write test comes before IsMap, so the last step judges the folder as it stands after
    // that test.
    if (schrijfTest && !EnsureDirZonderMelding(map))
        return false;
    return IsMap(map);
}

bool OKdir(const std::string& map, std::string& melding, bool moetBestaan, bool schrijfTest)
{
    // Cleared first, so a message left by an earlier call cannot survive a successful check.
    melding.clear();
    try {
        if (map.empty()) {
            melding = "Het opslaggebied is niet opgegeven";
            return false;
        }
        if (!IsGeldigPad(map)) {
            melding = "Het opslaggebied (" + map + ") is ongeldig";
            return false;
        }
        if (!StationBereikbaar(map)) {
            // A path without a root has no drive to name.
            melding = "Station " + DisplayPath("") + " kon niet worden benaderd: ";
            return false;
        }
        // Must come before the steps below: the last one creates a missing folder, after which
        // this test could no longer fail.
        if (moetBestaan && !IsMap(map)) {
            melding = "Het opslaggebied (" + map + ") bestaat niet";
            return false;
        }
        if (schrijfTest) {
            const bool ok = EnsureDir(map, melding);
            // Clears whatever EnsureDir may have written, so that true goes with an empty message.
            if (ok)
                melding.clear();
            return ok;
        }
        if (!IsMap(map)) {
            std::error_code ec;
            fs::create_directories(TekstNaarPad(map), ec);
            // Success is judged by whether the folder now exists, not by the outcome of
            // create_directories. When no error code was set, not_a_directory supplies the reason
            // in the message.
            if (!IsMap(map)) {
                melding = "Het opslaggebied (" + map + ") kon niet worden aangemaakt: " +
                          Utf8ToCp1252((ec ? ec : std::make_error_code(std::errc::not_a_directory)).message());
                return false;
            }
        }
        return true;
    } catch (const std::exception& e) {
        melding = std::string("OKdir: ") + e.what();
        return false;
    }
}

std::string KopieerNaarHelpMap(const std::string& bestand, const std::string& map)
{
    std::error_code ec;
    const fs::path bron = TekstNaarPad(bestand);
    if (!fs::is_regular_file(bron, ec))
        return {};
    const std::string doelMap = MetSlash(map.empty() ? GetHelpMap() : map);
    fs::create_directories(TekstNaarPad(doelMap), ec);
    const std::string doel = doelMap + StripPath(bestand);
    const fs::path doelPad = TekstNaarPad(doel);
    // The existence test comes first because a missing target has no write time to compare. Equal
    // times cause no copy; only a newer source replaces the target.
    if (!fs::exists(doelPad, ec) || fs::last_write_time(bron, ec) > fs::last_write_time(doelPad, ec))
        KopieerBestand(bestand, doel, false);
    return doel;
}

std::string BestandsVersieTekst(int major, int minor, int release, int)
{
    // Three ints of at most 11 characters, two dots and the closing zero take 36 bytes, so 64 is
    // enough. 7, 2, 0 gives "7.2" and 7, 2, 3 gives "7.2.3".
    char tekst[64];
    if (release == 0)
        std::snprintf(tekst, sizeof tekst, "%d.%d", major, minor);
    else
        std::snprintf(tekst, sizeof tekst, "%d.%d.%d", major, minor, release);
    return tekst;
}

std::string GetBestandsVersie(const std::string& bestand)
{
    // The program's own path given in full is recognised as well as the empty name, and both get
    // the build's version numbers.
    if (bestand.empty() || IsZelfdeBestandsnaam(bestand, PadNaarTekst(ProgramFile())))
        return BestandsVersieTekst(HALVORIN_VERSIE_MAJOR, HALVORIN_VERSIE_MINOR, HALVORIN_VERSIE_RELEASE, 0);
    // Files here carry no version resource: the version is unknown, which is logged, never shown as a
    // version.
    std::error_code ec;
    const std::string reden = fs::exists(TekstNaarPad(bestand), ec) ? "Geen versie-informatie in " + bestand
                                                                     : "Bestand niet gevonden: " + bestand;
    FoutMelding("Fout in GetBestandsVersie: " + reden, true);
    return {};
}

std::string NormaliseerModuleVersie(const std::string& versie)
{
    // The size test protects the reading of the second character. "9.1" and "9" stay as they are,
    // and so does "12.0", which does not begin with a 9.
    if (versie.size() >= 2 && versie[1] != '.' && versie[0] == '9')
        return versie.substr(1);
    return versie;
}

std::string MapMetSlash(std::string map)
{
    // back() may not be called on an empty text, so emptiness is tested first.
    if (!map.empty() && map.back() != kPadScheiding)
        map += kPadScheiding;
    return map;
}

} // namespace halvorin
