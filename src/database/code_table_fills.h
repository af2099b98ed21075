#pragma once

// The code tables of the office database (tax kinds, periods, tasks, statuses, objection stages, assessment
// kinds) filled from the program's constant tables, and their lookups. A fill updates the texts of existing
// codes and adds missing ones, all in one transaction, and never deletes a code.

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

class THlvAdoQuery;
struct TCodeOmsRec;

void BergBelastingMiddel(std::int32_t code, const std::string& omschrijving, const std::string& afkorting);
void VulBelastingMiddelTabel();
void BergCode(const std::string& tabel, const TCodeOmsRec& rec);
// Records 0 up to and including the highest index, in one nested transaction.
void BergCodes(const std::string& tabel, const std::vector<TCodeOmsRec>& records, std::size_t hoogsteIndex);
void VulPeriodeTabel();
void VulTaakCodeTabel();
void VulBezwaarBeroepCodes();
void VulStatusCodes();
void VulAanslagCodes();
// Every fill above, in the order the tables refer to each other (tasks before statuses).
void VulAlleCodeTabellen();

bool SelectPeriode(THlvAdoQuery& q, std::int32_t code);
// Empty for code 0 and for a code without a row.
std::string GetPeriodeOmschrijving(std::int32_t code);
bool SelectStatusCode(THlvAdoQuery& q, std::int32_t code);
std::string GetStatusOmschrijving(std::int32_t code);
// 100 when the code has no row.
std::int32_t GetTaakCodeVanStatus(std::int32_t code);
bool SelectAanslagCode(THlvAdoQuery& q, const std::string& code);

} // namespace halvorin
