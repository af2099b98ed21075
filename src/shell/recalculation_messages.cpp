/*
 * Gives the profit data its fixed row numbers and keys, and copies calculated figures from it into
 * the arrays of the return. WMCalcComponent refreshes the row cache, sets the fiscal-unity and
 * reserve answers, totals the reserve movements, runs the reserve calculation and then copies row
 * values into cells. WMCalcBelastingDataKopie does the same for balances, guided by the table in
 * SaldoCellen. Both open a TConsolidatieRonde before asking for package -1, and both leave the
 * cells that depend on that package alone when it is null.
 */
#include "shell/recalculation_messages.h"

#include "profit/winst_data.h"
#include "returnmodel/return_data.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

namespace halvorin {

namespace {

// The reserve rows whose additions and withdrawals make the return's reserve movements.
constexpr int kReserveRijen[] = {90, 91, 92, 93, 96, 97, 98, 99};

// Named cells of the return.
constexpr int JN_FiscaleEenheid = 13;
constexpr int JN_Art15vpb_Base = 100;
constexpr int JN_Art15vpb_8 = 108;
constexpr int JN_WilAfschrijv = 135;
constexpr int JN_HerInv = 137;
constexpr int JN_AnyReserve = 140;
constexpr int B_totToe = 9;
constexpr int B_totONt = 10;
constexpr int B_SalTO = 40;
constexpr int V_35a2 = 308;
constexpr int V_AantalDochters = 354;
constexpr int V_CorrVoordVPB = 411;
constexpr int V_CorrSchuldVPB = 412;
constexpr int S_Bedrijfsnaam = 1;
constexpr int S_fiscnr = 4;

// The row's key as a whole number; false for any other key.
bool SleutelAlsGetal(const std::string& sleutel, int& getal)
{
    // At most nine digits, so the largest value, 999999999, fits an int and stoi cannot throw.
    if (sleutel.empty() || sleutel.size() > 9 ||
        !std::all_of(sleutel.begin(), sleutel.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return false;
    getal = std::stoi(sleutel);
    return true;
}

} // namespace

void ZetWinstStructuur(THlvWinstData& winst)
{
    winst.WinstResRij = 39;
    winst.CommResRij1 = 116;
    winst.CommResRij2 = 117;
    winst.KapitaalRij = 36;
    winst.InfKapitaalRij = 37;
    winst.AgioRij = 38;
    winst.HerinvResRij = 96;
    // The same eight rows as kReserveRijen, which WMCalcComponent adds up; change both lists
    // together.
    winst.ReserveRijen = {90, 91, 92, 93, 96, 97, 98, 99};
    winst.StructInfo = true;
    winst.SetLandbouwRijen({440, 420, 421, 422, 423, 424, 425, 426, 427, 430, 435, 436, 437});
    THlvWinstData::SetVersion(2022001);
}

void ZetWinstRijSleutels(THlvWinstData& winst)
{
    winst.WinstReserveIndex = "39";
    winst.VerrekenIdx1 = "31";
    winst.VerrekenIdx2 = "56";
    winst.BtwVorderingIdx = "25";
    winst.BtwSchuldIdx = "59";
}

void WMCalcComponent(THlvWinstData& winst, TAangifteWaarden& a)
{
    // The rows' figures are computed once for the cache, the reserve calculation and the cells below.
    TConsolidatieRonde ronde;
    TLWinstPackage* geconsolideerd = winst.GivePackage(-1);

    // The cached values of every row of every package, under the return's fiscal number.
    winst.FiscNum = a.Strings[S_fiscnr];
    if (winst.GetActivePackage() != nullptr)
        winst.UpdateRowCache();

    const bool fiscaleEenheid = winst.IsFiscaleEenheid();
    // Starts at "n"; the reserve loop below turns it to "j" for a row with data or a movement.
    a.JaNee[JN_AnyReserve] = "n";
    a.JaNee[JN_Art15vpb_Base] = fiscaleEenheid ? "j" : "n";
    a.JaNee[JN_FiscaleEenheid] = fiscaleEenheid ? "j" : "n";

    // Cleared first, so a unity with a single member in an earlier run does not leave it set.
    winst.EenLidFE = false;
    if (fiscaleEenheid) {
        if (TLWinstSlave* moeder = winst.GetSlave(0))
            moeder->FiscNum = a.Strings[S_fiscnr];
        const std::string& art15 = a.JaNee[JN_Art15vpb_8];
        // The test for an empty answer precedes art15[0], so an unanswered question leaves
        // EenLidFE false.
        if (winst.SlaveCount() == 1 && !art15.empty() && (art15[0] == 'j' || art15[0] == 'J'))
            winst.EenLidFE = true;
    }

    a.BiljetArray[B_totToe] = 0;
    a.BiljetArray[B_totONt] = 0;
    if (geconsolideerd != nullptr) {
        for (int nummer : kReserveRijen) {
            const TLRowData* rij = geconsolideerd->GetRowDataByNr(nummer);
            if (rij == nullptr)
                continue;
            a.BiljetArray[B_totToe] += rij->GetToevoeg();
            a.BiljetArray[B_totONt] += rij->GetOnttrek();
            if (rij->HasData() || rij->GetToevoeg() != 0 || rij->GetOnttrek() != 0)
                a.JaNee[JN_AnyReserve] = "j";
        }
    }
    // Withdrawals minus additions: additions of 100 and 50 with a withdrawal of 30 give 30 - 150 =
    // -120.
    a.BiljetArray[B_SalTO] = a.BiljetArray[B_totONt] - a.BiljetArray[B_totToe];

    winst.Bedrijfsnaam = a.Strings[S_Bedrijfsnaam];
    winst.FiscNum = a.Strings[S_fiscnr];
    winst.CalcWinstReserve(a.VpArray[V_35a2]);

    // The parent is itself slave 0, so three slaves count as two subsidiaries; max keeps the
    // result at 0 when there are no slaves.
    a.VpArray[V_AantalDochters] = static_cast<long double>(std::max(0, winst.SlaveCount() - 1));
    a.VpArray[V_CorrVoordVPB] = winst.Verrekening1;
    a.VpArray[V_CorrSchuldVPB] = winst.Verrekening2;

    if (geconsolideerd == nullptr)
        return;
    // The row number is also the cell index. A missing row leaves the cell at its earlier value.
    const auto rijWaarden = [&](int nummer, bool metVorigJaar) {
        const TLRowData* rij = geconsolideerd->GetRowDataByNr(nummer);
        if (rij == nullptr)
            return;
        a.VpArray[nummer] = rij->GetFiscaal();
        if (metVorigJaar)
            a.VpVjArray[nummer] = rij->GetFiscaalVJ();
    };
    rijWaarden(116, true);
    rijWaarden(39, true);
    rijWaarden(31, false);
    rijWaarden(56, false);

    a.JaNee[JN_WilAfschrijv] = winst.GetWilAfsch().HasFilledRows() ? "j" : "n";
    a.JaNee[JN_HerInv] = winst.GetWHerInv().HasFilledRows() ? "j" : "n";

    // A row whose key is a number from 1 to 500 fills the cell of that number. This runs last, so
    // it overrides what was stored above: a row keyed "411" replaces the value taken from
    // Verrekening1. With equal keys the later row wins.
    for (int i = 0; i < geconsolideerd->Count(); ++i) {
        const TLRowData* rij = geconsolideerd->GetRowData(i);
        int sleutel = 0;
        if (rij == nullptr || !SleutelAlsGetal(rij->VarIdx, sleutel) || sleutel < 1 || sleutel > 500)
            continue;
        a.VpArray[sleutel] = rij->GetFiscaal();
        a.VpVjArray[sleutel] = rij->GetFiscaalVJ();
    }
}

// Each pair sends the balance with the first number to the cell with the second: 1001 goes to
// GwwArray[3]. The table is built at the first call and kept, so the reference stays valid.
const std::vector<TSaldoCel>& SaldoCellen()
{
    static const std::vector<TSaldoCel> cellen = {
        {1001, 3},  {1002, 4},  {1003, 5},  {1004, 6},  {1005, 7},  {1006, 8},  {1007, 9},  {1021, 10},
        {1022, 11}, {1023, 12}, {1041, 18}, {1042, 19}, {1043, 20}, {1044, 21}, {1047, 22}, {1050, 17},
        {1051, 28}, {1052, 23}, {1063, 14}, {1064, 15}, {1065, 24}, {1068, 25}, {1066, 26}, {1067, 16},
    };
    return cellen;
}

void WMCalcBelastingDataKopie(THlvWinstData& winst, TAangifteWaarden& a)
{
    TConsolidatieRonde ronde;
    winst.CalcAllSaldos();
    TLWinstPackage* geconsolideerd = winst.GivePackage(-1);
    if (geconsolideerd == nullptr)
        return;
    for (const TSaldoCel& cel : SaldoCellen()) {
        const TSaldoData* totaal = geconsolideerd->GetSaldo(cel.Sleutel);
        // A balance the package does not have leaves its cell as it was; it is not set to 0.
        if (totaal == nullptr)
            continue;
        a.GwwArray[cel.Index] = totaal->GetWaarde();
        a.GwwVjArray[cel.Index] = totaal->GetWaardeVJ();
    }
}

} // namespace halvorin
