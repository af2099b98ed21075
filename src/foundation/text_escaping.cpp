/*
 * Escapes texts byte by byte for URLs and XML. UrlEncode and UrlEncodeChar convert to UTF-8 before
 * escaping, whereas PercentEncode works on the bytes as given and drops what is not printable
 * ASCII, CR or LF. XmlEscapeTekst leaves the encoding as it is.
 */
#include "foundation/text_escaping.h"

#include "foundation/text_encoding.h"

namespace halvorin {

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == '_' || c == '~';
}

void AppendPercent(std::string& out, unsigned char c)
{
    static const char hex[] = "0123456789ABCDEF";
    out += '%';
    out += hex[c >> 4];
    out += hex[c & 0x0F];
}

std::string EncodeUtf8Bytes(std::string_view utf8)
{
    std::string out;
    // Three characters per byte is the most an escape takes, so the text never has to grow.
    out.reserve(utf8.size() * 3);
    for (char k : utf8) {
        const auto c = static_cast<unsigned char>(k);
        if (IsUnreserved(c))
            out += k;
        else
            AppendPercent(out, c);
    }
    return out;
}

std::string LeestekenSet()
{
    std::string set = "\n\r";
    // The four ranges are what ASCII has around the digits, the capitals and the small letters.
    // The percent sign lies in the first, so it is escaped too.
    auto range = [&set](char from, char to) {
        for (char c = from; c <= to; ++c)
            set += c;
    };
    range(' ', '/');
    range(':', '@');
    range('[', '`');
    range('{', '~');
    return set;
}

} // namespace

// One character can give several escapes: byte 0xE9 becomes "%C3%A9".
std::string UrlEncodeChar(char c)
{
    return EncodeUtf8Bytes(Cp1252ToUtf8(std::string_view(&c, 1)));
}

std::string UrlEncode(std::string_view text)
{
    return EncodeUtf8Bytes(Cp1252ToUtf8(text));
}

std::string PercentEncode(std::string_view text, std::string_view set)
{
    std::string out;
    out.reserve(text.size());
    for (char k : text) {
        const auto c = static_cast<unsigned char>(k);
        // As unsigned values the bytes from 0x80 up lie above '~', so they are dropped along with
        // tabs and other control characters.
        if (c != '\n' && c != '\r' && (c < ' ' || c > '~'))
            continue;
        if (set.find(k) != std::string_view::npos)
            AppendPercent(out, c);
        else
            out += k;
    }
    return out;
}

std::string UrlEncodeLeestekens(std::string_view text)
{
    static const std::string set = LeestekenSet();
    return PercentEncode(text, set);
}

// The input is read once and the output never again, so the "&" of an entity just written is not
// escaped a second time.
std::string XmlEscapeTekst(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// The result must be tested for -1 before it is combined into a byte; 'B' gives 11.
int HexCijfer(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace halvorin
