/*
 * Works from the change in equity to the taxable amount by a chain of running subtotals, each held
 * in its own slot of BiljetArray. BerekenBelastbaarBedrag is one straight pass: list hooks supply
 * totals, and V[328] and V[191] are read right after the calls for the interest limitation and the
 * loss set-off. Moving a statement therefore changes which subtotal it sees. The result is also
 * stored in G[49], from which the tax calculation derives its reliefs.
 */
#include "returnmodel/taxable_amount.h"

#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "returnmodel/book_year.h"
#include "returnmodel/double_precision_helpers.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/interest_limitation.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/loss_set_off.h"

#include <cmath>

namespace halvorin {

using dubbel::Kleinste;
using dubbel::Positief;

void BerekenBelastbaarBedrag(TAangifteData& a)
{
    auto& B = a.BiljetArray;
    auto& V = a.VpArray;
    auto& G = a.GwwArray;
    auto& JN = a.JaNee;
    TLijstRekenstappen& lijsten = LijstRekenstappen();

    BepaalOmrekenfactor(a);

    // Equity comparison.
    B[1] = G[10];
    B[3] = a.GwwVjArray[10];
    B[5] = B[3] + B[4];
    B[24] = B[1] + B[2];
    B[6] = B[24] - B[5];
    B[7] = G[39];
    B[276] = B[6] + B[7];
    G[29] = G[24] - B[276];
    B[8] = B[276];
    // The outcome of the comparison stays in B[276], which G[29] has already used; for this pair
    // of answers B[8], the start of the profit below, takes B[275] instead.
    if (JN[149] == "j" && JN[150] == "n") B[8] = B[275];

    B[16] = B[11] + B[13] + B[12] + B[15] + B[23];
    B[26] = lijst::Bedrag(lijsten.BoeteTotaalWaarde, a);
    B[27] = lijst::Bedrag(lijsten.NietAfTotaalWaarde, a);
    B[20] = B[26] + B[27];
    B[164] = V[324];
    B[168] = B[177] - V[314];
    if (IsJa(JN[138])) {
        // Test values entered in place of the investment deductions.
        B[161] = B[178];
        B[162] = B[179];
        B[163] = B[180];
        B[166] = B[181];
    } else {
        B[161] = V[322];
        B[162] = V[323];
        B[163] = V[335];
        B[166] = V[320];
    }
    B[165] = B[161] + B[162] + B[163] + B[164];
    B[167] = B[165] - B[166];
    B[28] = B[22] + B[25];
    B[41] = B[8] - B[16] + B[20] - B[22] - B[25] - B[167] - B[168] + B[40];
    B[42] = B[41] + B[219];
    B[155] = B[147] + B[148];
    B[284] = B[281] + B[282] - B[283];
    B[158] = B[155] + B[284];

    // Participation exemption.
    const TDeelnemingTotalen deelnemingen = lijst::Waarde(lijsten.DeelnemingTotalen, a);
    B[47] = deelnemingen.TotaalVoordelen;
    B[48] = deelnemingen.TotaalVoordelenLaagbelast;
    B[50] = deelnemingen.TotaalLiquidatieverlies;
    B[53] = deelnemingen.TotaalBrutering;
    B[21] = B[47] - B[48] - B[49] + B[50] - B[51] - B[52] - B[53] - B[54];

    B[197] = B[42] + B[155] + B[284];
    // B[188] and B[189] still hold the previous run's values here.
    B[173] = B[197] - B[21] - B[188] + B[189];
    lijst::Stap(lijsten.BerekenInnovatiebox, a);
    B[159] = B[197] - B[200];
    B[30] = B[159] - B[21];

    // Object exemption, low-taxed and controlled foreign entities.
    B[188] = lijst::Bedrag(lijsten.ObjVrijBerekenTotaal, a);
    lijst::Stap(lijsten.BuitLaagBereken, a);
    const long double laagbelast = lijst::Waarde(lijsten.BuitLaagTotalen, a).TotWinstEuroFuntValLaagBelWinst;
    B[189] = 0;
    B[190] = 0;
    if (laagbelast < 0) {
        B[190] = laagbelast;
        B[189] = VerliesBrutering(0.05, laagbelast);
    }
    const long double controlled = lijst::Waarde(lijsten.BuitControlledTotalen, a).TOTSaldoVoordelenControlled;
    B[191] = B[189] + controlled - B[188];
    B[31] = B[30] - B[188] + B[189] + controlled;

    BerekenRenteaftrekbeperking(a);
    B[58] = B[31] + V[328];

    // Gifts: deductible up to half the profit (at most 100,000 euros); cultural gifts count half again
    // (at most 2,500 euros more).
    B[185] = B[182] + B[183];
    // Adding 0.9999 rounds the half up: a profit of 10,001 gives 5000.5 and so a room of 5001, and
    // gifts of 6000 are then cut to 5001 in B[186]. A loss leaves no room, because Positief makes
    // it 0.
    B[187] = Kleinste(std::trunc(Positief(B[58]) * 0.5L + 0.9999L), OmrekenenNaarValuta(a, 100000));
    B[186] = RMax(0, RMin(static_cast<double>(B[185]), static_cast<double>(B[187])));
    B[184] = Kleinste(std::trunc(Positief(B[182]) * 0.5L + 0.9999L), OmrekenenNaarValuta(a, 2500));
    B[60] = B[186] + B[184];
    B[252] = B[58] - B[60];

    // Change of interest.
    B[222] = B[252] + B[274];
    B[224] = 0;
    B[225] = 0;
    B[226] = 0;
    B[61] = B[222];
    // With "j" the profit is split into B[223] and the remainder B[224], and B[55] takes the first
    // part. "v" fills B[226] instead and is passed on to JN[144] as "j", while the tests below
    // keep using this copy of the answer.
    const std::string belangenwijziging = JN[143];
    if (belangenwijziging == "j") {
        B[224] = B[222] - B[223];
        B[225] = NegativePartR(static_cast<double>(B[223])) + NegativePartR(static_cast<double>(B[224]));
    }
    JN[144] = belangenwijziging;
    if (belangenwijziging == "v") {
        JN[144] = "j";
        B[226] = Positief(B[228]);
    }
    B[61] = B[222] + B[225] - B[226];
    B[55] = belangenwijziging != "j" ? Positief(B[61]) : Positief(B[223]);

    // Runs once B[61] and B[55] have their final values; V[191] is read after it as the set-off
    // for B[63]. V[181] likewise gets its value before BerekenCarryBack runs.
    BerekenVerliesverrekening(a);
    B[63] = V[191];
    // Holds B[170] between 0 and the set-off: 800 against a set-off of 500 becomes 500, and B[227]
    // is then 0.
    B[169] = RMax(0, RMin(static_cast<double>(B[170]), static_cast<double>(B[63])));
    B[227] = Positief(B[63] - B[169]);
    B[64] = B[61] - B[63];
    G[49] = B[64];
    V[181] = belangenwijziging != "j" ? NegativePartR(static_cast<double>(B[61])) : 0;
    BerekenCarryBack(a);
    B[232] = B[63] - B[225] + B[226] - B[274];
}

} // namespace halvorin
