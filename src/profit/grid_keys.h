#pragma once

// The line lists of a profit grid: row keys, row texts and whole numbers read from them.

#include <string>
#include <vector>

namespace halvorin {

// The trimmed text as a whole number when it is not empty and holds only "0123456789-", else the default.
int ParseIntDefault(const std::string& tekst, int standaard);

// A fresh row key: 32 hexadecimal digits, no separators.
std::string NieuweRijSleutel();

// Trailing blanks go from every key, empty keys are removed (not kept in place), then fresh keys are
// appended until there is one per line.
void NormaliseerSleutels(std::vector<std::string>& sleutels, int aantalRegels);

// The row texts padded with empty lines up to the line count.
void VulRijTeksten(std::vector<std::string>& teksten, int aantalRegels);

} // namespace halvorin
