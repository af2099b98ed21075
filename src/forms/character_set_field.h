#pragma once

// A one-line field that takes only the characters of a set, as a grid column with that set does: a typed
// character outside it is refused with a note at the field that names it, and a paste (a drop, a middle-click
// paste) keeps the characters of the text that are in the set, cut to the room the field's maximum length
// leaves, with a note that names the characters it left out and, when it was cut, how many the field holds.
// So a number copied with spaces or dots between its groups ("812 345 678", "812.345.678") arrives as its
// digits, and the field's length counts the digits only.
//
// Every telephone and fax field of the program, one-line field or grid column, takes its characters through
// the one rule here (TelefoonVeld, TelefoonKolom).

#include <string>

class QLineEdit;

namespace halvorin {

class TColObject;

// The digits: the set of the fields that hold a fiscal or citizen service number.
inline constexpr const char* kCijferTekens = "0123456789";
// The characters of a telephone or fax number: the digits and what Dutch numbers are written with between
// their groups ("+31 (0)20-123 45 67", "020/123.45.67"). Letters and other signs are no part of a number (the
// send files carry its digits only).
inline constexpr const char* kTelefoonTekens = "0123456789 +-()/.";

// Gives the field the set; its maximum length stays what it is.
void BeperkTotTekens(QLineEdit* veld, const std::string& toegestaan);

// A telephone or fax number field: the set kTelefoonTekens.
void TelefoonVeld(QLineEdit* veld);
// A grid column that holds a telephone or fax number: the same set, which the grid keeps at the key and in a
// paste with the same notes.
void TelefoonKolom(TColObject& kolom);

} // namespace halvorin
