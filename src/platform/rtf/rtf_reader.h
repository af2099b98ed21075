#pragma once

// The RTF reader: RTF text in Windows-1252 bytes, a document model out. It reads what the report writer
// writes and what editors write: unknown control words and {\*...} destinations, style sheets, document
// information, pictures and objects are skipped; tables become tab-separated text; of the fields only PAGE
// is kept as a field, others show their stored result. Nothing is fetched, read or run for a field.
//
// Bad input (unbalanced braces, input cut off inside a control word, groups nested deeper than
// kMaxNesting, numbers out of range, a \bin count past the end) gives false and a Dutch reason; the work
// and memory stay in proportion to the input.

#include "platform/rtf/rtf_document.h"

#include <string>
#include <string_view>
#include <vector>

namespace halvorin::rtf {

constexpr int kMaxNesting = 1000;
constexpr std::size_t kMaxTabs = 64; // tab stops of one paragraph; further ones are ignored

// Reads the bytes; on failure the model is left empty and fout holds the reason ("... op positie N").
bool LeesRtf(std::string_view bytes, RtfDocument& document, std::string& fout);
// The same for a document kept as lines (joined with CR LF, as when saved).
bool LeesRtf(const std::vector<std::string>& regels, RtfDocument& document, std::string& fout);

} // namespace halvorin::rtf
