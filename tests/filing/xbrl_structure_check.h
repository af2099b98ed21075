#pragma once

// A structural check of an XBRL instance, standing in for a taxonomy validator that cannot be reached here:
// the text parses; every contextRef and unitRef resolves; every context and unit is used; decimals stand on
// numeric facts only; dimension members come from the allowed set; the members of each tuple are in
// alphabetical order of their local names; texts keep to the lengths of their item types. Facts are looked
// up in the VPB element table by name (a member under its tuple first).

#include <string>
#include <vector>

namespace halvorin::testing {

// Every problem found, one text each; empty when the instance passes.
std::vector<std::string> CheckXbrlStructure(const std::string& instance);

} // namespace halvorin::testing
