#pragma once

// What the RTF report writer needs from parts of the program that it cannot see, each as one slot that the
// providing part installs at start-up (tests install their own):
//   - the settings object of the house main window (its layered local settings, whose pc_Sectie names the
//     program's own section), where the layout of the printouts is kept; none while there is no house
//     main window;
//   - printing a saved RTF file on the program's printer, which the RTF renderer provides.

#include <functional>
#include <string>

namespace halvorin {

class THlvIniFile;

// The main window's settings object, or nullptr when there is no house main window.
using RapportInstellingenBron = std::function<THlvIniFile*()>;
// Installs the source (an empty one: no main window); returns the previous one.
RapportInstellingenBron ZetRapportInstellingenBron(RapportInstellingenBron bron);
THlvIniFile* RapportInstellingen();

// Prints the RTF file (a system text path) on the program's printer; true when printed.
using RtfAfdrukker = std::function<bool(const std::string& bestand)>;
// Installs the printer (an empty one: none); returns the previous one.
RtfAfdrukker ZetRtfAfdrukker(RtfAfdrukker afdrukker);
// The installed printer prints the file; false when none is installed or printing failed.
bool DrukRtfBestand(const std::string& bestand);

} // namespace halvorin
