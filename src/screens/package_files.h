#pragma once

// The package file of the annual accounts ("*.V22W"): one profit package written to a file and read back
// into the active package, from the general page of the annual accounts. The answers are the system's
// messages; an empty text means it went well.

#include <string>

namespace halvorin {

class THlvWinstData;

// The file buttons work for a single company, or for a member package of a fiscal unity (not for the
// consolidated view).
bool MagPakketImporteren(const THlvWinstData& data);
// Writes the active package. The old file is replaced only by a complete new one: a failed write leaves it as
// it was and answers "Kan bestand " + name + " niet overschrijven".
std::string ExporteerPakket(THlvWinstData& data, const std::string& bestand);
// Reads a package file into the active package. A missing file answers "Kan bestand " + name + " niet
// vinden", a file that does not read "Dit bestand is niet goed leesbaar. Maak de aangifte opnieuw."; both
// change nothing. After a good read the consolidated (or only) package loses the join and leave marks it
// brought along, and the taxed compartment reserve (row 97) is cleared in every member.
std::string ImporteerPakket(THlvWinstData& data, const std::string& bestand);

} // namespace halvorin
