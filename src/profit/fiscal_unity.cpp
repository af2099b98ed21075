/*
 * Manages the members of a fiscal unity within one profit data set: a master package holds the
 * combined rows, and Dochters holds a package for each member. Callers address a package by index,
 * a negative index meaning the master, while the active member decides what GetActivePackage
 * gives. After loading, PrepareLoadedData brings the member rows in line with the master's, and
 * InitConsolidation marks the rows and refreshes the master. GetMemberList and SumMembersIntoSaldo
 * then read the members for a breakdown or a total.
 */
#include "profit/winst_data.h"

#include "profit/profit_text.h"

#include <vector>
#include <algorithm>
#include <cctype>

namespace halvorin {

using profit_text::IsJ;
using profit_text::Trim;

// The active member counts only while it is still in the master's list; otherwise the master is
// given. HasLandbouw relies on this and uses the result without a null test.
TLWinstPackage* THlvWinstData::GetActivePackage() const
{
    if (master_->ActiveSlave != nullptr && master_->IndexOfSlave(master_->ActiveSlave) >= 0) return master_->ActiveSlave;
    return master_.get();
}

TLWinstSlave* THlvWinstData::GetActiveSlave() const
{
    return master_->ActiveSlave;
}

bool THlvWinstData::IsSlaveActive() const
{
    return master_->ActiveSlave != nullptr && master_->IndexOfSlave(master_->ActiveSlave) >= 0;
}

int THlvWinstData::SlaveCount() const
{
    return master_->SlaveCount();
}

TLWinstSlave* THlvWinstData::GetSlave(int index) const
{
    return master_->GetSlave(index);
}

bool THlvWinstData::ActivateSlave(int index)
{
    WinstGewijzigd();
    if (index < 0) {
        ActivateMaster();
        return true;
    }
    return master_->ActivateSlave(index);
}

void THlvWinstData::ActivateMaster()
{
    WinstGewijzigd();
    master_->DeactivateSlave();
}

// -1 stands for the master, so the result can go straight into GivePackage.
int THlvWinstData::ActivePackageIndex() const
{
    if (!IsFiscaleEenheid() || master_->ActiveSlave == nullptr) return -1;
    return master_->IndexOfSlave(master_->ActiveSlave);
}

int THlvWinstData::FindActiveSlave() const
{
    for (int i = 0; i < SlaveCount(); ++i)
        if (GetSlave(i) == master_->ActiveSlave) return i;
    return -1;
}

int THlvWinstData::ActiveSlaveIndex() const
{
    return master_->ActiveSlave == nullptr ? -1 : master_->IndexOfSlave(master_->ActiveSlave);
}

TLWinstPackage* THlvWinstData::GivePackage(int index) const
{
    if (index < 0) return master_.get();
    return master_->GetSlave(index);
}

TLRowData* THlvWinstData::GiveRowData(int index, int number) const
{
    TLWinstPackage* package = GivePackage(index);
    return package == nullptr ? nullptr : package->GetRowDataByNr(number);
}

TSaldoData* THlvWinstData::GiveSaldo(int index, int key) const
{
    TLWinstPackage* package = GivePackage(index);
    return package == nullptr ? nullptr : package->GetSaldo(key);
}

bool THlvWinstData::IsSlavePackage(int index) const
{
    return GivePackage(index) != master_.get();
}

bool THlvWinstData::IsFiscaleEenheid() const
{
    return master_->HasSlaves();
}

std::string THlvWinstData::GetFiscaleEenheidJN() const
{
    return IsFiscaleEenheid() ? "j" : "n";
}

void THlvWinstData::SetFiscaleEenheid(bool on)
{
    WinstGewijzigd();
    // The master is switched first, because both calls below ask IsFiscaleEenheid, which looks at
    // whether the master has members.
    master_->SetFiscaleEenheid(on);
    UpdateConsolidationStatus();
    if (on)
        InitConsolidation();
    else
        ManualFiscaleEenheid = " ";
}

int THlvWinstData::AddSlave()
{
    const int index = master_->AddSlave();
    // Activation comes before Clear because the new member is reached through ActiveSlave; it is
    // also still active on return.
    master_->ActivateSlave(index);
    master_->ActiveSlave->Clear();
    return index;
}

bool THlvWinstData::DeleteSlave(int index)
{
    if (index < 0 || index >= SlaveCount()) return false;
    // Released before the erase, so that ActiveSlave can't keep pointing at a removed member. This
    // also happens when another member is deleted.
    master_->DeactivateSlave();
    // Later members shift down one index: with three members, deleting 1 turns the old 2 into 1,
    // so indexes held by callers go stale.
    master_->Dochters.erase(master_->Dochters.begin() + index);
    WinstStructuurGewijzigd();
    if (master_->Dochters.empty()) master_->Clear();
    return true;
}

bool THlvWinstData::MoveSlave(bool up, bool testOnly, int index)
{
    const int count = SlaveCount();
    if (index < 0 || !IsFiscaleEenheid()) return false;
    if (up && index <= 0) return false;
    if (!up && index >= count - 2) return false;
    if (testOnly) return true;
    auto& members = master_->Dochters;
    if (up)
        std::swap(members[static_cast<std::size_t>(index + 1)], members[static_cast<std::size_t>(index)]);
    else
        std::swap(members[static_cast<std::size_t>(index + 1)], members[static_cast<std::size_t>(index + 2)]);
    // The members are summed in their order.
    WinstStructuurGewijzigd();
    return true;
}

std::string THlvWinstData::GetNaam(int index) const
{
    if (index < 0) return IsFiscaleEenheid() ? "Fiscale eenheid" : Bedrijfsnaam;
    const TLWinstSlave* member = GetSlave(index);
    return member == nullptr ? std::string() : member->Bedrijfsnaam;
}

std::string THlvWinstData::GetFiscNr(int index) const
{
    if (index < 0) return FiscNum;
    const TLWinstSlave* member = GetSlave(index);
    return member == nullptr ? std::string() : member->FiscNum;
}

// Only the wanted number is trimmed; the stored one must match it character for character, so
// "012345678" does not find "12345678". The first match in member order is returned.
TLWinstSlave* THlvWinstData::FindSlaveByFiscNr(const std::string& number) const
{
    const std::string wanted = Trim(number);
    for (const auto& member : master_->Dochters)
        if (member->FiscNum == wanted) return member.get();
    return nullptr;
}

bool THlvWinstData::FindDuplicateFiscNrs(std::string& text) const
{
    text.clear();
    if (!IsFiscaleEenheid()) return false;
    // Numbers are compared by their digits alone, padded on the left to nine: "12.345.678" and
    // "012345678" both become "012345678". Longer numbers are kept whole.
    auto normalised = [](const std::string& number) {
        std::string digits;
        for (char c : number)
            if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
        if (digits.size() < 9) digits.insert(0, 9 - digits.size(), '0');
        return digits;
    };
    const auto& members = master_->Dochters;
    std::vector<std::string> numbers;
    numbers.reserve(members.size());
    for (const auto& member : members) numbers.push_back(normalised(member->FiscNum));
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Each member is compared with earlier ones only, and the break stops at the first hit.
        // Three equal members A, B and C give B = A and C = A, but not C = B.
        for (std::size_t j = 0; j < i; ++j) {
            if (numbers[j] != numbers[i]) continue;
            text += members[i]->Bedrijfsnaam + "[" + members[i]->FiscNum + "] = " + members[j]->Bedrijfsnaam + "[" +
                    members[j]->FiscNum + "]. ";
            break;
        }
    }
    return !text.empty();
}

