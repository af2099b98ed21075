#pragma once

#include <cstddef>
#include <cstdint>

namespace halvorin {

// Counts the writes of screen bindings into live data (a binding into a screen's working copy does not
// count): the profit core learns from it that data changed that nothing marked.
//
// The open return's own values (its value arrays, records and scalars) form one registered area. The profit
// core reads none of them by itself: the recalculation hands it the few it needs through calls that mark what
// they change. A write into that area is therefore counted apart, and does not count as a change of live data.
std::uint64_t GebondenWijzigingen();
std::uint64_t GebondenAangifteWijzigingen();
// A binding wrote into the variable at that address (nullptr: an unknown place, counted as live data).
void GebondenWaardeGeschreven(const void* doel = nullptr);
// The area of the return's own values; an empty area (nullptr, 0) when no return is open.
void ZetAangifteWaardenGebied(const void* begin, std::size_t grootte);

} // namespace halvorin
