#include "foundation/accents.h"

#include "foundation/str_types.h"

#include <array>
#include <limits>

namespace halvorin {

namespace {

// The plain letter of every byte from 0x80 up; "?" where there is none.
constexpr std::array<char, 128> MaakTabel()
{
    std::array<char, 128> t{};
    for (char& c : t)
        c = '?';
    auto set = [&t](unsigned from, unsigned to, char plain) {
        for (unsigned b = from; b <= to; ++b)
            t[b - 0x80] = plain;
    };
    set(0x8A, 0x8A, 'S');
    set(0x8E, 0x8E, 'Z');
    set(0x9A, 0x9A, 's');
    set(0xDF, 0xDF, 's');
    set(0x9E, 0x9E, 'z');
    set(0x9F, 0x9F, 'Y');
    set(0xDD, 0xDD, 'Y');
    set(0xC0, 0xC5, 'A');
    set(0xC7, 0xC7, 'C');
    set(0xC8, 0xCB, 'E');
    set(0xCC, 0xCF, 'I');
    set(0xD0, 0xD0, 'D');
    set(0xD1, 0xD1, 'N');
    set(0xD2, 0xD6, 'O');
    set(0xD8, 0xD8, 'O');
    set(0xD9, 0xDC, 'U');
    set(0xDE, 0xDE, 'd');
    set(0xE0, 0xE5, 'a');
    set(0xE7, 0xE7, 'c');
    set(0xE8, 0xEB, 'e');
    set(0xEC, 0xEF, 'i');
    set(0xF1, 0xF1, 'n');
    set(0xF2, 0xF6, 'o');
    set(0xF8, 0xF8, 'o');
    set(0xF9, 0xFC, 'u');
    set(0xFD, 0xFD, 'y');
    set(0xFF, 0xFF, 'y');
    return t;
}

constexpr std::array<char, 128> Gevouwen = MaakTabel();

} // namespace

char RemoveAccent(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b < 0x80 ? c : Gevouwen[b - 0x80];
}

std::string RemoveAccents(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = RemoveAccent(c);
    return out;
}

std::string ZonderAccenten(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (const char plat = RemoveAccent(c); plat != '?')
            c = plat;
    return out;
}

std::string ZoekVorm(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        c = RemoveAccent(c);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

namespace {

// The five bytes Windows-1252 leaves undefined have no character to fold.
bool Gedefinieerd(unsigned b)
{
    return b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}

} // namespace

const std::string& GevouwenVan()
{
    static const std::string van = [] {
        std::string s;
        for (unsigned b = 0x80; b <= 0xFF; ++b)
            if (Gedefinieerd(b))
                s += static_cast<char>(b);
        return s;
    }();
    return van;
}

const std::string& GevouwenNaar()
{
    static const std::string naar = RemoveAccents(GevouwenVan());
    return naar;
}

std::string Normaliseer(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        c = RemoveAccent(c);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
    }
    return out;
}

bool GelijkGenormaliseerd(std::string_view a, std::string_view b)
{
    return Normaliseer(a) == Normaliseer(b);
}

bool BevatGenormaliseerd(std::string_view part, std::string_view text)
{
    return ContainsIgnoreCase(Normaliseer(part), Normaliseer(text));
}

int32_t VerschilScore(std::string_view a, std::string_view b)
{
    const std::string x = Normaliseer(a);
    const std::string y = Normaliseer(b);
    const size_t e = x.size() < y.size() ? x.size() : y.size();
    size_t count = x.size() > y.size() ? x.size() - y.size() : y.size() - x.size();
    // x's k-th character is compared with y's (k + j - 2)-th: y is shifted right by the two characters in
    // front, and j follows one dropped or inserted character. Positions outside y never match.
    auto atY = [&y](long long k) -> int {
        const long long i = k - 3;   // 1-based position in "  " + y, to 0-based in y
        return i >= 0 && i < static_cast<long long>(y.size()) ? static_cast<unsigned char>(y[static_cast<size_t>(i)])
                                                               : -1;
    };
    long long j = 2;
    for (size_t k = 1; k <= e; ++k) {
        const int c = static_cast<unsigned char>(x[k - 1]);
        const auto pos = static_cast<long long>(k) + j;
        if (c == atY(pos))
            continue;
        ++count;
        if (c == atY(pos - 1))
            --j;
        else if (c == atY(pos + 1))
            ++j;
    }
    if (count > e / 2)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(count);
}

} // namespace halvorin
