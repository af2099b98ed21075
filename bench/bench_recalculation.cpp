// links: returnmodel profit foundation
// A full recalculation of the open return (every step, both messages to the main window): of a new, empty
// return, and of a large one: every value array filled, a fiscal unity with 100 subsidiaries in each of the
// subsidiaries' loss, carry-back and interest lists, 100 earlier own losses, 39 directors, and 100 rows in
// each list that the recalculation reads through its list entries (shareholders, ships, separated private
// assets, foreign transition and both withholding-tax lists). A third run adds what the main window does on
// message 2025 for such a return: totalling the profit statement of a fiscal unity of 100 subsidiaries.
// A fourth run is what a figure typed on the annual-accounts page of one member costs: the page writes its
// working copy of the row's items back into the row (which marks the row), says that it marked what it
// changed, and the recalculation follows. A fifth run is a figure typed in an ordinary field of the return
// itself, written as the screen binding writes it, and the recalculation that follows.
// At the end the fiscal unity's recalculation, the typed figure and the annual-accounts page calculation are
// set against the large return's recalculation, measured in turns in the same return so that a busy machine
// slows all alike, and printed as ratios (target for the typed figure in a fiscal unity: at most 12).
#include "fiscal_unity_profit.h"
#include "foundation/bound_writes.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/loss_lists.h"
#include "returnmodel/recalculation_driver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace halvorin;
using benchhulp::BenchGrid;
using benchhulp::MaakWinstEenheid;

constexpr int kRijen = 100;

struct Aandeel {
    long double v[11] = {100, 20, 30, 0, 0, 5, 6, 7, 8, 9, 10};
};
struct Schip {
    long double perc = 100, tarief = 0, winst = 0;
    std::string indic = "2", land = "nld", periode = "0101-3112";
    std::int32_t tonnage = 60000, dagen = 0;
};
struct Apv {
    std::string s[10] = {"Stichting", "deu", "stichting", "j", "n", "n", "j", "", "", ""};
    std::int32_t fout = 0;
};
struct Bron {
    long double v[5] = {10000, 3000, 0, 3000, 0};
};

// Rows that stand for the lists of later units, served through the recalculation's list entries.
struct Lijsten {
    std::vector<Aandeel> aandelen = std::vector<Aandeel>(kRijen);
    std::vector<Schip> schepen = std::vector<Schip>(kRijen);
    std::vector<Apv> apv = std::vector<Apv>(kRijen);
    std::vector<long double> overgang = std::vector<long double>(2 * kRijen, 250);
    std::vector<Bron> gewoon = std::vector<Bron>(kRijen), innovatie = std::vector<Bron>(kRijen);
    std::string jn;
    long double totalen[5] = {};

    void Installeer()
    {
        TLijstRekenstappen& s = LijstRekenstappen();
        s.AandeelRijen = [this](TAangifteData&) {
            std::vector<TAandeelRij> v;
            for (Aandeel& r : aandelen) {
                long double* p = r.v;
                v.push_back({true, p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10});
            }
            return v;
        };
        s.ModelC = [this](TAangifteData&) {
            TModelCWeergave w;
            for (Schip& r : schepen)
                w.Rijen.push_back({&r.perc, &r.indic, &r.land, &r.tonnage, &r.periode, &r.tarief, &r.dagen, &r.winst});
            w.JaNee = &jn;
            for (int i = 0; i < 5; ++i) w.Totalen[i] = &totalen[i];
            return w;
        };
        s.ApvRijen = [this](TAangifteData&) {
            std::vector<TApvRij> v;
            for (Apv& r : apv)
                v.push_back({&r.s[0], &r.s[1], &r.s[2], &r.s[3], &r.s[4], &r.s[5], &r.s[6], &r.s[7], &r.fout, &r.s[8],
                             &r.s[9]});
            return v;
        };
        s.BuitOvergangRijen = [this](TAangifteData&) {
            std::vector<TBuitOvergangRij> v;
            for (std::size_t i = 0; i < overgang.size(); i += 2) v.push_back({true, &overgang[i], &overgang[i + 1]});
            return v;
        };
        auto bron = [](std::vector<Bron>& rijen) {
            std::vector<TBuitVerrekeningRij> v;
            for (Bron& r : rijen) v.push_back({true, r.v, r.v + 1, r.v + 2, r.v + 3, r.v + 4});
            return v;
        };
        s.BuitExInnovRijen = [this, bron](TAangifteData&) { return bron(gewoon); };
        s.BuitInnovRijen = [this, bron](TAangifteData&) { return bron(innovatie); };
    }
};

