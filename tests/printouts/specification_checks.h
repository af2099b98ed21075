#pragma once

// Checks shared by the tests of the specification printouts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace halvorin::testing {

// Every tab stop (\txN) of the lines lies exactly where a template position of 106 twips puts it.
::testing::AssertionResult TabStopsOp106Twips(const std::vector<std::string>& lines);

} // namespace halvorin::testing
