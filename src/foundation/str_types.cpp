/*
 * Trims, pads, filters, splits and searches short texts, and reads streams and yes/no answers.
 * Case is folded for the letters a to z only, through Upper and Lower, so accented letters must
 * match exactly. The word routines share ForEachWord, which hands each word to a callback that can
 * stop the scan. Results are new texts, except that TrimView returns a view into its argument,
 * which must outlive it.
 */
#include "foundation/str_types.h"

#include <algorithm>
#include <iterator>

namespace halvorin {

std::string_view TrimView(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    // Control characters such as tabs and line ends count as blanks too. Without the cast, bytes
    // from 0x80 up would be negative where char is signed, and accented letters would be trimmed.
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}

std::string Trim(std::string_view text)
{
    return std::string(TrimView(text));
}

namespace {

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool InSet(char c, std::string_view set)
{
    return set.find(c) != std::string_view::npos;
}

// Calls found(begin, length) for every word of the text.
template <typename F>
void ForEachWord(std::string_view text, std::string_view delimiters, F found)
{
    size_t i = 0;
    while (i < text.size()) {
        // Skips a whole run of delimiters, so "a,,b" split on a comma gives two words and no empty
        // one between them.
        while (i < text.size() && InSet(text[i], delimiters))
            ++i;
        if (i >= text.size())
            break;
        size_t begin = i;
        while (i < text.size() && !InSet(text[i], delimiters))
            ++i;
        // The callback returns false to end the scan early.
        if (!found(text.substr(begin, i - begin)))
            return;
    }
}

size_t FindIgnoringCase(std::string_view text, std::string_view part)
{
    // An empty part is never found, so VerwijderDeelTekst then leaves its text as it was.
    if (part.empty() || part.size() > text.size())
        return std::string_view::npos;
    for (size_t i = 0; i + part.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < part.size() && Lower(text[i + k]) == Lower(part[k]))
            ++k;
        if (k == part.size())
            return i;
    }
    return std::string_view::npos;
}

} // namespace

std::string PadRight(std::string_view text, char c, int n)
{
    std::string out(text);
    // The sign is tested before the cast, which would turn a negative width into a huge one. A
    // text that is already long enough is returned uncut.
    if (n > 0 && out.size() < static_cast<size_t>(n))
        out.append(static_cast<size_t>(n) - out.size(), c);
    return out;
}

std::string PadLeft(std::string_view text, char c, int n)
{
    std::string out(text);
    if (n > 0 && out.size() < static_cast<size_t>(n))
        out.insert(0, static_cast<size_t>(n) - out.size(), c);
    return out;
}

std::string LeadingZeros(std::string_view text, int n) { return PadLeft(text, '0', n); }
std::string PadLeftSpaces(std::string_view text, int n) { return PadLeft(text, ' ', n); }
std::string PadRightSpaces(std::string_view text, int n) { return PadRight(text, ' ', n); }

std::string Spaties(int n)
{
    return std::string(n > 0 ? static_cast<size_t>(n) : 0, ' ');
}

std::string TrimCut(std::string_view text, int n)
{
    n = std::clamp(n, 0, 255);
    // Trimmed before cutting, not after, so a cut can leave a space at the end: "ab cd" with 3
    // gives "ab ".
    return std::string(TrimView(text).substr(0, static_cast<size_t>(n)));
}

std::string KolomTekst(std::string_view text, int n)
{
    if (n < 1)
        return {};
    // The result is exactly n - 1 characters: with n = 4, "a" becomes "a  " and "abcdef" becomes
    // "abc".
    std::string out = PadRightSpaces(text, n - 1);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

std::string TrimSpatiesRechts(std::string_view text)
{
    // Unlike TrimView this removes spaces only; tabs and line ends stay.
    size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string TrimSpatiesLinks(std::string_view text)
{
    size_t begin = text.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin));
}

std::string TrimSpaties(std::string_view text)
{
    return TrimSpatiesLinks(TrimSpatiesRechts(text));
}

std::string BehoudTekens(std::string_view text, std::string_view set)
{
    std::string out;
    for (char c : text)
        if (InSet(c, set))
            out += c;
    return out;
}

std::string AlleenCijfers(std::string_view text)
{
    return BehoudTekens(text, "0123456789");
}

std::string VerwijderTeken(std::string_view text, char c)
{
    std::string out;
    for (char k : text)
        if (k != c)
            out += k;
    return out;
}

std::string ZonderPunten(std::string_view text) { return VerwijderTeken(text, '.'); }
std::string ZonderUnderscores(std::string_view text) { return VerwijderTeken(text, '_'); }

