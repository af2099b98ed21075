#include "returnmodel/list_stream.h"

namespace halvorin {

void SchrijfAantal(TLijstSchrijver& schrijver, std::int32_t aantal)
{
    schrijver.WriteIntegerXML(aantal, {}, true);
}

std::int32_t LeesAantal(TLijstLezer& lezer)
{
    const std::int32_t aantal = lezer.ReadInteger();
    if (aantal > lezer.Rest()) {
        // Skipping more bytes than remain raises the reader's own error for data that end too early.
        lezer.SkipBytes(aantal);
    }
    return aantal;
}

} // namespace halvorin
