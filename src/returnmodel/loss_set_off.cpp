/*
 * Works out how much of earlier losses and of this year's loss is set off, row by row, and leaves
 * the totals in numbered elements of VpArray. Both steps first reset the row markers and the
 * totals they add to, so a repeated run counts nothing twice. The room for the company's own
 * losses depends on the subsidiaries' total and is therefore found after it. The carry-back first
 * fills in the figures without subsidiaries and replaces them when a fiscal unity has an amount to
 * carry back.
 */
#include "returnmodel/loss_set_off.h"

#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/float_routines.h"
#include "returnmodel/eleven_test.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/loss_lists.h"

#include <algorithm>

namespace halvorin {

namespace {

// The book-year marker of a loss row: 1 when a date is missing, -1 when the period cannot be set off,
// otherwise as it was (0).
void ControleerPeriode(const std::string& begin, const std::string& einde, std::int32_t& fout)
{
    // Missing dates are sorted out first, so PeriodeOngeldig is called with two filled texts only.
    if (begin.empty() || einde.empty()) {
        fout = 1;
    } else if (PeriodeOngeldig(begin, einde)) {
        fout = -1;
    }
}

} // namespace

bool PeriodeOngeldig(const std::string& begin, const std::string& einde)
{
    if (DatumTekstEerder(einde, begin)) return true;
    int beginJaar = 0, eindJaar = 0, maand = 0, dag = 0;
    DatumNaarDagMaandJaar(begin, beginJaar, maand, dag);
    DatumNaarDagMaandJaar(einde, eindJaar, maand, dag);
    // Only the years count here: 2018 to 2020 differs by 2 and passes, 2018 to 2021 differs by 3
    // and does not.
    return eindJaar - beginJaar > 2 || eindJaar > 2022 || beginJaar < 2011;
}

std::int32_t ControleerFinummer(std::string& finummer, std::size_t capaciteit, std::string& vraagteken)
{
    finummer = FiscaalNummerNegenCijfers(finummer);
    if (finummer.size() > capaciteit) finummer.resize(capaciteit);
    const bool goed = RSINOk(finummer);
    // An empty number gives result 1 without a question mark. The text is not cleared here;
    // callers do that beforehand.
    if (!finummer.empty() && !goed) vraagteken = " ? ";
    return finummer.empty() || !goed ? 1 : 0;
}

void BerekenVerliesverrekening(TAangifteData& a)
{
    auto& V = a.VpArray;
    auto& B = a.BiljetArray;
    for (int i : {186, 182, 193, 195, 197}) V[i] = 0;

    TCFDochterList& dochters = *a.Lijsten.CFDochterList;
    for (int i = 0; i < dochters.Count(); ++i) {
        TCFDochterRec& r = dochters.GetRegel(i);
        r.FoutFinummer = 0;
        r.FoutBoekjaar = 0;
        r.Vraagteken.clear();
        r.Verrekening = PositivePartR(static_cast<double>(r.Verrekening));
        r.Resteert = PositivePartR(static_cast<double>(r.Resteert));
        // Rows without an amount are not checked and keep marker 0.
        if (r.Verrekening > 0) {
            r.FoutFinummer = ControleerFinummer(r.FinrDochter, 40, r.Vraagteken);
            ControleerPeriode(r.Boekjaarbegin, r.boekjaareind, r.FoutBoekjaar);
        }
        V[186] += r.Verrekening;
        V[182] += r.Resteert;
        V[193] += r.FoutFinummer;
        // One marker feeds two counters: 1 adds one to V[197], -1 adds one to V[195], and 0 adds
        // to neither.
        V[197] += std::max(r.FoutBoekjaar, 0);
        V[195] += std::max(-r.FoutBoekjaar, 0);
    }
    // Subsidiaries' losses count only in a fiscal unity; the rows keep their markers all the same.
    if (a.JaNee[13] != "j") V[186] = 0;

    B[32] = PositivePartR(static_cast<double>(B[32]));
    // This must follow the clearing of V[186], or subsidiaries' losses would take up room outside
    // a fiscal unity. With 1000 in B[55], 200 in V[186] and 100 in B[32] the room is 700.
    long double ruimte = PositivePartR(static_cast<double>(B[55] - V[186] - B[32]));
    V[187] = ruimte;
    for (int i : {188, 189, 190, 196, 198}) V[i] = 0;

    TCFMoederList& eigen = *a.Lijsten.CFMoederList;
    for (int i = 0; i < eigen.Count(); ++i) {
        TCFMoederRec& r = eigen.GetRegel(i);
        r.FoutBoekjaar = 0;
        r.VerliesDochter = PositivePartR(static_cast<double>(r.VerliesDochter));
        // Losses use up the room in list order. With room 700 and losses of 500 and 400, the first
        // row sets off 500, the second 200 with 200 left in Resteert.
        const long double verrekend = RMin(static_cast<double>(ruimte), static_cast<double>(r.VerliesDochter));
        r.Verrekening = verrekend;
        r.Resteert = r.VerliesDochter - verrekend;
        V[188] += r.VerliesDochter;
        V[189] += verrekend;
        V[190] += r.Resteert;
        if (verrekend > 0) ControleerPeriode(r.Boekjaarbegin, r.boekjaareind, r.FoutBoekjaar);
        V[198] += std::max(r.FoutBoekjaar, 0);
        V[196] += std::max(-r.FoutBoekjaar, 0);
        ruimte -= verrekend;
    }
    eigen.Finummer = a.Strings[4];
    eigen.Bedrijfsnaam = a.Strings[1];
    eigen.FinummerGeldig = RSINOk(a.Strings[4]) ? 1 : 0;

    V[191] = V[186] + V[189];
    V[192] = V[186] + V[188];
}

void BerekenCarryBack(TAangifteData& a)
{
    auto& V = a.VpArray;
    V[113] = V[181];
    // A positive V[115] replaces the amount from V[181], a negative one sets it to 0, and zero
    // leaves it as it is.
    if (V[115] > 0) V[113] = V[115];
    if (V[115] < 0) V[113] = 0;

    const long double terug = RMin(static_cast<double>(V[184]), static_cast<double>(V[113]));
    V[214] = terug;
    V[241] = V[181] - terug;
    V[215] = terug;
    V[244] = V[184] - terug;
    V[200] = V[184];
    V[201] = V[244];
    V[203] = terug;
    for (int i : {185, 194, 199, 202}) V[i] = 0;

    TCarryBackList& lijst = *a.Lijsten.CarryBackList;
    for (int i = 0; i < lijst.Count(); ++i) {
        TCarryBackRec& r = lijst.GetRegel(i);
        r.FoutFinummer = 0;
        r.Vraagteken.clear();
        r.VerliesDochter = PositivePartR(static_cast<double>(r.VerliesDochter));
        r.BelastbaarDochter = PositivePartR(static_cast<double>(r.BelastbaarDochter));
        // A row cannot carry back more than its own taxable amount.
        r.VerliesDochter = RMin(static_cast<double>(r.BelastbaarDochter), static_cast<double>(r.VerliesDochter));
        if (r.VerliesDochter > 0) r.FoutFinummer = ControleerFinummer(r.FinrDochter, 40, r.Vraagteken);
        V[185] += r.VerliesDochter;
        V[199] += r.BelastbaarDochter;
        V[194] += r.FoutFinummer;
    }
    const bool fiscaleEenheid = a.JaNee[13] == "j";
    if (!fiscaleEenheid) {
        V[185] = 0;
        V[194] = 0;
    }
    V[177] = RMin(static_cast<double>(V[113]), static_cast<double>(V[185]));

    TCarryBackRec& eigen = lijst.EigenRegel;
    // The company gets what the subsidiaries leave: with V[113] 1000, V[177] 300 and V[184] 800 it
    // takes 700.
    eigen.VerliesDochter = RMin(static_cast<double>(V[184]), PositivePartR(static_cast<double>(V[113] - V[177])));
    eigen.FinrDochter = a.Strings[4];
    eigen.NaamDochter = a.Strings[1];

    if (!fiscaleEenheid || V[177] <= 0) return;
    // In that example the total becomes 1000, V[215] 700 and V[244] 100.
    const long double totaal = eigen.VerliesDochter + V[177];
    V[214] = totaal;
    V[241] = V[181] - totaal;
    V[215] = eigen.VerliesDochter;
    V[244] = V[184] - V[215];
    V[202] = PositivePartR(static_cast<double>(V[199] - V[177]));
    V[200] = V[184] + V[199];
    V[201] = V[244] + V[202];
    V[203] = V[215] + V[177];
}

} // namespace halvorin