void VulGroteAangifte(TAangifteData& a)
{
    for (int i = 1; i <= 500; ++i) {
        a.VpArray[i] = 1000 + i;
        a.VpVjArray[i] = 900 + i;
    }
    for (int i = 1; i <= 300; ++i) a.BiljetArray[i] = i < 100 ? 10 * i : 0;
    a.Strings[1] = "Grote BV";
    a.Strings[4] = "823456791";
    a.Strings[7] = "01072021";
    a.Strings[8] = "30062022";
    a.Strings[28] = "nld";
    a.JaNee[13] = "j";
    a.JaNee[149] = "j";
    for (int i = 1; i <= kAantalBestuurders; ++i) {
        ZetRecordTekst(a.Bestuurders[i], bestuurder::AchterNaam, 40, "Bestuurder " + std::to_string(i));
        ZetRecordTekst(a.Bestuurders[i], bestuurder::woonland, 10, "NL");
        ZetRecordTekst(a.Bestuurders[i], bestuurder::postcode, 40, "1234ab");
        ZetRecordTekst(a.Bestuurders[i], bestuurder::huisnummer, 10, "12a");
        ZetRecordTekst(a.Bestuurders[i], bestuurder::Adres, 40, "Kade");
    }
    for (int i = 0; i < kRijen; ++i) {
        TCFDochterRec& d = i < a.Lijsten.CFDochterList->Count() ? a.Lijsten.CFDochterList->GetRegel(i)
                                                                 : a.Lijsten.CFDochterList->NieuweRegel();
        d.NaamDochter = "Dochter " + std::to_string(i);
        d.FinrDochter = "823456791";
        d.Boekjaarbegin = "01012019";
        d.boekjaareind = "31122019";
        d.Verrekening = 1000 + i;
        TCFMoederRec& m = i < a.Lijsten.CFMoederList->Count() ? a.Lijsten.CFMoederList->GetRegel(i)
                                                               : a.Lijsten.CFMoederList->NieuweRegel();
        m.Boekjaarbegin = "01012019";
        m.boekjaareind = "31122019";
        m.VerliesDochter = 5000 + i;
        TCarryBackRec& c = i < a.Lijsten.CarryBackList->Count() ? a.Lijsten.CarryBackList->GetRegel(i)
                                                                 : a.Lijsten.CarryBackList->NieuweRegel();
        c.NaamDochter = "Dochter " + std::to_string(i);
        c.FinrDochter = "823456791";
        c.BelastbaarDochter = 20000;
        c.VerliesDochter = 3000 + i;
        TCarryForwardFeRabRec& f = i < a.Lijsten.CarryForwardFeRabList->Count()
                                       ? a.Lijsten.CarryForwardFeRabList->GetRegel(i)
                                       : a.Lijsten.CarryForwardFeRabList->NieuweRegel();
        f.NaamDochter = "Dochter " + std::to_string(i);
        f.FinrDochter = "823456791";
        f.BeginBoekjaar = "01012020";
        f.EindeBoekjaar = "31122020";
        f.VerrekeningRente = 700 + i;
    }
}

void BM_RecalculationEmptyReturn(benchmark::State& state)
{
    MaakAangifte();
    HoofdvensterHandle() = [](int) {};
    for (auto _ : state) {
        HerberekenGeforceerd();
        benchmark::DoNotOptimize(Aangifte().BiljetArray[74]);
    }
    HoofdvensterHandle() = nullptr;
    VrijAangifte();
}
BENCHMARK(BM_RecalculationEmptyReturn)->Unit(benchmark::kMicrosecond);

