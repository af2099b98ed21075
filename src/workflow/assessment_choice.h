#pragma once

// The list of the assessment chooser "Kies aanslag": the assessments of one return, with those of its client
// and year not yet linked to any return, newest first and without computed assessments; the return's short
// label; and the new assessment record that "Nieuwe aanslag" starts from.

#include "database/assessments.h"
#include "database/return_info.h"

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

// One row of the chooser: its ID and the five columns "Nummer" (the number as every screen shows it), "Datum",
// "Aanslag", "Soort", "Belasting".
struct TAanslagKeuzeRegel {
    std::int32_t ID = 0;
    std::string Nummer;
    std::string Datum;     // "dd-mm-yyyy", empty without date
    std::string Aanslag;   // the description of the assessment kind
    std::string Soort;     // the short label of the declaration kind
    std::string Belasting;
};

// "VpB 2021", "Va VpB 2021", "LB <period> 2021" ... by the return's tax kind and period.
std::string AangifteKeuzeLabel(const THlvAangifteInfoRec& aangifte);

// Rows of every Flag are listed.
std::vector<TAanslagKeuzeRegel> AanslagenVoorAangifte(const THlvAangifteInfoRec& aangifte);

// A new record for the return: its ID, client and year, and the declaration kind of its tax kind and period.
THlvAanslagRec NieuweAanslagVoorAangifte(const THlvAangifteInfoRec& aangifte);

} // namespace halvorin
