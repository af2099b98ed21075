#pragma once

// What the overview of the annual accounts decides without a screen: the items of its package chooser, the
// section that a line's number or letter names, stepping through the chooser, and the heading of the
// profit-reserves dialog.

#include <string>
#include <vector>

namespace halvorin {

class THlvWinstData;

// The chooser: one empty item without members; else "Fiscale eenheid" and per member "M:" (the parent) or
// "D:" directly followed by the trimmed company name, or "<leeg>".
std::vector<std::string> OverzichtKeuzes(const THlvWinstData& data);
// The chooser position after F6 (volgende) or Alt+F6, wrapping at both ends.
int VolgendeOverzichtKeuze(int positie, bool volgende, int aantal);
// A line's number: 1 to 11 for the balance lines a to k, 41 to 51 for the profit lines l to v.
int OverzichtNummerVanLetter(char letter);
// The annual-accounts page of a line number; empty for any other number.
std::string OverzichtPaginaNaam(int nummer);
// The heading of the profit-reserves dialog: the active member's name, "Fiscale eenheid" for the consolidated
// package of a fiscal unity, else empty.
std::string WinstReserveKop(const THlvWinstData& data);

} // namespace halvorin