// A member with WasVoegOntvoeg counts here and again in CountOntvoegd, so the two counts together
// can exceed the number of members.
int THlvWinstData::CountGevoegd() const
{
    int count = 0;
    for (const auto& member : master_->Dochters) count += IsJ(member->WasGevoegd) + IsJ(member->WasVoegOntvoeg);
    return count;
}

int THlvWinstData::CountOntvoegd() const
{
    int count = 0;
    for (const auto& member : master_->Dochters) count += IsJ(member->WasOntvoegd) + IsJ(member->WasVoegOntvoeg);
    return count;
}

int THlvWinstData::CountOntbonden() const
{
    int count = 0;
    for (const auto& member : master_->Dochters) count += IsJ(member->WasOntbonden);
    return count;
}

bool THlvWinstData::HasVoegingen() const
{
    return CountGevoegd() > 0 || CountOntvoegd() > 0 || CountOntbonden() > 0;
}

bool THlvWinstData::HasLandbouw() const
{
    if (IsJ(GetActivePackage()->Landbouw.jnAGR)) return true;
    return std::any_of(master_->Dochters.begin(), master_->Dochters.end(),
                       [](const auto& member) { return IsJ(member->Landbouw.jnAGR); });
}

bool THlvWinstData::MatchAll(bool checkKinds) const
{
    return master_->MatchMasterSlave(nullptr, checkKinds);
}