void BM_RecalculationLargeReturn(benchmark::State& state)
{
    MaakAangifte();
    VulGroteAangifte(Aangifte());
    Lijsten lijsten;
    lijsten.Installeer();
    HoofdvensterHandle() = [](int) {};
    for (auto _ : state) {
        HerberekenGeforceerd();
        benchmark::DoNotOptimize(Aangifte().BiljetArray[74]);
    }
    state.counters["tax"] = static_cast<double>(Aangifte().BiljetArray[74]);
    HoofdvensterHandle() = nullptr;
    LijstRekenstappen() = TLijstRekenstappen();
    VrijAangifte();
}
BENCHMARK(BM_RecalculationLargeReturn)->Unit(benchmark::kMicrosecond);

// The large return with a fiscal unity of 100 subsidiaries whose totals the main window computes on message
// 2025, for the length of a run.
struct GroteEenheid {
    GroteEenheid()
    {
        MaakAangifte();
        VulGroteAangifte(Aangifte());
        lijsten.Installeer();
        winst = MaakWinstEenheid(100, grid);
        HoofdvensterHandle() = [this](int bericht) {
            if (bericht == kBerichtWinstNaarAangifte) winst->CalcAllSaldos();
        };
    }
    ~GroteEenheid()
    {
        HoofdvensterHandle() = nullptr;
        LijstRekenstappen() = TLijstRekenstappen();
        VrijAangifte();
    }
    Lijsten lijsten;
    BenchGrid grid;
    std::unique_ptr<THlvWinstData> winst;
};

void BM_RecalculationLargeReturnWithProfitUnityTotals(benchmark::State& state)
{
    GroteEenheid eenheid;
    for (auto _ : state) {
        HerberekenGeforceerd();
        benchmark::DoNotOptimize(Aangifte().BiljetArray[74]);
    }
}
BENCHMARK(BM_RecalculationLargeReturnWithProfitUnityTotals)->Unit(benchmark::kMicrosecond);

// A figure typed in one item of a row of one member, written back as the annual-accounts page does, and the
// recalculation that follows. Each call types another figure, in another member and row.
struct TypenInLid {
    explicit TypenInLid(THlvWinstData& winst) : winst(winst) {}
    void operator()()
    {
        ++teller;
        TLWinstPackage& lid = *winst.GivePackage(teller % winst.SlaveCount());
        TLRowData& rij = *lid.GetRowData((teller * 7) % lid.Count());
        kopie.CopyItems(rij);
        kopie.GetItem(0)->Commerc = 1000 + teller;
        rij.CopyItems(kopie);
        rij.UpdateCache();
        WinstGemarkeerdGewijzigd();
        HerberekenGeforceerd();
    }
    THlvWinstData& winst;
    TWinstItemList kopie;
    int teller = 0;
};

// A figure typed in an ordinary field of the fiscal unity's return (bound to the return's own values, not to
// profit data), written as the screen binding writes it, and the recalculation that follows. Each call types
// another figure.
struct TypenInAangifte {
    void operator()()
    {
        ++teller;
        long double& veld = Aangifte().BiljetArray[kVeld];
        veld = 5000 + teller % 1000;
        GebondenWaardeGeschreven(&veld);
        HerberekenGeforceerd();
    }
    static constexpr int kVeld = 150;
    int teller = 0;
};

void BM_TypedFigureInProfitUnity(benchmark::State& state)
{
    GroteEenheid eenheid;
    TypenInLid typen(*eenheid.winst);
    for (auto _ : state) {
        typen();
        benchmark::DoNotOptimize(Aangifte().BiljetArray[74]);
    }
}
BENCHMARK(BM_TypedFigureInProfitUnity)->Unit(benchmark::kMicrosecond);

