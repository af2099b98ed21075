#pragma once

// The description of a value item of the annual accounts is a plain text: its column on the row pages takes an
// accented letter as its plain letter and only the characters of a plain text. A description read from a file
// passes the same rule (VeldTeken) as a key or a paste in that column, so that it comes out the same whichever
// way it came in, and an import names every description it changed.

#include "foundation/kept_characters.h"

#include <string>

namespace halvorin {

inline constexpr TvalType kItemOmschrijvingSoort = valTekst;

// The end of an import's report line that names a description the rule changed.
inline constexpr const char* kOmschrijvingAangepast =
    "een of meer tekens zijn vervangen door hun gewone vorm of weggelaten, zoals de omschrijving ze kan bevatten.";

} // namespace halvorin
