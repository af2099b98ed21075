#include "reports/rtf_text.h"

namespace halvorin {

namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string RtfEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127)
            continue;
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

namespace {

// Every control word `van` with a number becomes `naar`; control symbols and text are copied as they are.
std::string VervangControlWoord(std::string_view line, std::string_view van, std::string_view naar)
{
    std::string out;
    out.reserve(line.size() + 16);
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] != '\\' || i + 1 >= line.size()) {
            out += line[i++];
            continue;
        }
        if (!IsLetter(line[i + 1])) {
            // A control symbol ("\\", "\{", "\'hh" ...): its two characters are copied as they are, so the
            // character after an escaped backslash is never taken for the start of a control word.
            out.append(line, i, 2);
            i += 2;
            continue;
        }
        std::size_t eind = i + 1;
        while (eind < line.size() && IsLetter(line[eind]))
            ++eind;
        const std::string_view woord = line.substr(i + 1, eind - i - 1);
        std::size_t getal = eind;
        if (getal < line.size() && line[getal] == '-')
            ++getal;
        const bool metGetal = getal < line.size() && IsDigit(line[getal]);
        if (woord == van && metGetal)
            (out += '\\') += naar;
        else
            out.append(line, i, eind - i);
        i = eind;
    }
    return out;
}

} // namespace

std::string CbNaarHighlight(std::string_view line)
{
    return VervangControlWoord(line, "cb", "highlight");
}

std::string HighlightNaarCb(std::string_view line)
{
    return VervangControlWoord(line, "highlight", "cb");
}

} // namespace halvorin
