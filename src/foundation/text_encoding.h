#pragma once

// The system's texts are std::string holding Windows-1252 bytes. These are the only places where they turn
// into UTF-8 (screens, XML, JSON, HTTP, database text columns) and back, and into file paths.

#include <filesystem>
#include <string>
#include <string_view>

namespace halvorin {

// Every byte maps to one code point: the 27 bytes that Windows-1252 defines in 0x80..0x9F map to their
// characters, the five it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) to the same code point, so that
// every byte string survives a round trip.
std::string Cp1252ToUtf8(std::string_view text);

// Characters Windows-1252 cannot hold keep their plain form (kept_characters.h), else "?"; one "?" per bad byte.
std::string Utf8ToCp1252(std::string_view text);

// The code point of one Windows-1252 byte, and the byte of a code point (or '?' when there is none).
char32_t Cp1252ToCodePoint(unsigned char byte);
char Cp1252FromCodePoint(char32_t codePoint);
// Whether Windows-1252 holds the code point (the five undefined bytes count: they keep their own code point).
bool InCp1252(char32_t codePoint);

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t cp);

// Lower case of a Windows-1252 byte: the ASCII letters and the accented capitals of the code page; any other
// byte stays as it is.
inline unsigned char KleineLetter(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;  // S caron
    case 0x8C: return 0x9C;  // OE
    case 0x8E: return 0x9E;  // Z caron
    case 0x9F: return 0xFF;  // Y diaeresis
    default: return c;
    }
}

// The text with every letter in lower case (KleineLetter byte by byte).
inline std::string KleineLettersTekst(std::string_view tekst)
{
    std::string uit(tekst);
    for (char& c : uit)
        c = static_cast<char>(KleineLetter(static_cast<unsigned char>(c)));
    return uit;
}

// A system text (a file name, a folder from the settings) as a path on this machine.
std::filesystem::path TekstNaarPad(std::string_view text);
// A path as a system text.
std::string PadNaarTekst(const std::filesystem::path& path);

} // namespace halvorin
