#pragma once

// The sampler: one RTF document with every kind of cell, rule, arrow, heading, spacer, keep-together block
// and page break that the report writer makes, in Dutch or English. Its goldens (tests/reports/data/golden/
// sampler-*.rtf) are the reference input for the RTF reader and renderer.
//
// Fixtures: "gewoon" holds plain data texts (with Windows-1252 letters); "rtftekens" holds data texts with
// "{", "}" and "\", which the writer must escape.

#include <string>
#include <vector>

namespace halvorin::testing {

// Fills lines with the sampler document; the fixture is "gewoon" or "rtftekens".
void SchrijfSampler(std::vector<std::string>& lines, bool english, const std::string& fixture);

} // namespace halvorin::testing
