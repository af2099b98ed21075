/*
 * Hands the message and its flag unchanged to FoutMelding, adding nothing.
 */
#include "profit/profit_meldingen.h"

#include "foundation/error_routine.h"

namespace halvorin {

void MeldProfitFout(const std::string& melding, bool alleenLoggen)
{
    FoutMelding(melding, alleenLoggen);
}

} // namespace halvorin
