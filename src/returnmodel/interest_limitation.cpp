/*
 * Computes how much net interest is not deductible this year, how much carried-forward interest
 * can still be used, and the addition under the banks' capital rule. Everything passes through
 * numbered cells of VpArray, so the statements must stay in an order where each cell is set before
 * it is read. ControleerRenteFeLijst runs midway, as it compares its rows with V[319].
 */
#include "returnmodel/interest_limitation.h"

#include "foundation/float_routines.h"
#include "returnmodel/book_year.h"
#include "returnmodel/double_precision_helpers.h"
#include "returnmodel/loss_lists.h"
#include "returnmodel/loss_set_off.h"

#include <cmath>

namespace halvorin {

using dubbel::Kleinste;
using dubbel::Positief;

void BerekenRenteaftrekbeperking(TAangifteData& a)
{
    auto& V = a.VpArray;
    const auto& B = a.BiljetArray;
    const bool wisseling = a.JaNee[30] == "j";

    V[261] = V[156] + V[157] + V[158];
    V[272] = V[261] - V[264] - V[366];
    V[262] = Positief(V[124] + V[126] + V[128] + V[127]);
    V[273] = V[262] - V[265];
    V[268] = B[147];
    V[269] = B[148];
    V[267] = Positief(V[365] - V[366]);
    V[274] = Positief(V[272] - V[273] + V[365] - V[268] - V[269] - V[259] - V[260]);
    V[263] = a.GwwArray[21];
    V[276] = B[31];
    V[275] = Positief(V[276] + V[263] + V[277] + V[274] + V[366] - V[365]);
    // Lifts a fraction to the next whole amount: 1001 gives 300.3 + 0.9999, cut to 301, while 1000
    // stays 300.
    V[278] = std::trunc(V[275] * 0.3L + 0.9999L);
    V[279] = OmrekenenNaarValuta(a, 1000000);
    V[315] = RMax(static_cast<double>(V[279]), static_cast<double>(V[278]));
    V[316] = Positief(V[274] - V[315]);

    // Capitalised interest goes first in the non-deductible part.
    V[363] = Positief(V[274] - V[267]);
    // With V[363] at 700, V[267] at 1200 and an excess V[316] of 900, V[361] takes 700 and V[362]
    // the remaining 200.
    V[361] = Kleinste(V[363], V[316]);
    V[364] = Positief(V[316] - V[361]);
    V[362] = Kleinste(V[267], V[364]);
    V[368] = 0;
    if (V[362] > 0 && V[365] > 0) V[368] = std::trunc(Kleinste(V[362] / V[365], 1) * V[367] + 0.99L);

    V[371] = 0;
    V[372] = 0;
    V[373] = V[316];
    if (wisseling) {
        // After a change, V[369] and V[370] replace the computed excess. Both count in V[328], but
        // only V[370] goes on to the carry-forward in V[331].
        V[371] = Positief(V[369]);
        V[372] = Positief(V[370]);
        V[373] = V[372];
    }

    // Interest carried forward from earlier years, within the room left under the limit.
    V[317] = Positief(V[315] - V[274]);
    V[318] = Positief(V[318]);
    V[312] = Positief(V[312]);
    if (!wisseling) {
        // A balance of 500 with room for 300 uses 300 and leaves 200.
        V[319] = Kleinste(V[318], V[317]);
        V[327] = V[318] - V[319];
    } else {
        V[319] = Kleinste(V[318], V[312]);
        V[327] = 0;
    }
    V[331] = V[327] + V[373];
    ControleerRenteFeLijst(a);

    // Minimum-capital rule of banks: the leverage ratio counts up to 9.
    V[207] = Positief(V[207]);
    V[208] = Kleinste(9, Positief(V[208]));
    for (int i : {210, 205, 206, 211}) V[i] = 0;
    if (a.JaNee[29] == "j") {
        // As V[208] is at most 9, the divisor V[206] is at least 91. A ratio of 4 gives 5 / 96, so
        // V[207] of 10000 yields 520.
        V[205] = 9 - V[208];
        V[206] = 100 - V[208];
        V[211] = V[205] / V[206];
        V[209] = std::trunc(V[207] * V[211]);
        V[210] = Positief(V[209] - V[373] - V[371]);
    }
    V[328] = V[373] + V[371] - V[319] + V[210];
}

void ControleerRenteFeLijst(TAangifteData& a)
{
    auto& V = a.VpArray;
    for (int i : {251, 252, 254, 255}) V[i] = 0;
    TCarryForwardFeRabList& lijst = *a.Lijsten.CarryForwardFeRabList;
    for (int i = 0; i < lijst.Count(); ++i) {
        TCarryForwardFeRabRec& r = lijst.GetRegel(i);
        r.FoutFinummer = 0;
        r.FoutBoekjaar = 0;
        r.Vraagteken.clear();
        r.VerrekeningRente = Positief(r.VerrekeningRente);
        // Rows without set-off interest are not checked and keep cleared error marks.
        if (r.VerrekeningRente > 0) {
            r.FoutFinummer = ControleerFinummer(r.FinrDochter, 9, r.Vraagteken);
            if (r.BeginBoekjaar.empty() || r.EindeBoekjaar.empty() ||
                PeriodeOngeldig(r.BeginBoekjaar, r.EindeBoekjaar))
                r.FoutBoekjaar = 1;
        }
        V[251] += r.VerrekeningRente;
        V[252] += r.FoutFinummer;
        V[254] += r.FoutBoekjaar;
    }
    V[255] = V[319] - V[251];
    // Clears only the totals; the rows keep their marks.
    if (a.JaNee[13] != "j") {
        for (int i : {251, 252, 254, 255}) V[i] = 0;
    }
}

} // namespace halvorin
