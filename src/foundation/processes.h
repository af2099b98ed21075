#pragma once

// Starting other programs and opening documents and web addresses.
//
// A program is started from its path (or a name looked up on PATH) and a list of arguments, never from a
// command line that a shell would read, so no argument can change what is run. Texts are system texts.
//
// Documents and addresses go to the desktop's opener (xdg-open, started with the one address as its
// argument; the screen layer or a test may install another starter). Only these are opened:
//   - web and mail addresses: http, https and mailto (a text starting with "www." is taken as http);
//   - existing folders, and existing document files: a file without execute permission whose extension is
//     not one of a program, script or launcher (see kStartbareExtensies in processes.cpp) and whose first
//     bytes are not those of a program (an ELF binary, or "#!" of a script).
// A mail address loses any parameter that would attach files ("attach", "attachment").
// Anything else is refused, so a text from a settings file or a news feed can never start a program.
// Printing goes to the default printer through lp.
//
// The shell result codes keep their Windows meaning: above 32 is success; 2 file not found, 5 access
// refused (here also: not a document), 31 no program for the file.

#include <functional>
#include <string>
#include <vector>

namespace halvorin {

struct TProcessInformation {
    int dwProcessId = 0;
};

// Runs the program and waits until it ends; its exit code (128 + the signal when a signal ended it). After
// it ends, or when it cannot be started (message "Could not create process:" with the command), pauses
// 1000 ms.
bool VoerUitEnWacht(const std::string& programma, const std::vector<std::string>& argumenten, int& exitCode);
// Handles pending events, starts the program and does not wait for it. When it cannot be started: the
// system's error code and the message "Kan het programma niet uitvoeren" with the command.
bool VoerProgrammaUit(const std::string& programma, const std::vector<std::string>& argumenten, int& foutCode);
// Starts the program without waiting.
bool StartProgramma(const std::string& programma, const std::vector<std::string>& argumenten,
                    TProcessInformation& info);

// The Dutch text of a shell result; true (and an empty text) above 32.
bool ShellFoutTekst(int code, std::string& tekst);
// ShellFoutTekst; a failure is shown as an error box.
bool ControleerShellResultaat(int code);
// The program that opens the file: the desktop's opener. Reports "Fout bij openen " + file on failure.
bool ZoekProgramma(const std::string& bestand, std::string& programma);
// Opens (open set) or prints the file; false for an empty name; a shell error is shown with the file name.
bool OpenOfDrukBestand(bool open, const std::string& bestand);
// Opens the file or address; 0 on success, else a system error code (2 not found, 5 refused, 1155 no
// program). Shows nothing.
int OpenMetShell(const std::string& bestand);
// Opens a web or mail address or a document; false for a text of fewer than 5 characters and for anything
// that is refused.
bool OpenLink(const std::string& adres);

// Starts a program detached with its arguments (UTF-8); true when it started.
using DesktopStarter = std::function<bool(const std::string& programma, const std::vector<std::string>& argumenten)>;
// Installs the starter that opening and printing use; an empty one puts the default back. Returns the
// previous one.
DesktopStarter ZetDesktopStarter(DesktopStarter starter);

} // namespace halvorin
