#include "profit/saldo_tree.h"

#include "profit/profit_packages.h"
#include "profit/profit_rounding.h"
#include "profit/winst_data.h"

#include <cstdlib>
#include <string>
#include <algorithm>
#include <string_view>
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

void TLWinstPackage::CalcSaldos()
{
    RefreshDerived();
    // The rows by key, for this calculation only: sorted by key and, among equal keys, by position, so
    // that a lookup finds the first row of a key as a lookup by key does.
    std::vector<std::pair<std::string_view, const TLRowData*>> byKey;
    byKey.reserve(static_cast<std::size_t>(Count()));
    for (const TLRowData* row : Rows()) byKey.emplace_back(row->VarIdx, row);
    std::stable_sort(byKey.begin(), byKey.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto rowByKey = [&byKey](std::string_view key) -> const TLRowData* {
        const auto found = std::lower_bound(byKey.begin(), byKey.end(), key,
                                            [](const auto& entry, std::string_view k) { return entry.first < k; });
        return found != byKey.end() && found->first == key ? found->second : nullptr;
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
                const TLRowData* row = rowByKey(std::to_string(term));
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
