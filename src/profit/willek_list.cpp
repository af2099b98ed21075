/*
 * Keeps a list of write-off rows that is padded with blank rows for entry and stripped of them
 * again. Two tests steer it: IsEmpty decides which rows are removed or left out of the totals,
 * IsFilled which are complete, and a row can be neither. The totals are stored, so CalcTotalen has
 * to run again after an amount changes.
 */
#include "profit/willek_list.h"

#include "profit/profit_rounding.h"
#include "profit/profit_text.h"

#include <algorithm>
#include <set>

namespace halvorin {

using profit_rounding::RoundHalfEven;

bool TWillekAfsc::HasIndicator() const
{
    // Only the first character counts; any other text is the same as no indicator.
    return !jnIndWillekeurigeAfsch.empty() && (jnIndWillekeurigeAfsch[0] == 'j' || jnIndWillekeurigeAfsch[0] == 'J');
}

bool TWillekAfsc::IsEmpty() const
{
    return Boekwaarde == 0 && Afgeschreven == 0 && !HasIndicator() && Omsch.empty() && EngOmsch.empty();
}

bool TWillekAfsc::IsFilled() const
{
    // Needs a sum other than 0 and the description; EngOmsch and the indicator play no part.
    return Boekwaarde + Afgeschreven != 0 && !Omsch.empty();
}

TWillekAfsc* TWillekList::GetAfsc(int index) const
{
    return static_cast<TWillekAfsc*>(GetItem(index));
}

TWillekAfsc* TWillekList::NieuweRij()
{
    auto* row = new TWillekAfsc(this);
    Add(row);
    return row;
}

void TWillekList::Clear()
{
    THlvObjectList::Clear();
    TotaalBoekwaarde = 0;
    TotaalAfgeschreven = 0;
}

void TWillekList::VerwijderBlanco()
{
    profit_lists::DeleteWhere<TWillekAfsc>(*this, [](const TWillekAfsc* row) { return row->IsEmpty(); });
}

// Three filled rows get 96 blank ones after them, up to MaxRijen; a longer list is not cut.
void TWillekList::Opschonen()
{
    VerwijderBlanco();
    while (Count() < MaxRijen) NieuweRij();
    CalcTotalen();
}

void TWillekList::VerwijderLegeRijen()
{
    VerwijderBlanco();
    // Leaves exactly one blank row, at the end.
    NieuweRij();
}

void TWillekList::Init()
{
    VerwijderLegeRijen();
    // Filled rows stay, but the totals remain 0 until CalcTotalen runs.
    TotaalBoekwaarde = 0;
    TotaalAfgeschreven = 0;
}

void TWillekList::CalcTotalen()
{
    TotaalBoekwaarde = 0;
    TotaalAfgeschreven = 0;
    for (const TWillekAfsc* row : Rows()) {
        if (row->IsEmpty()) continue;
        TotaalBoekwaarde += row->Boekwaarde;
        TotaalAfgeschreven += row->Afgeschreven;
    }
}

bool TWillekList::HasFilledRows() const
{
    return std::any_of(Rows().begin(), Rows().end(), [](const auto& row) { return !row->IsEmpty(); });
}

bool TWillekList::HasCompleteRows() const
{
    return std::any_of(Rows().begin(), Rows().end(), [](const auto& row) { return row->IsFilled(); });
}

int TWillekList::AantalOnvolledig() const
{
    // Counts rows with something entered that are not complete, such as a description without
    // amounts.
    return static_cast<int>(std::count_if(Rows().begin(), Rows().end(),
                                          [](const auto& row) { return !row->IsEmpty() && !row->IsFilled(); }));
}

bool TWillekList::ZoekDubbele(std::string& sleutel) const
{
    std::set<std::string> gezien;
    for (const TWillekAfsc* row : Rows()) {
        if (row->IsEmpty() || !row->IsFilled()) continue;
        // Amounts are compared rounded: 100.2 and 100.4 match when description and indicator are
        // equal. EngOmsch is not compared. sleutel changes only when a duplicate is found.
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
    THlvObjectList::Clear();
    for (const TWillekAfsc* row : source.Rows()) {
        TWillekAfsc* copy = NieuweRij();
        *copy = *row;
        // The row assignment also copied the Owner of the source row, so it is set back to this
        // list.
        copy->Owner = this;
    }
    TotaalBoekwaarde = source.TotaalBoekwaarde;
    TotaalAfgeschreven = source.TotaalAfgeschreven;
}

void TWillekList::VulTestWaarden()
{
    // Adds 21 rows; on an empty list Opschonen pads them to 99 and the totals become 15246 and
    // 12705.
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
