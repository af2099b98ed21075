#pragma once

// The few field writers and readers that the workflow record operations need, until the shared field
// operations of the clients-and-offices work land: then these fold into them (same names, same rules) and
// this file goes. Kept in their own namespace so that both can be linked meanwhile.
//
// Rules: an integer reference of 0 is NULL and NULL reads as 0; an empty date text is NULL; a writer that
// changes a value sets the module's RecordGewijzigd.

#include "platform/ado/ado_value.h"

#include <cstdint>
#include <string>

namespace halvorin {
class THlvRijenSet;
class THlvAdoQuery;
} // namespace halvorin

namespace halvorin::werkstroomvelden {

void WijzigVeldInt(THlvRijenSet& q, const std::string& veld, std::int64_t waarde);
void WijzigVeldTekst(THlvRijenSet& q, const std::string& veld, const std::string& waarde);
void WijzigVeldBool(THlvRijenSet& q, const std::string& veld, bool waarde);
void ZetIntVeld(THlvRijenSet& q, const std::string& veld, std::int64_t waarde);
void ZetDatumVeld(THlvRijenSet& q, const std::string& veld, const std::string& datumTekst);
void ZetDatumTijdVeld(THlvRijenSet& q, const std::string& veld, double datumTijd);
std::int32_t GetIntVeld(const THlvRijenSet& q, const std::string& veld);
std::string GetDatumVeld(const THlvRijenSet& q, const std::string& veld);
double GetDatumTijd(const THlvRijenSet& q, const std::string& veld);
std::string GetTekst255(const THlvRijenSet& q, const std::string& veld);

// New: the table opened without rows and a row appended, RecordGewijzigd true. Otherwise the found row is
// edited and RecordGewijzigd false.
void OpenVoorBerg(bool nieuw, THlvAdoQuery& q, const std::string& tabel);

} // namespace halvorin::werkstroomvelden

namespace halvorin {
class THlvDataModule;
}

namespace halvorin::werkstroomvelden {
// The data module; raises when there is none.
THlvDataModule& Module();
// "kolom = n", also for 0 (SqlEqInt leaves a 0 out).
std::string GelijkAan(const std::string& kolom, std::int64_t n);
// Runs the statement; the number of rows changed. Raises with the engine's message when it fails.
std::int64_t VoerUitOfFout(const std::string& sql);
} // namespace halvorin::werkstroomvelden
