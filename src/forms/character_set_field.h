#pragma once

// A one-line field that takes only the characters of a set, as a grid column with that set does: a typed
// character outside it is refused, and a paste keeps the characters of the clipboard text that are in the set,
// cut to the room the field's maximum length leaves. So a number copied with spaces or dots between its groups
// ("812 345 678", "812.345.678") arrives as its digits, and the field's length counts the digits only.

#include <string>

class QLineEdit;

namespace halvorin {

// The digits: the set of the fields that hold a fiscal or citizen service number.
inline constexpr const char* kCijferTekens = "0123456789";
// The characters of a telephone or fax number: the digits and what is written between their groups
// ("+31 (0)20-123 45 67").
inline constexpr const char* kTelefoonTekens = "0123456789 +-()";

// Gives the field the set; its maximum length stays what it is.
void BeperkTotTekens(QLineEdit* veld, const std::string& toegestaan);

} // namespace halvorin
