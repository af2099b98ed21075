#pragma once

// Version numbers as texts ("5.2.1") and as numbers (5.21), and their comparison.

#include <cstdint>
#include <string>
#include <string_view>

namespace halvorin {

// Only "." and digits kept; at most three parts (a third "." ends the text); empty parts become "0";
// written as a, a.b or a.b.c by the number of dots seen. Empty when nothing is left.
std::string VersieNormaliseren(std::string_view text);
// 5.21 -> "5.2.1", 5.2 -> "5.2", 10.05 -> "10.0.5": two decimals, a final 0 dropped, otherwise a "." before
// the last digit.
std::string VersieNaarTekst(double x);
// The digits of the text as a number with the decimal point after the digits before the first "."
// (5.2.1 -> 5.21); 0 without digits.
double TekstNaarVersie(std::string_view text);
// Up to four whole numbers split at "."; each part before a "." read as it stands (0 when it does not read),
// the last part from its digits only; missing parts 0.
void SplitsVersie(std::string_view text, int32_t& p1, int32_t& p2, int32_t& p3, int32_t& p4);
// -1, 0 or 1: the four parts compared in order as numbers, so 5.10 is above 5.9.
int VergelijkVersies(std::string_view a, std::string_view b);

} // namespace halvorin
