#pragma once

// The objection and appeal stages of a return (HlvBezwaar): one row per return and stage code, 'j' in
// BezwaarStatus for a stage still open.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvAdoQuery;
class THlvRijenSet;

struct THlvBezwaarRec {
    std::int32_t AangifteID = 0;
    std::int32_t BezwBerpCode = 0;
    std::string BezwaarStatus;
    std::int32_t GebruikerID = 0;
    std::int32_t AanslagID = 0;
    std::int32_t AanslagUitsprID = 0;
    // Dates as "ddmmyyyy", empty for none.
    std::string Dagtekening;
    std::string DatumProForma;
    std::string IndienenVoor;
    std::string DatumIngediend;
    std::string UitspraakVoor;
    std::string DatumUitspraak;
    std::int32_t ResultaatCode = -1;  // -1: none
    std::int32_t ProFormaBezwaarID = 0;
    std::int32_t BezwaarschriftID = 0;
    std::int32_t UitspraakID = 0;
    std::string Notitie;
};

// The stage of the return; a query already on it is kept. Return 0 or stage 0 selects nothing.
bool SelectBezwaar(THlvAdoQuery& q, std::int32_t aangifteID, std::uint8_t bezwBerpCode);
// The open stages of the return, the highest code first.
bool SelectLopendBezwaar(THlvAdoQuery& q, std::int32_t aangifteID);
void LeesBezwaar(const THlvRijenSet& q, THlvBezwaarRec& rec);
bool GetBezwaar(std::int32_t aangifteID, std::uint8_t bezwBerpCode, THlvBezwaarRec& rec);
bool GetLopendBezwaar(std::int32_t aangifteID, THlvBezwaarRec& rec);
// Inserts or updates; raises "BergBezwaar: aangifteID = 0" for a record without a return.
void BergBezwaar(const THlvBezwaarRec& rec);

} // namespace halvorin
