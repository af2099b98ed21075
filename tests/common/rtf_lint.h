#pragma once

// A lint for the RTF that the report writer produces (and that the printouts build with it):
//   - braces balanced: never more closing than opening ones, none left open at the end ("\{", "\}" and
//     "\\" are text, not braces);
//   - only the control words and symbols that the writer writes;
//   - \tx positions ascending within a paragraph (a paragraph starts at \pard);
//   - no two "\page" lines in a row;
//   - no control bytes (below 32, and 127) in a line.
// Bytes 128-255 are Windows-1252 text and pass.

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace halvorin::testing {

// Every finding as "regel N: ..."; empty for a clean document.
std::vector<std::string> RtfLint(const std::vector<std::string>& lines);

::testing::AssertionResult RtfLintSchoon(const std::vector<std::string>& lines);

} // namespace halvorin::testing