std::string UnderscoresNaarSpaties(std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

std::string SpatiesNaarUnderscores(std::string_view text)
{
    std::string out(text);
    std::replace(out.begin(), out.end(), ' ', '_');
    return out;
}

std::string ZonderAccolades(std::string_view text)
{
    std::string out(TrimView(text));
    if (!out.empty() && out[0] == '{')
        out.erase(0, 1);
    size_t close = out.find('}');
    // Only the first closing brace is looked at, and it goes only when it is the last character:
    // "{a}" gives "a", but "{a}b}" gives "a}b}".
    if (close != std::string::npos && close + 1 == out.size())
        out.erase(close, 1);
    return out;
}

std::string MetSpatie(std::string_view text)
{
    // Empty stays empty, so an absent part adds no stray space when texts are joined.
    return text.empty() ? std::string() : std::string(text) + ' ';
}

bool IsGevuld(std::string_view text)
{
    return !text.empty();
}

std::string CapitalizeFirst(std::string_view text)
{
    std::string out(text);
    if (!out.empty())
        out[0] = Upper(out[0]);
    return out;
}

std::string UpCaseStr(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = Upper(c);
    return out;
}

std::string LoCaseStr(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = Lower(c);
    return out;
}

std::string VerwijderDeelTekst(std::string_view part, std::string_view text)
{
    std::string out(text);
    // Removes the first match only, whatever its case; the rest of the text keeps its own case.
    size_t at = FindIgnoringCase(text, part);
    if (at != std::string_view::npos)
        out.erase(at, part.size());
    return out;
}

std::string ExtractWordNr(int n, std::string_view text, std::string_view delimiters)
{
    std::string word;
    if (n <= 0)
        return word;
    int count = 0;
    ForEachWord(text, delimiters, [&](std::string_view w) {
        // Words count from 1; when there are fewer than n, the result stays empty.
        if (++count == n) {
            word = std::string(w);
            return false;
        }
        return true;
    });
    return word;
}

void SplitsInWoorden(std::string_view text, std::vector<std::string>& list, std::string_view delimiters)
{
    ForEachWord(text, delimiters, [&](std::string_view w) {
        // Appends to the list; what the caller already had in it stays.
        list.emplace_back(w);
        return true;
    });
}

int PosOfMinus1(std::string_view part, std::string_view text)
{
    if (part.empty())
        return -1;
    size_t at = text.find(part);
    // Positions count from 1: "b" in "abc" gives 2. Not found is -1 here, but 0 in LastPos.
    return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

int LastPos(std::string_view part, std::string_view text)
{
    // rfind would place an empty part just past the end of the text, so it is ruled out first.
    if (part.empty() || text.empty())
        return 0;
    size_t at = text.rfind(part);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool ContainsIgnoreCase(std::string_view part, std::string_view text)
{
    const std::string p = LoCaseStr(TrimSpaties(part));
    const std::string t = LoCaseStr(TrimSpaties(text));
    // A part of spaces only is empty after trimming and would otherwise be found in every text.
    return !p.empty() && !t.empty() && t.find(p) != std::string::npos;
}

bool EindigtOp(std::string_view text, std::string_view end)
{
    // Keeps the subtraction below from wrapping around. An empty end matches every text.
    if (end.size() > text.size())
        return false;
    return LoCaseStr(text.substr(text.size() - end.size())) == LoCaseStr(end);
}

std::string StreamToText(std::istream* stream)
{
    if (stream == nullptr)
        return {};
    // A stream that was read to its end may still be in a failed state, in which seekg does
    // nothing; the state must be cleared first.
    stream->clear();
    stream->seekg(0);
    const std::string all((std::istreambuf_iterator<char>(*stream)), std::istreambuf_iterator<char>());
    std::string out;
    out.reserve(all.size() + all.size() / 16 + 2);
    size_t lineStart = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] != '\r' && all[i] != '\n')
            continue;
        out.append(all, lineStart, i - lineStart);
        out += "\r\n";
        // A CR LF pair is one line end, while a lone CR or LF also counts as one: "a\r\n\nb" gives
        // the lines "a", an empty one and "b", each closed with CR LF.
        if (all[i] == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
            ++i;
        lineStart = i + 1;
    }
    // A last line without a line end gets one; a text that already ends in one gets no extra empty
    // line, and an empty stream gives an empty text.
    if (lineStart < all.size()) {
        out.append(all, lineStart, std::string::npos);
        out += "\r\n";
    }
    return out;
}

bool IsJa(std::string_view text)
{
    // Only the first character decides and nothing is trimmed, so " ja" is not a yes.
    return !text.empty() && (text[0] == 'j' || text[0] == 'J');
}

std::string JaNeeTekst(std::string_view text)
{
    // Anything that is not a yes becomes "Nee", an empty text included; JaNeeOfLeeg keeps those
    // cases apart.
    return IsJa(text) ? "Ja" : "Nee";
}

std::string JaNeeOfLeeg(std::string_view text)
{
    if (IsJa(text))
        return "Ja";
    if (!text.empty() && (text[0] == 'n' || text[0] == 'N'))
        return "Nee";
    return {};
}

} // namespace halvorin
