#include "profit/saldo_tree.h"

#include "profit/profit_packages.h"
#include "profit/profit_rounding.h"
#include "profit/winst_data.h"

#include <cstdlib>
#include <string>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace halvorin {

using profit_rounding::RoundHalfEven;

void TSaldoData::Clear()
{
    Omschrijving.clear();
    EngOmschrijving.clear();
    HasData = false;
    Commerc = Mutatie = CommVJ = MutaVJ = Fiscaal = FiscaalVJ = 0;
    KostenIn = RestwaardeIn = BodemwaardeIn = Toevoeg = Onttrek = StandB = 0;
}

void TSaldoData::Assign(const TSaldoData& other)
{
    SaldoIdx = other.SaldoIdx;
    Bron = other.Bron;
    Omschrijving = other.Omschrijving;
    EngOmschrijving = other.EngOmschrijving;
    PlusFactors = other.PlusFactors;
}

long double TSaldoData::GetWaarde() const
{
    return WinstData != nullptr && WinstData->CommercieelWeergave ? Commerc : Fiscaal;
}

long double TSaldoData::GetWaardeVJ() const
{
    return WinstData != nullptr && WinstData->CommercieelWeergave ? CommVJ : FiscaalVJ;
}

namespace {

// Whether a row key is a number as its decimal text is written (no sign, no leading zero, no spaces), and
// which number; only such a key equals the text of a total's term.
bool PlainNumber(const std::string& key, int& number)
{
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return false;
    long long value = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<int>::max()) return false;
    number = static_cast<int>(value);
    return true;
}

} // namespace

void TLWinstPackage::CalcSaldos()
{
    RefreshDerived();
    // The rows whose key is a number written plainly, as a total names its rows, sorted by that number
    // and, among equal numbers, by position: a lookup finds the first row of a key as a lookup by key does.
    std::vector<std::pair<int, const TLRowData*>> byNumber;
    byNumber.reserve(static_cast<std::size_t>(Count()));
    for (const TLRowData* row : Rows()) {
        int number = 0;
        if (PlainNumber(row->VarIdx, number)) byNumber.emplace_back(number, row);
    }
    std::stable_sort(byNumber.begin(), byNumber.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto rowByNumber = [this, &byNumber](int term) -> const TLRowData* {
        if (term < 0) return GetRowDataByID(std::to_string(term));
        const auto found = std::lower_bound(byNumber.begin(), byNumber.end(), term,
                                            [](const auto& entry, int n) { return entry.first < n; });
        return found != byNumber.end() && found->first == term ? found->second : nullptr;
    };
    for (auto& totalPtr : Totals) {
        TSaldoData& total = *totalPtr;
        total.HasData = false;
        total.Commerc = total.Mutatie = total.CommVJ = total.MutaVJ = total.Fiscaal = total.FiscaalVJ = 0;
        total.KostenIn = total.RestwaardeIn = total.BodemwaardeIn = total.Toevoeg = total.Onttrek = 0;
        total.Package = this;
        for (int factor : total.PlusFactors) {
            const int term = std::abs(factor);
            const long double sign = factor > 0 ? 1.0L : -1.0L;
            if (total.Bron == FromRow) {
                const TLRowData* row = rowByNumber(term);
                if (row == nullptr) continue;
                if (!row->IsEmpty() || row->Value0 != 0 || row->Value1 != 0) total.HasData = true;
                const TLRowData::TCijfers cijfers = row->GetCijfers();
                total.Commerc += sign * cijfers.Commerc;
                total.Mutatie += sign * cijfers.Mutatie;
                total.CommVJ += sign * cijfers.CommVJ;
                total.MutaVJ += sign * cijfers.MutaVJ;
                total.Fiscaal += sign * cijfers.Fiscaal;
                total.FiscaalVJ += sign * cijfers.FiscaalVJ;
                total.KostenIn += sign * row->GetKostenIn();
                total.RestwaardeIn += sign * row->RestwaardeIn;
                total.BodemwaardeIn += sign * row->BodemwaardeIn;
                total.Toevoeg += sign * cijfers.Toevoeg;
                total.Onttrek += sign * cijfers.Onttrek;
            } else if (total.Bron == FromTotal) {
                // A reference to a total that does not exist adds nothing: it is reported once as a defect
                // of the definition when the structure is made, and every other total is still computed.
                const TSaldoData* other = GetSaldo(term);
                if (other == nullptr) continue;
                if (other->HasData) total.HasData = true;
                total.Commerc += sign * other->Commerc;
                total.Mutatie += sign * other->Mutatie;
                total.CommVJ += sign * other->CommVJ;
                total.MutaVJ += sign * other->MutaVJ;
                total.Fiscaal += sign * other->Fiscaal;
                total.FiscaalVJ += sign * other->FiscaalVJ;
                total.KostenIn += sign * other->KostenIn;
                total.RestwaardeIn += sign * other->RestwaardeIn;
                total.Toevoeg += sign * other->Toevoeg;
                total.Onttrek += sign * other->Onttrek;
            }
        }
        for (long double* column : {&total.Commerc, &total.Mutatie, &total.CommVJ, &total.MutaVJ, &total.Fiscaal,
                                    &total.FiscaalVJ, &total.KostenIn, &total.RestwaardeIn, &total.Toevoeg,
                                    &total.Onttrek})
            *column = RoundHalfEven(*column);
    }
}

} // namespace halvorin
