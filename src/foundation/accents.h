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
// RemoveAccents, lower case, then only a-z and 0-9 kept.
std::string Normaliseer(std::string_view text);
bool GelijkGenormaliseerd(std::string_view a, std::string_view b);
// ContainsIgnoreCase of the two normalised texts.
bool BevatGenormaliseerd(std::string_view part, std::string_view text);
// About the number of differing characters of the normalised texts, one dropped or inserted character
// absorbed; the largest 32-bit integer when more than half of the shorter text differs.
int32_t VerschilScore(std::string_view a, std::string_view b);

} // namespace halvorin
