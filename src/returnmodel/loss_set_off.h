#pragma once

// The set-off of earlier losses (of the company itself and, in a fiscal unity, of its subsidiaries) against
// this year's profit, and the carry-back of this year's loss to last year. Both check the fiscal numbers and
// book years of the loss rows and write the fault markers back into the rows.

#include "returnmodel/return_data.h"

#include <string>

namespace halvorin {

void BerekenVerliesverrekening(TAangifteData& a);
void BerekenCarryBack(TAangifteData& a);

// A book year of a loss that cannot be set off: the end lies before the begin, it spans more than two
// calendar years, it ends after 2022 or begins before 2011.
bool PeriodeOngeldig(const std::string& begin, const std::string& einde);

// The fiscal-number check of a loss or interest row: the number is reduced to nine digits (cut to the
// field's capacity); the result is 1 when it is then empty or fails the company check, and `vraagteken`
// becomes " ? " when it is filled but fails.
std::int32_t ControleerFinummer(std::string& finummer, std::size_t capaciteit, std::string& vraagteken);

} // namespace halvorin
