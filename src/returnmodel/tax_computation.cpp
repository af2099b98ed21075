/*
 * Turns the taxable amount into the tax still to pay and splits each relief for double taxation
 * into a part set off now and a part left over. Data moves through the numbered slots of one
 * return record, aliased as B, G and V, so the order of statements decides which value is read.
 * BerekenVerschuldigdeBelasting sets the gross tax in B[45] first, then caps each relief by what
 * the earlier ones left, and ends with the levies. Work per row goes through the hooks of
 * LijstRekenstappen.
 */
#include "returnmodel/tax_computation.h"

#include "foundation/float_routines.h"
#include "returnmodel/book_year.h"
#include "returnmodel/double_precision_helpers.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/specification_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace halvorin {

using dubbel::Kleinste;
using dubbel::Positief;

namespace {

// Rows in the order of their amount's sort text, ascending; equal texts keep their list order.
template <typename Rij, typename Bedrag>
std::vector<Rij> GesorteerdOpBedrag(std::vector<Rij> rijen, Bedrag bedrag)
{
    // The keys are texts padded to one width, so 5 comes before 10, where a bare "10" would sort
    // before "5". The returned rows are copies whose pointers still lead to the same amounts, so
    // callers can write through them.
    std::vector<std::pair<std::string, Rij>> sleutels;
    for (const Rij& r : rijen) sleutels.emplace_back(BedragSorteerTekst(bedrag(r)), r);
    std::stable_sort(sleutels.begin(), sleutels.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Rij> uit;
    for (auto& s : sleutels) uit.push_back(s.second);
    return uit;
}

template <typename Rij>
std::vector<Rij> Geldige(const std::vector<Rij>& rijen)
{
    std::vector<Rij> uit;
    for (const Rij& r : rijen) {
        if (r.IsGeldig) uit.push_back(r);
    }
    return uit;
}

} // namespace

long double GrondslagOpVijf(long double bedrag)
{
    // The 0.1 lets an amount that falls just short of a multiple reach it: 1234.95 gives 1235,
    // while 1234 gives 1230.
    return std::trunc((bedrag + 0.1L) / 5) * 5;
}

std::int64_t AfrondBedrag(long double x)
{
    // This test and the two limits come before the cast, because casting a NaN, an infinity or a
    // number outside the 64-bit range is undefined.
    if (!std::isfinite(x)) return 0;
    const long double r = x >= 0 ? std::trunc(x + 0.001L) : std::trunc(x - 0.001L);
    constexpr long double kGrens = 9223372036854775807.0L;
    if (r >= kGrens) return std::numeric_limits<std::int64_t>::max();
    if (r <= -kGrens) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

long double PercentageVanBiljet(const TAangifteWaarden& a, int bedrag, int percentage)
{
    return static_cast<long double>(AfrondBedrag(a.BiljetArray[percentage] / 100 * a.BiljetArray[bedrag]));
}

long double EvenredigDeel(long double a, long double b, long double c)
{
    // Avoids a division by zero. With a = 1000, b = 400 and c = 100 the share is 0.25 and the
    // result 250; with c = 500 the share is held at 1 and the result is 1000.
    if (b <= 0) return 0;
    const long double deel = PositivePartR(RMin(static_cast<double>(c / b), 1));
    return std::trunc(Positief(a) * deel + 0.5L);
}

long double InvoerOfBerekend(long double a, long double invoer, long double berekend)
{
    // The cap a holds for both sources: (100, 150, 40) gives 100 and (100, 0, 40) gives 40. An
    // entered -5 counts as an entry and gives 0.
    return Kleinste(a, invoer != 0 ? Positief(invoer) : berekend);
}

long double InvoerOfWaarde(long double invoer, long double waarde)
{
    return invoer != 0 ? Positief(invoer) : waarde;
}

std::string BedragSorteerTekst(long double x)
{
    std::string tekst = SleutelBedrag(x);
    if (tekst.size() < 15) tekst.insert(0, 15 - tekst.size(), ' ');
    return tekst;
}

void BerekenVerschuldigdeBelasting(TAangifteData& a)
{
    auto& B = a.BiljetArray;
    auto& G = a.GwwArray;
    const auto& V = a.VpArray;

    ZetValutaTeksten(a);
    std::int32_t eerste = 0, laatste = 0, knip = 0, eind2022 = 0;
    BepaalBoekjaarDagen(a, eerste, laatste, knip, eind2022);
    const long double xDag = B[101], yDag = B[102], zDag = B[103];
    // The shares stay 0 when zDag is 0. A year of 400 days with xDag 100 and yDag 200 gives 0.25
    // and 0.5; the other 0.25 goes to the last share if the year runs past eind2022.
    long double deel2021 = 0, deel2022 = 0, deel2023 = 0;
    if (zDag > 0) {
        deel2021 = xDag / zDag;
        deel2022 = yDag / zDag;
        if (eind2022 < laatste) deel2023 = (zDag - (yDag + xDag)) / zDag;
    }

    BepaalOmrekenfactor(a);
    B[88] = 52;
    B[90] = 50;
    B[65] = RMax(static_cast<double>(B[64]), 0);
    B[59] = B[65];
    // In a functional currency the taxable amount is taxed in euros, rounded down to a multiple of 5.
    if (a.JaNee[70] == "j") B[59] = std::trunc((B[65] * B[151] + 0.5L) / 5) * 5;
    B[109] = Positief(B[59] - B[67]);
    B[73] = GrondslagOpVijf(B[109]);

    const double grondslag = static_cast<double>(B[73] + 0.01L);
    const long double t1 = Tarief2021(grondslag);
    const long double t2 = Tarief2022(grondslag);
    const long double t3 = Tarief2023(grondslag);
    // The first tariff stands alone unless the year runs past knip. With shares of 0.25, 0.5 and
    // 0.25 and tariffs of 1000, 1100 and 1300 the weighted tax is 250 + 550 + 325 = 1125.
    B[74] = std::trunc(t1 + 0.01L);
    if (knip < laatste) B[74] = std::trunc(deel2021 * t1 + deel2022 * t2 + deel2023 * t3);

    B[80] = PercentageVanBiljet(a, 67, 86);
    B[82] = PercentageVanBiljet(a, 69, 88);
    B[83] = PercentageVanBiljet(a, 70, 89);
    B[84] = PercentageVanBiljet(a, 71, 90);
    B[79] = B[74] + B[80];
    B[45] = B[79] + B[82] + B[83] + B[84];

    BerekenBuitenlandseOvergang(a);
    VerdeelBuitenlandseWinst(a);
    BerekenBronbelastingTotalen(a);
    BerekenBuitenlandseVerrekening(a);

    // The relief is cut to the tax that is left: with B[45] = 1000, B[94] = 700 and B[201] = 400,
    // B[203] becomes 300, B[202] keeps 100 and G[60] leaves 0 for the low-taxed entities.
    B[201] = Positief(B[201]);
    B[203] = Kleinste(Positief(B[45] - B[94]), B[201]);
    B[202] = B[201] - B[203];
    G[60] = Positief(B[45] - B[94] - B[203]);

    TLijstRekenstappen& lijsten = LijstRekenstappen();
    lijst::Stap(lijsten.BuitLaagBereken, a);
    const TBuitLaagTotalen laag = lijst::Waarde(lijsten.BuitLaagTotalen, a);
    G[135] = Positief(laag.TotWinstEuroFuntValLaagBelWinst - laag.TotNEglaagbelWinst);
    G[136] = OmrekenenNaarEuro(a, std::trunc(Positief(G[135]) * 0.05L + 0.999L)) + laag.TotVoortwLaagBelWinst;
    G[142] = OmrekenenNaarValuta(a, laag.TotVoortwLaagBelWinst);
    G[137] = EvenredigDeel(B[45], G[49], G[135]);
    G[138] = Kleinste(G[137], G[136]);
    G[141] = OmrekenenNaarEuro(a, laag.TotBuitenlLaagBelWinstBelasting) + laag.TotVoortwLaagBelWinst;
    G[140] = a.JaNee[75] != "j" ? G[138] : G[141];
    B[229] = G[140];
    B[231] = Kleinste(G[140], G[60]);
    B[230] = B[229] - B[231];
    // The three parts were capped in turn, so their sum stays within a non-negative B[45]. B[96]
    // must be ready before BerekenControlledVerrekening, which caps B[97] with it.
    B[204] = B[94] + B[203] + B[231];
    B[96] = B[45] - B[204];

    BerekenControlledVerrekening(a);

    B[92] = B[204] + B[97];
    B[95] = B[96] - B[97];
    B[105] = B[95];
    B[153] = B[95];
    // B[151] is the number of euros for one unit of the functional currency, so euros are divided
    // by it: 1000 euros at 0.8 is 1250. A zero rate leaves B[153] in euros.
    if (a.JaNee[70] == "j" && B[151] != 0) {
        B[153] = std::trunc(B[105] / B[151] + 0.5L);
        B[154] = std::trunc(V[300] * B[151] + 0.5L);
    }
    B[108] = B[106] + B[107];
    B[110] = B[105] - B[108];
    B[56] = 0;
    for (int i = 240; i <= 247; ++i) B[56] += B[i];
    G[71] = V[300] - B[153];
    a.VpArray[309] = B[153] - V[307];
    B[72] = B[45] - B[110];
    B[100] = B[108] + B[56];
    B[57] = B[110] - B[56];
}

void BerekenBuitenlandseOvergang(TAangifteData& a)
{
    TLijstRekenstappen& lijsten = LijstRekenstappen();
    lijst::Stap(lijsten.BuitOvergangBereken, a);
    lijst::Stap(lijsten.BuitenBelastBereken, a);
    lijst::Stap(lijsten.BuitLaagBereken, a);
    lijst::Bedrag(lijsten.ObjVrijBerekenTotaal, a);
    std::string& elders = a.JaNee[76];
    if (elders != "a" && elders != "b" && elders != "n") elders = "b";
    a.GwwArray[40] = 0;
    for (const TBuitOvergangRij& r : Geldige(lijst::Waarde(lijsten.BuitOvergangRijen, a))) {
        *r.Gestald = Positief(*r.Gestald);
        a.GwwArray[40] += *r.Gestald;
    }
}

void VerdeelBuitenlandseWinst(TAangifteData& a)
{
    auto& G = a.GwwArray;
    G[42] = 0;
    G[43] = 0;
    G[41] = OmrekenenNaarEuro(a, G[40]);
    G[50] = OmrekenenNaarEuro(a, G[49]);
    // The room goes to the smallest profit first. With rows of 300 and 100 and G[49] = 250, the
    // row of 100 is set off in full and the row of 300 for 150, so G[42] = 250 and G[43] = 150,
    // together G[40].
    long double ruimte = Kleinste(Positief(G[49]), G[40]);
    const auto rijen = GesorteerdOpBedrag(Geldige(lijst::Waarde(LijstRekenstappen().BuitOvergangRijen, a)),
                                          [](const TBuitOvergangRij& r) { return *r.Gestald; });
    for (const TBuitOvergangRij& r : rijen) {
        const long double verrekend = *r.Gestald > 0 ? Kleinste(ruimte, *r.Gestald) : 0;
        ruimte -= verrekend;
        *r.NStalling = *r.Gestald - verrekend;
        G[42] += verrekend;
        G[43] += *r.NStalling;
    }
}

void BerekenBronbelastingTotalen(TAangifteData& a)
{
    auto& B = a.BiljetArray;
    auto& G = a.GwwArray;
    TLijstRekenstappen& lijsten = LijstRekenstappen();
    B[75] = OmrekenenNaarValuta(a, B[45]);
    G[57] = 0;
    if (G[49] > 0) G[57] = Kleinste(B[75] / G[49], 1);
    lijst::Stap(lijsten.BuitenBelastBereken, a);

    // The three numbers are positions in GwwArray. They are set to 0 first, so that a second run
    // does not add to the sums of the first.
    auto totalen = [&](const auto& hook, int inkomen, int belasting, int totaal) {
        G[inkomen] = 0;
        G[belasting] = 0;
        G[totaal] = 0;
        for (const TBuitVerrekeningRij& r : Geldige(lijst::Waarde(hook, a))) {
            G[inkomen] += *r.SomWinstBuitDitJaar;
            G[belasting] += *r.BuitBelIngetikt + *r.OudeBelast;
            G[totaal] += *r.TotaleBelast;
        }
    };
    totalen(lijsten.BuitExInnovRijen, 51, 47, 48);
    totalen(lijsten.BuitInnovRijen, 64, 65, 66);
    G[36] = G[48] + G[66];
}

void BerekenBuitenlandseVerrekening(TAangifteData& a)
{
    auto& B = a.BiljetArray;
    auto& G = a.GwwArray;
    TLijstRekenstappen& lijsten = LijstRekenstappen();

    B[76] = EvenredigDeel(B[75], G[49], G[40]);
    B[216] = OmrekenenNaarEuro(a, B[76]);
    B[216] = InvoerOfBerekend(B[45], B[210], B[216]);

    // Withholding tax is creditable up to 25 % of the income, 7 % for royalties of the innovation box.
    G[67] = ProcentVan25(G[51]);
    G[52] = Kleinste(G[48], G[67]);
    G[144] = Positief(G[48] - G[52]);
    G[68] = ProcentVan7(G[64]);
    G[143] = Kleinste(G[66], G[68]);
    G[145] = Positief(G[66] - G[143]);
    G[54] = G[145] + G[144];
    G[53] = G[52] + G[143];
    G[63] = G[51] + G[64];
    G[59] = OmrekenenNaarEuro(a, G[53]);
    B[217] = InvoerOfWaarde(B[211], G[59]);
    B[93] = B[216] + B[217];
    B[94] = Kleinste(B[45], B[93]);
    B[98] = B[93] - B[94];
    G[56] = OmrekenenNaarValuta(a, B[98]);
    G[37] = G[56] + G[54];
    G[146] = G[36] - G[37];

    // What cannot be credited is carried forward over the rows, the largest tax first, innovation box first.
    long double rest = G[37];
    auto stallen = [&](const auto& hook) {
        auto rijen = GesorteerdOpBedrag(Geldige(lijst::Waarde(hook, a)),
                                        [](const TBuitVerrekeningRij& r) { return *r.TotaleBelast; });
        for (auto it = rijen.rbegin(); it != rijen.rend(); ++it) {
            *it->Stalling2 = 0;
            if (*it->TotaleBelast > 0) {
                *it->Stalling2 = Kleinste(rest, *it->TotaleBelast);
                rest -= *it->Stalling2;
            }
        }
    };
    stallen(lijsten.BuitInnovRijen);
    stallen(lijsten.BuitExInnovRijen);
}

void BerekenControlledVerrekening(TAangifteData& a)
{
    auto& B = a.BiljetArray;
    TLijstRekenstappen& lijsten = LijstRekenstappen();
    lijst::Stap(lijsten.BuitControlledBereken, a);
    B[212] = OmrekenenNaarEuro(a, lijst::Waarde(lijsten.BuitControlledTotalen, a).TotTeVerrekenenBeperkt);
    B[97] = Kleinste(B[96], B[212]);
    B[91] = B[212] - B[97];
}

} // namespace halvorin
