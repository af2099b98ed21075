#pragma once

// Writes a document model as RTF lines (Windows-1252, without line ends) in the style of the report
// writer's documents: the envelope with font and colour tables and the page, the header group, then one
// group per paragraph. Characters outside Windows-1252 are written as \uN with "?" for readers without
// Unicode; a character of a symbol font is written as its byte in that font. Backgrounds are written as
// \highlight, as the program saves them.

#include "platform/rtf/rtf_document.h"

#include <string>
#include <vector>

namespace halvorin::rtf {

std::vector<std::string> SchrijfRtf(const RtfDocument& document);

} // namespace halvorin::rtf
