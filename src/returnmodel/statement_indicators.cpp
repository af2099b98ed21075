/*
 * Derives yes/no answers from the amounts of the return, and from both the difference amounts and
 * indicators of the statement. ZetSpecificatieVlaggen belongs before BerekenOpgaaf, which reads
 * answers 17, 18 and 23 for G[93]. Within BerekenOpgaaf the differences come first, because later
 * indicators test them.
 */
#include "returnmodel/statement_indicators.h"

#include "foundation/str_types.h"
#include "returnmodel/annual_account_totals.h"
#include "returnmodel/list_calculation_hooks.h"

namespace halvorin {

namespace {

// A number rather than a bool, so that flags can be added up, as in G[97] and G[98].
long double Vlag(bool voorwaarde)
{
    return voorwaarde ? 1 : 0;
}

} // namespace

void ZetSpecificatieVlaggen(TAangifteData& a)
{
    auto& JN = a.JaNee;
    // Cleared first, so that an answer does not stay "j" once its condition no longer holds.
    // Answers 24 and 18 are only cleared here.
    for (int j : {17, 23, 24, 18, 2, 122}) JN[j].clear();
    if (JN[146] != "j" && JN[146] != "n") JN[146].clear();
    const auto& IT = a.InvestTotal;
    if (a.VpArray[324] != 0 || IT[3][10] + IT[3][14] > 0) JN[17] = "j";
    if (a.VpArray[390] != 0) JN[23] = "j";
    if (lijst::Waarde(LijstRekenstappen().ModelBIsVanToepassing, a)) JN[2] = "j";
    if (a.GwwArray[131] != 0) JN[122] = "j";
}

void BerekenOpgaaf(TAangifteData& a)
{
    auto& V = a.VpArray;
    auto& VJ = a.VpVjArray;
    auto& G = a.GwwArray;
    auto& GJ = a.GwwVjArray;
    auto& B = a.BiljetArray;
    auto& JN = a.JaNee;
    const TDeelnemingTotalen deelnemingen = lijst::Waarde(LijstRekenstappen().DeelnemingTotalen, a);

    V[341] = V[135] - V[162];
    V[359] = V[14] + V[15] + V[19];
    // With V[359] = 125, G[107] = 25 and a balance of 90 the difference is 10. G[107] to G[112]
    // are inputs that this function does not set.
    G[77] = V[359] - G[107] - deelnemingen.Balans;
    V[176] = V[129] + V[130] - (V[163] + V[164]);
    G[101] = deelnemingen.TotaalVoordelen;
    G[78] = V[176] - G[108] - G[101];
    G[104] = V[18] + V[28];
    G[103] = V[55] + V[63];
    G[106] = V[126];
    G[105] = V[157];
    G[113] = G[104] - deelnemingen.Vordering - V[388] - G[109];
    G[114] = G[103] - deelnemingen.Schuld - V[389] - G[110];
    G[116] = G[106] - deelnemingen.NominOntvangenRente - V[395] - G[112];
    G[115] = G[105] - deelnemingen.OpgeofBetaaldeRente - V[396] - G[111];
    G[75] = V[36] - V[394];
    G[70] = VJ[36] - V[400];
    TelMemoRegels(a);
    JN[26] = "n";
    ZetJaNeeNaarMemo(a, 25, 88);

    const bool modelB = lijst::Waarde(LijstRekenstappen().ModelBIsVanToepassing, a);
    G[81] = Vlag(!a.Strings[1].empty());
    G[82] = Vlag(JaNeeBeantwoord(a, 61, 62) || JaNeeBeantwoord(a, 66, 68) || JaNeeBeantwoord(a, 100, 110));
    // G[97] still holds the previous run's count here.
    G[93] = Vlag(JaNeeBeantwoord(a, 17, 18) || JaNeeBeantwoord(a, 20, 23) || G[97] != 0 || modelB);
    G[83] = Vlag(G[14] + G[15] - SomVpVjArrayLijst(a, ReserveIndices()) != 0);
    G[84] = Vlag(GJ[14] + GJ[15] != 0);
    G[85] = Vlag(G[24] != 0);
    G[86] = Vlag(GJ[24] != 0);
    // A negative sum gives 0 here, unlike the tests for "not 0" around it.
    G[87] = Vlag(V[214] + V[191] > 0);
    G[89] = Vlag(G[39] != 0);
    G[90] = Vlag(B[2] + B[4] + B[61] - B[8] != 0);
    G[91] = Vlag(B[69] + B[108] != 0);
    bool schatting = false;
    // Tested one by one, so amounts of opposite sign cannot cancel out as they can in a sum.
    for (int i = 111; i <= 145; ++i) schatting = schatting || B[i] != 0;
    G[92] = Vlag(schatting);
    G[95] = Vlag(IsJa(JN[89]));
    G[96] = Vlag(V[390] != 0);
    // Must be set before G[97], which reads it.
    G[94] = Vlag(G[47] + G[65] != 0 || JN[73] == "j" || JN[27] == "j");
    // A count from 0 to 3, not a 0/1 flag; the four amounts together add at most 1.
    G[97] = Vlag(G[40] + G[94] + G[135] + G[141] != 0) + Vlag(!a.Lijsten.ObjVrij->IsLeeg()) +
            Vlag(!a.Lijsten.BuitControlled->IsLeeg());
    bool bijlage = false;
    for (int rij = 1; rij <= kMemoRijen && !bijlage; ++rij) bijlage = GridRegelGevuld(a, 0, rij);
    G[98] = Vlag(bijlage) + Vlag(IsJa(JN[4])) + Vlag(IsJa(JN[5])) + G[132];
    G[99] = Vlag(G[27] + GJ[27] + G[29] + G[71] != 0);
    // The differences keep their sign: G[77] = 5 and G[78] = -5 with the others 0 give 0.
    G[100] = Vlag(G[70] + G[75] + G[77] + G[78] + 2 * G[113] + 2 * G[114] + G[115] + G[116] != 0);
    // Done last: raising G[94] earlier could also raise the first flag in G[97]. G[94] can become
    // 2 here.
    if (JN[149] == "j" && JN[78] == "j") {
        G[97] += 1;
        G[94] += 1;
    }
}

bool JaNeeBeantwoord(const TAangifteWaarden& a, int eerste, int laatste)
{
    for (int j = eerste; j <= laatste; ++j) {
        // An "n" counts as an answer too.
        if (!a.JaNee[j].empty()) return true;
    }
    return false;
}

void ZetJaNeeNaarMemo(TAangifteWaarden& a, int rij, int j)
{
    a.JaNee[j] = a.MemoRegelAantal(0, rij) != 0 ? "j" : "";
}

int MemoRegelsInRijen(const TAangifteWaarden& a, const std::vector<int>& rijen, int& aantal)
{
    int som = 0;
    // The caller's earlier value is discarded. Rows with 3, 0 and 2 lines return 5 and set this to
    // 2.
    aantal = 0;
    for (int rij : rijen) {
        const int regels = a.MemoRegelAantal(0, rij);
        som += regels;
        if (regels != 0) ++aantal;
    }
    return som;
}

std::string BelastingplichtTekst(bool buitenlands, bool engels)
{
    if (engels) return buitenlands ? "Foreign tax payers" : "Resident tax payers";
    return buitenlands ? "Buitenlandse belastingplichtigen" : "Binnenlandse belastingplichtigen";
}

bool IsBuitenlandsBelastingplichtig(const TAangifteWaarden& a)
{
    // An empty answer gives false, just as "n" does.
    return a.JaNee[149] == "j";
}

} // namespace halvorin
