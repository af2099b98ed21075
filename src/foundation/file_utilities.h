#pragma once

// Files and folders: copying, renaming and deleting robustly, making and testing folders, file lists by
// mask, waiting for a file, file attributes and the special folders. Routines that can fail either give a
// Dutch error text through an output parameter or report through the error routine; none shows anything
// of its own.
//
// What stands in for the Windows notions here:
//   drive types     a path from the root "/" lies on a fixed drive (3); an empty or relative path has no
//                   root folder (1); LogischeStations lists the one root "/"
//   network names   there are none: UNCNaarStationsletter gives the path unchanged
//   short names     there are none: LangeBestandsnaam and KorteNaarLangeNaam give the path unchanged
//   attributes      read-only is a file without write permission for its owner: setting it takes away
//                   every write permission, removing it gives the owner write permission; hidden is a
//                   name that begins with "."; the other attribute bits have no counterpart and are
//                   accepted without effect

#include <initializer_list>
#include <string>
#include <vector>

namespace halvorin {

// File attribute bits, by their Windows values.
inline constexpr unsigned faReadOnly = 0x01;
inline constexpr unsigned faHidden = 0x02;
inline constexpr unsigned faSysFile = 0x04;
inline constexpr unsigned faDirectory = 0x10;
inline constexpr unsigned faArchive = 0x20;
inline constexpr unsigned faNormal = 0x80;

// Drive types, by their Windows values.
inline constexpr int DRIVE_NO_ROOT_DIR = 1;
inline constexpr int DRIVE_FIXED = 3;
inline constexpr int DRIVE_REMOTE = 4;

// Copies the source when it exists and the target does not exist or bewaarBestaand is false; the target
// gets the source's file date. Written through a temporary file, so that a failed copy leaves an existing
// target as it was. A failure is reported as "Fout bij kopi\xEBren bestand:" with the source and the reason.
bool KopieerBestand(const std::string& bron, const std::string& doel, bool bewaarBestaand);

// Makes the folder with its parents when missing and tests that a file can be written in it.
bool EnsureDir(const std::string& map, std::string& foutTekst);
bool EnsureDirZonderMelding(const std::string& map);

int StationType(const std::string& pad);
// Whether the path stands on a drive that is present: here, an absolute path whose top folder (the first
// folder under the root; the root itself for "/") exists. False for web addresses and relative texts.
bool HeeftGeldigeSchijf(const std::string& pad);
std::string UNCNaarStationsletter(const std::string& pad);
std::string LangeBestandsnaam(const std::string& pad);
std::string KorteNaarLangeNaam(const std::string& pad);

// "*" matches the whole rest, "?" any one character, other characters match without regard to case; at
// the end of the mask the lengths must be equal.
bool PastOpMasker(const std::string& masker, const std::string& tekst);
// The name's extension fits the mask's extension and the rest fits the rest.
bool BestandPastOpMasker(const std::string& naam, const std::string& masker);

// Appends the full path of every file of the folder that fits the mask; with recursief also of every
// subfolder (depth first, entries in the system's order; links to folders are not followed).
void GetFileList(const std::string& map, std::vector<std::string>& lijst, const std::string& masker,
                 bool recursief);

void LogischeStations(std::vector<std::string>& lijst);

// True when the file is gone afterwards (also when it was not there).
bool ForceDelete(const std::string& bestand, std::string& foutTekst);
bool ForceDeleteZonderMelding(const std::string& bestand);

// Removes the folder with its subfolders; files in it are deleted only with verwijderBestanden. True only
// when the folder itself was removed.
bool VerwijderMap(const std::string& map, bool verwijderBestanden, std::string& foutTekst);
bool VerwijderMapBoom(const std::string& map);

// Renames by copying and deleting the old file only when the copy succeeded. Raises
// std::invalid_argument for an empty name.
bool ForceRename(const std::string& oudeNaam, const std::string& nieuweNaam);

// The temporary folder without a trailing "/"; empty when longer than 256 characters.
std::string GetTempMap();

bool BestandHeeftData(const std::string& bestand, std::string& foutTekst);
// Looks for the file up to pogingen + 1 times and then for data in it up to pogingen + 1 times, 300 ms
// apart.
bool WaitForFile(const std::string& bestand, std::string& foutTekst, int pogingen);

bool BestandIsAlleenLezen(const std::string& bestand);
bool IsVerborgenMap(const std::string& map);
bool PlaatsBestandsKenmerken(const std::string& bestand, std::initializer_list<unsigned> kenmerken);
bool VerwijderBestandsKenmerken(const std::string& bestand, std::initializer_list<unsigned> kenmerken);

// The folder of a special folder id (5 documents, 16 desktop, 26 roaming and 28 local application data,
// 35 application data of all users, 36 the Windows folder); empty for other ids. Never raises.
std::string GetSpecialeMap(int csidl);

} // namespace halvorin
