/*
 * Turns last year's profit packages into the opening state of a new year and moves amounts between
 * the year columns. BeginConversion arms the conversion, ConvertLoaded runs it on a loaded master
 * and its members, and EndConversion disarms it and calls the callback. BuildConversionList must
 * come before ConvertLastYearData, which deletes the dropped rows and zeroes the amounts that the
 * list is built from. The saved items wait in ConvItems until PlaceConvItems puts them in their
 * target rows.
 */
#include "profit/profit_packages.h"
#include "profit/profit_rounding.h"
#include "profit/winst_data.h"

#include <stdexcept>

namespace halvorin {

using profit_rounding::RoundHalfAwayFromZero;

// Divides by the factor and rounds, so with factor 2 an amount of 1000 becomes 500. A factor of 1
// returns the amount without rounding, and the factor must not be zero.
long double ConvertBedrag(long double factor, long double amount)
{
    if (factor == 1) return amount;
    return RoundHalfAwayFromZero(amount / factor);
}

namespace {

const TConvRec* FirstEntryFor(const TConvInfo& table, const std::string& oldKey)
{
    for (const TConvRec& entry : table)
        if (entry.OldVarIdx == oldKey) return &entry;
    return nullptr;
}

} // namespace

// Saves the items of rows that the table drops but gives a move target. The amounts are converted
// here, so PlaceConvItems stores them without applying the factor again.
void TLWinstPackage::BuildConversionList(const TConvInfo& table, long double factor)
{
    ConvItems.clear();
    for (int i = Count() - 1; i >= 0; --i) {
        const TLRowData& row = *GetRowData(i);
        const TConvRec* entry = FirstEntryFor(table, row.VarIdx);
        if (entry == nullptr || !entry->NewVarIdx.empty() || entry->MoveToVarIdx.empty()) continue;
        for (int j = 0; j < row.Count(); ++j) {
            const TWinstItem& item = *row.GetItem(j);
            TConvData data;
            data.VarIdx = entry->MoveToVarIdx;
            data.Omsch = item.Omsch;
            data.Exclude = item.Exclude;
            data.Commerc = ConvertBedrag(factor, item.Commerc);
            data.Mutatie = ConvertBedrag(factor, item.Mutatie);
            ConvItems.push_back(data);
        }
    }
}

bool TLWinstPackage::ConvertLastYearData(const TConvInfo& table, bool keepFlag, long double factor)
{
    WinstGewijzigd();
    NaLangBoekjaar = keepFlag;
    // Tested before a row is touched, so the throw leaves the rows as loaded. The use of
    // WinstData->HerinvResRij at the end also relies on it.
    if (WinstData == nullptr || WinstData->WinstReserveIndex.empty())
        throw std::runtime_error("TLWinstPackage.ConvertLastYearData: WinstReserveIndex is empty");

    bool resort = false;
    // Runs from the last row to the first because DeleteRow shifts the rows behind i. Rows without
    // a table entry keep their key.
    for (int i = Count() - 1; i >= 0; --i) {
        TLRowData& row = *GetRowData(i);
        const TConvRec* entry = FirstEntryFor(table, row.VarIdx);
        if (entry == nullptr) continue;
        if (!entry->NewVarIdx.empty()) {
            row.VarIdx = entry->NewVarIdx;
            resort = true;
        } else {
            DeleteRow(i);
        }
    }
    for (const TConvRec& entry : table) {
        if (!entry.OldVarIdx.empty() || entry.NewVarIdx.empty()) continue;
        AddRow()->VarIdx = entry.NewVarIdx;
        resort = true;
    }
    if (resort) SortByVarIdx();

    if (const TLWinstPackage* active = WinstData->GetActivePackage()) {
        for (auto* row : Rows())
            if (const TLRowData* current = active->GetRowDataByID(row->VarIdx)) row->RekeningType = current->RekeningType;
    }

    for (int i = Count() - 1; i >= 0; --i) {
        TLRowData& row = *GetRowData(i);
        row.Value0 = 0;
        row.Value1 = 0;
        if (row.Count() > 0) row.DetailMode = 2;
        for (int j = 0; j < row.Count(); ++j) {
            TWinstItem& item = *row.GetItem(j);
            // With keepFlag the prior-year columns keep their figures, and the current ones are
            // emptied below without being carried over.
            if (!keepFlag) {
                item.Comm_VJ = ConvertBedrag(factor, item.Commerc);
                item.Muta_VJ = ConvertBedrag(factor, item.Mutatie);
            }
            item.Commerc = 0;
            item.Mutatie = 0;
            // The closing balance becomes the new opening balance: 100 plus 30 minus 20 gives 110
            // at factor 1. Toevoeg and Onttrek may only be zeroed after this.
            item.StandB = ConvertBedrag(factor, item.StandB + item.Toevoeg - item.Onttrek);
            item.Toevoeg = 0;
            item.Onttrek = 0;
            row.Value1 += item.GetFiscaalVJ();
        }
        row.KostenIn = row.RestwaardeIn = row.BodemwaardeIn = 0;
        row.AfschSystem.clear();
        row.Perc1.clear();
        row.Perc2.clear();
    }

    BtwSpec.Clear();
    WillekList.Init();
    {
        TLandbouw& l = Landbouw;
        // Only these six answers outlive the Clear, so copies are taken first.
        const std::string jnAGR = l.jnAGR, ard1 = l.ArdOnder1, ard2 = l.ArdOnder2, belgie = l.IsInBelgie,
                          duitsland = l.IsInDuitsland, naam = l.NaamOnderneming;
        l.Clear();
        l.jnAGR = jnAGR;
        l.ArdOnder1 = ard1;
        l.ArdOnder2 = ard2;
        l.IsInBelgie = belgie;
        l.IsInDuitsland = duitsland;
        l.NaamOnderneming = naam;
    }
    // Tested after the items above have been converted: the list is kept only when this row has a
    // non-zero prior-year amount.
    const TLRowData* herinv = GetRowDataByNr(WinstData->HerinvResRij);
    if (herinv == nullptr || herinv->GetFiscaalVJ() == 0) HerInvList.Clear();
    return true;
}

void TLWinstPackage::PlaceConvItems()
{
    WinstGewijzigd();
    for (const TConvData& data : ConvItems) {
        TLRowData* row = GetRowDataByID(data.VarIdx);
        // An item is dropped when its target row does not exist or both its amounts are zero.
        if (row == nullptr || (data.Commerc == 0 && data.Mutatie == 0)) continue;
        TWinstItem& item = *row->AddItem();
        item.Omsch = data.Omsch;
        // What was saved as a current amount lands in the prior-year columns, just as
        // ConvertLastYearData does for rows that stay.
        item.Comm_VJ = data.Commerc;
        item.Muta_VJ = data.Mutatie;
        item.Exclude = data.Exclude;
    }
    ConvItems.clear();
    CalcSaldos();
}

void THlvWinstData::BeginConversion(const TConvInfo& table, bool keepFlag, TConversionCallback callback,
                                    long double factor)
{
    convTable_ = table;
    convKeepFlag_ = keepFlag;
    convCallback_ = std::move(callback);
    convFactor_ = factor;
    convArmed_ = true;
}

bool THlvWinstData::EndConversion()
{
    WinstGewijzigd();
    convArmed_ = false;
    convTable_.clear();
    if (convCallback_) {
        // Moved out and emptied before the call, so a callback that begins another conversion does
        // not lose the new callback it sets.
        TConversionCallback callback = std::move(convCallback_);
        convCallback_ = nullptr;
        callback(*this);
    }
    return true;
}

bool THlvWinstData::ConvertLoaded(TLWinstMaster& loaded, const TConvInfo& table, long double factor)
{
    WinstGewijzigd();
    if (!convArmed_) return false;
    for (auto& member : loaded.Dochters) member->BuildConversionList(table, factor);
    loaded.BuildConversionList(table, factor);
    for (auto& member : loaded.Dochters) member->ConvertLastYearData(table, convKeepFlag_, factor);
    // Goes back to front so that erasing a member does not shift the indexes still to be visited.
    for (int i = static_cast<int>(loaded.Dochters.size()) - 1; i >= 0; --i) {
        if (loaded.Dochters[static_cast<std::size_t>(i)]->IsOntvoegd())
            loaded.Dochters.erase(loaded.Dochters.begin() + i);
    }
    for (auto& member : loaded.Dochters) {
        member->WasGevoegd.clear();
        member->WasOntbonden.clear();
    }
    loaded.ConvertLastYearData(table, convKeepFlag_, factor);
    return true;
}

// Copies one pair of year columns over the other for the master and its members. With toCurrent, a
// Comm_VJ of 80 replaces a Commerc of 50, and clearSource then sets Comm_VJ to 0.
bool THlvWinstData::MoveYearColumns(bool toCurrent, bool clearSource)
{
    WinstGewijzigd();
    std::vector<TLWinstPackage*> packages{master_.get()};
    for (auto& member : master_->Dochters) packages.push_back(member.get());
    for (TLWinstPackage* package : packages) {
        for (int i = 0; i < package->Count(); ++i) {
            TLRowData& row = *package->GetRowData(i);
            for (int j = 0; j < row.Count(); ++j) {
                TWinstItem& item = *row.GetItem(j);
                if (toCurrent) {
                    item.Commerc = item.Comm_VJ;
                    item.Mutatie = item.Muta_VJ;
                    if (clearSource) item.Comm_VJ = item.Muta_VJ = 0;
                } else {
                    item.Comm_VJ = item.Commerc;
                    item.Muta_VJ = item.Mutatie;
                    if (clearSource) item.Commerc = item.Mutatie = 0;
                }
            }
            // A reserve row's opening balance and movements belong to one period and have no pair of year
            // columns to move between: the move starts such a row afresh.
            if (row.RekeningType == TRekeningType::rtReserves) row.Reset();
        }
    }
    return true;
}

// Has the effect of MoveYearColumns(true, true), except that reserve rows are not reset.
void THlvWinstData::MoveAllVJToCurrent()
{
    WinstGewijzigd();
    std::vector<TLWinstPackage*> packages{master_.get()};
    for (auto& member : master_->Dochters) packages.push_back(member.get());
    for (TLWinstPackage* package : packages) {
        for (int i = 0; i < package->Count(); ++i) {
            TLRowData& row = *package->GetRowData(i);
            for (int j = 0; j < row.Count(); ++j) {
                TWinstItem& item = *row.GetItem(j);
                item.Commerc = item.Comm_VJ;
                item.Mutatie = item.Muta_VJ;
                item.Comm_VJ = item.Muta_VJ = 0;
            }
        }
    }
}

} // namespace halvorin
