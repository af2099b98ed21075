/*
 * Keeps a list of rows with amounts, a percentage, a year and descriptions, plus three totals that
 * count valid rows only. Changing a row leaves the totals as they are until CalcTotalen runs,
 * which Opschonen does after removing empty rows and filling the list up to MaxRijen. Clear and
 * Assign set the totals themselves.
 */
#include "profit/herinv_list.h"

#include "foundation/edition_years.h"

#include <algorithm>
#include <string>

namespace halvorin {

bool THerInvAfsc::IsEmpty() const
{
    return BoekWinst == 0 && BoekWaard == 0 && AfscPerc == 0 && Afgeschreven == 0 && JaarVreemd.empty() &&
           Omsch.empty() && EngOmsch.empty();
}

bool THerInvAfsc::IsValid() const
{
    if (BoekWinst == 0 && BoekWaard == 0) return false;
    const int taxYear = BelastingJaar;
    if (taxYear > 2007) {
        const std::string yearText = std::to_string(taxYear);
        // Compared as texts: an empty or two-digit year sorts below "1900".
        if (JaarVreemd < "1900" || JaarVreemd > yearText) return false;
    }
    if (AfscPerc > 100) return false;
    return !Omsch.empty();
}

THerInvAfsc* THerInvList::GetAfsc(int index) const
{
    return static_cast<THerInvAfsc*>(GetItem(index));
}

THerInvAfsc* THerInvList::NieuweRij()
{
    auto* row = new THerInvAfsc(this);
    Add(row);
    return row;
}

void THerInvList::Opschonen()
{
    // Removing the empty rows and then appending new ones moves the blanks to the end. When more
    // than MaxRijen rows are filled, they all stay.
    profit_lists::DeleteWhere<THerInvAfsc>(*this, [](const THerInvAfsc* row) { return row->IsEmpty(); });
    while (Count() < MaxRijen) NieuweRij();
    CalcTotalen();
}

void THerInvList::CalcTotalen()
{
    TotaalBoekWinst = 0;
    TotaalBoekWaard = 0;
    TotaalAfgeschreven = 0;
    for (const THerInvAfsc* row : Rows()) {
        // A row with an amount but no description is not valid, so it adds nothing until
        // completed; AantalOnvolledig counts it.
        if (row->IsEmpty() || !row->IsValid()) continue;
        TotaalBoekWinst += row->BoekWinst;
        TotaalBoekWaard += row->BoekWaard;
        TotaalAfgeschreven += row->Afgeschreven;
    }
}

void THerInvList::Clear()
{
    THlvObjectList::Clear();
    TotaalBoekWinst = 0;
    TotaalBoekWaard = 0;
    TotaalAfgeschreven = 0;
}

bool THerInvList::HasFilledRows() const
{
    return std::any_of(Rows().begin(), Rows().end(), [](const auto& row) { return !row->IsEmpty(); });
}

int THerInvList::AantalOnvolledig() const
{
    return static_cast<int>(std::count_if(Rows().begin(), Rows().end(),
                                          [](const auto& row) { return !row->IsEmpty() && !row->IsValid(); }));
}

// Unlike Opschonen this leaves a single empty row at the end. The totals need no update, as empty
// rows don't count in them.
void THerInvList::VerwijderLegeRijen()
{
    profit_lists::DeleteWhere<THerInvAfsc>(*this, [](const THerInvAfsc* row) { return row->IsEmpty(); });
    NieuweRij();
}

void THerInvList::Assign(const THerInvList& source)
{
    if (&source == this) return;
    Clear();
    for (const THerInvAfsc* row : source.Rows()) {
        THerInvAfsc* copy = NieuweRij();
        // Copying the row also overwrites Owner with the source's list, so the new row's own list
        // is kept aside and put back.
        THerInvList* owner = copy->Owner;
        *copy = *row;
        copy->Owner = owner;
    }
    TotaalBoekWinst = source.TotaalBoekWinst;
    TotaalBoekWaard = source.TotaalBoekWaard;
    TotaalAfgeschreven = source.TotaalAfgeschreven;
}

void THerInvList::VulTestWaarden()
{
    Clear();
    for (int n = 0; n < 20; ++n) {
        THerInvAfsc* row = NieuweRij();
        row->BoekWinst = 123.0L * (n + 1);
        row->BoekWaard = 17.0L * (n + 1);
        // The remainder stays within 0 to 98, under IsValid's limit of 100: n = 0 gives 74, n = 1
        // gives 148 % 99 = 49.
        row->AfscPerc = (74 * (n + 1)) % 99;
        row->Afgeschreven = 98.0L * (n + 1);
        row->Omsch = "Omsc " + std::to_string(n);
        row->EngOmsch = "Omsc Eng " + std::to_string(n);
        row->JaarVreemd = std::to_string(BelastingJaar);
    }
    Opschonen();
}

} // namespace halvorin
