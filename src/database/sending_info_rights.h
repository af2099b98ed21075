#pragma once

// Which return a sending-info row belongs to, and whether a user may see that row.
//
// The sending-info record itself comes with the filing-module records; until then the fields these routines
// read are passed in TVerzendInfoSleutel. The rights on document groups and roles are those of
// document_groups.h.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvAdoQuery;
class THlvDataModule;

struct TVerzendInfoSleutel {
    std::int32_t KlantID = 0;
    std::string FiNummer;
    std::int32_t Jaar = 0;
    std::int32_t Periode = 0;
    std::int32_t BelastingMiddel = 0;
    std::int32_t SubNummer = 0;
    std::string Blobtabel;
};

// The same limits as SelectAangifteInfo, answering false instead of raising; by the client, or by the fiscal
// number when the client is 0.
bool SelectAangifteInfoVanVerzendInfo(THlvAdoQuery& q, const TVerzendInfoSleutel& info);
// 0 when the client is 0; a period outside 0..99 or a tax kind outside 0..13 raises std::out_of_range.
std::int32_t GetAangifteIDVanVerzendInfo(const TVerzendInfoSleutel& info);
// True unsecured and for an administrator; otherwise by the group, the roles, the client link (period 99)
// and the right on the return's document. A failure is shown and answers false.
bool RechtOpVerzendInfo(std::int32_t gebruikerID, const TVerzendInfoSleutel& info);

} // namespace halvorin