void THlvWinstData::UpdateConsolidationStatus()
{
    WinstGewijzigd();
    const bool members = IsFiscaleEenheid();
    for (int i = 0; i < master_->Count(); ++i) {
        TLRowData* row = master_->GetRowData(i);
        if (row->Grid == nullptr) continue;
        for (int column = 0; column < 2; ++column) {
            // With members both columns are locked whatever the row says. Without them a column is
            // released only when the row's own ColReadOnly is not set.
            if (members)
                row->Grid->SetColumnReadOnly(column, true);
            else if (!row->ColReadOnly[column])
                row->Grid->SetColumnReadOnly(column, false);
        }
    }
}

// Gives true without work when there is no fiscal unity, and false when the rows of master and
// members don't match; in that case no ConsState has been changed yet.
bool THlvWinstData::InitConsolidation()
{
    WinstGewijzigd();
    if (!IsFiscaleEenheid()) return true;
    if (!MatchAll(false)) return false;
    for (auto& member : master_->Dochters)
        for (int i = 0; i < member->Count(); ++i) member->GetRowData(i)->ConsState = 2;
    for (int i = 0; i < master_->Count(); ++i) {
        TLRowData* row = master_->GetRowData(i);
        row->ConsState = 1;
        row->DetailMode = 2;
        row->RefreshConsolidated();
    }
    return true;
}

// Appends to a member the master rows it lacks, looked up by VarIdx, and tells whether anything
// was added. New rows land at the end, so the caller must sort again before pairing rows by index.
bool THlvWinstData::AddMissingSlaveRows()
{
    WinstGewijzigd();
    bool added = false;
    for (auto& member : master_->Dochters) {
        // An equal row count is taken as complete, so keys are not compared here;
        // PrepareLoadedData calls MatchAll afterwards.
        if (member->Count() == master_->Count()) continue;
        for (int i = 0; i < master_->Count(); ++i) {
            const TLRowData* masterRow = master_->GetRowData(i);
            if (member->GetRowDataByID(masterRow->VarIdx) != nullptr) continue;
            member->AddRow()->CopyLabels(*masterRow);
            added = true;
        }
    }
    return added;
}

bool THlvWinstData::PrepareLoadedData()
{
    WinstGewijzigd();
    master_->SortByVarIdx();
    for (auto& member : master_->Dochters) member->SortByVarIdx();
    if (AddMissingSlaveRows()) {
        // The rows just added came at the end: sort again so that every member stays aligned by key.
        for (auto& member : master_->Dochters) member->SortByVarIdx();
        GewijzigdNaLaden = true;
    }
    // The loop below pairs rows by index alone, so it must not run on lists that don't match. On
    // false the sorting and the added rows remain, but no descriptions or totals were copied.
    if (!MatchAll(false)) return false;
    for (auto& member : master_->Dochters) {
        for (int i = 0; i < master_->Count(); ++i) {
            const TLRowData* masterRow = master_->GetRowData(i);
            TLRowData* row = member->GetRowData(i);
            row->Omschrijving = masterRow->Omschrijving;
            row->EngOmschrijving = masterRow->EngOmschrijving;
            row->Ordering = masterRow->Ordering;
            row->Code = masterRow->Code;
            row->RekeningType = masterRow->RekeningType;
            row->ItemsGewijzigd();
        }
        // Members added while the data was moved in have the definitions already; keys stay unique.
        for (const auto& total : master_->Totals) {
            if (member->GetSaldo(total->SaldoIdx) != nullptr) continue;
            auto copy = std::make_unique<TSaldoData>();
            copy->Assign(*total);
            member->Totals.push_back(std::move(copy));
        }
    }
    return true;
}

