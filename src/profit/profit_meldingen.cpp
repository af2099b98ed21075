#include "profit/profit_meldingen.h"

namespace halvorin {

void MeldProfitFout(const std::string& melding, bool alleenLoggen)
{
    (void)melding;
    (void)alleenLoggen;
}

} // namespace halvorin
