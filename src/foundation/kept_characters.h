#pragma once

// What is kept of a character that Windows-1252 cannot hold when a text from outside (a workbook, an XML file,
// the database, a file name) becomes a system text. A letter with a mark the code page lacks keeps its letter:
// "Łódź" becomes "Lódz" (Ł and ź have no byte, ó has), "Dvořák" "Dvorák"; a compatibility form becomes its
// plain form (a full-width letter, the ligature "ﬁ", a narrow space); a hyphen or minus sign the code page lacks
// becomes "-". What has no such form (an emoji, Hebrew, Chinese) becomes "?". Callers that read a file count
// what was replaced, so that their report can name each text in which it happened.

#include "foundation/value_kinds.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// The Windows-1252 bytes of one code point: its own byte where the code page holds it, else the plain form
// above, else "?".
std::string Cp1252Vorm(char32_t codePoint);

// What a field of a kind keeps of one character that reaches it, by whatever road it comes (a key, a paste, a
// text read from a file): the character itself where the field takes it; in a plain-text field an accented
// letter as its plain letter; a character Windows-1252 lacks as its plain form ("\xA3" stays, "Ł" becomes "L").
// Nothing is kept of a character without a form Windows-1252 holds (an emoji) nor of one the field's set of
// characters does not take (a "\xA7" in a plain-text field): that character is left out. Every road that puts
// text into a field asks this one rule, so that a character comes out the same whichever way it came in.
struct TVeldTeken {
    std::string vorm;          // what the field keeps of it; empty when it is left out
    bool onbewaarbaar = false; // left out: Windows-1252 holds no form of it
    char geweigerd = 0;        // left out: this character of the code page is not taken by the field
};
TVeldTeken VeldTeken(char32_t teken, TvalType soort, const std::string& toegestaan);

// A text as such a field keeps it, character by character, with what was left out (each character once).
struct TVeldTekst {
    std::string tekst;
    bool gewijzigd = false;               // a character was replaced or left out
    std::vector<char32_t> onbewaarbaar;   // without a form in Windows-1252
    std::string geweigerd;                // not taken by the field
};
TVeldTekst VeldTekst(std::u32string_view tekst, TvalType soort, const std::string& toegestaan);
// The same for a text in UTF-8 (a malformed byte has no form) and for a system text in Windows-1252.
TVeldTekst VeldTekstUtf8(std::string_view tekst, TvalType soort, const std::string& toegestaan);
TVeldTekst VeldTekstCp1252(std::string_view tekst, TvalType soort, const std::string& toegestaan);

// Utf8ToCp1252 that also counts the characters that could not be kept as they were (folded to a plain form or
// replaced by "?", malformed bytes included).
std::string Utf8ToCp1252Geteld(std::string_view text, std::size_t& vervangen);
// Whether the text is well-formed UTF-8 (no stray or missing continuation bytes, no overlong form, no surrogate,
// nothing past U+10FFFF): an import reads a file so, else as Windows-1252. Plain ASCII is.
bool IsGeldigeUtf8(std::string_view text);

// The end of an import's report line that names a text in which characters were replaced.
inline constexpr const char* kTekensVervangen =
    "een of meer tekens kunnen niet worden opgeslagen en zijn vervangen door hun gewone vorm of \"?\".";

// Collects, while it lives, every text in which a reader of a stored format (the return file's stream) replaced
// a character, so that the action that read the file can name them afterwards. One per thread at a time; a
// nested one collects for itself and the outer one gets nothing of it.
class TVervangenTeksten {
public:
    TVervangenTeksten();
    ~TVervangenTeksten();
    TVervangenTeksten(const TVervangenTeksten&) = delete;
    TVervangenTeksten& operator=(const TVervangenTeksten&) = delete;

    const std::vector<std::string>& Teksten() const { return teksten_; }
    // The message that names them (at most 20, then how many more), or empty when there were none.
    std::string Melding(const std::string& bestand) const;

    // A reader reports a text in which it replaced a character; nothing happens without a collector.
    static void Meld(const std::string& tekst);

private:
    std::vector<std::string> teksten_;
    TVervangenTeksten* vorige_;
};

} // namespace halvorin