// Appends one line per member, in member order, without emptying the list first; without a fiscal
// unity it appends a single default line. A member that lacks the row still gets a line with its
// package and name.
void THlvWinstData::GetMemberList(const std::string& key, std::vector<TSimpleData>& list) const
{
    if (!IsFiscaleEenheid()) {
        list.emplace_back();
        return;
    }
    const bool previous = InConsolidatie;
    InConsolidatie = true;
    // InConsolidatie is not tied to this object, since the local struct can assign it without one,
    // so other objects see it too. The destructor puts the earlier value back on every way out,
    // also after an exception.
    struct Restore {
        bool value;
        ~Restore() { InConsolidatie = value; }
    } restore{previous};
    const bool manual = IsManualFiscaleEenheid();
    for (const auto& memberPtr : master_->Dochters) {
        const TLWinstSlave& member = *memberPtr;
        TSimpleData line;
        line.Package = memberPtr.get();
        std::string prefix;
        if (IsJ(member.WasGevoegd))
            prefix = "(gev.) ";
        else if (IsJ(member.WasVoegOntvoeg))
            prefix = "(Gev-Ont) ";
        else if (IsJ(member.WasOntvoegd))
            prefix = "(ontv.) ";
        line.Omsch = prefix + member.Bedrijfsnaam;
        if (const TLRowData* row = member.GetRowDataByID(key)) {
            line.Toevoeg = row->GetToevoeg();
            line.Onttrek = row->GetOnttrek();
            line.StandB = row->GetStandB();
            line.Fiscaal = row->GetFiscaal();
            line.FiscaalVJ = row->GetFiscaalVJ();
            line.Commerc = row->GetCommerc();
            line.Mutatie = row->GetMutatie();
            line.Comm_VJ = row->GetCommVJ();
            line.Muta_VJ = row->GetMutaVJ();
            const bool balance = !row->IsProfitAndLoss();
            // On balance rows WasOntvoegd clears this year's figures, WasGevoegd last year's, and
            // WasVoegOntvoeg both. With Commerc 500 and Comm_VJ 400, WasGevoegd leaves 500 and 0.
            // Profit and loss rows keep their amounts here.
            if (balance && IsJ(member.WasOntvoegd)) {
                line.Commerc = line.Mutatie = line.Toevoeg = line.Onttrek = 0;
            }
            if (balance && IsJ(member.WasGevoegd)) {
                line.Comm_VJ = line.Muta_VJ = line.Toevoeg = line.Onttrek = 0;
            }
            if (balance && IsJ(member.WasVoegOntvoeg)) {
                line.Commerc = line.Mutatie = line.Comm_VJ = line.Muta_VJ = line.Toevoeg = line.Onttrek = 0;
            }
            if (manual) line.Toevoeg = line.Onttrek = line.Fiscaal = line.FiscaalVJ = 0;
        }
        list.push_back(line);
    }
}

// Adds to what total already holds, so the starting values are up to the caller. With a manual
// fiscal unity nothing is added.
void THlvWinstData::SumMembersIntoSaldo(TSaldoData& total, int number) const
{
    if (IsManualFiscaleEenheid()) return;
    for (const auto& member : master_->Dochters) {
        const TLRowData* row = member->GetRowDataByNr(number);
        if (row == nullptr) continue;
        const bool thisYear = !row->IsExcludedDJ();
        const bool lastYear = !row->IsExcludedVJ();
        for (int i = 0; i < row->Count(); ++i) {
            const TWinstItem& item = *row->GetItem(i);
            if (item.IsExcluded()) continue;
            if (thisYear) {
                total.Commerc += item.Commerc;
                total.Mutatie += item.Mutatie;
                total.Toevoeg += item.Toevoeg;
                total.Onttrek += item.Onttrek;
            }
            // StandB follows last year's exclusion: a row excluded for last year alone still adds
            // Commerc, Mutatie, Toevoeg and Onttrek.
            if (lastYear) {
                total.CommVJ += item.Comm_VJ;
                total.MutaVJ += item.Muta_VJ;
                total.StandB += item.StandB;
            }
        }
    }
}

} // namespace halvorin
