/*
 * Cuts, joins and checks path texts purely as strings: nothing here looks at the disk, so a result
 * says nothing about whether a file exists. The routines that take an extension off or replace it
 * share one rule for where it starts, ExtensiePunt, and so agree on names with dots in a folder.
 * Results are new strings, and no state is kept between calls.
 */
#include "foundation/path_texts.h"

#include "foundation/ini_file.h"

namespace halvorin {

namespace {

constexpr auto npos = std::string_view::npos;

std::string Hoogstens255(std::string_view tekst)
{
    return std::string(tekst.substr(0, 255));
}

bool EindigtOpZonderHoofdletters(std::string_view tekst, std::string_view einde)
{
    return tekst.size() >= einde.size() &&
           GelijkZonderHoofdletters(tekst.substr(tekst.size() - einde.size()), einde);
}

// Index of the last "." that comes after the last "/", or npos.
std::size_t ExtensiePunt(std::string_view naam)
{
    // In "map.d/brief" the last dot (index 3) lies before the last slash (index 5), so it belongs
    // to the folder and the name has no extension. A leading dot does count: ".profiel" has the
    // extension "profiel".
    const auto punt = naam.rfind('.');
    if (punt == npos)
        return npos;
    const auto scheiding = naam.rfind(kPadScheiding);
    if (scheiding != npos && scheiding > punt)
        return npos;
    return punt;
}

bool PadTekenToegestaan(unsigned char c)
{
    if (c >= 0x80)
        return true;
    // The ranges are split around the refused characters: "#" to ")" and "+" to "/" leave out the
    // double quote and "*", "@" to "[" and "]" to "{" leave out the backslash.
    return c == ' ' || c == '!' || (c >= '#' && c <= ')') || (c >= '+' && c <= '/') || (c >= '0' && c <= '9') ||
           c == ';' || c == '=' || (c >= '@' && c <= '[') || (c >= ']' && c <= '{') || c == '}' || c == '~';
}

} // namespace

std::string FileExtNoDot(std::string_view naam)
{
    const auto punt = ExtensiePunt(naam);
    if (punt == npos || punt + 1 == naam.size())
        return {};
    return Hoogstens255(naam.substr(punt + 1));
}

std::string StripFileName(std::string_view pad)
{
    const auto scheiding = pad.rfind(kPadScheiding);
    return scheiding == npos ? std::string() : std::string(pad.substr(0, scheiding + 1));
}

std::string StripPath(std::string_view pad)
{
    const auto scheiding = pad.rfind(kPadScheiding);
    return Hoogstens255(scheiding == npos ? pad : pad.substr(scheiding + 1));
}

std::string ZonderExtensie(std::string_view naam)
{
    const auto punt = ExtensiePunt(naam);
    return std::string(punt == npos ? naam : naam.substr(0, punt));
}

std::string MetExtensie(std::string_view naam, std::string_view extensie)
{
    std::string uit(naam);
    if (extensie.empty())
        return uit;
    std::string ext(extensie);
    // The dot goes on before the comparison, so "datatxt" with "txt" becomes "datatxt.txt" instead
    // of passing as already complete.
    if (ext.front() != '.')
        ext.insert(ext.begin(), '.');
    if (!EindigtOpZonderHoofdletters(naam, ext))
        uit += ext;
    return uit;
}

std::string StationDubbelepunt(std::string_view)
{
    return {};
}

std::string MetBackslashes(std::string_view map)
{
    std::string uit(map);
    if (uit.empty())
        return uit;
    if (uit.front() != kPadScheiding)
        uit.insert(uit.begin(), kPadScheiding);
    if (uit.back() != kPadScheiding)
        uit += kPadScheiding;
    return uit;
}

std::string StationRootMetBackslash(std::string_view pad)
{
    return std::string(pad);
}

std::string ZonderBackslash(std::string_view pad)
{
    // The size test keeps the root "/" from becoming empty and guards back() on an empty text.
    if (pad.size() > 1 && pad.back() == kPadScheiding)
        pad.remove_suffix(1);
    return std::string(pad);
}

bool IsGeldigPad(std::string_view pad)
{
    if (pad.empty())
        return false;
    // Searching from index 1 lets "//server/map" through, while "///map" and "a//b" are refused.
    const auto dubbel = pad.find("//", 1);
    if (dubbel != npos)
        return false;
    for (const char c : pad) {
        if (!PadTekenToegestaan(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

std::string ForceerExtensie(std::string_view naam, std::string_view extensie)
{
    if (extensie.empty())
        return std::string(naam);
    std::string ext(extensie);
    if (ext.front() != '.')
        ext.insert(ext.begin(), '.');
    const auto punt = ExtensiePunt(naam);
    const std::string_view huidige = punt == npos ? std::string_view() : naam.substr(punt);
    // Only the start has to match: "a.html" with "htm" stays as it is, while "a.txt" becomes
    // "a.htm".
    if (huidige.size() >= ext.size() && GelijkZonderHoofdletters(huidige.substr(0, ext.size()), ext))
        return std::string(naam);
    return ZonderExtensie(naam) + ext;
}

int PosVanaf(char teken, std::string_view tekst, int start)
{
    if (start < 1)
        start = 1;
    if (static_cast<std::size_t>(start) > tekst.size())
        return 0;
    // Positions count from 1 and find from 0: "/" in "a/b/c" from start 3 is found at index 3 and
    // returned as 4.
    const auto plek = tekst.find(teken, static_cast<std::size_t>(start - 1));
    return plek == npos ? 0 : static_cast<int>(plek) + 1;
}

} // namespace halvorin