void BM_TypedReturnFieldInProfitUnity(benchmark::State& state)
{
    GroteEenheid eenheid;
    TypenInAangifte typen;
    for (auto _ : state) {
        typen();
        benchmark::DoNotOptimize(Aangifte().BiljetArray[74]);
    }
}
BENCHMARK(BM_TypedReturnFieldInProfitUnity)->Unit(benchmark::kMicrosecond);

// The whole page calculation of the annual accounts on such a return: the consolidated package's list totals,
// VAT debt, agriculture and profit reserve (a full reinvestment list of 99 rows), then the forced
// recalculation that ends every page calculation.
TLWinstPackage& PaginaPakket(GroteEenheid& eenheid)
{
    eenheid.winst->ActivateMaster();
    TLWinstPackage& pakket = *eenheid.winst->GetActivePackage();
    for (int i = 0; i < THerInvList::MaxRijen; ++i) {
        THerInvAfsc& rij = *pakket.HerInvList.NieuweRij();
        rij.Omsch = "Pand " + std::to_string(i);
        rij.BoekWinst = 1000 + i;
        rij.JaarVreemd = "2019";
    }
    return pakket;
}

void PaginaBerekening(TLWinstPackage& pakket)
{
    pakket.HerInvList.CalcTotalen();
    pakket.WillekList.CalcTotalen();
    pakket.BtwSpec.Bereken(0, 0);
    pakket.Landbouw.Bereken();
    pakket.CalcWinstReserve();
    HerberekenGeforceerd();
    benchmark::DoNotOptimize(Aangifte().BiljetArray[74]);
}

void BM_AnnualAccountsPageCalculation(benchmark::State& state)
{
    GroteEenheid eenheid;
    TLWinstPackage& pakket = PaginaPakket(eenheid);
    for (auto _ : state) PaginaBerekening(pakket);
}
BENCHMARK(BM_AnnualAccountsPageCalculation)->Unit(benchmark::kMicrosecond);

double Mediaan(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Microseconds per run of f, over n runs.
template <typename F>
double Meet(int n, F&& f)
{
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count() / n;
}

// The three cases in turns on one large return of a fiscal unity: without the main window's totals (the
// large return), with them, and the annual-accounts page calculation; medians of 21 turns.
void DrukVerhoudingen()
{
    GroteEenheid eenheid;
    TLWinstPackage& pakket = PaginaPakket(eenheid);
    const THoofdvensterHandle metTotalen = HoofdvensterHandle();
    const THoofdvensterHandle zonder = [](int) {};
    TypenInLid typen(*eenheid.winst);
    TypenInAangifte typenInAangifte;
    std::vector<double> groot, eenheidTijden, getypt, getyptInAangifte, pagina;
    for (int ronde = 0; ronde < 21; ++ronde) {
        HoofdvensterHandle() = zonder;
        groot.push_back(Meet(40, [] { HerberekenGeforceerd(); }));
        HoofdvensterHandle() = metTotalen;
        eenheidTijden.push_back(Meet(3, [] { HerberekenGeforceerd(); }));
        getypt.push_back(Meet(10, typen));
        getyptInAangifte.push_back(Meet(10, typenInAangifte));
        pagina.push_back(Meet(3, [&] { PaginaBerekening(pakket); }));
    }
    const double g = Mediaan(groot), e = Mediaan(eenheidTijden), t = Mediaan(getypt), p = Mediaan(pagina);
    const double a = Mediaan(getyptInAangifte);
    std::printf("large return %.0f us; with the fiscal unity's profit totals %.0f us, ratio %.1f; "
                "annual-accounts page calculation %.0f us, ratio %.1f\n",
                g, e, e / g, p, p / g);
    std::printf("a figure typed in a member of the fiscal unity and the recalculation %.0f us, ratio %.1f "
                "(target <= 12)\n",
                t, t / g);
    std::printf("a figure typed in an ordinary field of the fiscal unity's return and the recalculation %.0f us, "
                "ratio %.1f (target <= 12)\n",
                a, a / g);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    DrukVerhoudingen();
    benchmark::Shutdown();
    return 0;
}
