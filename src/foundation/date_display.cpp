/*
 * Formats a stored date for display; empty text skips DatumWeergave and stays empty.
 */
#include "foundation/date_display.h"

#include "foundation/value_kinds.h"

namespace halvorin {

std::string DatumOpScherm(const std::string& opslag)
{
    return opslag.empty() ? std::string() : DatumWeergave(opslag, true, valDatumEE);
}

} // namespace halvorin
