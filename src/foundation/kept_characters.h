#pragma once

// What is kept of a character that Windows-1252 cannot hold when a text from outside (a workbook, an XML file,
// the database, a file name) becomes a system text. A letter with a mark the code page lacks keeps its letter:
// "Łódź" becomes "Lódz" (Ł and ź have no byte, ó has), "Dvořák" "Dvorák"; a compatibility form becomes its
// plain form (a full-width letter, the ligature "ﬁ", a narrow space); a hyphen or minus sign the code page lacks
// becomes "-". What has no such form (an emoji, Hebrew, Chinese) becomes "?". Callers that read a file count
// what was replaced, so that their report can name each text in which it happened.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

// The Windows-1252 bytes of one code point: its own byte where the code page holds it, else the plain form
// above, else "?".
std::string Cp1252Vorm(char32_t codePoint);

// Utf8ToCp1252 that also counts the characters that could not be kept as they were (folded to a plain form or
// replaced by "?", malformed bytes included).
std::string Utf8ToCp1252Geteld(std::string_view text, std::size_t& vervangen);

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
