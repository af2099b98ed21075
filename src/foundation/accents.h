#pragma once

// Accent folding of Windows-1252 texts and a tolerant comparison of names built on it.

#include <cstdint>
#include <string>
#include <string_view>

namespace halvorin {

// Bytes below 0x80 unchanged; accented letters to their plain letter; every other byte from 0x80 up to "?".
char RemoveAccent(char c);
std::string RemoveAccents(std::string_view text);
// The plain text that a text of the plain kind keeps: accented letters to their plain letter, every other
// byte as it is. The "?" of RemoveAccents belongs to the search keys that compare texts, never to what is kept.
std::string ZonderAccenten(std::string_view text);
// The search form of a text: the rule of a name's plain column (RemoveAccents), then lower case. Every search,
// filter, sort and type-ahead compares both sides in this form, so that "\xE7a va", "Ca Va" and "ca va" meet.
std::string ZoekVorm(std::string_view text);
// The characters from 0x80 up that Windows-1252 defines (GevouwenVan) and, in the same order, what RemoveAccents
// makes of each (GevouwenNaar): the database's search expression folds a column with them (its TRANSLATE), so
// that a column is folded there exactly as a text is folded here.
const std::string& GevouwenVan();
const std::string& GevouwenNaar();
// RemoveAccents, lower case, then only a-z and 0-9 kept.
std::string Normaliseer(std::string_view text);
bool GelijkGenormaliseerd(std::string_view a, std::string_view b);
// ContainsIgnoreCase of the two normalised texts.
bool BevatGenormaliseerd(std::string_view part, std::string_view text);
// About the number of differing characters of the normalised texts, one dropped or inserted character
// absorbed; the largest 32-bit integer when more than half of the shorter text differs.
int32_t VerschilScore(std::string_view a, std::string_view b);

} // namespace halvorin
