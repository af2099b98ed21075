#pragma once

// A second start of the program on the same login: the guard hands over to the program that runs (it is asked to
// bring its window forward, see single_instance.h), and this start says so in one line before it ends, so that
// the user who started it is not left without a word when his desktop keeps the other window where it was.

namespace halvorin {

// The line a second start says.
inline constexpr const char* kAlGestartMelding =
    "Het programma is al gestart: gebruik het venster van het programma dat al open is.";

// Says kAlGestartMelding in the house message box and returns once the user closed it.
void MeldTweedeStart();

} // namespace halvorin
