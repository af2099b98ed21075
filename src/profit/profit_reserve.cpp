#include "profit/profit_reserve.h"

#include "profit/winst_data.h"

#include <algorithm>
#include <cstring>

namespace halvorin {

namespace {

// The same amount to the last bit (a long double holds ten bytes of value; the rest is padding).
bool ZelfdeBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// Keeps a package's reserve-calculation flag set for a scope and puts back what it was.
class ReserveCalcScope {
public:
    // The flag changes what the master's settlement rows give: marked as a change of the profit data.
    explicit ReserveCalcScope(TLWinstPackage& package) : package_(package), previous_(package.InReserveCalc)
    {
        package_.InReserveCalc = true;
        VerrekeningGewijzigd();
    }
    ~ReserveCalcScope()
    {
        package_.InReserveCalc = previous_;
        VerrekeningGewijzigd();
    }
    ReserveCalcScope(const ReserveCalcScope&) = delete;
    ReserveCalcScope& operator=(const ReserveCalcScope&) = delete;

private:
    TLWinstPackage& package_;
    bool previous_;
};

} // namespace

void VerdeelVerrekening(long double& tweede, long double& eerste, long double bedrag, long double fiscaal1,
                        long double fiscaal2)
{
    tweede = 0;
    eerste = 0;
    if (bedrag > 0) {
        eerste = fiscaal1 > 0 ? -std::min(bedrag, fiscaal1) : 0;
        tweede = bedrag + eerste;
    } else if (bedrag < 0) {
        tweede = fiscaal2 > 0 ? -std::min(-bedrag, fiscaal2) : 0;
        eerste = -bedrag + tweede;
    }
}

bool TLWinstPackage::CalcWinstReserve()
{
    const THlvWinstData* data = WinstData;
    if (data == nullptr || !data->StructInfo) return false;
    TConsolidatieRonde ronde;
    ReserveCalcScope scope(*this);

    // Only a row whose adjustments change is marked, so that a recalculation after a figure typed elsewhere
    // keeps this row's figures and its package's totals.
    for (int number : {data->CommResRij1, data->CommResRij2}) {
        TLRowData* row = GetRowDataByNr(number);
        if (row == nullptr) continue;
        bool gewijzigd = false;
        for (int i = 0; i < row->Count(); ++i) {
            TWinstItem& item = *row->GetItem(i);
            const long double mutatie = -item.Commerc, mutatieVJ = -item.Comm_VJ;
            if (ZelfdeBits(item.Mutatie, mutatie) && ZelfdeBits(item.Muta_VJ, mutatieVJ))
                continue;
            item.Mutatie = mutatie;
            item.Muta_VJ = mutatieVJ;
            gewijzigd = true;
        }
        if (gewijzigd)
            row->ItemsGewijzigd();
    }

    // Computed apart and put in place at the end: while it is computed, the rows read the block as it was
    // (only the profit-reserve row reads it, and only the reserve mutation, which is marked when it changes).
    TWinstReserveBlok r;
    TLRowData* winstRes = GetRowDataByNr(data->WinstResRij);
    const TLRowData* herw = GetRowDataByNr(data->CommResRij1);
    const TLRowData* wett = GetRowDataByNr(data->CommResRij2);
    if (winstRes != nullptr) {
        r.CommWinstRes = winstRes->GetCommerc();
        r.CommWinstResVJ = winstRes->GetCommVJ();
    }
    if (herw != nullptr) {
        r.CommHerwRes = herw->GetCommerc();
        r.CommHerwResVJ = herw->GetCommVJ();
    }
    if (wett != nullptr) {
        r.CommWettRes = wett->GetCommerc();
        r.CommWettResVJ = wett->GetCommVJ();
    }
    r.SomComm = r.CommWinstRes + r.CommHerwRes + r.CommWettRes;
    r.SomCommVJ = r.CommWinstResVJ + r.CommHerwResVJ + r.CommWettResVJ;

    for (std::uint16_t number : data->ReserveRijen) {
        const TLRowData* row = GetRowDataByNr(number);
        if (row == nullptr) continue;
        r.SomFiscReserves += row->GetFiscaal();
        r.SomFiscReservesVJ += row->GetFiscaalVJ();
    }
    for (const auto* row : Rows()) {
        if (row->RekeningType == TRekeningType::rtActiva) {
            r.SomMutActiva += row->GetMutatie();
            r.SomMutActivaVJ += row->GetMutaVJ();
        } else if (row->RekeningType == TRekeningType::rtPassiva || row->RekeningType == TRekeningType::rtResComm) {
            r.SomMutPassiva += row->GetMutatie();
            r.SomMutPassivaVJ += row->GetMutaVJ();
        }
    }
    r.WinstResMutatie = r.SomMutActiva - r.SomFiscReserves - r.SomMutPassiva;
    r.WinstResMutatieVJ = r.SomMutActivaVJ - r.SomFiscReservesVJ - r.SomMutPassivaVJ;
    const bool mutatieGewijzigd = !ZelfdeBits(r.WinstResMutatie, Reserve.WinstResMutatie) ||
                                  !ZelfdeBits(r.WinstResMutatieVJ, Reserve.WinstResMutatieVJ);
    Reserve = r;
    if (mutatieGewijzigd)
        ReserveGewijzigd();
    if (winstRes != nullptr) winstRes->UpdateCache();
    return true;
}

bool THlvWinstData::CalcWinstReserve(long double amount)
{
    if (!StructInfo) return false;
    VerrekenBedrag = amount;
    TConsolidatieRonde ronde;
    TLWinstMaster& master = *master_;
    // The settlement amounts stay out of the settlement rows until the whole calculation is done.
    ReserveCalcScope scope(master);
    for (auto& member : master.Dochters) {
        member->CalcWinstReserve();
        if (const TLRowData* row = member->GetRowDataByNr(WinstResRij)) {
            member->Reserve.MutWinstRes = row->GetMutatie();
            member->Reserve.MutWinstResVJ = row->GetMutaVJ();
            member->Reserve.FiscWinstRes = row->GetFiscaal();
            member->Reserve.FiscWinstResVJ = row->GetFiscaalVJ();
            // Not marked: the profit-reserve row reads only the reserve mutation, which these leave alone.
        }
    }
    master.CalcWinstReserve();
    master.Reserve.VerrekenBedrag = amount;
    master.Reserve.WinstResMutatie -= amount;
    master.ReserveGewijzigd();

    Verrekening1 = 0;
    Verrekening2 = 0;
    VerrekeningGewijzigd();
    const TLRowData* eerste = VerrekenIdx1.empty() ? nullptr : master.GetRowDataByID(VerrekenIdx1);
    const TLRowData* tweede = VerrekenIdx2.empty() ? nullptr : master.GetRowDataByID(VerrekenIdx2);
    const long double f1 = eerste != nullptr ? eerste->GetFiscaal() : 0;
    const long double f2 = tweede != nullptr ? tweede->GetFiscaal() : 0;
    VerdeelVerrekening(Verrekening2, Verrekening1, amount, f1, f2);
    VerrekeningGewijzigd();

    TWinstReserveBlok& r = master.Reserve;
    if (TLRowData* row = master.GetRowDataByNr(WinstResRij)) {
        r.MutWinstRes = row->GetMutatie();
        r.FiscWinstRes = row->GetFiscaal();
        r.MutWinstResVJ = row->GetMutaVJ();
        r.FiscWinstResVJ = row->GetFiscaalVJ();
        master.ReserveGewijzigd();
        row->UpdateCache();
    }
    if (const TLRowData* row = master.GetRowDataByNr(KapitaalRij)) {
        r.FiscKapitaal = row->GetFiscaal();
        r.FiscKapitaalVJ = row->GetFiscaalVJ();
    }
    if (const TLRowData* row = master.GetRowDataByNr(InfKapitaalRij)) {
        r.FiscInfKapitaal = row->GetFiscaal();
        r.FiscInfKapitaalVJ = row->GetFiscaalVJ();
    }
    if (const TLRowData* row = master.GetRowDataByNr(AgioRij)) {
        r.FiscAgio = row->GetFiscaal();
        r.FiscAgioVJ = row->GetFiscaalVJ();
    }
    r.FiscVermogen = r.FiscWinstRes + r.FiscKapitaal + r.FiscInfKapitaal + r.FiscAgio + r.SomFiscReserves;
    r.FiscVermogenVJ = r.FiscWinstResVJ + r.FiscKapitaalVJ + r.FiscInfKapitaalVJ + r.FiscAgioVJ + r.SomFiscReservesVJ;
    master.ReserveGewijzigd();
    return true;
}

void KopieerWinstRijen(THlvWinstData& data, std::array<long double, 500>& value0, std::array<long double, 500>& value1)
{
    const TLWinstMaster& master = data.Master();
    for (int i = 0; i < master.Count(); ++i) {
        const TLRowData& row = *master.GetRowData(i);
        int number = 0;
        try {
            number = row.GetNr();
        } catch (const std::exception&) {
            continue;
        }
        // Entries are numbered 1 to 500; a row number outside the tables has no entry.
        if (number < 1 || number > 500) continue;
        value0[static_cast<std::size_t>(number - 1)] = row.Value0;
        value1[static_cast<std::size_t>(number - 1)] = row.Value1;
    }
}

} // namespace halvorin
