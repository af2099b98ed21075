/*
 * Thin layer over the client-year and filing-instance records: it checks or builds the data block
 * before storing, turns a missing instance into an exception, and changes fields by reading a row,
 * editing it and writing it back.
 */
#include "filing/filing_handoff.h"

#include "database/client_year_record.h"
#include "database/sending_info.h"
#include "filing/send_file_store.h"

#include <stdexcept>

namespace halvorin {

void BergUitSchatVeldenRec(UitschatveldenRec& rec, const std::string& blok)
{
    if (blok.size() != kUitschatBlokGrootte)
        throw std::runtime_error("BergUitSchatVeldenRec: datablok van " + std::to_string(blok.size()) +
                                 " bytes in plaats van " + std::to_string(kUitschatBlokGrootte));
    BergUitSchatVeldenMetBlob(rec, blok);
}

void BergNieuwUitSchatVeldenRec(UitschatveldenRec& rec)
{
    // The zero-filled block has exactly the size that the check in BergUitSchatVeldenRec demands.
    BergUitSchatVeldenRec(rec, std::string(kUitschatBlokGrootte, '\0'));
}

void HaalZVMRecord(std::int64_t id, THlvZVMRec& rec)
{
    if (!GetZVM(id, rec))
        throw std::runtime_error("Zvm record met ID = " + std::to_string(id) + " niet gevonden");
}

int PeriodeUitAanslagperiode(const std::string& aanslagperiode)
{
    return PeriodeCodeUitTekst(aanslagperiode);
}

void ZetAangifteMediumDatum(std::int32_t klantID, std::int32_t jaar, const std::string& datum,
                            std::int32_t /*belastingMiddel*/, const std::string& medium)
{
    // The return of this program is kept on the client's ordinary year row.
    UitschatveldenRec rec;
    // Without a row for the year nothing is stored, and the caller gets no sign of it.
    if (!GetUitSchatVelden(klantID, jaar, rec))
        return;
    rec.AangifteVerzonden = datum;
    rec.AangifteMedium = medium;
    BergUitSchatVelden(rec);
}

} // namespace halvorin
