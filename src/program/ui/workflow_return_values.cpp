// The open return's computed assessment for the status dialogs, read from its values (kept apart from the
// main-form code: the printout values and the form framework each bring their own colour type).

#include "foundation/float_routines.h"
#include "printouts/printout_base.h"
#include "workflow/status_services.h"

namespace halvorin {

// The same values the send flow records as the computed assessment.
TBerekendeAanslag BerekendeAanslagVanAangifte(const std::string& datum)
{
    TBerekendeAanslag a;
    a.EuroKeus = AangifteTekst("jn_eurokeus").substr(0, 1);
    a.PosTeBelasten = AangifteBedrag("b_PosTeBelasten_guldens");
    a.Belasting = AangifteBedrag("b_belNaElders");
    a.Datum = datum;
    return a;
}

std::int64_t BerekendBedragVanAangifte()
{
    return static_cast<std::int64_t>(RoundHalfEven(AangifteBedrag("b_VoorlAanslag")));
}

} // namespace halvorin
