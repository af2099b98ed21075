#include "profit/profit_screen_hooks.h"

#include <utility>

namespace halvorin {

namespace {

TWinstVoortgangMaker& VoortgangMaker()
{
    static TWinstVoortgangMaker maker;
    return maker;
}

TWinstRapportToner& RapportToner()
{
    static TWinstRapportToner toner;
    return toner;
}

std::function<void()>& TussenRijenHaak()
{
    static std::function<void()> haak;
    return haak;
}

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
