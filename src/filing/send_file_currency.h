#pragma once

// Whether a send file still carries the figures of its return. The send file and its record in the waiting list
// stay as they were written; beside them this program keeps, per return, its last send file (by message ID), the
// fingerprint of the figures that file carries and whether the return as stored since carries other figures. A
// send file whose return was stored with other figures is out of date: the user who stored them is told once,
// and the waiting list says so, so that the earlier figures are not sent as if they were the return's.
//
// For a return in the office database that state lives in the return's document row (HlvDocumenten.
// Verzendbestand), written in the transaction of each save, so that every user and workstation reads the same;
// a database without the column (a secured one on which no administrator has connected since) keeps nothing.
// A return kept in a file outside the database has no row: its state lives in the user's own settings.
//
// Only the figures count: a save that changes nothing the send file carries (the planning, a note) leaves it
// current, and a save that puts the figures back as they were makes it current again.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace halvorin {

// The fingerprint of what a send file carries (its instance text): SHA-256, in hexadecimal.
std::string VerzendVingerafdruk(const std::string& inhoud);

// The return a send file is made of: its database document, else its file.
struct TVerzendAangifte {
    std::int64_t DocumentID = 0;
    std::string Bestand;
};

// The send file with this message ID was just made of the return; it carries figures of this fingerprint. It
// becomes the return's current send file (earlier ones of the return are out of date as well).
void LegVerzendbestandVast(const std::string& berichtID, const TVerzendAangifte& aangifte,
                           const std::string& vingerafdruk);

// The return was stored; `vingerafdruk` gives the fingerprint of the figures it carries now, and is asked only
// when the return has a send file on record. The state of that send file follows; true when it was current and is
// out of date now (the caller tells the user, once no transaction is open). Runs inside the save's transaction
// for a database document: it shows nothing, and a failure of its own leaves the save as it is.
bool VergelijkMetVerzendbestand(const TVerzendAangifte& aangifte, const std::function<std::string()>& vingerafdruk);

// Whether the return has a send file on record whose state a save compares (read before the save's transaction,
// which then needs the fingerprint of the figures); true also when that cannot be read.
bool HeeftVerzendbestand(const TVerzendAangifte& aangifte);

// True when the send file's return was stored with other figures since it was made.
bool IsVerzendbestandVerouderd(const std::string& berichtID);
// The out-of-date send files, read at once, for a list that asks of many: look each up with the overload below.
std::set<std::string> VerouderdeVerzendbestanden();
bool IsVerzendbestandVerouderd(const std::set<std::string>& verouderd, const std::string& berichtID);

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
