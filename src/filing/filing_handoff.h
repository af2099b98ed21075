#pragma once

// Hand-off services of the filing store that the administration dialogs and the workflow call: storing a new
// per-client-year row with its empty data block, reading a filing-module instance, the period of an
// assessment period text and the date sent of a client's year.

#include <cstddef>
#include <cstdint>
#include <string>

namespace halvorin {

struct UitschatveldenRec;
struct THlvZVMRec;

// The size of the data block of a per-client-year row.
inline constexpr std::size_t kUitschatBlokGrootte = 43025;

// Stores the record with the block (of kUitschatBlokGrootte bytes) as its blob.
void BergUitSchatVeldenRec(UitschatveldenRec& rec, const std::string& blok);
// Stores a new record with an empty (all zero) block.
void BergNieuwUitSchatVeldenRec(UitschatveldenRec& rec);
// Reads the instance row; raises "Zvm record met ID = " + id + " niet gevonden" when it is missing.
void HaalZVMRecord(std::int64_t id, THlvZVMRec& rec);
// The period code of an assessment period ("2021" 40, "01012021-31122021"-like texts 41, month names ...).
int PeriodeUitAanslagperiode(const std::string& aanslagperiode);
// Sets the date sent ("ddmmyyyy"; empty clears it) and the medium letter on the client's row of the year.
void ZetAangifteMediumDatum(std::int32_t klantID, std::int32_t jaar, const std::string& datum,
                            std::int32_t belastingMiddel, const std::string& medium);

} // namespace halvorin
