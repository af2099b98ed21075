#pragma once

// Path texts: file names and folders as system texts. Paths here are plain paths with "/" between the
// folders; there are no drive letters and no network names with two backslashes, so the routines that
// deal with those keep their names and act on plain paths:
//   StationDubbelepunt        there is no drive letter: always empty
//   StationRootMetBackslash   there is no bare drive: the path unchanged
//   IsGeldigPad               "//" may stand only at the start (where a network name began), ":" and "\"
//                             are refused like the other characters that a file name on a shared office
//                             folder cannot hold

#include <string>
#include <string_view>

namespace halvorin {

inline constexpr char kPadScheiding = '/';

// The extension without the dot: the text after the last "." when that comes after the last "/" and is
// not the last character; else empty. At most 255 characters.
std::string FileExtNoDot(std::string_view naam);
// The folder part: the path up to and including the last "/"; empty when there is none.
std::string StripFileName(std::string_view pad);
// The part after the last "/" (at most 255 characters).
std::string StripPath(std::string_view pad);
// The name without the text from the last "." on, when that "." comes after the last "/".
std::string ZonderExtensie(std::string_view naam);
// A non-empty extension gets a "." before it when missing, and is appended unless the name already ends
// with it (without regard to case).
std::string MetExtensie(std::string_view naam, std::string_view extensie);
// See above: always empty.
std::string StationDubbelepunt(std::string_view station);
// A leading "/" added unless there is one, and a trailing "/" unless there is one; empty stays empty.
std::string MetBackslashes(std::string_view map);
// See above: the path unchanged.
std::string StationRootMetBackslash(std::string_view pad);
// One trailing "/" removed; the root folder "/" itself stays.
std::string ZonderBackslash(std::string_view pad);
// See above and the character set there: space, "!", "#" to ")", "+" to "/", "0" to "9", ";", "=", "@"
// to "[", "]" to "{", "}", "~" and every byte from 0x80 up.
bool IsGeldigPad(std::string_view pad);
// A "." before the extension when missing; when the name's extension does not start with it (without
// regard to case), the name without its extension + the extension. An empty extension leaves the name.
std::string ForceerExtensie(std::string_view naam, std::string_view extensie);
// The position (from 1) of the character at or after position start; 0 when absent or start beyond the
// text.
int PosVanaf(char teken, std::string_view tekst, int start);

} // namespace halvorin
