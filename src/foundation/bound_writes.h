#pragma once

#include <cstdint>

namespace halvorin {

// Counts the writes of screen bindings into live data (a binding into a screen's working copy does not
// count): the profit core learns from it that data changed that nothing marked.
std::uint64_t GebondenWijzigingen();
void GebondenWaardeGeschreven();

} // namespace halvorin
