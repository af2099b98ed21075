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
// vinden"; nothing is changed then. After a good read the consolidated (or only) package loses the join and leave marks it
// brought along, and the taxed compartment reserve (row 97) is cleared in every member.
// A file that is no package answers "Het bestand " + name + " is geen jaarstuk in Kelvra-formaat en is niet
// ingelezen."; only the refused old version gets the text that asks to make the return again. When the active
// package already holds figures the user is asked first; No changes nothing. ingelezen tells whether the
// package was replaced.
std::string ImporteerPakket(THlvWinstData& data, const std::string& bestand, bool& ingelezen);
std::string ImporteerPakket(THlvWinstData& data, const std::string& bestand);

} // namespace halvorin
