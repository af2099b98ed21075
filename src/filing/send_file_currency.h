#pragma once

// Whether a send file still holds the figures of its return. The send file and its record in the waiting list
// stay as they were written; beside them this program keeps, per send file (by its message ID), the return it
// was made of and whether that return was saved with changes after it was made. A send file made before such a
// save is out of date: the user is told once, and the waiting list says so, so that the earlier figures are not
// sent as if they were the return's. The marks live in the user's registry (a send file made on another
// workstation carries none and is listed as before).

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace halvorin {

// The send file with this message ID was just made of the return (its key: AangifteSleutel); it is current. Other
// send files of the same return that were current are older than it, and marked out of date without a word.
void LegVerzendbestandVast(const std::string& berichtID, const std::string& aangifte);

// The return was saved with changes: its send files that were current are now out of date. Gives their message
// IDs, so that the caller tells the user once; empty when none was current.
std::vector<std::string> MarkeerVerzendbestandenVerouderd(const std::string& aangifte);

// True when the send file was made before its return was last saved with changes.
bool IsVerzendbestandVerouderd(const std::string& berichtID);
// The out-of-date send files, read at once, for a list that asks of many: look each up with the overload below.
std::set<std::string> VerouderdeVerzendbestanden();
bool IsVerzendbestandVerouderd(const std::set<std::string>& verouderd, const std::string& berichtID);

// The key of a return: its database document, else its file.
std::string AangifteSleutel(bool inDatabase, std::int64_t documentID, const std::string& bestand);

// While a send file is being made the user is not told of the earlier send files its saves make out of date:
// he is making a new one.
bool VerzendbestandWordtGemaakt();
class TVerzendbestandMaken {
public:
    TVerzendbestandMaken();
    ~TVerzendbestandMaken();
    TVerzendbestandMaken(const TVerzendbestandMaken&) = delete;
    TVerzendbestandMaken& operator=(const TVerzendbestandMaken&) = delete;
};

// The message to the user, naming the return's send file as older than what was just saved.
std::string VerzendbestandVerouderdMelding();
// What the waiting list shows of an out-of-date send file in place of " Ok".
inline constexpr const char* kVerzendbestandVerouderd = " Ouder dan de aangifte: opnieuw maken";

} // namespace halvorin
