#pragma once

// Combo boxes over the program's code tables: filing media and workflow tasks. A line stands for the medium
// or task shown on it; callers turn a chosen line back into a code through its text, never through its
// position in the full table.

#include <cstdint>
#include <string>

class QComboBox;

namespace halvorin {

// The media still offered (not those of the retired channels), row 0 as an empty line; selects the line of
// the letter and answers its position (-1 when it is not offered).
void VulVerzendMediumCombo(QComboBox& combo, const std::string& letter, int& positie);
// The letter of the medium on the chosen line, empty when none.
std::string VerzendMediumUitCombo(const QComboBox& combo);
// The task texts in table order; with totVerzenden only tasks up to 600 followed by "Ingediend" (998).
void VulTaakCombo(QComboBox& combo, std::int32_t code, int& positie, bool totVerzenden);
// "Ingediend" gives 998, a task text its code, anything else 100.
std::int32_t TaakCodeUitCombo(const QComboBox& combo);

} // namespace halvorin
