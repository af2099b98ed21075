#pragma once

// The folders that hold the settings files. Folder texts end with the path separator "/".
//
//   GetGebruikersMap    the per-user root: the special folder chosen by the CSIDL setting + "Halvorin/"
//   GetInstellingenMap  root + "Instellingen/"   (HalvorinLokaal.ini, the program's log)
//   GetHelpMap          root + "Help/"
//   GetLokaleIniNaam    GetInstellingenMap + "HalvorinLokaal.ini"
//   GetAdminIniNaam     all-users application data + "Halvorin/Halvorin.ini"
//   GetProgrammaIniNaam the program file without its extension + ".ini"
//
// The special folder of the per-user root is process-wide: it is 28 (local application data) unless the
// central network settings file names 5, 26 or 28 in key CSIDL of section Algemeen. The first call of
// GetGebruikersMap while it is undetermined runs the search for that file, which settles it.

#include <string>

namespace halvorin {

std::string GetGebruikersMap();
std::string GetInstellingenMap();
std::string GetHelpMap();
std::string GetLokaleIniNaam();
std::string GetAdminIniNaam();
std::string GetProgrammaIniNaam();

// The special folder id of the per-user root; settles it as GetGebruikersMap does.
int GetCSIDL();

// Sets the special folder id of the per-user root (kept only when it is 5, 26 or 28, else 28).
void ZetCSIDL(int csidl);

// Makes the id undetermined again, so that the next GetGebruikersMap searches anew.
void VergeetCSIDL();

} // namespace halvorin
