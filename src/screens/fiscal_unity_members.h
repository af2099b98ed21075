#pragma once

// The texts of the fiscal-unity page that do not need a screen: the line of a subsidiary in the list, the
// kind of a member in its dialog and the check of a member's fiscal number.

#include <string>
#include <vector>

namespace halvorin {

class THlvWinstData;

// A subsidiary's line: its number and "." in 4 characters, the trimmed name (or "???") in 35 characters (cut
// when longer), a blank, the fiscal number, and " ?" when that number fails the check.
std::string DochterRegel(int nummer, const std::string& naam, const std::string& fiscNr);
// The lines of the subsidiaries (member packages 1 and up) in member order.
std::vector<std::string> DochterRegels(const THlvWinstData& data);
// "Moedermaatschappij" for member 0, else "Dochtermaatschappij nummer " + the index.
std::string LidSoort(int pakketIndex);
// Whether a member's fiscal number deserves the warning: not blank and failing the check.
bool FiscNrOnjuist(const std::string& fiscNr);

} // namespace halvorin
