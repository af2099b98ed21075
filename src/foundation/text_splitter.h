#pragma once

// Splitting a text into a list of trimmed parts.

#include "foundation/string_list.h"

#include <bitset>
#include <string_view>

namespace halvorin {

// Keeps only the characters of the allowed set and the separator, cuts the rest at the separator (with a
// TcodeString) and adds each part, trimmed of spaces and control characters, to the list in order; empty
// parts are left out.
void SplitsNaarLijst(std::string_view tekst, char scheidingsteken, TStringList& lijst,
                     const std::bitset<256>& toegestaan);

// True when some line of the list is not empty after trimming.
bool HeeftTekstregel(const TStringList& lijst);

} // namespace halvorin
