#pragma once

// Repairs of data that older program versions or sibling programs left in the office database: dates stored as
// the zero date, assessments and electronic assessment copies filed under the wrong one of two clients with one
// fiscal number, assessments without a date, corporate-tax document links without their mark, and 2011 returns
// whose current task is the provisional assessment. Each counts what it changed and adds a line to the module's
// change list; each shows its own failure and ends.

#include <cstdint>
#include <string>

namespace halvorin {

class THlvDataModule;

void RepareerDatumTijd(THlvDataModule& module);
void RepareerEKAenAanslagenklantID(THlvDataModule& module);
// Moves the rows of the table that meet the condition from one client to another; adds the count to teller.
// Equal IDs: nothing. An ID of 0 raises.
void WisselID(THlvDataModule& module, std::int64_t oudeKlantID, std::int64_t nieuweKlantID, const std::string& tabel,
              const std::string& conditie, std::int64_t& teller);
void RepareerDatumInAanslagen(THlvDataModule& module);
// The number of links marked, or -1 when it failed before changing anything.
std::int32_t UpdateVpBKlantendDocumentenKenmerk(THlvDataModule& module);
// Administrators only; reports what it did in an information box.
void RepareerTaakIsVoorlopigeAanslag(THlvDataModule& module);
void DoeRepareerTaakIsVoorlopigeAanslag(THlvDataModule& module, std::int32_t aangifteID);

} // namespace halvorin
