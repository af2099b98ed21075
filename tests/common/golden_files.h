#pragma once

// Golden files of printouts: a document's lines, joined as they are saved (every line ended by CR LF), are
// compared byte for byte with a file in a test folder's data/golden/. The bytes are Windows-1252 and are
// never converted; the files are marked -text in .gitattributes so that git leaves their line ends alone.
//
// A golden is named by printout, fixture and language ("sampler-gewoon-nl.rtf"), never by anything else.
// With HALVORIN_GOLDEN_BIJWERKEN=1 in the environment a comparison writes the file instead (and passes);
// look at the diff in git before committing it.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace halvorin::testing {

// "<printout>-<fixture>-<language>.rtf"; the language is "nl" or "en".
std::string GoldenNaam(const std::string& printout, const std::string& fixture, bool english);

// The lines as saved: each followed by CR LF.
std::string AlsBestand(const std::vector<std::string>& lines);

// Success when the saved form of the lines equals the golden file's bytes; otherwise a readable diff: the
// first differing line of each side with two lines of context, bytes outside printable ASCII as \xHH.
::testing::AssertionResult GelijkAanGolden(const std::vector<std::string>& lines,
                                           const std::filesystem::path& golden);

} // namespace halvorin::testing
