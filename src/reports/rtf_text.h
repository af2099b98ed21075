#pragma once

// Texts inside the RTF that the report writer produces. The writer's own control words are the only
// unescaped RTF it writes; every text that comes from data (names, addresses, descriptions, notes, user
// texts) goes through RtfEscape before it joins a line, so that a brace or backslash in it can neither
// break the document's groups nor smuggle in control words or fields.

#include <string>
#include <string_view>

namespace halvorin {

// "\" -> "\\", "{" -> "\{", "}" -> "\}"; control characters (below 32, and 127) dropped. Bytes 128-255
// stay raw Windows-1252, as the writer writes every text.
std::string RtfEscape(std::string_view text);

// Every control word \cbN (a background colour) of the line becomes \highlightN, so that other word
// processors show the backgrounds. Only real control words change: "\cbpat", an escaped "\\cb" and text
// stay as they are.
std::string CbNaarHighlight(std::string_view line);
// The way back when a saved document is read: every \highlightN becomes \cbN, on the same terms.
std::string HighlightNaarCb(std::string_view line);

} // namespace halvorin
