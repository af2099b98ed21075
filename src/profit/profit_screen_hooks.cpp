/*
 * Holds three replaceable hooks to the screens and the calls that use them. A setter swaps in the
 * new hook and returns the previous one, so a caller can restore it; with an empty hook the calls
 * do nothing or answer false.
 */
#include "profit/profit_screen_hooks.h"
#include "foundation/service_slots.h"

#include <utility>

namespace halvorin {

namespace {

HLV_INGANG(TWinstVoortgangMaker, VoortgangMaker);

HLV_INGANG(TWinstRapportToner, RapportToner);

HLV_INGANG(std::function<void()>, TussenRijenHaak);

} // namespace

TWinstVoortgangMaker ZetWinstVoortgangMaker(TWinstVoortgangMaker maker)
{
    return std::exchange(VoortgangMaker(), std::move(maker));
}

TWinstRapportToner ZetWinstRapportToner(TWinstRapportToner toner)
{
    return std::exchange(RapportToner(), std::move(toner));
}

std::function<void()> ZetTussenRijenHaak(std::function<void()> haak)
{
    return std::exchange(TussenRijenHaak(), std::move(haak));
}

TWinstVoortgang::TWinstVoortgang(int aantalLeden) : aantal_(aantalLeden)
{
    if (aantalLeden > kVoortgangVanafLeden && VoortgangMaker()) venster_ = VoortgangMaker()();
}

TWinstVoortgang::~TWinstVoortgang() = default;

void TWinstVoortgang::NaLid(int i)
{
    // With 20 members, i = 4 gives 20 percent and the last, i = 19, gives 95.
    if (venster_ && aantal_ > 0) venster_->SetVoortgang(i * 100 / aantal_);
}

void TussenRijen()
{
    if (TussenRijenHaak()) TussenRijenHaak()();
}

bool ToonWinstRapport(THlvWinstData& data)
{
    if (!RapportToner()) return false;
    RapportToner()(data);
    return true;
}

} // namespace halvorin
