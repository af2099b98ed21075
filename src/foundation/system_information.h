#pragma once

// Who is logged on and on which machine and system, the user's special folders, the forms in which paths
// are stored and shown, the checks that a storage folder is usable, and version texts.
//
// What stands in for the Windows notions here:
//   user and domain  the account of the process; there is no domain, so the name stands alone
//   computer name    the host name, at most 15 characters
//   system version   the Windows version table is kept (WindowsVersieCode/-Naam); this system is no
//                    Windows version, so GetWindowsVersieCode is 0 and GetWindowsVersieNaam names the
//                    system and its release
//   UNC form         there are no network names beside plain paths: OmzettenNaarUNCPad gives the
//                    trimmed path, and an invalid path or one that does not start at the root unchanged
//   DisplayPath      every mode shows the path as given: the drive-letter and UNC forms are that path
//   version resource the program's own version is the build's version; other files carry none

#include <cstdint>
#include <string>

namespace halvorin {

// How DisplayPath shows paths: 0 as given, 1 drive-letter form, 2 UNC form. Default 1.
extern std::uint8_t DisplayPathMode;

std::string GetGebruikersNaamMetDomein();
std::string GetWindowsGebruiker();
std::string GetComputerNaam();

// The Windows version table: platform 0 Win32s, 1 the 9x family, 2 NT.
int WindowsVersieCode(int major, int minor, int platform);
std::string WindowsVersieNaam(int major, int minor, int platform);
int GetWindowsVersieCode();
std::string GetWindowsVersieNaam();

std::string GetBureaubladMap();
std::string GetWindowsMap();
std::string GetMijnDocumentenMap();
bool IsPriveOpslaggebied(const std::string& map);
bool ProgrammaOpBureaublad();
bool IsVasteSchijf(const std::string& pad);
std::string GetHuidigeMap();

bool StationBereikbaar(const std::string& pad);
std::string OmzettenNaarUNCPad(const std::string& pad);
std::string UNCPadZonderSlash(const std::string& pad);
std::string GeldigeMapMetSlash(const std::string& map);
// The folder with one path separator at its end; an empty folder stays empty.
std::string MapMetSlash(std::string map);
std::string DisplayPath(const std::string& pad);
bool IsZelfdeMap(const std::string& a, const std::string& b);
bool IsZelfdeBestandsnaam(const std::string& a, const std::string& b);
bool IsGeldigeMap(const std::string& map, bool schrijfTest);
// Checks a storage folder step by step; the first failing step gives the message. True with an empty
// message when every step passed.
bool OKdir(const std::string& map, std::string& melding, bool moetBestaan, bool schrijfTest);
// Copies the file into the folder (default the help folder) when it is missing there or older; returns the
// target path, also when no copy was needed; empty when the file does not exist.
std::string KopieerNaarHelpMap(const std::string& bestand, const std::string& map = {});

// The version text of a file from its major, minor and release number: "%d.%d.%d", or "%d.%d" when the
// release is 0; the build number is not used.
std::string BestandsVersieTekst(int major, int minor, int release, int build);
// The version text of the program (empty file name) or of a file. A file without version information
// gives an empty text and a logged error.
std::string GetBestandsVersie(const std::string& bestand = {});
// A filing-module version such as "95.0" becomes "5.0": a first "9" is removed when the text has two or
// more characters and its second is not ".".
std::string NormaliseerModuleVersie(const std::string& versie);

} // namespace halvorin
