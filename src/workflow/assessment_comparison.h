#pragma once

// What the comparison window "Aanslag vergelijken" decides without a screen: its six status choices with
// their letters, which statuses show the objection summary, the image of the objection button, and its
// captions.

#include "database/assessments.h"

#include <array>
#include <cstdint>
#include <string>

namespace halvorin {

struct TVergelijkStatus {
    const char* Tekst;
    char Letter;
    std::int32_t Code;
};
// "Nog te beoordelen" n 1, "Komt overeen" k 3, "Wijkt af" w 5, "Opnieuw indienen" o 6, "Afgehandeld" a 20,
// "Gearchiveerd" g 999.
const std::array<TVergelijkStatus, 6>& VergelijkStatussen();
// The choice of a status letter (case ignored); -1 when none.
int VergelijkStatusKeuze(const std::string& letter);

// Statuses 7, 9, 10, 15 and 17 show the objection summary; the objection button then shows the status's own
// image, else that of 10.
bool VergelijkingToontBezwaar(std::int32_t status);
std::int32_t BezwaarKnopStatus(std::int32_t status);

// "<Trefnaam> - <kind description> <tax name> <year>": the tax name of the code for "VI" and "VZ", else the
// name of the EKA's tax kind, in lower case without surrounding blanks.
std::string VergelijkingTitel(const THlvEKARec& eka);
// "Aanslag <kind> <year>" or, for the computed assessment alone, "Berekende aanslag <kind> <year>".
std::string VergelijkingTitel(const THlvAanslagRec& aanslag, bool alleenBerekend);

} // namespace halvorin
