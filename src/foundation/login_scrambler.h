#pragma once

// Remembered logins: a user name and password kept in the user's own local settings file, bound to the
// operating-system user and normally to the day, and scrambled with a random key that is kept next to
// them, scrambled once more. This keeps the values from being read at a glance or reused by another
// account; it is not encryption. The file itself is readable by its owner alone.

#include <functional>
#include <string>

namespace halvorin {

// The 64 characters that keys and filler are made of.
extern const std::string VerhaspelAlfabet;

// What Ontwar gives for a text it cannot unscramble.
extern const std::string OntwarMislukt;

// n distinct characters of the source in random order (fewer when the source runs out).
std::string KiesWillekeurig(std::string source, int n);

// A random key of n distinct characters of the alphabet.
std::string MaakSleutel(int n);

// The scrambled text; empty when the key is invalid (shorter than 16, a repeated character, or a
// character outside the alphabet).
std::string Verhaspel(const std::string& plain, const std::string& key);

// The plain text, or OntwarMislukt.
std::string Ontwar(const std::string& scrambled, const std::string& key);

// The text scrambler of the database layer, which the stored key goes through. The database layer installs
// it at start-up; until then no login is remembered or read back.
struct TTekstVersleuteling {
    std::function<std::string(const std::string&)> VersleutelTekst;
    std::function<std::string(const std::string&)> OntsleutelTekst;
};
void ZetTekstVersleuteling(TTekstVersleuteling versleuteling);

// Remembers a login in section "Algemeen" of the local settings file, under two keys named by the caller:
// the scrambled data and the scrambled key. The file is made readable by its owner alone before anything is
// written to it; when that cannot be done (the path is a symbolic link, or its mode cannot be set) nothing is
// remembered. With store false both keys are removed.
void SchrijfVersleuteldeInlog(const std::string& dataSleutel, const std::string& sleutelSleutel,
                              const std::string& gebruiker, const std::string& wachtwoord, bool bewaren);

// Reads a remembered login back: true with the user name and password only when it was stored by the same
// operating-system user and, unless negeerDatum is set, today. Otherwise both outputs stay empty.
bool LeesVersleuteldeInlog(const std::string& dataSleutel, const std::string& sleutelSleutel, bool negeerDatum,
                           std::string& gebruiker, std::string& wachtwoord);

} // namespace halvorin
