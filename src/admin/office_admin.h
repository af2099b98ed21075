#pragma once

// The rules of the office dialogs that need no screen: the duplicate tests of a BECON number and an office
// name, the check before an office is stored, the tax-office items and address lines, and the office row's
// lock.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

struct HlvKantorenRec;
struct TInspectieRec;

// Another office (not eigenID) has this BECON number, respectively this name. An empty value never counts.
bool BestaatBecon(const std::string& becon, std::int32_t eigenID);
bool BestaatKantoornaam(const std::string& naam, std::int32_t eigenID);

// The field a check of OK refused, for the cursor.
enum class TKantoorVeld { Beconnummer, Kantoornaam };
// The check of OK: reduces the BECON number to its digits and trims the name in the record; the message of
// the first rule that fails (and in `geweigerd`, when given, its field), or empty.
std::string ControleerKantoor(HlvKantorenRec& rec, TKantoorVeld* geweigerd = nullptr);

// A tax office in a list: the code padded with blanks to three characters, a blank and the text.
std::string InspectieItem(std::int32_t code, const std::string& tekst);
// The code of a list item: the digits among its first four characters (0 for none).
std::int32_t InspectieCodeUitItem(const std::string& item);
// The three address lines of a tax office: street, post box and reply number, each followed by two blanks and
// its postcode (the first part at most 27 characters, the line at most 34).
std::array<std::string, 3> InspectieAdresRegels(const TInspectieRec& inspectie);

// Locks the office row for the current user: 0 when it is now (or was already) his, else the holder's id.
// Raises "Kantoor met ID = n niet gevonden in database" for a missing row.
std::int64_t LockKantoor(std::int32_t id);
// Releases the row's lock, whoever holds it; raises "Kantoorrec met id = n niet gevonden." for a missing row.
void UnLockKantoor(std::int32_t id);

// Stores an office that a colleague may have changed while this user's "Kantoorgegevens" was open (he chose
// to go on past the question that named the colleague), with the record merge (admin/record_merge.h): a
// field this user left as `getoond` had it (the loaded row as the dialog showed it) takes the value stored
// now where that differs from `geladen`; a field he changed keeps his value, unless the stored value changed
// too, to another value: then the question shows both, Ja keeps his values, Nee the stored ones. Then
// `controleer` (the dialog's checks, which may speak) runs on the merged row, and the row is written when it
// is still stored as it was read; else all of it again. `vreemdSlot`: the row is edited over another user's
// lock, which the store clears. False when he chose Annuleren or a check refused (nothing is then written and
// `eigen` is unchanged); `eigen` gets the row as written.
bool BewaarKantoorVeldsgewijs(const HlvKantorenRec& geladen, const HlvKantorenRec& getoond, HlvKantorenRec& eigen,
                              const std::function<bool(HlvKantorenRec&)>& controleer, bool vreemdSlot);

} // namespace halvorin
