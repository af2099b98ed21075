#include "profit/saldo_tree.h"

#include "profit/profit_packages.h"
#include "profit/profit_rounding.h"
#include "profit/winst_data.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <algorithm>
#include <array>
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

// RoundHalfEven, with a whole amount (nearly every total) given back at once: RoundHalfEven gives back
// exactly such an amount (floor of a whole number), and this test needs no change of the rounding mode.
long double RondAf(long double value)
{
    const long double grootte = std::fabs(value);
    constexpr long double kGrens = 9223372036854775808.0L; // 2^63: from here on every long double is whole
    // Adding 2^63 leaves no fraction bits, so the round trip gives back the amount only when it was whole.
    if (grootte < kGrens && (grootte + kGrens) - kGrens == grootte) return value;
    return RoundHalfEven(value);
}

} // namespace

void TLWinstPackage::CalcSaldos()
{
    // The figures of every row are computed once for all totals that name it (and, for the master, its
    // members' figures once for all its rows).
    TConsolidatieRonde ronde;
    RefreshDerived();
    // A member's totals read only its own rows: unchanged since they were computed in this epoch and
    // context, they stand. The master's read every member and are always summed (from the rows' kept
    // figures).
    const bool bewaarbaar = !IsMaster() && !(WinstData != nullptr && WinstData->IsManualFiscaleEenheid());
    const std::uint64_t tijdperk = WinstTijdperk(), inhoud = inhoudGeneratie_;
    if (bewaarbaar && totalenTijdperk_ == tijdperk && totalenInhoud_ == inhoud &&
        totalenInConsolidatie_ == InConsolidatie)
        return;
    totalenTijdperk_ = 0;
    // The rows by the number a total names them by; a lookup finds the first row of a key as a lookup by
    // key does.
    const TNummerIndex& byNumber = *BewaardeNummerIndex();
    auto rowByNumber = [this, &byNumber](int term) -> const TLRowData* {
        if (term < 0) return GetRowDataByID(std::to_string(term));
        return ZoekNummer(byNumber, term);
    };
    // A total over rows first collects its terms: each row's figures (the ones kept for the round, else
    // computed here) and sign. Then every column adds its terms in the order of the factors, a few columns
    // at a time so that their sums stay in the FPU's registers. Subtracting a figure gives the same value
    // to the last bit as adding it times -1.
    struct Term {
        const long double* f;
        const TLRowData* row;
        bool min;
    };
    std::vector<Term> terms;
    std::vector<std::array<long double, TLRowData::GetterCount>> berekend;
    using G = TLRowData::Getter;
    for (auto& totalPtr : Totals) {
        TSaldoData& total = *totalPtr;
        total.HasData = false;
        total.Commerc = total.Mutatie = total.CommVJ = total.MutaVJ = total.Fiscaal = total.FiscaalVJ = 0;
        total.KostenIn = total.RestwaardeIn = total.BodemwaardeIn = total.Toevoeg = total.Onttrek = 0;
        total.Package = this;
        if (total.Bron == FromRow) {
            terms.clear();
            berekend.clear();
            berekend.reserve(total.PlusFactors.size());
            for (int factor : total.PlusFactors) {
                const TLRowData* row = rowByNumber(std::abs(factor));
                if (row == nullptr) continue;
                if (!total.HasData && (row->Value0 != 0 || row->Value1 != 0 || !row->IsEmpty())) total.HasData = true;
                const long double* f = row->Bewaard();
                if (f == nullptr) {
                    const TLRowData::TCijfers cijfers = row->GetCijfers();
                    auto& v = berekend.emplace_back();
                    v[int(G::Commerc)] = cijfers.Commerc;
                    v[int(G::Mutatie)] = cijfers.Mutatie;
                    v[int(G::CommVJ)] = cijfers.CommVJ;
                    v[int(G::MutaVJ)] = cijfers.MutaVJ;
                    v[int(G::Fiscaal)] = cijfers.Fiscaal;
                    v[int(G::FiscaalVJ)] = cijfers.FiscaalVJ;
                    v[int(G::Toevoeg)] = cijfers.Toevoeg;
                    v[int(G::Onttrek)] = cijfers.Onttrek;
                    f = v.data();
                }
                terms.push_back({f, row, factor <= 0}); // a factor that is not positive subtracts, 0 too
            }
            auto kolommen = [&terms](auto&&... kolom) {
                long double som[sizeof...(kolom)] = {};
                for (const Term& t : terms) {
                    std::size_t k = 0;
                    ((som[k] = t.min ? som[k] - kolom(t) : som[k] + kolom(t), ++k), ...);
                }
                return std::to_array(som);
            };
            const auto a = kolommen([](const Term& t) { return t.f[int(G::Commerc)]; },
                                    [](const Term& t) { return t.f[int(G::Mutatie)]; },
                                    [](const Term& t) { return t.f[int(G::CommVJ)]; },
                                    [](const Term& t) { return t.f[int(G::MutaVJ)]; });
            total.Commerc = a[0];
            total.Mutatie = a[1];
            total.CommVJ = a[2];
            total.MutaVJ = a[3];
            const auto b = kolommen([](const Term& t) { return t.f[int(G::Fiscaal)]; },
                                    [](const Term& t) { return t.f[int(G::FiscaalVJ)]; },
                                    [](const Term& t) { return t.f[int(G::Toevoeg)]; },
                                    [](const Term& t) { return t.f[int(G::Onttrek)]; });
            total.Fiscaal = b[0];
            total.FiscaalVJ = b[1];
            total.Toevoeg = b[2];
            total.Onttrek = b[3];
            const auto c = kolommen([](const Term& t) { return t.row->GetKostenIn(); },
                                    [](const Term& t) { return t.row->RestwaardeIn; },
                                    [](const Term& t) { return t.row->BodemwaardeIn; });
            total.KostenIn = c[0];
            total.RestwaardeIn = c[1];
            total.BodemwaardeIn = c[2];
        } else if (total.Bron == FromTotal) {
            for (int factor : total.PlusFactors) {
                const int term = std::abs(factor);
                const long double sign = factor > 0 ? 1.0L : -1.0L;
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
            *column = RondAf(*column);
    }
    if (bewaarbaar && tijdperk == WinstTijdperk() && inhoud == inhoudGeneratie_) {
        totalenTijdperk_ = tijdperk;
        totalenInhoud_ = inhoud;
        totalenInConsolidatie_ = InConsolidatie;
    }
}

} // namespace halvorin
