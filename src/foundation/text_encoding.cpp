/*
 * Converts texts between Windows-1252 bytes and UTF-8, one code point at a time, and turns them
 * into file paths and back by way of UTF-8. Both directions copy the ASCII part at the start as it
 * is and return at once when that is the whole text. Towards UTF-8 each further byte goes through
 * Cp1252ToCodePoint and AppendUtf8. The way back decodes with LeesCodePunt, looks up a byte, and
 * falls back on a plain form or "?". Nothing is kept between calls.
 */
#include "foundation/text_encoding.h"

#include "foundation/kept_characters.h"

#include <array>

namespace halvorin {

namespace {

// Code points of 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// Outside 0x80..0x9F a byte is its own code point; inside, its distance from 0x80 is the index in
// kHigh, so 0x80 gives 0x20AC.
char32_t Cp1252ToCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHigh[byte - 0x80];
    return byte;
}

char Cp1252FromCodePoint(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    // The index found gives the byte back: 0x2122 stands at index 25, so the result is 0x99.
    // U+0080 is not in the table and gives '?'.
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Since '?' is also the answer for "no such byte", the real question mark has to be asked for
// separately.
bool InCp1252(char32_t cp)
{
    return cp == U'?' || Cp1252FromCodePoint(cp) != '?';
}

namespace {

// The length of the part at the start that is plain ASCII, the same in both encodings.
std::size_t AsciiBegin(std::string_view text)
{
    std::size_t i = 0;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // for ASCII.
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

// The code point whose UTF-8 form starts at text[i]; its length in bytes, or 0 when the bytes there are no
// well-formed UTF-8 (a stray continuation byte, a cut sequence, an overlong form, past U+10FFFF).
std::size_t LeesCodePunt(std::string_view text, std::size_t i, char32_t& cp)
{
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t len = 0;
    // The lowest code point that needs this length; anything below it is an overlong form. C0 80
    // decodes to 0, which is under 0x80, and is refused.
    char32_t min = 0;
    if ((c & 0xE0) == 0xC0) {
        len = 2; cp = c & 0x1F; min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3; cp = c & 0x0F; min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4; cp = c & 0x07; min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > text.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC. On a
        // refusal cp may hold a partial value, so callers must look at the length first.
        cp = (cp << 6) | (cc & 0x3F);
    }
    return cp < min || cp > 0x10FFFF ? 0 : len;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view text)
{
    const std::size_t ascii = AsciiBegin(text);
    if (ascii == text.size())
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    out.append(text.substr(0, ascii));
    for (unsigned char c : text.substr(ascii)) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else
            AppendUtf8(out, Cp1252ToCodePoint(c));
    }
    return out;
}

// Adds to vervangen without clearing it, so the caller sets the starting value and can count over
// several texts. A replaced character counts once, however long its plain form is.
std::string Utf8ToCp1252Geteld(std::string_view text, std::size_t& vervangen)
{
    std::size_t i = AsciiBegin(text);
    if (i == text.size())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    out.append(text.substr(0, i));
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = LeesCodePunt(text, i, cp);
        if (len == 0) {
            out += '?';
            ++vervangen;
            ++i;
            continue;
        }
        const char byte = Cp1252FromCodePoint(cp);
        // A question mark in the text was copied by the ASCII branch above, so '?' here can only
        // mean that the code page lacks the character.
        if (byte != '?') {
            out += byte;
        } else {
            out += Cp1252Vorm(cp);
            ++vervangen;
        }
        i += len;
    }
    return out;
}

bool IsGeldigeUtf8(std::string_view text)
{
    for (std::size_t i = AsciiBegin(text); i < text.size();) {
        char32_t cp = 0;
        const std::size_t len = LeesCodePunt(text, i, cp);
        // LeesCodePunt lets the surrogates through (ED A0 80 gives 0xD800), so they are refused
        // here.
        if (len == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

std::string Utf8ToCp1252(std::string_view text)
{
    std::size_t vervangen = 0;
    return Utf8ToCp1252Geteld(text, vervangen);
}

std::filesystem::path TekstNaarPad(std::string_view text)
{
    const std::string utf8 = Cp1252ToUtf8(text);
    // The char8_t string tells path that the bytes are UTF-8; a plain char string would be read in
    // the platform's own narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PadNaarTekst(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    return Utf8ToCp1252(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

// The lead byte carries the length and the top bits, each following byte six more: U+00E9 becomes
// C3 A9. The range is not checked, so cp must not exceed 0x10FFFF.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace halvorin
