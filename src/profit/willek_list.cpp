#include "profit/willek_list.h"

#include "profit/profit_list_check.h"
#include "profit/profit_rounding.h"
#include "profit/profit_text.h"

#include <algorithm>
#include <set>

namespace halvorin {

using profit_rounding::RoundHalfEven;

bool TWillekAfsc::HasIndicator() const
{
    return !jnIndWillekeurigeAfsch.empty() && (jnIndWillekeurigeAfsch[0] == 'j' || jnIndWillekeurigeAfsch[0] == 'J');
}

bool TWillekAfsc::IsEmpty() const
{
    return Boekwaarde == 0 && Afgeschreven == 0 && !HasIndicator() && Omsch.empty() && EngOmsch.empty();
}

bool TWillekAfsc::IsFilled() const
{
    return Boekwaarde + Afgeschreven != 0 && !Omsch.empty();
}

TWillekAfsc* TWillekList::GetAfsc(int index) const
{
    return profit_lists::CheckedGet(rows_, index, "TWillekList");
}

TWillekAfsc* TWillekList::NieuweRij()
{
    rows_.push_back(std::make_unique<TWillekAfsc>(this));
    return rows_.back().get();
}

void TWillekList::Delete(int index)
{
    GetAfsc(index);
    rows_.erase(rows_.begin() + index);
}

void TWillekList::Clear()
{
    rows_.clear();
    TotaalBoekwaarde = 0;
    TotaalAfgeschreven = 0;
}

void TWillekList::VerwijderBlanco()
{
    std::erase_if(rows_, [](const auto& row) { return row->IsEmpty(); });
}

void TWillekList::Opschonen()
{
    VerwijderBlanco();
    while (Count() < MaxRijen) NieuweRij();
    CalcTotalen();
}

void TWillekList::VerwijderLegeRijen()
{
    VerwijderBlanco();
    NieuweRij();
}

void TWillekList::Init()
{
    VerwijderLegeRijen();
    TotaalBoekwaarde = 0;
    TotaalAfgeschreven = 0;
}

void TWillekList::CalcTotalen()
{
    TotaalBoekwaarde = 0;
    TotaalAfgeschreven = 0;
    for (const auto& row : rows_) {
        if (row->IsEmpty()) continue;
        TotaalBoekwaarde += row->Boekwaarde;
        TotaalAfgeschreven += row->Afgeschreven;
    }
}

bool TWillekList::HasFilledRows() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const auto& row) { return !row->IsEmpty(); });
}

bool TWillekList::HasCompleteRows() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const auto& row) { return row->IsFilled(); });
}

int TWillekList::AantalOnvolledig() const
{
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                          [](const auto& row) { return !row->IsEmpty() && !row->IsFilled(); }));
}

bool TWillekList::ZoekDubbele(std::string& sleutel) const
{
    std::set<std::string> gezien;
    for (const auto& row : rows_) {
        if (row->IsEmpty() || !row->IsFilled()) continue;
        std::string key = profit_lists::HeelBedragTekst(RoundHalfEven(row->Afgeschreven)) + "~" +
                          profit_lists::HeelBedragTekst(RoundHalfEven(row->Boekwaarde)) + "~" + row->Omsch + "~" +
                          row->jnIndWillekeurigeAfsch + "~";
        if (!gezien.insert(key).second) {
            sleutel = key;
            return true;
        }
    }
    return false;
}

void TWillekList::Assign(const TWillekList& source)
{
    // Replaces the rows: keeping this list's own filled rows before the copies would let a second import
    // or a second load double them.
    if (&source == this) return;
    rows_.clear();
    for (const auto& row : source.rows_) {
        TWillekAfsc* copy = NieuweRij();
        *copy = *row;
        copy->Owner = this;
    }
    TotaalBoekwaarde = source.TotaalBoekwaarde;
    TotaalAfgeschreven = source.TotaalAfgeschreven;
}

void TWillekList::VulTestWaarden()
{
    for (int n = 0; n <= 20; ++n) {
        TWillekAfsc* row = NieuweRij();
        row->Boekwaarde = 66.0L * (n + 1);
        row->Afgeschreven = 55.0L * (n + 1);
        row->jnIndWillekeurigeAfsch = n < 4 ? "j" : "";
        row->Omsch = "Omsc " + std::to_string(n);
        row->EngOmsch = "Omsc Eng " + std::to_string(n);
    }
    Opschonen();
}

} // namespace halvorin
