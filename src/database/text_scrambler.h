#pragma once

// The reversible text scrambler of stored logins (the migration account of the network settings and the key
// of a remembered login). It hides a text from a casual reader; it is not encryption.
//
// A scrambled text is a three-character header (three random numbers 0..99 plus 33) followed by one character
// per character of the text, all with codes 33..132. Characters with codes 32..131 come back unchanged; other
// bytes do not survive, so the scrambler is only used for texts made of such characters.

#include <string>
#include <string_view>

namespace halvorin {

std::string VersleutelTekst(std::string_view text);

// A text of at most three characters unscrambles to an empty text.
std::string OntsleutelTekst(std::string_view scrambled);

} // namespace halvorin
