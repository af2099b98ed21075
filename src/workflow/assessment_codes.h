#pragma once

// The codes of assessments and their electronic copies (EKAs): names and short forms of the tax authority's
// tax codes, the declaration kind under which an EKA is filed, whether a provisional assessment came before
// the definitive return was sent, the return row an assessment belongs to, and an assessment record filled
// from an EKA. No state; the two lookups that query the database report their own failures.

#include "database/assessments.h"

#include <cstdint>
#include <string>

namespace halvorin {

// "onbekende belastingsoort (<code>)" and the code itself for a code outside the table (compared exactly).
std::string BelastingCodeNaam(const std::string& code);
std::string BelastingCodeAfkorting(const std::string& code);

// The base kind of a provisional declaration kind (125 -> 110, 190 -> 180, 210 -> 200); others unchanged.
std::int32_t BasisAangifteSoort(std::int32_t soort);

// The declaration kind of an EKA; 99 (not given) for an unknown tax kind.
std::int32_t AangifteSoortVanEKA(const THlvEKARec& eka);

// The definitive return of the client and year was sent before the assessment date (a date value). False
// without a query for a year below 2000, client 0 or no date.
bool DefAangifteAlGedaan(std::int32_t klantID, std::int32_t jaar, double datum);

// The return row the assessment belongs to, 0 when none; settles the period and sub-number. An empty period
// text is read from the assessment's EKA where the tax kind needs it.
std::int32_t BepaalAangifteID(const THlvAanslagRec& rec, std::int32_t& periode, std::int32_t& subNummer,
                              const std::string& aanslagperiode);
std::int32_t BepaalAangifteID(const THlvAanslagRec& rec);

// The assessment of the EKA (the stored one when there is one) with the EKA's data and its return link; the
// period that the link settles is written back into the EKA record.
void VulAanslagUitEKA(THlvEKARec& eka, THlvAanslagRec& rec);

} // namespace halvorin
