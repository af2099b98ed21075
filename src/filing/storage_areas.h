#pragma once

// The filing module's storage areas: the folders through which this program and the filing module exchange
// sendings. They live in section "Bapi" of the layered settings (local, all-users, Windows folder) and of
// the office's central settings file, so every workstation finds the same folders; HaalZVMdirsUitINI reads
// them all at once and keeps them for the run. The module's own ini file "ZVM.INI" (in the program-files
// area) names its edition and version. In the database edition, GetZVMid finds the module instance
// (a row of HlvZVM) that belongs to the user.
//
// Folders are plain absolute paths; they are kept and handed out with a trailing "/" (or empty) and
// stored in the settings without it. File and folder names keep the module's spelling ("ZVM.INI",
// "ZvmDb.exe", "Verzenden/EDIfact/", "Waiting.bpi" ...): a storage area may be shared with workstations
// that run the module itself. GUI thread only.

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

class THalvorinINI;
class OpslaggebiedMappen;

// The keys of section "Bapi" that hold a folder, in the order of the flags "came from the central file".
enum TBapiSleutel : int { bsBapiDir, bsBapiDirProg, bsInDir, bsUitDir, bsDirVerzendverslag, bsWebDir };
inline constexpr int kAantalBapiSleutels = 6;
extern const char* const kBapiSleutelNamen[kAantalBapiSleutels];
inline constexpr const char* kSectieBapi = "Bapi";

// What the storage areas need of the main window, installed by the screen layer: its settings object
// (the program's own section is its pc_Sectie; nullptr while there is no main window) and its start-up log.
struct ZvmHoofdvensterKoppeling {
    std::function<THalvorinINI*()> Instellingen;
    std::function<void(const std::string&)> LogOpstart;
};
ZvmHoofdvensterKoppeling& ZvmHoofdvenster();

// Every entry by name, for the check that the program fills them all.
template <class F>
void VoorElkeIngang(ZvmHoofdvensterKoppeling& k, F&& f)
{
    f("Instellingen", k.Instellingen);
    f("LogOpstart", k.LogOpstart);
}


// ---- Reading and state.

// Reads every storage area, ZVM.INI and the edition; false with the reason when something is missing.
// Never raises.
bool HaalZVMdirsUitINI(std::string& reden);

bool GebruikZvmDatabase();
bool StartZVM();
bool LocalSettingsBapiDir();
// Whether the central settings file was present at the last read, and whether a key's value came from it.
bool NetwerkIniAanwezig();
bool WaardeUitNetwerkIni(TBapiSleutel sleutel);
// The module's edition and version texts as read (ZVM.INI, else the central file), and the version number
// (the digits before the first ".").
std::string ZvmModeTekst();
std::string ZvmVersieTekst();
int ZvmVersieNummerGelezen();
// Forgets everything read (a fresh start, as in tests).
void VergeetOpslaggebieden();

// ---- The in-process module's own storage area.

// The default storage area beside the embedded database: the per-user root + "Zendmodule/". Its "DLL/"
// folder is the program-files area of the in-process module, which counts as installed there.
std::string StandaardOpslaggebied();
// Whether the module's program is in the program-files area: its program file of either edition, or the
// area is the in-process module's own.
bool ZvmProgrammaAanwezig(const std::string& programmaMap);
// Whether the program-files area is the in-process module's own.
bool IsIngebouwdeZendmodule(const std::string& programmaMap);
// Makes the default storage area (owner only, with its folders and the module's ZVM.INI of the file
// edition) and sets it as this user's data and program-files areas, but only when no data or program-files
// area is set in any settings layer, nor a program-files area in the central file: an area an office has set,
// even one that cannot be reached now, is never replaced. A data area that the central file sets (the office's:
// every workstation of the office keeps its send files there, so that a return has one waiting send file) stays
// the data area; this user's default area then gives the in-process module's program-files area, and reading
// the areas makes the office area's folders where missing, for the office's group. True when it made the area;
// false with the reason when making it failed (an empty reason: there was an area set already, or the central
// file's data area cannot be reached now).
bool MaakStandaardOpslaggebied(std::string& fout);

// ---- Folders and file names (each with a trailing "/", or empty).
std::string GetBapiDir();
std::string GetBapiDirProg();
std::string GetInDir();
std::string GetUitDir();
bool ApartUitDir();
bool ApartWebDir();
std::string GetStandaardVerzendDir();
std::string GetVerzendDir();
std::string GetWebDir();
std::string GetVerzendverslagDir();
std::string GetNetwerkIniDir();
std::string WaitingLijstNaam();
std::string ProcessingLijstNaam();
std::string SendedLijstNaam();
std::string AcceptedLijstNaam();
// "ZvmDb.exe" in the database edition, else "ZvmSolo.exe".
std::string ZvmProgrammaNaam();
// The program-files area + "ZVM.INI".
std::string ZvmIniNaam();

// These storage areas as the status lists and .sts files reach them (filing_store_links.h).
const OpslaggebiedMappen& ZvmOpslaggebieden();

// ---- Writing.

// Stores one folder key: in the local layer (and the Windows-folder layer when that exists), and in the
// central file when alleGebruikers is set (else removed there). An empty folder removes the key. Errors are
// reported, never raised.
void SchrijfBapiInstelling(const std::string& map, const std::string& sleutel, bool alleGebruikers);
void ZetBapiDirProg(const std::string& map, bool alleGebruikers);
void ZetBapiDir(const std::string& map, bool alleGebruikers);
void ZetUitDir(const std::string& map, bool alleGebruikers);
void ZetWebDir(const std::string& map, bool alleGebruikers);
void ZetInDir(const std::string& map, bool alleGebruikers);
void ZetDirVerzendverslag(const std::string& map, bool alleGebruikers);
// The data area for this user only: Bapi_DIR and LocalSettingsBapiDir = true straight into the local file
// (the central file's data area is ignored from then on); the folder is kept at once. Raises on a write
// error. ZetBapiDirVoorIedereen removes LocalSettingsBapiDir again after ZetBapiDir.
void ZetBapiDirLokaal(const std::string& map);
void ZetBapiDirVoorIedereen(const std::string& map, bool alleGebruikers);

// ---- Instances of the database edition (rows of HlvZVM).

struct THlvZVMRec;
// The instance to use for the user; 0 when none (an error is reported and gives 0).
std::int32_t GetZVMid();
// Loads the instance row; raises "Zvm record met ID = " + ID + " niet gevonden".
THlvZVMRec ControleerZvmRecord(std::int32_t id);
// Whether the instance exists, the user has a right on its document group and (with mapControle) its
// storage area is an existing folder that can be written.
bool ZvmRecordBruikbaar(std::int32_t id, std::int32_t& instantieID, bool mapControle);
// In the database edition: whether an instance has the folder as its storage area; always true otherwise.
bool ZvmInstantieBijOpslaggebied(const std::string& map);
// The digits before the first "." as a number; 0 without a "." or without digits there.
int ZvmVersieNummer(const std::string& versie);

} // namespace halvorin
