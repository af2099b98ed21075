#pragma once

// What the assessment view shows beside the frame: the status choice (1 "Nog te beoordelen", 3 "Komt
// overeen", 5 "Wijkt af", 20 "Afgehandeld", 999 "Gearchiveerd") and the summary of a running objection of the
// assessment's return, from which the status is derived while the objection runs.

#include "database/assessments.h"

#include <cstdint>
#include <string>

namespace halvorin {

// The radio item of a status code (0 to 4), -1 for a code without item; and back (0 for no item).
int StatusRadioItem(std::int32_t status);
std::int32_t StatusVanRadioItem(int item);
// Codes 7 and 10 show the objection summary instead of the radio choice.
bool StatusToontBezwaar(std::int32_t status);

struct TBezwaarSamenvatting {
    std::string IndienenVoor;  // "dd/mm/yyyy"
    std::string ProFormaOp;
    std::string InBezwaar;     // the stage in words
    std::string IngediendOp;
    std::string NaamGebr;
    bool IndienenVoorAttentie = false;  // no objection filed yet
    std::int32_t Status = 0;
};

// The filing term is 42 days after the assessment date unless the running stage names its own. The status is
// the assessment's, or 7 (objection still to be filed), 10 (in objection) or 20 (decided) from the stage.
TBezwaarSamenvatting BezwaarSamenvatting(const THlvAanslagRec& aanslag);

} // namespace halvorin
