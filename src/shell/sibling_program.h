#pragma once

// Starting the sibling edition's program (the program for foreign tax liability) and the main form's text
// replacement for the printouts.

#include <functional>
#include <string>
#include <vector>

namespace halvorin {

// Replaces every occurrence of oud by nieuw, left to right, without scanning the inserted text again.
std::string VervangTekst(const std::string& tekst, const std::string& oud, const std::string& nieuw);

// The sibling program named in the settings (key "Programma_naam" of its section) may be started only when
// it lies inside the family's install folder (the parent of this program's folder), is a regular
// executable file and cannot be written by anyone but its owner. Answers its full path, or empty.
std::string ToegestaanZusterProgramma(const std::string& programmaNaam, const std::string& installatieMap);

// Starts a program with an argument list (no shell); false when it did not start. Tests install their own.
using TProgrammaStarter = std::function<bool(const std::string& programma, const std::vector<std::string>& argumenten)>;
TProgrammaStarter& ProgrammaStarter();

} // namespace halvorin
