#pragma once

// The error log in the office database (HlvFoutMeldingen): every message of the error routine is recorded as a
// row while the data module is connected, with the program, its version, the computer, the user and what the
// main window shows; and the export of the whole log as a text file of quoted, ";"-separated lines.

#include <memory>
#include <string>

namespace halvorin {

class FoutmeldingenTabel;
class THlvDataModule;

// Writes one row; false when it was not written. A row being written already (an error raised by this very
// write) answers false at once, so logging an error never writes a second row nor raises.
bool InsertFoutmelding(THlvDataModule& module, const std::string& welkProgramma, const std::string& versieNr,
                       const std::string& foutmelding, double datum);

// The whole log into the file, newest first, one line per row and no header; the file is replaced whole or not
// at all. Errors pass to the caller.
void ExporteerFoutmeldingen(const std::string& bestand);

// One exported value: only the characters from the blank to '~' (line breaks, tabs and accented letters go),
// trimmed, double quotes doubled, between double quotes.
std::string CsvVeld(const std::string& tekst);

// The module as the error routine's table; the module installs it for as long as it exists.
std::unique_ptr<FoutmeldingenTabel> MaakModuleFoutmeldingenTabel(THlvDataModule& module);

} // namespace halvorin
